// The player over the real media wrapper: a queued MP3 plays through a
// fake audio sink at the state timer's next tick, its position moves, pause holds it, resume and restart
// run it again, stop rewinds it, the volume buttons reach the graph, and no
// file or descriptor stays behind from one track to the next.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <thread>

#include "platform/ui/core.h"
#include "player/form1.h"
#include "player/playback/tests/playback_media.h"
#include "player/requests/requests_files.h"
#include "player/settings/option_lists.h"
#include "player/tests/player_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class RealPlayback : public ::testing::Test {
 protected:
  player_testing::PlayerFixture fx;
  player::Form1* f = nullptr;
  std::string mp3, wav;

  void SetUp() override {
    ::setenv("CORVANE_AUDIO_SINK", "fakesink sync=true", 1);
    ::setenv("CORVANE_VIDEO_SINK", "fakesink sync=true", 1);
    fx.adjust_hooks = [](player::NeighbourHooks& h) { h.Play_track3 = nullptr; };
    f = &fx.make();
    mp3 = copy("song.mp3", "music/A/song.mp3");
    wav = copy("tone.wav", "music/A/tone.wav");
    f->Slider3.set_Value(-600);
  }
  void TearDown() override { fx.player->media->release_media(); }

  std::string copy(const char* name, const char* relative) {
    fs::path target = fx.dir.path() / relative;
    return playback_testing::copy_media(playback_testing::media_file(name), target) ? target.string() : "";
  }
  static void spin(std::chrono::milliseconds ms) {
    auto until = std::chrono::steady_clock::now() + ms;
    while (std::chrono::steady_clock::now() < until) {
      platform::ui::do_events();
      std::this_thread::sleep_for(5ms);
    }
  }
  // Waits (briefly) until the position passes a mark; returns the position.
  double position_past(double mark) {
    double pos = 0;
    for (int i = 0; i < 150 && pos <= mark; ++i) {
      spin(20ms);
      pos = fx.player->media->get_media_position();
    }
    return pos;
  }
  // The descriptors of this process, and how many of them are media files.
  static int open_descriptors(int* media_files = nullptr) {
    int n = 0, files = 0;
    for (auto& e : fs::directory_iterator("/proc/self/fd")) {
      ++n;
      std::error_code ec;
      if (fs::read_symlink(e.path(), ec).string().find("/music/") != std::string::npos) ++files;
    }
    if (media_files) *media_files = files;
    return n;
  }
  player::ActiveMovieControl& media() { return *fx.player->media; }
};

TEST_F(RealPlayback, PlaysPausesResumesRestartsAndStops) {
  if (mp3.empty()) GTEST_SKIP() << "sox or lame missing";
  f->Play_track3(mp3);
  ASSERT_TRUE(media().is_open());
  EXPECT_EQ(media().graph().volume(), -600) << "in place before the file ran";
  EXPECT_EQ(f->Label16[0].Caption(), "0:04");
  EXPECT_NEAR(media().get_media_duration(), 4.0, 0.2);
  EXPECT_GT(position_past(0.4), 0.4) << "the position moves";
  EXPECT_TRUE(media().is_media_playing());

  f->nxButtons_H2[1].raise_Click();  // pause
  ASSERT_TRUE(f->st.playback_paused);
  EXPECT_TRUE(f->Label52.Visible());
  spin(100ms);
  double held = media().get_media_position();
  spin(300ms);
  EXPECT_NEAR(media().get_media_position(), held, 0.05) << "paused holds the position";
  f->nxButtons_H2[2].raise_Click();  // stop does nothing while paused
  EXPECT_NEAR(media().get_media_position(), held, 0.05);

  f->nxButtons_H2[1].raise_Click();  // resume
  EXPECT_FALSE(f->st.playback_paused);
  EXPECT_FALSE(f->Label52.Visible());
  EXPECT_GT(position_past(held + 0.3), held + 0.3) << "runs on from where it stood";

  f->nxButtons_H2[3].raise_Click();  // volume down
  EXPECT_EQ(f->Slider3.Value(), -630);
  EXPECT_EQ(media().graph().volume(), -630);
  f->nxButtons_H2[4].raise_Click();
  f->nxButtons_H2[4].raise_Click();
  EXPECT_EQ(media().graph().volume(), -570);

  f->nxButtons_H2[0].raise_Click();  // restart: from the start again
  EXPECT_LT(media().get_media_position(), held);
  EXPECT_TRUE(media().is_media_playing());
  position_past(0.3);

  f->nxButtons_H2[2].raise_Click();  // stop
  EXPECT_FALSE(media().is_media_playing());
  EXPECT_FALSE(media().graph().is_running());
  EXPECT_NEAR(media().get_media_position(), 0, 0.05);
}

