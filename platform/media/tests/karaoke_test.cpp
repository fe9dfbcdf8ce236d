// A karaoke twin: the ".cdg" graphics shown on the clock of the MP3 of the
// same name, each picture compared with FFmpeg's own decode of the file at
// the same time; and damaged or mismatched pairs, which play what can be
// played and end with the sound, or do not open at all.
#include <gst/gst.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <thread>

#include "media_fixtures.h"
#include "platform/media/cdg_feed.h"
#include "platform/media/media_graph.h"
#include "testing/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using media_test::fixture;
using platform::MediaGraph;

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// FFmpeg's picture of the graphics at a time: the screen after every packet
// up to it, as 300 x 216 pixels of blue, green, red and a fourth byte.
std::string ffmpeg_picture(const fs::path& cdg, double seconds) {
  testing_support::TempFolder out;
  const fs::path raw = out.path() / "frame.raw";
  char at[32];
  std::snprintf(at, sizeof at, "%.4f", seconds);
  const std::string command = "ffmpeg -nostdin -loglevel error -i '" + cdg.string() + "' -vf fps=300 -ss " + at +
                              " -frames:v 1 -f rawvideo -pix_fmt bgr0 '" + raw.string() + "'";
  if (std::system(command.c_str()) != 0) return "";
  return read_file(raw);
}

// The picture the graph's video sink holds now.
std::string shown_picture(MediaGraph& g) {
  GstElement* sink = gst_bin_get_by_name(GST_BIN(g.pipeline()), "pictures");
  if (!sink) return "";
  GstSample* sample = nullptr;
  g_object_get(sink, "last-sample", &sample, nullptr);
  gst_object_unref(sink);
  if (!sample) return "";
  std::string bytes;
  GstMapInfo map;
  GstBuffer* buffer = gst_sample_get_buffer(sample);
  if (buffer && gst_buffer_map(buffer, &map, GST_MAP_READ)) {
    bytes.assign(reinterpret_cast<const char*>(map.data), map.size);
    gst_buffer_unmap(buffer, &map);
  }
  gst_sample_unref(sample);
  return bytes;
}

// Pixels that differ in colour (the fourth byte is padding either way).
int differing_pixels(const std::string& a, const std::string& b) {
  if (a.size() != b.size() || a.empty()) return -1;
  int n = 0;
  for (size_t i = 0; i + 3 < a.size(); i += 4) n += a.compare(i, 3, b, i, 3) != 0;
  return n;
}

// The libraries the process had mapped before any test ran.
const std::string maps_at_start = read_file("/proc/self/maps");

bool wait_for_end(MediaGraph& g, std::chrono::seconds limit = 20s) {
  auto until = std::chrono::steady_clock::now() + limit;
  while (!g.at_end() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(10ms);
  return g.at_end();
}

class Karaoke : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("CORVANE_AUDIO_SINK", "fakesink sync=true", 1);
    ::setenv("CORVANE_VIDEO_SINK", "fakesink name=pictures sync=true", 1);
    mp3 = fixture("sing.mp3");
    cdg = fixture("sing.cdg");
    if (mp3.empty() || cdg.empty()) GTEST_SKIP() << "sox, lame or demo_art missing";
    graphics = read_file(cdg);
  }
  // A pair in the test's folder: the MP3's bytes and the graphics' bytes.
  fs::path pair(const std::string& mp3_name, const std::string& sound, const std::string& cdg_name,
                const std::string& pictures) {
    if (!mp3_name.empty()) folder.write(mp3_name, sound);
    return folder.write(cdg_name, pictures);
  }
  fs::path mp3, cdg;
  std::string graphics;
  testing_support::TempFolder folder;
};

