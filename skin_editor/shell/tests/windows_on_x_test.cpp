// The editor's windows on a 1024 x 768 X server of the test's own, with
// openbox and without a window manager, over the shipped skin, whose
// preview fills the screen: "File Controls/Settings", "Button Settings",
// "Texture Viewer" and "Tools" each stand above the preview, inside the
// screen, and a click on a part of one that is in sight brings it to the
// front. Clicks are XTest's, as a mouse makes them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QRect>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/core.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/testing/run_events_until.h"
#include "testing/shipped_skin.h"
#include "tests/editor_fixture.h"
// Last: Xlib defines names such as None and Bool.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include "testing/ui_tests_on_own_x_server.h"
#include "testing/desktop_test.h"

namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;
using platform::ui::testing::run_events_until;

using Case = testing_support::DesktopCase;

class EditorOnX : public testing_support::DesktopTest {
 protected:
  void TearDown() override {
    fx.app.reset();
    DesktopTest::TearDown();
  }

  Window top(ui::Form& f) { return testing_support::top_of(d, Window(f.top_level()->winId())); }
  // The window's frame on the screen.
  QRect rect_of(Window w) {
    XWindowAttributes a{};
    if (!w || !XGetWindowAttributes(d, w, &a)) return {};
    return {a.x, a.y, a.width + 2 * a.border_width, a.height + 2 * a.border_width};
  }
  // The root's mapped children, bottom first.
  std::vector<Window> stack() {
    Window root = 0, parent = 0, *kids = nullptr;
    unsigned n = 0;
    std::vector<Window> out;
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &kids, &n)) return out;
    for (unsigned i = 0; i < n; ++i) {
      XWindowAttributes a{};
      if (XGetWindowAttributes(d, kids[i], &a) && a.map_state == IsViewable) out.push_back(kids[i]);
    }
    if (kids) XFree(kids);
    return out;
  }
  // A point of w that no window above it covers, if there is one.
  std::optional<QPoint> in_sight(Window w) {
    const std::vector<Window> s = stack();
    auto at = std::find(s.begin(), s.end(), w);
    if (at == s.end()) return std::nullopt;
    const QRect r = rect_of(w);
    for (int y = r.top() + 4; y < r.bottom(); y += 8)
      for (int x = r.left() + 4; x < r.right(); x += 8) {
        bool covered = false;
        for (auto above = at + 1; above != s.end() && !covered; ++above) covered = rect_of(*above).contains(x, y);
        if (!covered) return QPoint(x, y);
      }
    return std::nullopt;
  }
  int place(Window w) {
    const std::vector<Window> s = stack();
    return int(std::find(s.begin(), s.end(), w) - s.begin());
  }

  restyler::testing::EditorFixture fx;
};

TEST_P(EditorOnX, EveryWindowStandsAboveThePreviewInsideTheScreenAndComesToTheFrontWhenClicked) {
  ASSERT_EQ(testing_support::write_shipped_skin(MAKE_DEFAULT_SKIN, fx.dir.path(), "default"), "");
  fx.write_settings({"default"}, "default");
  restyler::Restyler& app = fx.start(ui::vbOK);
  struct Shown {
    const char* caption;
    ui::Form* form;
  };
  const std::vector<Shown> windows = {{"File Controls/Settings", &app.form4},
                                      {"Button Settings", &app.form2},
                                      {"Texture Viewer", &app.form5},
                                      {"Tools", &app.form6}};
  const QRect screen(0, 0, 1024, 768);
  ASSERT_TRUE(run_events_until([&] { return top(app.form1) && rect_of(top(app.form1)).width() > 900; }))
      << "the preview does not fill the screen";
  const Window preview = top(app.form1);
  // Mapped and, under a window manager, framed.
  for (const Shown& s : windows)
    ASSERT_TRUE(run_events_until([&] { return place(top(*s.form)) < int(stack().size()); })) << s.caption;
  run_events_until([&] {
    for (const Shown& s : windows)
      if (!screen.contains(rect_of(top(*s.form))) || place(top(*s.form)) < place(preview)) return false;
    return true;
  }, 5000);

  for (const Shown& s : windows) {
    SCOPED_TRACE(s.caption);
    const Window w = top(*s.form);
    const QRect r = rect_of(w);
    EXPECT_TRUE(screen.contains(r)) << r.x() << "," << r.y() << " " << r.width() << " x " << r.height();
    EXPECT_GT(place(w), place(preview)) << "under the preview";
  }
  // Each in turn, through a part of it in sight.
  for (const Shown& s : windows) {
    SCOPED_TRACE(s.caption);
    const Window w = top(*s.form);
    const auto point = in_sight(w);
    ASSERT_TRUE(point) << "nothing of it is in sight";
    const auto on_top = [&] {
      for (const Shown& other : windows)
        if (other.form != s.form && place(top(*other.form)) > place(w)) return false;
      return true;
    };
    const auto click = [&] {
      XTestFakeMotionEvent(d, -1, point->x(), point->y(), 0);
      XTestFakeButtonEvent(d, 1, True, 0);
      XTestFakeButtonEvent(d, 1, False, 0);
      XSync(d, False);
      return run_events_until(on_top, 5000);
    };
    // Under load openbox now and then passes over a press altogether (the
    // window stays under all the others); a second press is what an operator
    // gives it. Without a window manager the editor raises the window itself,
    // and one press must do.
    bool raised = click();
    if (!raised && GetParam().window_manager) raised = click();
    EXPECT_TRUE(raised) << "a click at " << point->x() << "," << point->y() << " left it under" << [&] {
      std::string above;
      for (const Shown& other : windows)
        if (other.form != s.form && place(top(*other.form)) > place(w)) above += std::string(" ") + other.caption;
      return above;
    }();
    // A click may open a box: answered by the script, it changes nothing here.
    fx.responder->clear();
  }
}

