/*
 * Plays short generated files through MediaGraph and checks duration, position, end, volume and
 * balance as a caller sees them. Environment variables choose the sinks and are set before a graph
 * opens; fakesink with sync=true makes no sound but takes buffers at clock speed, so positions
 * advance in real time and the tests poll with time limits. For sound levels, a probe on the
 * sink's pad measures peaks on a streaming thread while the test thread changes the settings. The
 * last test names no audio sink and captures standard error.
 */
#include <gst/gst.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "media_fixtures.h"
#include "platform/media/media_graph.h"
#include "testing/temp_folder.h"

namespace {

using namespace std::chrono_literals;
using media_test::fixture;
using platform::MediaGraph;

void sleep_for(std::chrono::milliseconds ms) { std::this_thread::sleep_for(ms); }

// Waits until the graph's position passes a mark.
bool position_reaches(MediaGraph& g, double mark, std::chrono::milliseconds limit = 30s) {
  auto until = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < until) {
    // An unreadable position counts as 0, so for a mark above 0 the polling goes on until the
    // limit and gives false.
    if (g.position().value_or(0) >= mark) return true;
    sleep_for(10ms);
  }
  return false;
}

class MediaGraphTest : public ::testing::Test {
 protected:
  // Runs before a test body opens its graph. The final 1 replaces values already in the
  // environment, so a developer's own sink setting does not leak into the tests.
  void SetUp() override {
    ::setenv("CORVANE_AUDIO_SINK", "fakesink sync=true", 1);
    ::setenv("CORVANE_VIDEO_SINK", "fakesink sync=true", 1);
  }
};

TEST_F(MediaGraphTest, EveryKindOfFileThePlayerPlaysOpensWithItsDurationAndPlays) {
  struct Case {
    const char* name;
    double tolerance;  // compressed audio may carry a frame of padding
    bool video;
  };
  for (Case c : {Case{"tone.wav", 0.05, false}, Case{"tone.mp3", 0.05, false}, Case{"tone.m4a", 0.05, false},
                 Case{"tone.aac", 0.1, false}, Case{"tone.wma", 0.1, false}, Case{"clip.mpg", 0.05, true},
                 Case{"clip.avi", 0.05, true}, Case{"clip.wmv", 0.1, true}}) {
    SCOPED_TRACE(c.name);
    auto path = fixture(c.name);
    ASSERT_FALSE(path.empty()) << "fixture could not be made";
    MediaGraph g;
    ASSERT_TRUE(g.render_file(path.string()));
    EXPECT_TRUE(g.is_open());
    auto d = g.duration();
    ASSERT_TRUE(d);
    EXPECT_NEAR(*d, 2.0, c.tolerance);
    EXPECT_EQ(g.has_video(), c.video);
    EXPECT_EQ(g.video_size().has_value(), c.video);
    EXPECT_NEAR(g.position().value_or(-1), 0.0, 0.01);
    ASSERT_TRUE(g.run());
    EXPECT_TRUE(position_reaches(g, 0.2)) << "position advances while running";
  }
}

TEST_F(MediaGraphTest, VideoReportsItsOwnSize) {
  MediaGraph g;
  ASSERT_TRUE(g.render_file(fixture("clip.avi").string()));
  EXPECT_EQ(g.video_size(), std::make_pair(320, 180));
}

TEST_F(MediaGraphTest, PauseHoldsPositionStopRewindsAndRunStartsAgainFromZero) {
  MediaGraph g;
  ASSERT_TRUE(g.render_file(fixture("tone.wav").string()));
  ASSERT_TRUE(g.run());
  EXPECT_TRUE(g.is_running());
  ASSERT_TRUE(position_reaches(g, 1.0));

  ASSERT_TRUE(g.pause());
  EXPECT_FALSE(g.is_running());
  // At least 1.0 here. A run after stop() that went on from this point instead of from 0 could not
  // read less than held, which the last check uses.
  double held = g.position().value_or(-1);
  sleep_for(250ms);
  EXPECT_NEAR(g.position().value_or(-1), held, 0.02) << "paused position holds";

  ASSERT_TRUE(g.run());
  EXPECT_TRUE(position_reaches(g, held + 0.15)) << "runs on from where it paused";

  ASSERT_TRUE(g.stop());
  EXPECT_FALSE(g.is_running());
  EXPECT_NEAR(g.position().value_or(-1), 0.0, 0.02);
  ASSERT_TRUE(g.run());
  ASSERT_TRUE(position_reaches(g, 0.05));
  EXPECT_LT(g.position().value_or(9), held) << "started again from 0";
}

