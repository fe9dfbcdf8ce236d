// The player's window on an X server of its own, with a window manager
// (openbox) and without one: it takes the keyboard when it starts; with a
// drop-down list of the options screen open, or a plain list of it
// clicked into, typed letters run no shortcut; a message box stands above
// the full-screen window with the keyboard, and the keyboard comes back to
// the window when it closes;
// every press of a mapped key counts once; every way out of the artist
// view shows the screen asked for.
// Keys and clicks are XTest's, as a keyboard and a mouse make them.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/core.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/keys.h"
#include "platform/ui/testing/run_events_until.h"
#include "platform/ui/testing/scripted_responder.h"
#include "player/keys/key_map.h"
#include "player/settings/settings_file.h"
#include "player/tests/fake_media.h"
#include "player/tests/player_fixture.h"
// Last: Xlib defines names such as None and Bool.
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include "testing/ui_tests_on_own_x_server.h"
#include "testing/window_manager.h"

namespace {

namespace fs = std::filesystem;
using namespace player;

using platform::ui::testing::run_events_until;

class X {
 public:
  X() : d_(XOpenDisplay(nullptr)) {}
  ~X() {
    if (d_) XCloseDisplay(d_);
  }
  Display* d() const { return d_; }
  void key(KeySym sym, bool down) {
    XTestFakeKeyEvent(d_, XKeysymToKeycode(d_, sym), down ? True : False, 0);
    XSync(d_, False);
  }
  void tap(KeySym sym) {
    key(sym, true);
    key(sym, false);
  }
  // Presses the X server plays at their own times (XTest's delays hold
  // this connection's later requests back), not this program's: the first
  // at once, each held held_ms, the next gap_ms after the last release.
  void press_train(KeySym sym, int presses, int held_ms, int gap_ms) {
    const KeyCode code = XKeysymToKeycode(d_, sym);
    for (int i = 0; i < presses; ++i) {
      XTestFakeKeyEvent(d_, code, True, i == 0 ? 0 : gap_ms);
      XTestFakeKeyEvent(d_, code, False, held_ms);
    }
    XFlush(d_);
  }
  // Returns once the server has played all that was sent.
  void sync() { XSync(d_, False); }
  void move_to(QPoint global) {
    XTestFakeMotionEvent(d_, -1, global.x(), global.y(), 0);
    XSync(d_, False);
  }
  void click_at(QPoint global) {
    XTestFakeMotionEvent(d_, -1, global.x(), global.y(), 0);
    XTestFakeButtonEvent(d_, 1, True, 0);
    XTestFakeButtonEvent(d_, 1, False, 0);
    XSync(d_, False);
  }
  QPoint root_position(Window w) {
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(d_, w, DefaultRootWindow(d_), 0, 0, &x, &y, &child);
    return {x, y};
  }
  Window focus() {
    Window w = 0;
    int revert = 0;
    XGetInputFocus(d_, &w, &revert);
    return w;
  }
  Window top_of(Window w) { return testing_support::top_of(d_, w); }
  bool inside(Window w, Window outer) {
    if (!w || !outer || w == PointerRoot) return false;
    return top_of(w) == top_of(outer);
  }
  int stacking(Window w) { return testing_support::stacking_place(d_, w); }
  bool window_manager_running() { return testing_support::window_manager_ready(d_); }