TEST_F(RealPlayback, AQueuedMp3StartsAtTheNextTickAndItsElapsedTimeAdvances) {
  if (mp3.empty()) GTEST_SKIP() << "sox or lame missing";
  f->List1.AddItem(mp3);
  f->List2.AddItem("");
  f->StateTimer_Timer();
  ASSERT_TRUE(media().is_open()) << "the head of the queue started";
  EXPECT_EQ(media().file_name(), mp3);
  EXPECT_EQ(f->List1.ListCount(), 0);
  EXPECT_EQ(f->Label16[2].Caption(), "Simon & Garfunkel");
  position_past(1.3);
  f->StateTimer_Timer();
  EXPECT_EQ(f->Label16[1].Caption(), "0:01") << "the elapsed time on the screen";
}

TEST_F(RealPlayback, OnlyThePlayingFileIsOpenAndNoneOnceReleased) {
  if (mp3.empty() || wav.empty()) GTEST_SKIP() << "sox or lame missing";
  int files = 0;
  for (const auto& path : {mp3, wav, mp3}) {
    f->Play_track3(path);
    position_past(0.1);
    open_descriptors(&files);
    EXPECT_EQ(files, 1) << path;
  }
  f->nxButtons_H2[2].raise_Click();  // stop keeps the file ready to run again
  EXPECT_TRUE(media().is_open());
  media().release_media();
  EXPECT_FALSE(media().is_open());
  open_descriptors(&files);
  EXPECT_EQ(files, 0);
}

