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
      // Four seconds of a tone, and its graphics: the title at once, a page
      // of two lines, the first sung from 1.0 to 1.6 s, a second page drawn
      // at 2.65 s and sung from 3.0 s.
      {"sing.mp3", "sox -n -r 44100 -c 2 -b 16 \"$OUT.wav\" synth 4.0 sine 440 vol 0.5 && "
                   "lame --quiet -b 128 \"$OUT.wav\" \"$OUT\" && rm -f \"$OUT.wav\""},
      {"sing.cdg", "printf 'title|Test Song\\nartist|Tester\\nlength|4\\npage\\n1.0|1.6|one two three\\n"
                   "1.7|2.6|four five six\\npage\\n3.0|3.8|seven eight\\n' > \"$OUT.txt\" && "
                   "\"" DEMO_ART "\" karaoke \"$OUT\" \"$OUT.txt\" && rm -f \"$OUT.txt\""},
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
