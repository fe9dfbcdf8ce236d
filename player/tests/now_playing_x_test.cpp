// Now playing on the real window, as a cabinet starts the player: full
// screen on an X server of the skin's own size, with a window manager
// (openbox) and without one, with a song or a video playing, one queued and
// the names as long as tags hold them. Every element keeps a place of its
// own, and a fact is not left drawn once its song has gone.
//   player_now_playing_x_tests --screen WIDTHxHEIGHT [gtest options]
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <QScreen>
#include <QWindow>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/ui/core.h"
#include "platform/ui/testing/run_events_until.h"
#include "player/settings/settings_file.h"
#include "player/tests/layout_check.h"
// Last: Xlib defines names such as None and Bool.
#include <X11/Xlib.h>

#include "testing/own_x_server.h"
#include "testing/window_manager.h"

extern char** environ;

namespace {

using namespace layout_check;
using platform::ui::testing::run_events_until;

std::string screen_size;  // "WIDTHxHEIGHT", from the command line

// Each shipped skin on a screen of the size it is laid out for.
struct SkinOnScreen {
  const char* skin;
  const char* screen;
};
const SkinOnScreen kCabinets[] = {{"default_800x600", "800x600"},
                                  {"default", "1024x768"},
                                  {"holiday", "1024x768"},
                                  {"default_1280x1024", "1280x1024"}};

pid_t spawn(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  return pid;
}

struct Desktop {
  const char* name;
  bool window_manager;
};

void PrintTo(const Desktop& d, std::ostream* os) { *os << d.name; }

class NowPlayingOnX : public ::testing::TestWithParam<Desktop> {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs Xvfb (the test starts its own)";
    d = XOpenDisplay(nullptr);
    ASSERT_NE(d, nullptr);
    if (GetParam().window_manager) {
      wm = spawn({"openbox", "--sm-disable"});
      ASSERT_GT(wm, 0);
      ASSERT_TRUE(run_events_until([&] { return testing_support::window_manager_ready(d); })) << "openbox did not start";
      ASSERT_TRUE(testing_support::window_manager_answers(d)) << "openbox does not answer";
    }
  }
  void TearDown() override {
    if (wm > 0) {
      kill(wm, SIGTERM);
      waitpid(wm, nullptr, 0);
    }
    if (d) XCloseDisplay(d);
  }

  // The player started full screen on the shipped skin, as a cabinet's
  // settings start it, its window shown.
  Form1& start(player_testing::PlayerFixture& fx, const std::string& skin) {
    const fs::path folder = fx.dir.path() / "skins" / skin;
    fs::create_directories(folder);
    fs::copy(generated_skins() / "skins" / skin, folder, fs::copy_options::recursive);
    player::SettingsFile s = player_testing::default_settings();
    s.check6 = 1;
    s.skins = {skin};
    s.current_skin = skin;
    fx.dir.write("corvane.def", player::write_settings(s));
    fx.dir.write("Records.rec", "");
    fx.adjust_hooks = [](player::NeighbourHooks& h) { h.load_skin = nullptr; };
    Form1& w = fx.start();
    w.Show();
    EXPECT_TRUE(run_events_until([&] { return w.top_level()->isVisible() && w.top_level()->windowHandle()->isExposed(); }))
        << "the window never showed";
    if (GetParam().window_manager) {
      const Window x_window = Window(w.top_level()->winId());
      EXPECT_TRUE(run_events_until([&] { return testing_support::top_of(d, x_window) != x_window; }))
          << "openbox did not adopt the window";
    }
    // The whole screen, whatever the window manager made of the window.
    const QSize screen = w.top_level()->screen()->size();
    EXPECT_TRUE(run_events_until([&] { return w.top_level()->size() == screen; }))
        << "the window is " << w.top_level()->width() << "x" << w.top_level()->height();
    EXPECT_EQ(screen_size, std::to_string(screen.width()) + "x" + std::to_string(screen.height()));
    return w;
  }

  Display* d = nullptr;
  pid_t wm = -1;
};

TEST_P(NowPlayingOnX, EveryElementHasAPlaceOfItsOwnWithASongQueued) {
  for (const auto& cabinet : kCabinets) {
    if (screen_size != cabinet.screen) continue;
    SCOPED_TRACE(cabinet.skin);
    player_testing::PlayerFixture fx;
    Form1& w = start(fx, cabinet.skin);
    for (const auto& state : kNowPlayingStates) {
      SCOPED_TRACE(state.name);
      w.List1.Clear();
      w.List2.Clear();
      state.reach(w);
      open_now_playing(w);
      for (int i = 0; i < 5; ++i) platform::ui::do_events();
      auto faults = now_playing_faults(w);
      EXPECT_TRUE(faults.empty()) << joined(faults);
    }
    fx.player->media->release_media();
  }
}

TEST_P(NowPlayingOnX, TheLastFactIsNotLeftDrawnWhenAVideoStarts) {
  for (const auto& cabinet : kCabinets) {
    if (screen_size != cabinet.screen) continue;
    SCOPED_TRACE(cabinet.skin);
    player_testing::PlayerFixture fx;
    Form1& w = start(fx, cabinet.skin);
    auto& p = *fx.player;
    auto& row = p.form2.ListView2.ListItems_Add("Band");
    row.set_SubItems(1, "Song");
    row.set_SubItems(2, kLongFact);
    p.form2.txtArtist.set_Text("Band");
    p.form2.txtTitle.set_Text("Song");
    open_now_playing(w);
    w.show_artist_fact();
    const auto shown = drawn_now_playing_texts(w);
    ASSERT_NE(std::find(shown.begin(), shown.end(), kLongFact), shown.end()) << "the fact never showed";
    w.Play_track3(program_file("clip.avi"));
    for (const auto& text : drawn_now_playing_texts(w)) EXPECT_NE(text, kLongFact);
    p.media->release_media();
  }
}

INSTANTIATE_TEST_SUITE_P(Desktops, NowPlayingOnX,
                         ::testing::Values(Desktop{"without_window_manager", false}, Desktop{"openbox", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// An X server of the test's own, of the size the command line names.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string(argv[i]) == "--screen") screen_size = argv[i + 1];
  if (screen_size.empty()) {
    std::fprintf(stderr, "usage: player_now_playing_x_tests --screen WIDTHxHEIGHT\n");
    return 2;
  }
  if (!std::getenv("DISPLAY")) {
    // Nothing to start a server from: every test skips.
    platform::ui::testing::ensure_application();
    return RUN_ALL_TESTS();
  }
  testing_support::OwnXServer server(screen_size + "x24");
  if (!server.name().empty()) {
    setenv("DISPLAY", server.name().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
  }
  setenv("CORVANE_AUDIO_SINK", "fakesink", 1);
  setenv("CORVANE_VIDEO_SINK", "fakesink", 1);
  platform::ui::testing::ensure_application();
  platform::ui::set_modal_loops_enabled(false);
  const int rc = RUN_ALL_TESTS();
  std::fflush(nullptr);
  // Ended before Qt can take the server's end for a fault.
  if (server.pid() > 0) kill(server.pid(), SIGTERM);
  _exit(rc);
}
