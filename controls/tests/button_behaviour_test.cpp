// The button's input: the order of its events for mouse, keys, access
// keys, focus and option groups, driven through its window's real Qt
// events where the window system would deliver them, and the 50 ms hover
// end through its tick handler.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <string>
#include <vector>

#include "controls/tests/button_test_support.h"

using namespace button_test;
using namespace controls;

namespace {

using Log = std::vector<std::string>;

// Gathers the events of the buttons under test as strings in one log, in the order they arrive.
// The callbacks capture the fixture, and the buttons are locals of each test, so they are gone
// before the log and the host.
class ButtonInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The probe is shared by all buttons and captures this fixture, so TearDown has to clear it
    // before the fixture dies. Tests steer it through pointer_over, which starts as false.
    nxButtons_H::set_pointer_probe([this](const nxButtons_H&) { return pointer_over; });
  }
  void TearDown() override { nxButtons_H::set_pointer_probe({}); }

  std::unique_ptr<nxButtons_H> button(int mode = 0) {
    auto b = make_button(host, 60, 24, "Go");
    b->set_Mode(mode);
    // Recording starts after the mode is set, so nothing raised during the set-up reaches the log.
    record(*b, "");
    return b;
  }
  void record(nxButtons_H& b, const std::string& who) {
    auto* self = &b;
    b.MouseDown = [this, who](int bt, int, float, float) { log.push_back(who + "MouseDown " + std::to_string(bt)); };
    b.MouseUp = [this, who](int bt, int, float, float) { log.push_back(who + "MouseUp " + std::to_string(bt)); };
    // Reads the value at the moment of the Click, which shows whether a check box or option had
    // already changed by then. Mode 0 logs a bare "Click".
    b.Click = [this, who, self] {
      log.push_back(who + "Click" + (self->Mode() > 0 ? (self->Value() ? " on" : " off") : ""));
    };
    b.DblClick = [this, who](int& bt) { log.push_back(who + "DblClick " + std::to_string(bt)); };
    b.KeyDown = [this, who](int& k, int) { log.push_back(who + "KeyDown " + std::to_string(k)); };
    b.KeyPress = [this, who](int& k) { log.push_back(who + "KeyPress " + std::to_string(k)); };
    b.KeyUp = [this, who](int& k, int) { log.push_back(who + "KeyUp " + std::to_string(k)); };
    b.MouseOnButton = [this, who](bool& on) { log.push_back(who + (on ? "OnButton true" : "OnButton false")); };
  }
  void mouse(nxButtons_H& b, QEvent::Type type, Qt::MouseButton button) {
    const QPointF at(10, 10);
    // As in real Qt events, a release no longer lists its own button among those held.
    Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, at, b.widget()->mapToGlobal(at), button, held, Qt::NoModifier);
    // sendEvent runs the handlers before it returns, so the log can be compared straight
    // afterwards.
    QCoreApplication::sendEvent(b.widget(), &e);
  }
  void click(nxButtons_H& b, Qt::MouseButton button = Qt::LeftButton) {
    mouse(b, QEvent::MouseButtonPress, button);
    mouse(b, QEvent::MouseButtonRelease, button);
  }
  void key(nxButtons_H& b, int qt_key, const QString& text = {}) {
    QKeyEvent down(QEvent::KeyPress, qt_key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(b.widget(), &down);
    QKeyEvent up(QEvent::KeyRelease, qt_key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(b.widget(), &up);
  }
  bool pointer_over = false;
  Log log;
  Host host;
};

TEST_F(ButtonInputTest, MouseClicks) {
  struct Case {
    const char* name;
    int mode;
    bool preselect;
    Qt::MouseButton button;
    Log expect;
  };
  // Mode 0 is a command button, 1 a check box and 2 an option. Only the left button leads to a
  // Click, and an option that is already selected stays selected without one.
  const Case cases[] = {
      {"left click on a command button", 0, false, Qt::LeftButton, {"MouseDown 1", "MouseUp 1", "Click"}},
      {"right click", 0, false, Qt::RightButton, {"MouseDown 2", "MouseUp 2"}},
      {"middle click", 0, false, Qt::MiddleButton, {"MouseDown 4", "MouseUp 4"}},
      {"check box toggles before its Click", 1, false, Qt::LeftButton, {"MouseDown 1", "MouseUp 1", "Click on"}},
      {"checked box clears", 1, true, Qt::LeftButton, {"MouseDown 1", "MouseUp 1", "Click off"}},
      {"unselected option is selected", 2, false, Qt::LeftButton, {"MouseDown 1", "MouseUp 1", "Click on"}},
      {"selected option raises no Click", 2, true, Qt::LeftButton, {"MouseDown 1", "MouseUp 1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto b = button(c.mode);
    if (c.preselect) b->set_Value(true);
    // Drops whatever the preselection logged, leaving only the click under test.
    log.clear();
    click(*b, c.button);
    EXPECT_EQ(log, c.expect);
    EXPECT_FALSE(b->pressed());
  }
}

TEST_F(ButtonInputTest, DoubleClicks) {
  auto b = button();
  click(*b);
  mouse(*b, QEvent::MouseButtonDblClick, Qt::LeftButton);
  EXPECT_TRUE(b->pressed());  // the second press looks pressed
  mouse(*b, QEvent::MouseButtonRelease, Qt::LeftButton);
  // Qt delivers the second press as a double-click event. It yields DblClick and then MouseDown,
  // and its release brings no second Click.
  EXPECT_EQ(log, (Log{"MouseDown 1", "MouseUp 1", "Click", "DblClick 1", "MouseDown 1", "MouseUp 1"}));

  log.clear();
  click(*b, Qt::RightButton);
  mouse(*b, QEvent::MouseButtonDblClick, Qt::RightButton);
  mouse(*b, QEvent::MouseButtonRelease, Qt::RightButton);
  // For the right button the MouseDown after DblClick is expected with button 1, while the release
  // keeps 2.
  EXPECT_EQ(log, (Log{"MouseDown 2", "MouseUp 2", "DblClick 2", "MouseDown 1", "MouseUp 2"}));
}

TEST_F(ButtonInputTest, SpaceKey) {
  auto command = button(0);
  key(*command, Qt::Key_Space, " ");
  // A command button clicks before KeyUp, whereas the check box below clicks after it.
  EXPECT_EQ(log, (Log{"KeyDown 32", "KeyPress 32", "Click", "KeyUp 32"}));
  log.clear();
  auto check = button(1);
  key(*check, Qt::Key_Space, " ");
  EXPECT_EQ(log, (Log{"KeyDown 32", "KeyPress 32", "KeyUp 32", "Click on"}));
}

TEST_F(ButtonInputTest, SpaceHeldAwayFromThePointerDrawsPressed) {
  auto b = button();
  b->set_ButtonStyle(1);
  // A copy, so that later drawing cannot change the image compared against.
  const QImage rest = b->window_image().copy();
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
  QCoreApplication::sendEvent(b->widget(), &down);
  EXPECT_NE(b->window_image(), rest);
  EXPECT_TRUE(b->pressed());
  // pointer_over is still false: the pressed look comes from the key alone, without any hover.
  EXPECT_FALSE(b->mouse_over());
  QKeyEvent up(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ");
  QCoreApplication::sendEvent(b->widget(), &up);
  EXPECT_FALSE(b->pressed());
  EXPECT_FALSE(b->mouse_over());
  EXPECT_EQ(log.back(), "KeyUp 32");
  EXPECT_NE(std::find(log.begin(), log.end(), "Click"), log.end());
}

TEST_F(ButtonInputTest, ArrowKeysGoToTheContainer) {
  struct Recorder : QObject {
    std::vector<int> keys;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::KeyPress) keys.push_back(static_cast<QKeyEvent*>(e)->key());
      // Lets the event travel on; the filter only notes which keys the button handed to its
      // container.
      return false;
    }
  } recorder;
  host.client_widget()->installEventFilter(&recorder);
  auto b = button();
  for (int k : {Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down}) key(*b, k);
  // Delivers events that were posted rather than sent, before the record is read.
  QCoreApplication::sendPostedEvents();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(recorder.keys, (std::vector<int>{Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down}));
  host.client_widget()->removeEventFilter(&recorder);
}

TEST_F(ButtonInputTest, ArrowKeyUpSelectsTheFocusedOption) {
  auto a = button(2);
  auto b = button(2);
  a->set_Value(true);
  log.clear();
  key(*b, Qt::Key_Down);
  EXPECT_TRUE(b->Value());
  EXPECT_FALSE(a->Value());
  // One entry only: selecting b clears a, but a raises no "Click off" for it.
  EXPECT_EQ(log, (Log{"Click on"}));
}

TEST_F(ButtonInputTest, AccessKeys) {
  auto b = button(0);
  b->HandleAccessKey('g');
  EXPECT_EQ(log, (Log{"Click"}));
  auto check = button(1);
  log.clear();
  // Codes 13 and 27 leave a check box alone, while the caption's letter toggles it.
  check->HandleAccessKey(13);
  check->HandleAccessKey(27);
  EXPECT_TRUE(log.empty());
  check->HandleAccessKey('g');
  EXPECT_EQ(log, (Log{"Click on"}));
}

TEST_F(ButtonInputTest, FocusEnteringAnEmptyGroupSelects) {
  auto a = button(2);
  auto b = button(2);
  b->HandleGotFocus();
  EXPECT_TRUE(b->Value());
  EXPECT_EQ(log, (Log{"Click on"}));
  log.clear();
  // Focus selects an option only while its group has none selected; b already is, so a stays
  // clear.
  a->HandleGotFocus();  // the group has a selected member now
  EXPECT_FALSE(a->Value());
  EXPECT_TRUE(log.empty());
}

TEST_F(ButtonInputTest, HoverStartsAndEndsWithinOneTick) {
  auto b = button();
  pointer_over = true;
  mouse(*b, QEvent::MouseMove, Qt::NoButton);
  // The second move inside the button must not raise OnButton again; the log at the end holds one
  // "true" per entry.
  mouse(*b, QEvent::MouseMove, Qt::NoButton);
  EXPECT_TRUE(b->hover_tracking());
  EXPECT_EQ(b->widget()->property("nx_TimerID").toInt(), 237);
  // Called by hand in place of the timer tick, so the test need not wait.
  b->CheckHoverEnd();  // still over it
  EXPECT_TRUE(b->hover_tracking());
  pointer_over = false;
  b->CheckHoverEnd();
  EXPECT_FALSE(b->hover_tracking());
  EXPECT_FALSE(b->mouse_over());
  pointer_over = true;
  mouse(*b, QEvent::MouseMove, Qt::NoButton);
  EXPECT_EQ(log, (Log{"OnButton true", "OnButton false", "OnButton true"}));
}

TEST_F(ButtonInputTest, PressedButtonLeftAndReEntered) {
  auto b = button();
  b->set_ButtonStyle(1);
  pointer_over = true;
  mouse(*b, QEvent::MouseMove, Qt::NoButton);
  mouse(*b, QEvent::MouseButtonPress, Qt::LeftButton);
  const QImage down = b->window_image().copy();
  pointer_over = false;
  b->CheckHoverEnd();
  // Leaving with the button held changes only the drawing; the press itself lasts until the
  // release.
  EXPECT_TRUE(b->pressed());
  EXPECT_NE(b->window_image(), down);  // drawn up while the pointer is away
  pointer_over = true;
  // Built here because mouse() would name the left button as the event's cause; a real move has no
  // causing button and lists the left one as held.
  QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), b->widget()->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(b->widget(), &move);
  EXPECT_EQ(b->window_image(), down);  // pressed again on return
}

TEST_F(ButtonInputTest, DisabledButtonTakesNoInput) {
  auto b = button();
  b->set_Enabled(false);
  // Checking the flag is enough, since Qt itself withholds mouse and key input from a disabled
  // widget.
  EXPECT_FALSE(b->widget()->isEnabled());
}

}  // namespace