// At 1024 x 768 after "Load Current Skin?" is answered: the Texture Viewer,
// which the screen cannot hold beside File Controls, lies under the other
// windows, so File Controls ("Skin Properties" at its foot) and Button
// Settings' "Play Button Options" are in sight whole; each window is whole
// on the screen, the Texture Viewer as low as the screen leaves it.
TEST_P(EditorOnX, AtStartNoWindowCoversFileControlsOrThePlayButtonOptions) {
  ASSERT_EQ(testing_support::write_shipped_skin(MAKE_DEFAULT_SKIN, fx.dir.path(), "default"), "");
  fx.write_settings({"default"}, "default");
  restyler::Restyler& app = fx.start(ui::vbOK);
  const QRect screen(0, 0, 1024, 768);
  const std::vector<ui::Form*> forms = {&app.form2, &app.form4, &app.form5, &app.form6};
  QWidget* frame = app.form2.Frame2.widget();
  const auto covering = [&](Window w, const QRect& r) {
    std::vector<QRect> over;
    const std::vector<Window> s = stack();
    auto at = std::find(s.begin(), s.end(), w);
    if (at == s.end()) return std::vector<QRect>{QRect()};
    for (auto above = at + 1; above != s.end(); ++above)
      if (rect_of(*above).intersects(r)) over.push_back(rect_of(*above));
    return over;
  };
  const auto files = [&] { return rect_of(top(app.form4)); };
  const auto play_options = [&] { return QRect(frame->mapToGlobal(QPoint(0, 0)), frame->size()); };
  // A window manager may take a moment to move them where they are asked.
  run_events_until(
      [&] {
        for (ui::Form* f : forms)
          if (place(top(*f)) >= int(stack().size()) || !screen.contains(rect_of(top(*f))))
            return false;
        return covering(top(app.form4), files()).empty() &&
               covering(top(app.form2), play_options()).empty();
      },
      5000);
  for (ui::Form* f : forms) {
    const QRect r = rect_of(top(*f));
    EXPECT_TRUE(screen.contains(r))
        << r.x() << "," << r.y() << " " << r.width() << " x " << r.height();
  }
  const auto where = [](const std::vector<QRect>& rs) {
    std::string out;
    for (const QRect& r : rs) out += " " + std::to_string(r.x()) + "," + std::to_string(r.y());
    return out;
  };
  const auto over_files = covering(top(app.form4), files());
  EXPECT_TRUE(over_files.empty()) << "File Controls is covered by the window at"
                                  << where(over_files);
  const auto over_play = covering(top(app.form2), play_options());
  EXPECT_TRUE(over_play.empty()) << "\"Play Button Options\" is covered by the window at"
                                 << where(over_play);
  EXPECT_GE(rect_of(top(app.form5)).bottom(), 768 - 40) << "the Texture Viewer was raised too far";
}

INSTANTIATE_TEST_SUITE_P(Desktops, EditorOnX,
                         ::testing::Values(Case{"without_window_manager", false}, Case{"openbox", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

int main(int argc, char** argv) { testing_support::run_ui_tests_on_own_x_server(argc, argv); }
