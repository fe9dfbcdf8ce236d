#include "media_fixtures.h"

#include <cstdlib>
#include <map>
#include <unistd.h>

namespace media_test {

namespace fs = std::filesystem;

namespace {

// Two seconds each: a 440 Hz tone at half scale, and a test picture.
const std::map<std::string, std::string>& recipes() {
  static const std::map<std::string, std::string> r = {
      {"tone.wav", "sox -n -r 44100 -c 2 -b 16 \"$OUT\" synth 2.0 sine 440 vol 0.5"},
      {"tone.mp3", "sox -n -r 44100 -c 2 -b 16 \"$OUT.wav\" synth 2.0 sine 440 vol 0.5 && "
                   "lame --quiet -b 128 \"$OUT.wav\" \"$OUT\" && rm -f \"$OUT.wav\""},
      {"tone.m4a", "ffmpeg -nostdin -loglevel error -f lavfi -i sine=f=440:d=2 -c:a aac -b:a 96k -f mp4 \"$OUT\""},
      {"tone.aac", "ffmpeg -nostdin -loglevel error -f lavfi -i sine=f=440:d=2 -c:a aac -b:a 96k -f adts \"$OUT\""},
      {"tone.wma", "ffmpeg -nostdin -loglevel error -f lavfi -i sine=f=440:d=2 -c:a wmav2 -b:a 96k -f asf \"$OUT\""},
      {"clip.mpg", "ffmpeg -nostdin -loglevel error -f lavfi -i testsrc=size=320x240:rate=25:d=2 "
                   "-f lavfi -i sine=f=440:d=2 -c:v mpeg2video -c:a mp2 -f mpeg \"$OUT\""},
      {"clip.avi", "ffmpeg -nostdin -loglevel error -f lavfi -i testsrc=size=320x180:rate=25:d=2 "
                   "-f lavfi -i sine=f=440:d=2 -c:v mpeg4 -c:a pcm_s16le -f avi \"$OUT\""},
      {"clip.wmv", "ffmpeg -nostdin -loglevel error -f lavfi -i testsrc=size=320x240:rate=25:d=2 "
                   "-f lavfi -i sine=f=440:d=2 -c:v wmv2 -c:a wmav2 -f asf \"$OUT\""},
  };
  return r;
}

}  // namespace

fs::path fixture(const std::string& name) {
  fs::path folder = MEDIA_FIXTURE_DIR;
  fs::create_directories(folder);
  fs::path target = folder / name;
  if (fs::exists(target)) return target;
  auto it = recipes().find(name);
  if (it == recipes().end()) return {};
  // Made under a private name and renamed, so a reader never sees half a file.
  fs::path temp = folder / (".tmp-" + std::to_string(::getpid()) + "-" + name);
  std::string command = "OUT='" + temp.string() + "'; " + it->second;
  if (std::system(command.c_str()) != 0 || !fs::exists(temp)) {
    fs::remove(temp);
    return {};
  }
  fs::rename(temp, target);
  return target;
}

}  // namespace media_test
