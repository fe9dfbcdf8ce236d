/*
 * Plays real files through the media control into sinks that throw the output away but keep to the
 * clock, and checks picture placement and duration rounding as plain arithmetic. The fixture
 * encodes a 3 s tone into a fresh folder before each of its tests, which then make one control and
 * ask it for state, length and position between calls. Positions move only as real time passes, so
 * tests sleep briefly or poll with a deadline.
 */
#include "player/playback/media_wrapper/active_movie_control.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "testing/temp_folder.h"

namespace {

using player::VideoBox;
using player::VideoRect;

// On the second monitor the width fills the box and the height follows: 1280 x 720 in 640 x 480
// gives 640 * 720 / 1280 = 360, centred at (480 - 360) / 2 = 60. In the 360 high box a 640 x 480
// picture stays 480 high, so its top is (360 - 480) / 2 = -60.
TEST(VideoPlacement, MainBoxIsFilledAndSecondMonitorKeepsTheAspect) {
  const VideoBox box43{1, 640, 480}, box169{1, 640, 360};
  struct Case { const char* name; bool second, stretch; VideoBox box; int vw, vh; VideoRect want; };
  const Case cases[] = {
      {"16:9 in 4:3, main box: filled, distorted", false, false, box43, 1280, 720, {0, 0, 640, 480}},
      {"16:9 in 4:3, second monitor: bands above and below", true, false, box43, 1280, 720, {0, 60, 640, 360}},
      {"4:3 in 16:9, second monitor: cut top and bottom", true, false, box169, 640, 480, {0, -60, 640, 480}},
      {"stretched on the second monitor fills it", true, true, box43, 1280, 720, {0, 0, 640, 480}},
      {"no video size known fills the box", true, false, box43, 0, 0, {0, 0, 640, 480}},
  };
  for (const Case& c : cases) EXPECT_EQ(player::place_video(c.second, c.stretch, c.box, c.vw, c.vh), c.want) << c.name;
}

TEST(VideoPlacement, DurationsKeepTwoDecimals) {
  EXPECT_DOUBLE_EQ(player::round_duration(183.456), 183.46);
  EXPECT_DOUBLE_EQ(player::round_duration(2.0), 2.0);
  EXPECT_DOUBLE_EQ(player::round_duration(0.125), 0.12);  // half to even
}

class MediaWrapper : public ::testing::Test {
 protected:
  // Both sinks are named before a test makes its control. With sync=true the fakesink waits for
  // each buffer's time, so 3 s of tone take 3 s. A skip raised here also keeps the test's body
  // from running, so bodies can count on mp3 being there.
  void SetUp() override {
    setenv("CORVANE_AUDIO_SINK", "fakesink sync=true", 1);
    setenv("CORVANE_VIDEO_SINK", "fakesink sync=true", 1);
    mp3 = dir.path() / "tone.mp3";
    std::string wav = (dir.path() / "tone.wav").string();
    std::string cmd = "sox -n -r 44100 -c 2 '" + wav + "' synth 3 sine 440 2>/dev/null && lame --quiet -b 128 '" +
                      wav + "' '" + mp3.string() + "'";
    if (std::system(cmd.c_str()) != 0) GTEST_SKIP() << "needs sox and lame";
  }
  testing_support::TempFolder dir;
  std::filesystem::path mp3;
};

TEST_F(MediaWrapper, Mp3PlaysPausesStopsAndReleases) {
  player::ActiveMovieControl m;
  int yields = 0;
  m.yield = [&] { ++yields; };
  m.play_media(mp3.string(), false, false, -1500);
  ASSERT_TRUE(m.is_open());
  EXPECT_EQ(yields, 1);
  EXPECT_TRUE(m.is_media_playing());
  EXPECT_EQ(m.graph().volume(), -1500) << "the volume is in place when it starts";
  EXPECT_NEAR(m.get_media_duration(), 3.0, 0.1);
  EXPECT_FALSE(m.graph().has_video());

  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  m.pause_media();
  EXPECT_FALSE(m.is_media_playing());
  double held = m.get_media_position();
  EXPECT_GT(held, 0.0);
  m.pause_media();  // a second pause does nothing
  m.stop_media();   // nor does a stop while paused
  // The position held is about 0.3 s and a stop that took effect would rewind to 0, so a tolerance
  // of 0.05 tells the two apart.
  EXPECT_NEAR(m.get_media_position(), held, 0.05);

  m.resume_media();
  EXPECT_TRUE(m.is_media_playing());
  m.stop_media();
  EXPECT_FALSE(m.is_media_playing());
  EXPECT_NEAR(m.get_media_position(), 0.0, 0.05);

  m.set_media_volume(-10000);
  EXPECT_EQ(m.graph().volume(), -10000);
  m.release_media();
  EXPECT_FALSE(m.is_open()) << "nothing held open after release";
  m.set_media_volume(-200);  // no graph: nothing happens
  EXPECT_EQ(m.graph().volume(), -10000);
}

TEST_F(MediaWrapper, ANewFilesLengthIsNeverThePreviousOnes) {
  // Without a Xing header the graph cannot tell an MP3's length at open.
  std::string wav = (dir.path() / "two.wav").string(), bare = (dir.path() / "bare.mp3").string();
  std::string cmd = "sox -n -r 44100 -c 2 '" + wav + "' synth 2 sine 330 2>/dev/null && ffmpeg -loglevel error -y -i '" +
                    wav + "' -c:a libmp3lame -write_xing 0 -f mp3 '" + bare + "'";
  if (std::system(cmd.c_str()) != 0) GTEST_SKIP() << "needs sox and ffmpeg";
  player::ActiveMovieControl m;
  m.play_media(mp3.string(), false, false);
  EXPECT_NEAR(m.get_media_duration(), 3.0, 0.1);
  m.play_media(bare, false, false);
  ASSERT_TRUE(m.is_open());
  double at_open = m.get_media_duration();
  // The length is either still unknown and 0, or about 2, each at least 0.8 away from 3.0; a kept
  // length would be 0 away.
  EXPECT_GT(std::abs(at_open - 3.0), 0.5) << "the 3 s track's length kept for a 2 s one";
  if (!m.is_media_length_known()) {
    EXPECT_DOUBLE_EQ(at_open, 0.0);
    // At the start a position of 0 has already reached a length of 0, so a plain comparison would
    // call the track finished before it ran.
    EXPECT_FALSE(m.is_media_at_end());
  }
  // Asked again while it plays, the length turns up.
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(4);
  while (m.get_media_duration() == 0 && !m.is_media_length_known() && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_TRUE(m.is_media_length_known());
  EXPECT_NEAR(m.get_media_duration(), 2.0, 0.2);
}

// The state timer's run over such a file on this wrapper is its own test
// (StateTimerWithPlayback).
TEST_F(MediaWrapper, UnplayableFileReadsZeroAndItsStopEndsIt) {
  player::ActiveMovieControl m;
  m.play_media(mp3.string(), false, false);
  auto bad = dir.write("broken.mp3", "not audio at all");
  // Played over an open good file, so a length, position or playing state kept from it would show
  // below.
  m.play_media(bad.string(), false, false);
  EXPECT_FALSE(m.is_open());
  EXPECT_EQ(m.file_name(), bad.string());
  EXPECT_DOUBLE_EQ(m.get_media_duration(), 0.0);
  EXPECT_DOUBLE_EQ(m.get_media_position(), 0.0);
  // Ended, not running against a length of 0: nothing holds the next track back.
  EXPECT_TRUE(m.is_media_unplayable());
  EXPECT_FALSE(m.is_media_playing());
  m.stop_media();
  EXPECT_FALSE(m.is_media_playing());
  // A good file after it plays and is no longer taken for unplayable.
  m.play_media(mp3.string(), false, false);
  EXPECT_FALSE(m.is_media_unplayable());
  EXPECT_TRUE(m.is_media_playing());
  m.release_media();
}

}  // namespace
