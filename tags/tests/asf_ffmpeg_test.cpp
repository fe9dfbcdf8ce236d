// WMA files made by ffmpeg give their tag, play time and bit rate.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tags/info_tag.h"
#include "tags/tests/asf_test_support.h"
#include "testing/temp_folder.h"

// POSIX leaves the declaration of environ to the program; passing it on gives the child this
// process's environment, PATH included.
extern char** environ;

namespace {

// args is taken by value because argv needs writable strings. The pointers stay good since args is
// not changed again before the child is started.
bool run(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid;
  // posix_spawnp returns an error number directly. A program that cannot be started may instead
  // show up as a nonzero exit status, which the last line catches, as it does death by a signal.
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) < 0) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// -1 means not tried yet, so the probe runs once per process.
bool have_ffmpeg() {
  static int have = -1;
  if (have < 0) have = run({"ffmpeg", "-hide_banner", "-loglevel", "quiet", "-version"}) ? 1 : 0;
  return have == 1;
}

}  // namespace

// Encodes a five-second tone with each codec in mono and stereo, then compares what the reader
// finds with what was asked of the encoder.
TEST(AsfFfmpegFiles, TagPlayTimeAndBitRate) {
  if (!have_ffmpeg()) GTEST_SKIP() << "ffmpeg is not installed";
  struct Case {
    const char* codec;
    int channels;
    int rate;
    int kbps;
    const char* mode;
  } cases[] = {
      {"wmav1", 1, 22050, 32, "Mono"},   {"wmav1", 2, 44100, 128, "Stereo"},
      {"wmav2", 1, 44100, 48, "Mono"},   {"wmav2", 2, 44100, 128, "Stereo"},
  };
  testing_support::TempFolder folder;
  for (const auto& c : cases) {
    std::string what = std::string(c.codec) + " " + std::to_string(c.channels) + " ch";
    SCOPED_TRACE(what);
    // Codec and channel count together keep the four file names apart.
    auto path = (folder.path() / (std::string(c.codec) + "_" + std::to_string(c.channels) + ".wma")).string();
    ASSERT_TRUE(run({"ffmpeg", "-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                     "sine=frequency=440:duration=5", "-ac", std::to_string(c.channels), "-ar",
                     std::to_string(c.rate), "-c:a", c.codec, "-b:a", std::to_string(c.kbps) + "k", "-metadata",
                     "title=Night Train", "-metadata", "artist=The Porters", "-metadata", "album=Late Hours",
                     "-metadata", "WM/Year=2004", "-metadata", "genre=Blues", "-metadata", "track=3", path}));
    // Made anew for each file, so a report is counted against the case that caused it.
    asf_test::ReportLog log;
    tags::InfoTag tag;
    ASSERT_TRUE(tag.Find_Header_Tags(path));
    EXPECT_TRUE(log.reports.empty());
    EXPECT_EQ(tag.Title(), "Night Train");
    EXPECT_EQ(tag.artist(), "The Porters");
    EXPECT_EQ(tag.album(), "Late Hours");
    EXPECT_EQ(tag.Year(), "2004");
    EXPECT_EQ(tag.Genre(), "Blues");
    EXPECT_EQ(tag.TrackNumber(), 3);
    EXPECT_EQ(tag.Length(), 5);
    EXPECT_EQ(tag.Duration(), " 0:05");
    // The encoder was given kbit/s, while the tag reports bits per second.
    EXPECT_EQ(tag.Bitrate(), c.kbps * 1000);
    EXPECT_EQ(tag.Frequency(), std::to_string(c.rate));
    EXPECT_EQ(tag.Mode(), c.mode);
    EXPECT_EQ(tag.FileSize(), std::to_string(std::filesystem::file_size(path)));
    const auto& r = tag.reader();
    // The data object has to be the last one recorded, and the accumulated size must come out as
    // the file's full length.
    EXPECT_EQ(r.ObjectNames[r.ObjectNameCount - 1], "ASF_Data_Object");
    EXPECT_EQ(r.img.Accum_QSize, static_cast<int64_t>(std::filesystem::file_size(path)));
  }
}
