#pragma once
// Short media files for the playback tests, made by sox, lame and ffmpeg on
// first use and kept in the build tree, so that the test processes running
// one after another make each file once. A path is empty when the tool that
// makes it is missing or failed.
//   "song.mp3"  4 s, ID3v2: "Simon & Garfunkel", "Rock & Roll", album "Best Of"
//   "old.mp3"   2 s, ID3v1 only: "Old Artist", "Old Title", "Old Album"
//   "tone.wav"  2 s, no tag
//   "song.m4a"  2 s: "M4A Artist", "M4A Title", "M4A Album"
//   "song.wma"  2 s: "WMA Artist", "WMA Title", "WMA Album"
//   "clip.mpg"  8 s MPEG: a red picture and a tone
//   "framed.mpg" 8 s MPEG, 4:3 (320 x 240): red, a tenth of its width blue
//               at the left and green at the right, a tenth of its height
//               white at the top and yellow at the bottom, and a tone
#include <filesystem>
#include <string>

namespace playback_testing {

std::filesystem::path media_file(const std::string& name);

// The demo's karaoke pair as scripts/demo-karaoke writes it, made once:
// the folder holding "Echo Parade - Shine On Tonight.mp3", its ".cdg" twin
// and "Cover.jpg"; empty when a tool is missing.
std::filesystem::path demo_karaoke();
extern const char* const kDemoKaraokeName;  // the pair's name without ".mp3"

// Copies a generated file to target (its folders made); false when the
// source is missing.
bool copy_media(const std::filesystem::path& source, const std::filesystem::path& target);

// The lines of a ".tag" side file as the tag editor writes them.
std::string side_file(const std::string& artist, const std::string& title, const std::string& album,
                      const std::string& duration);

}  // namespace playback_testing