 private:
  Display* d_;
};

struct Case {
  const char* name;
  bool window_manager;
};

class PlayerOnX : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs Xvfb (the test starts its own)";
    ASSERT_NE(x.d(), nullptr);
    if (GetParam().window_manager) {
      ASSERT_EQ(wm.start(x.d(), [](auto c) { return run_events_until(c); }), "");
    }
  }
  void TearDown() override {
    fx.player.reset();
    wm.stop();
  }

  // A full-screen player, as a cabinet runs it, whose options screen opens
  // without the PIN.
  Form1& start() {
    SettingsFile s = player_testing::default_settings();
    s.check6 = 1;
    s.check13 = 0;
    s.skins = {"Blue"};
    s.current_skin = "Blue";
    fx.dir.write("skins/Blue/a.cov", "");
    fx.dir.write("corvane.def", write_settings(s));
    fx.dir.write("Records.rec", "");
    // The real boxes: what is tested is where they stand.
    platform::ui::set_responder(nullptr);
    Form1& w = fx.start();
    media = &player_testing::install_fake_media(*fx.player);
    w.Combo9[act_history].set_ListIndex('H');
    w.Combo9[act_pause].set_ListIndex('P');
    w.Combo9[act_search].set_ListIndex('S');
    auto tick = w.Timer1.Tick;
    w.Timer1.Tick = [this, tick] {
      ++ticks;
      tick();
    };
    w.Show();
    return w;
  }
  Window player_window(Form1& w) { return Window(w.top_level()->winId()); }
  // Enough ticks for the poll to have seen what the X server has taken.
  void let_the_poll_run() {
    const int until = ticks + 5;
    ASSERT_TRUE(run_events_until([&] { return ticks >= until; }));
  }
  std::vector<int> shown(Form1& w) {
    std::vector<int> v;
    for (int i = 0; i < 16; ++i)
      if (w.Picture1[i].Visible()) v.push_back(i);
    return v;
  }
  // "h" (History) and "p" (Pause) held over several ticks, so that no poll
  // can miss them.
  void hold_h_and_p() {
    x.key(XK_h, true);
    x.key(XK_p, true);
    let_the_poll_run();
    x.key(XK_h, false);
    x.key(XK_p, false);
    let_the_poll_run();
  }
  // With the focus out of the options screen's boxes and lists, the
  // letters are shortcuts again.
  void expect_letters_are_shortcuts_again(Form1& w) {
    w.hide_screens();
    w.Picture1[album_screen].set_Visible(true);
    w.SetFocus();
    ASSERT_TRUE(run_events_until([&] { return !ui::focus_takes_typing(); }));
    x.tap(XK_h);
    EXPECT_TRUE(run_events_until([&] { return w.Picture1[history_screen].Visible(); }));
  }

  // Once the window stands where Qt takes it to be: a window manager may
  // still be moving it.
  void click(ui::Control& c) {
    ASSERT_TRUE(run_events_until([&] { return c.widget()->isVisible(); })) << "not shown";
    QWidget* top = c.widget()->window();
    ASSERT_TRUE(run_events_until([&] { return x.root_position(Window(top->winId())) == top->mapToGlobal(QPoint(0, 0)); }))
        << "the window does not stand where Qt takes it to be";
    // Moved onto it first, as a hand does: a window mapped under a pointer
    // that stays put hears of no entry.
    const QPoint at = c.widget()->mapToGlobal(c.widget()->rect().center());
    x.move_to(at + QPoint(1, 1));
    run_events_until([&] { return QApplication::widgetAt(at + QPoint(1, 1)) != nullptr; }, 1000);
    // A second press on the spot of the last one, soon after, is a double
    // click: a test that follows another may start where it ended.
    static QElapsedTimer since;
    static QPoint last;
    if (since.isValid() && (at - last).manhattanLength() < 10)
      run_events_until([&] { return since.elapsed() > QApplication::doubleClickInterval() + 100; });
    x.click_at(at);
    since.start();
    last = at;
  }

  X x;
  testing_support::Openbox wm;
  player_testing::PlayerFixture fx;
  player_testing::FakeMedia* media = nullptr;
  int ticks = 0;
};

TEST_P(PlayerOnX, TakesTheKeyboardAtStartUp) {
  Form1& w = start();
  ASSERT_TRUE(run_events_until([&] { return x.inside(x.focus(), player_window(w)); }))
      << "the keyboard is not the player's after start-up";
  x.tap(XK_h);
  EXPECT_TRUE(run_events_until([&] { return w.Picture1[history_screen].Visible(); }));
}

// Pressed the moment start-up ends, before the first tick of the key poll.
TEST_P(PlayerOnX, AKeyPressedAsTheWindowShowsCounts) {
  Form1& w = start();
  x.tap(XK_h);
  EXPECT_TRUE(run_events_until([&] { return w.Picture1[history_screen].Visible(); }, 5000));
}

