/*
 * Makes small media files by running command-line encoders and keeps them in one folder, so a
 * later call, also from another process, finds the finished file and runs no tool. Each result is
 * built under a temporary name that carries the process id and is renamed only once complete,
 * which makes the presence of the final name the sign that it is ready. A tool that fails leaves
 * nothing under the final name, and the caller gets an empty path.
 */
#include "player/playback/tests/playback_media.h"

#include <unistd.h>

#include <cstdlib>
#include <map>
#include <system_error>

namespace playback_testing {

namespace fs = std::filesystem;

namespace {

// Shell commands by file name, each writing to $OUT, which media_file sets in front of them. Those
// with an intermediate WAV end in "; rm -f", so their exit status is that of rm and says nothing
// about the encoder.
const std::map<std::string, std::string>& recipes() {
  const std::string tone = "-f lavfi -i sine=frequency=440:duration=2 ";
  static const std::map<std::string, std::string> r = {
      {"tone.wav", "sox -n -r 22050 -c 1 -b 16 \"$OUT\" synth 2 sine 440 vol 0.3"},
      {"song.mp3", "sox -n -r 22050 -c 1 -b 16 \"$OUT.wav\" synth 4 sine 440 vol 0.3 && "
                   "lame --quiet -b 64 --add-id3v2 --ta 'Simon & Garfunkel' --tt 'Rock & Roll' --tl 'Best Of' "
                   "--ty 1970 \"$OUT.wav\" \"$OUT\"; rm -f \"$OUT.wav\""},
      {"old.mp3", "sox -n -r 22050 -c 1 -b 16 \"$OUT.wav\" synth 2 sine 440 vol 0.3 && "
                  "lame --quiet -b 64 --id3v1-only --ta 'Old Artist' --tt 'Old Title' --tl 'Old Album' "
                  "\"$OUT.wav\" \"$OUT\"; rm -f \"$OUT.wav\""},
      {"song.m4a", "ffmpeg -nostdin -loglevel error -y " + tone + "-c:a aac -b:a 64k -metadata artist='M4A Artist' "
                   "-metadata title='M4A Title' -metadata album='M4A Album' -f mp4 \"$OUT\""},
      {"song.wma", "ffmpeg -nostdin -loglevel error -y " + tone + "-c:a wmav2 -b:a 64k -metadata artist='WMA Artist' "
                   "-metadata title='WMA Title' -metadata album='WMA Album' -f asf \"$OUT\""},
      {"clip.mpg", "ffmpeg -nostdin -loglevel error -y -f lavfi -i color=c=red:size=320x240:rate=25:d=8 "
                   "-f lavfi -i sine=frequency=440:duration=8 -c:v mpeg1video -c:a mp2 -f mpeg \"$OUT\""},
      {"framed.mpg", "ffmpeg -nostdin -loglevel error -y -f lavfi -i color=c=red:size=320x240:rate=25:d=8 "
                     "-f lavfi -i sine=frequency=440:duration=8 -vf "
                     "'drawbox=x=0:y=0:w=32:h=240:color=blue:t=fill,drawbox=x=288:y=0:w=32:h=240:color=lime:t=fill,"
                     "drawbox=x=32:y=0:w=256:h=24:color=white:t=fill,drawbox=x=32:y=216:w=256:h=24:color=yellow:t=fill' "
                     "-c:v mpeg1video -q:v 2 -c:a mp2 -f mpeg \"$OUT\""},
  };
  return r;
}

}  // namespace

fs::path media_file(const std::string& name) {
  fs::path folder = PLAYBACK_MEDIA_DIR;
  std::error_code ec;
  fs::create_directories(folder, ec);
  fs::path target = folder / name;
  // An existing file is returned as it is, so a changed recipe takes effect only after the old
  // file is deleted.
  if (fs::exists(target)) return target;
  auto it = recipes().find(name);
  if (it == recipes().end()) return {};
  // Made under a private name and renamed, so no reader sees half a file.
  fs::path temp = folder / (".tmp-" + std::to_string(::getpid()) + "-" + name);
  std::string command = "OUT='" + temp.string() + "'; " + it->second + " >/dev/null 2>&1";
  // The exit status alone is not enough, because a recipe ending in rm reports success even when
  // lame is missing. The file must also exist and hold at least one byte.
  if (std::system(command.c_str()) != 0 || !fs::exists(temp) || fs::file_size(temp) == 0) {
    fs::remove(temp, ec);
    return {};
  }
  fs::rename(temp, target, ec);
  return ec ? fs::path() : target;
}

const char* const kDemoKaraokeName = "Echo Parade - Shine On Tonight";

fs::path demo_karaoke() {
#if !defined(DEMO_KARAOKE) || !defined(DEMO_ART)
  return {};  // a test that does not play it
#else
  fs::path target = fs::path(PLAYBACK_MEDIA_DIR) / "demo-karaoke";
  // The ".cdg" stands for the whole folder: the rename below brings all of its files in at once.
  if (fs::exists(target / (std::string(kDemoKaraokeName) + ".cdg"))) return target;
  std::error_code ec;
  fs::path temp = fs::path(PLAYBACK_MEDIA_DIR) / (".tmp-" + std::to_string(::getpid()) + "-demo-karaoke");
  fs::remove_all(temp, ec);
  std::string command = "'" DEMO_KARAOKE "' '" + temp.string() + "' '" DEMO_ART "' >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) {
    fs::remove_all(temp, ec);
    return {};
  }
  fs::rename(temp, target, ec);
  // A folder cannot be renamed over one that has files in it. When another process got there
  // first, this copy is dropped and the check below returns the other's folder.
  if (ec) fs::remove_all(temp, ec);
  return fs::exists(target / (std::string(kDemoKaraokeName) + ".cdg")) ? target : fs::path();
#endif
}

// False also when the copy itself fails, since errors go to ec instead of being thrown. An
// existing target is overwritten.
bool copy_media(const fs::path& source, const fs::path& target) {
  if (source.empty() || !fs::exists(source)) return false;
  std::error_code ec;
  fs::create_directories(target.parent_path(), ec);
  return fs::copy_file(source, target, fs::copy_options::overwrite_existing, ec);
}

std::string side_file(const std::string& artist, const std::string& title, const std::string& album,
                      const std::string& duration) {
  // Every line ends in CR LF. Seconds stays empty, so the play time stands only in Duration, as
  // text such as "3:21".
  auto line = [](const std::string& tag, const std::string& value) {
    return "   <" + tag + ">" + value + "</" + tag + ">\r\n";
  };
  return "<NonMP3Tag>\r\n" + line("Artist", artist) + line("Title", title) + line("Album", album) +
         line("Band", "") + line("Track", "1") + line("Year", "2001") + line("Genre", "Pop") +
         line("CommentTitle", "") + line("CommentText", "") + line("Seconds", "") + line("Duration", duration) +
         "</NonMP3Tag>\r\n";
}

}  // namespace playback_testing