TEST_F(Karaoke, TheTwinPlaysItsMp3AndShowsTheScreenOfEveryPacketUpToEachMoment) {
  // The MP3's name in another case, as a library on another system has it.
  const fs::path twin = pair("Sing.MP3", read_file(mp3), "sing.cdg", graphics);
  MediaGraph g;
  ASSERT_TRUE(g.render_file(twin.string()));
  EXPECT_TRUE(g.is_karaoke());
  EXPECT_NEAR(g.duration().value_or(0), 4.0, 0.1);
  EXPECT_TRUE(g.has_video());
  EXPECT_EQ(g.video_size(), std::make_pair(300, 216));
  // The title as it is drawn, a page unsung, a line half sung, between two
  // lines, the second page; then back to the first page (decoded again).
  for (double t : {0.3, 0.9, 1.3, 1.65, 3.5, 0.9, 0.0}) {
    SCOPED_TRACE(t);
    ASSERT_TRUE(g.seek(t));
    const std::string expected = ffmpeg_picture(cdg, t);
    ASSERT_EQ(expected.size(), size_t(300 * 216 * 4)) << "ffmpeg decoded the file";
    EXPECT_EQ(differing_pixels(shown_picture(g), expected), 0);
  }
  ASSERT_TRUE(g.seek(3.6));
  ASSERT_TRUE(g.run());
  EXPECT_TRUE(wait_for_end(g)) << "the sound's end ends the twin";
  EXPECT_DOUBLE_EQ(g.position().value_or(0), g.duration().value_or(-1));
  // Started again from there, as a restart does.
  ASSERT_TRUE(g.seek(1.0));
  EXPECT_FALSE(g.at_end());
  std::this_thread::sleep_for(300ms);
  EXPECT_GT(g.position().value_or(-1), 1.1);
  EXPECT_LT(g.position().value_or(9), 2.0);
}

// Whatever the graphics hold, the MP3 plays to its own end; without a
// playable MP3 the twin does not open, as any unplayable file.
TEST_F(Karaoke, DamagedOrMismatchedPairsPlayWhatTheyCanAndEndWithTheSound) {
  const std::string sound = read_file(mp3);
  const size_t packet = 24, second = 300 * packet;
  std::mt19937 rng(68);
  std::string noise(4 * second, '\0');
  for (char& c : noise) c = char(rng() & 0xff);
  const std::string blank(size_t(300) * 216 * 4, '\0');
  const std::string last_of_first_second = ffmpeg_picture(cdg, 0.99), at_1_3 = ffmpeg_picture(cdg, 1.3);
  ASSERT_FALSE(at_1_3.empty());

  struct Case {
    const char* name;
    std::string mp3_name, sound, pictures;
    bool opens;
    double look_at;
    const std::string* shows;  // the picture then, or null when any picture will do
  } cases[] = {
      {"zero bytes", "a.mp3", sound, "", true, 1.3, &blank},
      {"random bytes", "a.mp3", sound, noise, true, 1.3, nullptr},
      {"cut in the middle of a packet", "a.mp3", sound, graphics.substr(0, 2 * second + 10), true, 1.3, &at_1_3},
      {"much shorter than its MP3", "a.mp3", sound, graphics.substr(0, second), true, 3.5, &last_of_first_second},
      {"much longer than its MP3", "a.mp3", sound, graphics + std::string(8 * second, '\0'), true, 1.3, &at_1_3},
      {"no MP3 beside it", "", "", graphics, false, 0, nullptr},
      {"an MP3 that is not one", "a.mp3", noise, graphics, false, 0, nullptr},
      {"an empty MP3", "a.mp3", "", graphics, false, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempFolder own;
    if (!c.mp3_name.empty()) own.write(c.mp3_name, c.sound);
    const fs::path twin = own.write("a.cdg", c.pictures);
    MediaGraph g;
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(g.render_file(twin.string()), c.opens);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 15s) << "found out without hanging";
    if (!c.opens) {
      EXPECT_FALSE(g.is_open());
      EXPECT_FALSE(g.run());
      continue;
    }
    EXPECT_NEAR(g.duration().value_or(0), 4.0, 0.1) << "the MP3's length";
    ASSERT_TRUE(g.seek(c.look_at));
    const std::string shown = shown_picture(g);
    EXPECT_EQ(shown.size(), blank.size()) << "a picture is shown";
    if (c.shows) {
      EXPECT_EQ(differing_pixels(shown, *c.shows), 0);
    }
    ASSERT_TRUE(g.seek(3.5));
    ASSERT_TRUE(g.run());
    EXPECT_TRUE(wait_for_end(g));
    EXPECT_NEAR(g.position().value_or(0), 4.0, 0.1);
  }
}

// FFmpeg's libraries, and the many codec libraries they bring, are loaded
// by the first karaoke, not by every start of a program.
TEST_F(Karaoke, FfmpegIsLoadedOnlyWhenTheFirstGraphicsAreRead) {
  for (const char* lib : {"/libavformat.so", "/libavcodec.so", "/libavutil.so"})
    EXPECT_EQ(maps_at_start.find(lib), std::string::npos) << lib << " was loaded with the program";
  gst_init(nullptr, nullptr);
  platform::CdgFeed feed(cdg.string());
  EXPECT_TRUE(feed.readable());
  EXPECT_NE(read_file("/proc/self/maps").find("/libavformat.so"), std::string::npos);
}

}  // namespace