TEST_P(PlayerOnX, AnOpenListOfTheOptionsScreenRunsNoShortcut) {
  Form1& w = start();
  ASSERT_TRUE(run_events_until([&] { return x.inside(x.focus(), player_window(w)); }));
  w.show_options_or_pin();
  struct List {
    int page;
    ui::Control* combo;
  };
  // General Settings' double-click and exit-time lists, and the Key
  // Shortcuts lists.
  std::vector<List> lists = {{0, &w.Combo14}, {0, &w.Combo12}};
  for (int i = 0; i < 10; ++i) lists.push_back({5, &w.Combo9[i]});
  for (const List& l : lists) {
    SCOPED_TRACE(std::to_string(l.page) + " " + std::to_string(&l - &lists[0]));
    w.nxButtons_H21_Click(l.page);
    ASSERT_TRUE(run_events_until([&] { return l.combo->widget()->isVisible(); }));
    QWidget* box = l.combo->widget();
    // On its arrow, which opens an editable list too.
    const QPoint at = box->mapToGlobal(QPoint(box->width() - 6, box->height() / 2));
    x.click_at(at);
    QWidget* hit = QApplication::widgetAt(at);
    ASSERT_TRUE(run_events_until([&] { return QApplication::activePopupWidget() != nullptr; }))
        << "the list did not open at " << at.x() << "," << at.y() << " over "
        << (hit ? hit->metaObject()->className() : "nothing");
    hold_h_and_p();
    x.tap(XK_Escape);
    ASSERT_TRUE(run_events_until([&] { return QApplication::activePopupWidget() == nullptr; }));
    let_the_poll_run();
    EXPECT_EQ(shown(w), std::vector<int>{options_screen});
    EXPECT_FALSE(fx.player->state.playback_paused);
  }
  expect_letters_are_shortcuts_again(w);
}

// A plain list of the options screen clicked into: the skin's cover
// layouts, the genres of random play, the attract folders and the
// calendar's days take the letters typed there, as the lists that drop
// down do.
TEST_P(PlayerOnX, APlainListOfTheOptionsScreenKeepsItsKeys) {
  Form1& w = start();
  ASSERT_TRUE(run_events_until([&] { return x.inside(x.focus(), player_window(w)); }));
  w.List4[0].AddItem("Hip Hop");
  w.List4[0].AddItem("Pop");
  w.show_options_or_pin();
  struct List {
    const char* name;
    int page;
    ui::Control* list;
  };
  const List lists[] = {{"cover layouts", 1, &w.File6},
                        {"genres not chosen", 2, &w.List4[0]},
                        {"genres chosen", 2, &w.List4[1]},
                        {"attract folders", 4, &w.Dir2},
                        {"calendar", 4, &w.Calendar1}};
  for (const List& l : lists) {
    SCOPED_TRACE(l.name);
    w.nxButtons_H21_Click(l.page);
    ASSERT_TRUE(run_events_until([&] { return l.list->widget()->isVisible(); }));
    QWidget* box = l.list->widget();
    x.click_at(box->mapToGlobal(box->rect().center()));
    ASSERT_TRUE(run_events_until([&] {
      QWidget* f = QApplication::focusWidget();
      return f && (f == box || box->isAncestorOf(f));
    })) << "the click gave the list no focus";
    hold_h_and_p();
    EXPECT_EQ(shown(w), std::vector<int>{options_screen});
    EXPECT_FALSE(fx.player->state.playback_paused);
  }
  expect_letters_are_shortcuts_again(w);
}

// "Swap To Holiday Skin:" used once (a skin picked from its list), then
// emptied and opened again, so that no entry is under the keyboard: Enter
// closes the list, choosing nothing, and the next click is the operator's,
// not spent on closing the list.
TEST_P(PlayerOnX, AListReopenedWithNothingChosenClosesOnEnter) {
  Form1& w = start();
  ASSERT_TRUE(run_events_until([&] { return x.inside(x.focus(), player_window(w)); }));
  w.show_options_or_pin();
  w.nxButtons_H21_Click(4);
  auto& box = w.Combo1[1];
  for (const char* name : {"Red", "Green"}) box.AddItem(name);
  ASSERT_TRUE(run_events_until([&] { return box.widget()->isVisible(); }));
  QWidget* q = box.widget();
  auto open_list = [&] {
    x.click_at(q->mapToGlobal(QPoint(q->width() - 6, q->height() / 2)));
    return run_events_until([&] { return QApplication::activePopupWidget() != nullptr; });
  };
  ASSERT_TRUE(open_list());
  QWidget* list = QApplication::activePopupWidget();
  x.click_at(list->mapToGlobal(QPoint(20, list->height() - 4)));
  ASSERT_TRUE(run_events_until([&] { return QApplication::activePopupWidget() == nullptr; }));
  ASSERT_EQ(box.Text(), "Green");
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    box.set_Text("");
    ASSERT_TRUE(open_list()) << "the list did not open";
    x.tap(XK_Return);
    EXPECT_TRUE(run_events_until([&] { return QApplication::activePopupWidget() == nullptr; }, 3000))
        << "Enter left the list open";
    EXPECT_EQ(box.Text(), "");
    // The next click reaches the tab it is aimed at.
    const int to = round == 0 ? 5 : 3;
    click(w.nxButtons_H21[to]);
    EXPECT_TRUE(run_events_until([&] { return w.Picture23[to].Visible() && !w.Picture23[4].Visible(); }, 3000))
        << "the click was spent on the list";
    ASSERT_TRUE(run_events_until([&] { return QApplication::activePopupWidget() == nullptr; }));
    w.nxButtons_H21_Click(4);
  }
}