TEST_F(MediaGraphTest, PositionRunsFromZeroToTheDurationAndStaysAtTheEndUntilSoughtBack) {
  // The program stream counts its own clock from its first time stamp (0.5 s).
  for (auto name : {"tone.wav", "clip.mpg"}) {
    SCOPED_TRACE(name);
    MediaGraph g;
    ASSERT_TRUE(g.render_file(fixture(name).string()));
    double d = g.duration().value_or(-1);
    EXPECT_NEAR(g.position().value_or(-1), 0.0, 0.01);
    ASSERT_TRUE(g.seek(d - 0.3));
    EXPECT_NEAR(g.position().value_or(-1), d - 0.3, 0.05);
    ASSERT_TRUE(g.run());
    auto until = std::chrono::steady_clock::now() + 30s;
    while (!g.at_end() && std::chrono::steady_clock::now() < until) sleep_for(10ms);
    ASSERT_TRUE(g.at_end());
    EXPECT_TRUE(g.is_running()) << "nothing stops it but the caller";
    EXPECT_DOUBLE_EQ(g.position().value_or(-1), d);

    // No second run(): the graph still counts as running at its end, so the seek alone sets it
    // playing again.
    ASSERT_TRUE(g.seek(0));
    EXPECT_FALSE(g.at_end());
    EXPECT_TRUE(position_reaches(g, 0.1));
    EXPECT_LT(g.position().value_or(9), 1.0);
  }
}

TEST_F(MediaGraphTest, FileThatCannotBePlayedFailsAndLeavesNothingOpen) {
  testing_support::TempFolder folder;
  folder.write("garbage.mp3", std::string(4096, '\x5a'));
  folder.write("empty.wav", "");
  folder.write("text.avi", "this is not a video\r\n");
  MediaGraph g;
  ASSERT_TRUE(g.render_file(fixture("tone.wav").string()));
  // The empty name yields the folder's own path. Only the first round has an open file to release;
  // later ones start from a closed graph.
  for (auto name : {"missing.mp3", "garbage.mp3", "empty.wav", "text.avi", ""}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(g.render_file((folder.path() / name).string()));
    EXPECT_FALSE(g.is_open()) << "the previous file is released too";
    EXPECT_FALSE(g.duration());
    EXPECT_FALSE(g.position());
    EXPECT_FALSE(g.run());
    EXPECT_FALSE(g.pause());
    EXPECT_FALSE(g.stop());
  }
  // Still usable afterwards.
  EXPECT_TRUE(g.render_file(fixture("tone.mp3").string()));
}

TEST(MediaVolume, HundredthsOfADecibelToGain) {
  struct Case {
    int32_t volume;
    double gain;
  };
  // For -600 the gain is 10^(-600/2000) = 10^-0.3, about 0.501187; -20000 lies below the silence
  // limit and 500 above full volume, so both are clamped.
  for (Case c : {Case{0, 1.0}, Case{-2000, 0.1}, Case{-4000, 0.01}, Case{-600, 0.501187}, Case{-10000, 0.0},
                 Case{-20000, 0.0}, Case{500, 1.0}}) {
    EXPECT_NEAR(platform::volume_to_gain(c.volume), c.gain, 1e-6) << c.volume;
  }
}

