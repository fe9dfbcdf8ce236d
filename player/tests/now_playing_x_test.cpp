// Now playing on the real window, as a cabinet starts the player: full
// screen on an X server of the skin's own size, with a window manager
// (openbox) and without one, with a song or a video playing, one queued and
// the names as long as tags hold them. Every element keeps a place of its
// own, and a fact is not left drawn once its song has gone. Over a library
// of long names every screen that shows names fits them.
//   player_now_playing_x_tests --screen WIDTHxHEIGHT [gtest options]
#include <gtest/gtest.h>

#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/ui/core.h"
#include "platform/ui/testing/run_events_until.h"
#include "player/settings/settings_file.h"
#include "player/tests/layout_check.h"
// Last: Xlib defines names such as None and Bool.
#include <X11/Xlib.h>

#include "testing/own_x_server.h"
#include "testing/desktop_test.h"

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

using Desktop = testing_support::DesktopCase;

class NowPlayingOnX : public testing_support::DesktopTest {
 protected:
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
    if (!fs::exists(fx.dir.path() / "Records.rec")) fx.dir.write("Records.rec", "");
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

  // `look` on the player of each shipped skin laid out for this screen,
  // its folder first made ready by `prepare`.
  void on_each_cabinet(const std::function<void(Form1&, player::Player&)>& look,
                       const std::function<void(const fs::path&)>& prepare = {}) {
    for (const auto& cabinet : kCabinets) {
      if (screen_size != cabinet.screen) continue;
      SCOPED_TRACE(cabinet.skin);
      player_testing::PlayerFixture fx;
      if (prepare) prepare(fx.dir.path());
      Form1& w = start(fx, cabinet.skin);
      look(w, *fx.player);
      fx.player->media->release_media();
    }
  }
};

TEST_P(NowPlayingOnX, EveryElementHasAPlaceOfItsOwnWithASongQueued) {
  on_each_cabinet([](Form1& w, player::Player&) {
    for (const auto& state : kNowPlayingStates) {
      SCOPED_TRACE(state.name);
      auto faults = now_playing_faults_in(w, state);
      EXPECT_TRUE(faults.empty()) << joined(faults);
    }
  });
}

TEST_P(NowPlayingOnX, TheLastFactIsNotLeftDrawnWhenAVideoStarts) {
  on_each_cabinet([](Form1& w, player::Player& p) {
    open_now_playing(w);
    show_a_fact(w, p);
    const auto shown = drawn_now_playing_texts(w);
    ASSERT_NE(std::find(shown.begin(), shown.end(), kLongFact), shown.end()) << "the fact never showed";
    w.Play_track3(program_file("clip.avi"));
    for (const auto& text : drawn_now_playing_texts(w)) EXPECT_NE(text, kLongFact);
  });
}

TEST_P(NowPlayingOnX, LongNamesFitEveryScreenTheyShowOn) {
  testing_support::LongNameLibrary lib;
  on_each_cabinet([&](Form1& w, player::Player&) { expect_long_names_fit(w, lib); },
                  [&](const fs::path& home) {
                    std::string why;
                    lib = testing_support::write_long_name_library(home, why);
                    ASSERT_EQ(why, "");
                  });
}

// A WAV of `seconds` of silence, 8 kHz mono: no tag, so its length comes
// from the graph.
void write_silent_wav(const fs::path& p, int seconds) {
  const uint32_t rate = 8000, data = rate * 2 * uint32_t(seconds);
  std::string b = "RIFF";
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) b += char((v >> (8 * i)) & 0xFF);
  };
  auto u16 = [&](uint16_t v) {
    b += char(v & 0xFF);
    b += char(v >> 8);
  };
  u32(36 + data);
  b += "WAVEfmt ";
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  b += "data";
  u32(data);
  b.append(data, '\0');
  std::ofstream(p, std::ios::binary) << b;
}

// At a change of track the top bar shows the new track's times from its
// first moment: while it opens (the start's first yield to the window's
// events) and once it runs, never the last track's elapsed time or length.
TEST_P(NowPlayingOnX, ANewTrackShowsItsOwnTimesFromItsFirstMoment) {
  testing_support::LongNameLibrary lib;
  on_each_cabinet(
      [&](Form1& w, player::Player& p) {
        // Played in time, so that the elapsed time moves as on a cabinet.
        setenv("CORVANE_AUDIO_SINK", "fakesink sync=true", 1);
        w.hide_screens();
        w.Picture1[player::now_playing_screen].set_Visible(true);
        w.Play_track3(lib.tracks[0].path);
        w.StateTimer.set_Enabled(false);
        EXPECT_TRUE(run_events_until([&] { return p.media->get_media_position() >= 1.2; }))
            << "the first track never ran";
        w.StateTimer_Timer();
        w.StateTimer.set_Enabled(false);
        ASSERT_EQ(w.Label16[1].Caption(), "0:01");
        ASSERT_EQ(w.Label16[0].Caption(), "0:19");

        const fs::path wav = platform::program_folder() / "three seconds.wav";
        write_silent_wav(wav, 3);
        auto drawn = [&] {
          return std::vector<std::string>{drawn_caption(w.Label16[0]), drawn_caption(w.Label16[1])};
        };
        std::vector<std::string> while_opening;
        QTimer::singleShot(0, [&] { while_opening = drawn(); });
        w.Play_track3(wav.string());
        w.StateTimer.set_Enabled(false);
        EXPECT_EQ(while_opening, (std::vector<std::string>{"0:00", "0:00"})) << "while it opens";
        EXPECT_EQ(drawn()[1], "0:00") << "once started";
        EXPECT_TRUE(run_events_until([&] {
          w.StateTimer_Timer();
          w.StateTimer.set_Enabled(false);
          return drawn()[0] == "0:03";
        })) << "the length the graph tells: "
            << drawn()[0];
        p.media->release_media();
        setenv("CORVANE_AUDIO_SINK", "fakesink", 1);
      },
      [&](const fs::path& home) {
        std::string why;
        lib = testing_support::write_long_name_library(home, why);
        ASSERT_EQ(why, "");
      });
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
  setenv("CORVANE_AUDIO_SINK", "fakesink", 1);
  setenv("CORVANE_VIDEO_SINK", "fakesink", 1);
  testing_support::run_on_own_x_server(
      [] {
        platform::ui::testing::ensure_application();
        platform::ui::set_modal_loops_enabled(false);
        return RUN_ALL_TESTS();
      },
      screen_size + "x24");
}