// A key list that has never had a key ("Power Off Key" with no
// keyboard.dat), opened: Enter with nothing moved to leaves it with no key,
// and keyboard.dat keeps -1 for it; an entry moved to with the arrow keys is
// still chosen by Enter.
TEST_P(PlayerOnX, EnterOnAnOpenKeyListWithNothingChosenLeavesItAsItWas) {
  Form1& w = start();
  ASSERT_TRUE(run_events_until([&] { return x.inside(x.focus(), player_window(w)); }));
  w.show_options_or_pin();
  w.nxButtons_H21_Click(5);
  auto& box = w.Combo9[act_power_off];
  ASSERT_EQ(box.ListIndex(), -1);
  ASSERT_TRUE(run_events_until([&] { return box.widget()->isVisible(); }));
  QWidget* q = box.widget();
  auto open_list = [&] {
    x.click_at(q->mapToGlobal(QPoint(q->width() - 6, q->height() / 2)));
    return run_events_until([&] { return QApplication::activePopupWidget() != nullptr; });
  };
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(open_list()) << "the list did not open";
    x.tap(XK_Return);
    ASSERT_TRUE(
        run_events_until([&] { return QApplication::activePopupWidget() == nullptr; }, 3000))
        << "Enter left the list open";
    let_the_poll_run();
    EXPECT_EQ(box.ListIndex(), -1) << "chose " << box.Text();
  }
  w.save_keymap();
  const auto lines = [&] {
    std::vector<std::string> v;
    std::string all = fx.dir.read("keyboard.dat"), line;
    for (char c : all)
      if (c == '\n') {
        v.push_back(line);
        line.clear();
      } else if (c != '\r') {
        line += c;
      }
    return v;
  }();
  ASSERT_EQ(lines.size(), 35u);
  EXPECT_EQ(lines[act_power_off], "-1 ");

  ASSERT_TRUE(open_list());
  x.tap(XK_Down);
  x.tap(XK_Return);
  ASSERT_TRUE(run_events_until([&] { return QApplication::activePopupWidget() == nullptr; }, 3000));
  EXPECT_TRUE(run_events_until([&] { return box.ListIndex() >= 0; }, 3000))
      << "the arrow key chose nothing";
}

TEST_P(PlayerOnX, AMessageBoxStandsAboveThePlayerWithTheKeyboard) {
  Form1& w = start();
  ASSERT_TRUE(run_events_until([&] { return x.inside(x.focus(), player_window(w)); }));
  w.show_options_or_pin();
  w.nxButtons_H21_Click(1);
  for (const char* s : {"Red", "Green", "Gold"}) fx.dir.write(std::string("skins/") + s + "/a.cov", "");

  bool above = false, has_keyboard = false, pressed = false, gave_up = false;
  QString text;
  QTimer watch;
  QElapsedTimer waited;
  waited.start();
  QObject::connect(&watch, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    text = box->text();
    const Window mine = Window(box->winId());
    if (!pressed) {
      above = above || x.stacking(mine) > x.stacking(player_window(w));
      has_keyboard = has_keyboard || x.inside(x.focus(), mine);
      if (above && has_keyboard) {
        // Answered as an operator would, on the keyboard.
        x.tap(XK_Return);
        pressed = true;
      }
    }
    if (waited.elapsed() > 20000) {
      gave_up = true;
      box->reject();
    }
  });
  watch.start(20);
  w.nxButtons_H3_Click(0);  // "Update Skin List"
  watch.stop();
  EXPECT_EQ(text, " 3 Skins Added...");
  EXPECT_TRUE(above) << "the box is behind the player";
  EXPECT_TRUE(has_keyboard) << "the box has not the keyboard";
  EXPECT_FALSE(gave_up) << "Enter did not close the box";
  EXPECT_TRUE(run_events_until([&] { return x.inside(x.focus(), player_window(w)); }))
      << "the keyboard did not come back to the player";
  // And it drives the player again.
  w.hide_screens();
  w.Picture1[album_screen].set_Visible(true);
  w.SetFocus();
  ASSERT_TRUE(run_events_until([&] { return !ui::focus_takes_typing(); }));
  x.tap(XK_p);
  EXPECT_TRUE(run_events_until([&] { return fx.player->state.playback_paused; }));
}