// A file that cannot play ends at the next tick and the next entry starts,
// as after a track that played out; it is neither in the history nor
// counted, and debug.log names it once.
TEST_F(RealPlayback, AnUnplayableHeadOfTheQueueGivesWayToTheNextEntry) {
  if (mp3.empty()) GTEST_SKIP() << "sox or lame missing";
  std::string damaged = (fx.dir.path() / "music/A/damaged.mp3").string();
  {
    // An MP3 cut to its first bytes and filled with noise after them.
    std::string bytes = fx.dir.read("music/A/song.mp3").substr(0, 400);
    for (int i = 0; i < 4000; ++i) bytes += char((i * 7919) & 0xff);
    fx.dir.write("music/A/damaged.mp3", bytes);
  }
  fx.dir.write("music/A/empty.mp3", "");
  fx.dir.write("music/A/text.mp3", "not audio at all");
  struct Case { const char* name; std::string path; };
  const Case cases[] = {
      {"damaged", damaged},
      {"zero bytes", (fx.dir.path() / "music/A/empty.mp3").string()},
      {"not media", (fx.dir.path() / "music/A/text.mp3").string()},
      {"missing", (fx.dir.path() / "music/A/gone.mp3").string()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    media().release_media();
    fs::remove(fx.dir.path() / "debug.log");
    fs::remove(fx.dir.path() / "User_history.dat");
    f->List1.Clear();
    f->List2.Clear();
    f->List1.AddItem(c.path);
    f->List2.AddItem("");
    f->List1.AddItem(mp3);
    f->List2.AddItem("");
    f->StateTimer_Timer();
    EXPECT_EQ(f->List1.ListCount(), 1) << "the bad entry was taken from the queue";
    EXPECT_FALSE(media().is_media_playing());
    f->StateTimer_Timer();
    EXPECT_EQ(media().file_name(), mp3) << "the next entry follows at the next tick";
    EXPECT_TRUE(media().is_media_playing());
    EXPECT_EQ(f->List1.ListCount(), 0);
    std::string history = fs::exists(fx.dir.path() / "User_history.dat") ? fx.dir.read("User_history.dat") : "";
    EXPECT_EQ(history.find("damaged.mp3"), std::string::npos);
    EXPECT_EQ(history.find(fs::path(c.path).filename().string()), std::string::npos) << "not in the history";
    EXPECT_NE(history.find("song.mp3"), std::string::npos);
    auto& chart = fx.player->form2.ListView1;
    bool good_counted = false;
    for (int r = 1; r <= chart.ListItems_Count(); ++r) {
      EXPECT_NE(chart.ListItems(r).Text(), c.path) << "not counted for the Top 20";
      good_counted = good_counted || chart.ListItems(r).Text() == mp3;
    }
    EXPECT_TRUE(good_counted);
    int lines = 0;
    for (const auto& line : fx.log_texts()) lines += line.find(c.path) != std::string::npos;
    EXPECT_EQ(lines, 1) << "one debug.log line names the file";
  }
}

// An unplayable file started alone leaves the player idle, its captions
// cleared; the player bar's Stop and the next tick keep it so.
TEST_F(RealPlayback, AnUnplayableLastEntryLeavesThePlayerIdle) {
  fx.dir.write("music/A/text.mp3", "not audio at all");
  const std::string bad = (fx.dir.path() / "music/A/text.mp3").string();
  f->Play_track3(bad);
  EXPECT_FALSE(media().is_media_playing());
  f->nxButtons_H2[2].raise_Click();
  f->StateTimer_Timer();
  EXPECT_FALSE(media().is_media_playing());
  EXPECT_EQ(f->Label16[2].Caption(), "No Song Playing");
}

// A message the bus dropped but nobody released would keep its graph and
// the bus's two sockets alive after the track.
TEST_F(RealPlayback, EachTrackLeavesNoDescriptorBehind) {
  if (mp3.empty() || wav.empty()) GTEST_SKIP() << "sox or lame missing";
  // The media framework's own first-use setup is not the player's.
  f->Play_track3(wav);
  media().release_media();
  const int before = open_descriptors();
  for (const auto& path : {mp3, wav, mp3, wav}) {
    f->Play_track3(path);
    position_past(0.1);
  }
  media().release_media();
  EXPECT_LE(open_descriptors(), before);
}

// An M4A takes the video branch but has no picture: its cover shows, not a
// black video box with a FULLSCREEN button, nor the second monitor's window.
TEST_F(RealPlayback, AnM4aShowsItsCoverAndNoVideoBox) {
  const std::string m4a = copy("song.m4a", "music/A/b.m4a");
  if (m4a.empty()) GTEST_SKIP() << "ffmpeg missing";
  f->Play_track3(m4a);
  ASSERT_TRUE(media().is_media_playing());
  EXPECT_FALSE(f->Video.Visible());
  EXPECT_FALSE(f->nxButtons_H24.Visible());
  EXPECT_TRUE(f->Image4.Visible());
  f->Check20.set_Value(platform::ui::vbChecked);
  f->Play_track3(m4a);
  EXPECT_FALSE(fx.player->form3.Visible());
}

// The karaoke pair played as a patron asks for it: the MP3's tag on the
// screen, its twin in the media graph as sound and pictures in the video
// box, logged as played.
TEST_F(RealPlayback, AKaraokePairPlaysItsSongWithItsPicturesInTheVideoBox) {
  const fs::path demo = playback_testing::demo_karaoke();
  if (demo.empty()) GTEST_SKIP() << "sox, lame or demo_art missing";
  const std::string name = playback_testing::kDemoKaraokeName;
  ASSERT_TRUE(playback_testing::copy_media(demo / (name + ".mp3"), fx.dir.path() / "karaoke" / (name + ".mp3")));
  ASSERT_TRUE(playback_testing::copy_media(demo / (name + ".cdg"), fx.dir.path() / "karaoke" / (name + ".cdg")));
  const std::string mp3 = (fx.dir.path() / "karaoke" / (name + ".mp3")).string();
  f->Play_track3(mp3);
  ASSERT_TRUE(media().graph().is_karaoke());
  EXPECT_EQ(media().file_name(), (fx.dir.path() / "karaoke" / (name + ".cdg")).string());
  EXPECT_EQ(f->Label16[2].Caption(), "Echo Parade");
  EXPECT_EQ(f->Label16[3].Caption(), "Shine On Tonight");
  EXPECT_NEAR(media().get_media_duration(), 16.0, 0.2) << "the MP3's length";
  EXPECT_TRUE(f->Video.Visible());
  EXPECT_TRUE(f->nxButtons_H24.Visible());
  EXPECT_GT(position_past(0.3), 0.3);
  EXPECT_NE(fx.dir.read("User_history.dat").find(name + ".cdg"), std::string::npos);
}

// A karaoke request paid for and then found damaged or mismatched: the
// player never stops or hangs; what can be played plays and is paid for;
// what cannot ends as an unplayable file, gives its credits back, and the
// next entry follows.
TEST_F(RealPlayback, BadKaraokeInputPlaysWhatItCanAndGivesBackWhatCannotPlay) {
  const fs::path demo = playback_testing::demo_karaoke();
  const std::string next = mp3;
  if (demo.empty() || next.empty()) GTEST_SKIP() << "sox, lame or demo_art missing";
  const std::string name = playback_testing::kDemoKaraokeName;
  auto bytes_of = [](const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  const std::string sound = bytes_of(demo / (name + ".mp3")), graphics = bytes_of(demo / (name + ".cdg"));
  std::string noise(24 * 300 * 4, '\0');
  std::mt19937 rng(68);
  for (char& c : noise) c = char(rng() & 0xff);
  const size_t second = 24 * 300;
  struct Case {
    const char* name;
    const char* queued;  // the path asked for: "mp3" or the twin itself
    bool has_mp3;
    std::string sound, pictures;
    bool plays;
  } cases[] = {
      {"a good pair", "mp3", true, sound, graphics, true},
      {"graphics of zero bytes", "mp3", true, sound, "", true},
      {"graphics of random bytes", "mp3", true, sound, noise, true},
      {"graphics cut in the middle of a packet", "mp3", true, sound, graphics.substr(0, 3 * second + 7), true},
      {"graphics much longer than the song", "mp3", true, sound, graphics + std::string(60 * second, '\0'), true},
      {"a damaged MP3 beside good graphics", "mp3", true, noise, graphics, false},
      {"the twin asked for, its MP3 gone", "cdg", false, "", graphics, false},
  };
  f->Check7.set_Value(platform::ui::vbChecked);  // credit mode
  for (const auto& price : player::price_entries()) f->Combo2[player::requests::kKaraoke].AddItem(price);
  f->Combo2[player::requests::kKaraoke].set_ListIndex(3);  // Add To Queue: 4 credits
  auto& st = fx.player->state;
  st.audio_tab = false;
  st.karaoke_tab = true;  // asked for on the Karaoke tab
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    media().release_media();
    f->List1.Clear();
    f->List2.Clear();
    fs::remove(fx.dir.path() / "User_history.dat");
    fs::remove(fx.dir.path() / "debug.log");
    fs::remove_all(fx.dir.path() / "karaoke");
    if (c.has_mp3) fx.dir.write("karaoke/" + name + ".mp3", c.sound);
    fx.dir.write("karaoke/" + name + ".cdg", c.pictures);
    const std::string asked = (fx.dir.path() / "karaoke" / (name + "." + c.queued)).string();
    const std::string twin = (fx.dir.path() / "karaoke" / (name + ".cdg")).string();
    player::set_credit_count(st, 10);
    f->add_queue4(asked);
    ASSERT_EQ(st.credit_count, 6) << "paid for";
    f->List1.AddItem(next);
    f->List2.AddItem("");
    const auto started = std::chrono::steady_clock::now();
    f->StateTimer_Timer();
    EXPECT_LT(std::chrono::steady_clock::now() - started, 20s) << "never hangs";
    const std::string history = fs::exists(fx.dir.path() / "User_history.dat") ? fx.dir.read("User_history.dat") : "";
    if (c.plays) {
      EXPECT_EQ(media().file_name(), twin);
      EXPECT_TRUE(media().is_media_playing());
      EXPECT_GT(position_past(0.3), 0.3) << "the song is heard";
      EXPECT_NE(history.find(name + ".cdg"), std::string::npos) << "logged as played";
      EXPECT_EQ(st.credit_count, 6) << "paid for what played";
    } else {
      EXPECT_FALSE(media().is_media_playing());
      EXPECT_EQ(history.find(name), std::string::npos) << "not logged";
      EXPECT_EQ(st.credit_count, 10) << "its credits given back";
      // One line, naming the file found unplayable or the request given back.
      int lines = 0;
      for (const auto& line : fx.log_texts())
        lines += line.rfind("Cannot play, not a playable media file", 0) == 0 &&
                 (line.find(twin) != std::string::npos || line.find(asked) != std::string::npos);
      EXPECT_EQ(lines, 1) << "ends as an unplayable file";
      f->StateTimer_Timer();
      EXPECT_EQ(media().file_name(), next) << "the next entry follows at the next tick";
      EXPECT_TRUE(media().is_media_playing());
    }
    EXPECT_TRUE(st.paid_entries.empty()) << "nothing is owed any more";
  }
}

}  // namespace