// The loudest sample per channel that reached the sink since the last reset.
struct Meter {
  // Atomic because the probe writes them on a streaming thread while the test thread reads and
  // resets them.
  std::atomic<int> left{0}, right{0};
  std::atomic<int> buffers{0};
  void reset() {
    left = right = 0;
    buffers = 0;
  }
  static GstPadProbeReturn probe(GstPad*, GstPadProbeInfo* info, gpointer data) {
    auto* m = static_cast<Meter*>(data);
    GstBuffer* buffer = GST_PAD_PROBE_INFO_BUFFER(info);
    GstMapInfo map;
    if (gst_buffer_map(buffer, &map, GST_MAP_READ)) {
      auto* s = reinterpret_cast<const int16_t*>(map.data);
      // Counts 16-bit samples of both channels, left and right alternating: 4096 bytes hold 2048
      // samples, 1024 for each side.
      size_t n = map.size / 2;
      int l = m->left, r = m->right;
      for (size_t i = 0; i + 1 < n; i += 2) {
        // As an int, -32768 has a magnitude, 32768, which 16 bits could not hold.
        l = std::max(l, std::abs(static_cast<int>(s[i])));
        r = std::max(r, std::abs(static_cast<int>(s[i + 1])));
      }
      m->left = l;
      m->right = r;
      gst_buffer_unmap(buffer, &map);
    }
    ++m->buffers;
    return GST_PAD_PROBE_OK;
  }
};

class MediaLevels : public MediaGraphTest {
 protected:
  void SetUp() override {
    // The base class names a plain fakesink; the setting below must come after it to win. Its caps
    // force 16-bit stereo, the layout Meter::probe takes for granted.
    MediaGraphTest::SetUp();
    ::setenv("CORVANE_AUDIO_SINK",
             "audioconvert ! audio/x-raw,format=S16LE,channels=2 ! fakesink name=meter sync=true", 1);
  }
  // Opens the tone (or another file) and watches what reaches its sink.
  void open(const std::string& path = fixture("tone.wav").string()) {
    ASSERT_TRUE(g.render_file(path));
    // Searches nested bins too and returns a reference of our own, as the pad lookup does; both
    // are given back below.
    GstElement* sink = gst_bin_get_by_name(GST_BIN(g.pipeline()), "meter");
    ASSERT_TRUE(sink);
    GstPad* pad = gst_element_get_static_pad(sink, "sink");
    gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_BUFFER, &Meter::probe, &meter, nullptr);
    gst_object_unref(pad);
    gst_object_unref(sink);
  }
  // Plays a little and returns what the sink got meanwhile.
  void listen() {
    sleep_for(150ms);  // buffers already past the volume stage
    // Peaks from before the change would otherwise hide a lower level, since they only rise
    // between resets.
    meter.reset();
    auto until = std::chrono::steady_clock::now() + 2s;
    while (meter.buffers < 4 && std::chrono::steady_clock::now() < until) sleep_for(10ms);
  }
  // Declared before g so that it is destroyed after it: the graph's streaming thread writes to the
  // meter through the probe until the graph is gone.
  Meter meter;
  MediaGraph g;
};

TEST_F(MediaLevels, VolumeScalesWhatTheSinkGetsAndMinusTenThousandIsSilence) {
  open();
  ASSERT_TRUE(g.run());
  listen();
  EXPECT_NEAR(meter.left, 16384, 600) << "full volume: the tone at half scale";
  // A tenth of the amplitude: 16384 * 10^(-2000/2000) = 1638.
  ASSERT_TRUE(g.set_volume(-2000));
  listen();
  EXPECT_NEAR(meter.left, 1638, 150) << "-20 dB";
  ASSERT_TRUE(g.set_volume(-10000));
  listen();
  // Without a buffer the peaks would be 0 as well, so silence counts only once sound data has
  // arrived.
  EXPECT_GT(meter.buffers, 0);
  EXPECT_EQ(meter.left, 0);
  EXPECT_EQ(meter.right, 0);
}