// The atoms of a window's property of atoms (none when it has not the
// property).
std::vector<std::string> atom_names(Display* d, Window w, const char* property) {
  Atom type = 0;
  int format = 0;
  unsigned long n = 0, left = 0;
  unsigned char* data = nullptr;
  std::vector<std::string> out;
  if (XGetWindowProperty(d, w, XInternAtom(d, property, False), 0, 64, False, XA_ATOM, &type,
                         &format, &n, &left, &data) == Success &&
      data && format == 32) {
    auto* atoms = reinterpret_cast<Atom*>(data);
    for (unsigned long i = 0; i < n; ++i) {
      char* name = XGetAtomName(d, atoms[i]);
      if (name) out.push_back(name);
      if (name) XFree(name);
    }
  }
  if (data) XFree(data);
  return out;
}

// A box the player shows without a title ("Update Skin List"'s count) is
// framed as a message box: the program's name as its title, a dialog's
// frame with a close box and, as openbox offers them, no maximise.
TEST_P(PlayerOnX, AMessageBoxHasATitleAndAMessageBoxsFrame) {
  Form1& w = start();
  ASSERT_TRUE(run_events_until([&] { return x.inside(x.focus(), player_window(w)); }));
  w.show_options_or_pin();
  w.nxButtons_H21_Click(1);
  fx.dir.write("skins/Red/a.cov", "");

  QString title;
  std::vector<std::string> type, actions;
  bool seen = false;
  QTimer watch;
  QElapsedTimer waited;
  waited.start();
  QObject::connect(&watch, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    const Window mine = Window(box->winId());
    type = atom_names(x.d(), mine, "_NET_WM_WINDOW_TYPE");
    actions = atom_names(x.d(), mine, "_NET_WM_ALLOWED_ACTIONS");
    // Under openbox the box is looked at once it has framed it.
    if (!GetParam().window_manager || !actions.empty() || waited.elapsed() > 10000) {
      char* name = nullptr;
      if (XFetchName(x.d(), mine, &name) && name) {
        title = QString::fromLocal8Bit(name);
        XFree(name);
      }
      seen = true;
      box->accept();
    }
  });
  watch.start(20);
  w.nxButtons_H3_Click(0);  // "Update Skin List"
  watch.stop();
  ASSERT_TRUE(seen) << "no box was shown";
  EXPECT_FALSE(title.trimmed().isEmpty()) << "the box has no title";
  EXPECT_EQ(title, QGuiApplication::applicationDisplayName());
  EXPECT_NE(std::find(type.begin(), type.end(), "_NET_WM_WINDOW_TYPE_DIALOG"), type.end());
  if (GetParam().window_manager) {
    const auto has = [&](const char* a) {
      return std::find(actions.begin(), actions.end(), a) != actions.end();
    };
    EXPECT_TRUE(has("_NET_WM_ACTION_CLOSE"));
    EXPECT_FALSE(has("_NET_WM_ACTION_MAXIMIZE_HORZ")) << "the box can be maximised";
    EXPECT_FALSE(has("_NET_WM_ACTION_MAXIMIZE_VERT")) << "the box can be maximised";
  }
}

struct Presses {
  const char* name;
  int presses, held_ms, gap_ms;
  // The player's thread does other work while the presses come, so that
  // they all lie between two ticks.
  bool busy;
};

// A cabinet's pause button pressed again and again: every press counts
// once, whether it is over before the next tick, spans several ticks, or
// comes with others between two ticks; an even number leaves PAUSED as it
// was.
TEST_P(PlayerOnX, EveryPressOfAMappedKeyCountsOnce) {
  const Presses cases[] = {
      {"instant, 0.15 s apart", 10, 0, 150, false},
      {"held 20 ms, 0.15 s apart", 10, 20, 150, false},
      {"held 50 ms, 0.15 s apart", 10, 50, 150, false},
      {"held 20 ms, 20 ms apart, the player busy", 10, 20, 20, true},
      {"held 0.3 s", 2, 300, 150, false},
  };
  Form1& w = start();
  ASSERT_TRUE(run_events_until([&] { return x.inside(x.focus(), player_window(w)); }));
  let_the_poll_run();
  for (const Presses& c : cases) {
    SCOPED_TRACE(c.name);
    const bool paused = fx.player->state.playback_paused;
    const int before = media->pauses + media->resumes;
    x.press_train(XK_p, c.presses, c.held_ms, c.gap_ms);
    if (c.busy) x.sync();
    const int toggles_wanted = before + c.presses;
    run_events_until([&] { return media->pauses + media->resumes >= toggles_wanted; }, 20000);
    x.sync();
    // Time for a press counted twice to show.
    let_the_poll_run();
    let_the_poll_run();
    EXPECT_EQ(media->pauses + media->resumes - before, c.presses);
    EXPECT_EQ(fx.player->state.playback_paused, paused);
    EXPECT_EQ(w.Label52.Visible(), paused);
  }
}

// The artist view left by the menu or a key: the screen asked for is the
// one shown, not the artist view over it.
TEST_P(PlayerOnX, EveryWayOutOfTheArtistViewShowsTheScreenAskedFor) {
  Form1& w = start();
  ASSERT_TRUE(run_events_until([&] { return x.inside(x.focus(), player_window(w)); }));
  struct Way {
    const char* name;
    std::function<void()> go;
    int screen;
  };
  const Way ways[] = {
      {"Album View, then Search", [&] {
         click(w.nxButtons_H1[8]);
         ASSERT_TRUE(run_events_until([&] { return !w.Picture1[artist_screen].Visible(); }))
             << "the album view leaves the artist view shown";
         click(w.nxButtons_H1[2]);
       }, search_type_screen},
      {"Search", [&] { click(w.nxButtons_H1[2]); }, search_type_screen},
      {"Genres", [&] { click(w.nxButtons_H1[7]); }, genres_screen},
      {"the Search key", [&] { x.tap(XK_s); }, keyboard_screen},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    w.hide_screens();
    w.Picture1[album_screen].set_Visible(true);
    click(w.ArtistView);
    ASSERT_TRUE(run_events_until([&] { return w.Picture1[artist_screen].Visible(); }));
    way.go();
    EXPECT_TRUE(run_events_until([&] { return shown(w) == std::vector<int>{way.screen}; }, 5000))
        << "shown: " << ::testing::PrintToString(shown(w));
    // What the patron sees there is that screen.
    QWidget* panel = w.Picture1[way.screen].widget();
    QWidget* seen = QApplication::widgetAt(panel->mapToGlobal(QPoint(panel->width() / 2, 2)));
    EXPECT_TRUE(seen && (seen == panel || panel->isAncestorOf(seen)))
        << (seen ? seen->metaObject()->className() : "nothing") << " lies over it";
  }
}

// A cabinet whose window manager starts after the player's window is up:
// the window manager adopts the window and keeps the keyboard for itself,
// unless the player asks for it again.
class WindowManagerLater : public PlayerOnX {};

TEST_P(WindowManagerLater, ThePlayerHasTheKeyboardOnceTheWindowManagerAdoptsIt) {
  Form1& w = start();
  ASSERT_TRUE(run_events_until([&] { return x.inside(x.focus(), player_window(w)); }));
  ASSERT_TRUE(wm.launch());
  ASSERT_TRUE(run_events_until([&] { return x.window_manager_running(); })) << "openbox did not start";
  ASSERT_TRUE(run_events_until([&] { return x.top_of(player_window(w)) != player_window(w); })) << "not adopted";
  // Kept for a while, not only for a moment.
  EXPECT_TRUE(run_events_until([&] { return x.inside(x.focus(), player_window(w)); }))
      << "the keyboard is not the player's once openbox runs";
  let_the_poll_run();
  let_the_poll_run();
  EXPECT_TRUE(x.inside(x.focus(), player_window(w)));
}

INSTANTIATE_TEST_SUITE_P(Cabinet, WindowManagerLater, ::testing::Values(Case{"openbox_started_later", false}),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Desktops, PlayerOnX,
                         ::testing::Values(Case{"without_window_manager", false}, Case{"openbox", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// An X server of the test's own, so that its keys and its window manager
// reach no other test's windows.
int main(int argc, char** argv) { testing_support::run_ui_tests_on_own_x_server(argc, argv); }