TEST_F(MediaLevels, AKaraokeTwinsSoundGoesThroughTheSameVolumeStage) {
  auto mp3 = fixture("sing.mp3"), cdg = fixture("sing.cdg");
  if (mp3.empty() || cdg.empty()) GTEST_SKIP() << "lame or demo_art missing";
  testing_support::TempFolder folder;
  std::filesystem::copy_file(mp3, folder.path() / "sing.mp3");
  std::filesystem::copy_file(cdg, folder.path() / "sing.cdg");
  ::setenv("CORVANE_VIDEO_SINK", "fakesink sync=true", 1);
  g.set_volume(-2000);
  open((folder.path() / "sing.cdg").string());
  ASSERT_TRUE(g.is_karaoke());
  ASSERT_TRUE(g.run());
  listen();
  EXPECT_NEAR(meter.left, 1638, 200) << "-20 dB, kept from before it opened";
  ASSERT_TRUE(g.set_volume(0));
  listen();
  EXPECT_NEAR(meter.left, 16384, 1000) << "full volume: the MP3's tone at half scale";
}

TEST_F(MediaLevels, BalanceAttenuatesTheOtherSide) {
  open();
  ASSERT_TRUE(g.set_balance(10000));
  ASSERT_TRUE(g.run());
  listen();
  EXPECT_EQ(meter.left, 0) << "balance fully right silences the left";
  EXPECT_NEAR(meter.right, 16384, 600);
  // A negative balance favours the left: the right gets -2000, 16384 * 0.1 = 1638, and the left,
  // silent until now, returns to full level.
  ASSERT_TRUE(g.set_balance(-2000));
  listen();
  EXPECT_NEAR(meter.left, 16384, 600);
  EXPECT_NEAR(meter.right, 1638, 200) << "the other side 20 dB down";
}

TEST_F(MediaLevels, VolumeAndBalanceSetBeforeAFileOpensApplyToIt) {
  EXPECT_FALSE(g.set_volume(-2000)) << "no graph open";
  EXPECT_FALSE(g.set_balance(10000));
  open();
  ASSERT_TRUE(g.run());
  listen();
  EXPECT_EQ(meter.left, 0);
  EXPECT_NEAR(meter.right, 1638, 150);
}

}  // namespace

// With no sink named the sound goes to the first output that opens here;
// a machine with neither a sound server nor a card plays in silence, in
// time, and says nothing on the console, track after track.
TEST(MediaSoundOutput, WithNoSinkNamedTracksPlayInTimeAndTheConsoleStaysQuiet) {
  const char* named = std::getenv("CORVANE_AUDIO_SINK");
  // A copy, because changing the environment may invalidate the pointer getenv gave.
  const std::string was = named ? named : "";
  ::unsetenv("CORVANE_AUDIO_SINK");
  ::setenv("CORVANE_VIDEO_SINK", "fakesink sync=true", 1);
  const auto tone = fixture("tone.wav");
  ASSERT_FALSE(tone.empty());
  // Initialised before the redirection, so that anything GStreamer prints while starting up stays
  // out of the log.
  gst_init(nullptr, nullptr);
  testing_support::TempFolder dir;
  const std::string log = (dir.path() / "stderr.txt").string();
  std::fflush(stderr);
  const int kept = dup(2);
  const int file = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(file, 0);
  // Redirects the descriptor itself, so output that libraries write straight to 2 is caught as
  // well as stdio's.
  dup2(file, 2);
  close(file);
  std::vector<double> seconds;
  for (int track = 0; track < 2; ++track) {
    MediaGraph g;
    // Leaves the loop rather than the test, so that standard error is put back first; the size
    // check on seconds then reports the missing track.
    if (!g.render_file(tone.string()) || !g.run()) break;
    const auto start = std::chrono::steady_clock::now();
    const auto until = start + 30s;
    while (!g.at_end() && std::chrono::steady_clock::now() < until) sleep_for(10ms);
    seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  std::fflush(stderr);
  dup2(kept, 2);
  close(kept);
  if (named) ::setenv("CORVANE_AUDIO_SINK", was.c_str(), 1);
  std::ifstream in(log);
  const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(seconds.size(), 2u) << "both tracks opened and ran";
  for (double s : seconds) {
    // A sink that ignored the clock would finish far sooner; the 10 s bound tells a real end from
    // the 30 s limit of the wait.
    EXPECT_GT(s, 1.5) << "the 2-second tone lasts its time";
    EXPECT_LT(s, 10.0);
  }
  EXPECT_EQ(said, "");
}
