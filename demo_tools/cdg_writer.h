#pragma once
// Writes CD+G karaoke graphics: 24-byte packets, 300 a second, drawing a
// 300 x 216 screen of 6 x 12 tiles. The stream loads a colour table, clears
// the screen (memory and border presets), draws the title and each page of
// lyric lines in tile blocks ahead of its singing, and highlights each line
// from left to right while it is sung.
//
//   demo_tools::KaraokeScript s{"Shine On Tonight", "Echo Parade", 16.0, {...}};
//   std::string bytes = demo_tools::write_cdg(s);
//
// Text is drawn with Qt's fonts: a QGuiApplication must exist.
#include <string>
#include <vector>

namespace demo_tools {

struct LyricLine {
  double start = 0, end = 0;  // seconds: sung from start to end
  std::string text;           // UTF-8
};

struct KaraokeScript {
  std::string title, artist;
  double length = 0;  // seconds of graphics; the stream is this long
  // Each page is drawn on a cleared screen just after the previous page's
  // last line is sung (the first one with the title above it, at once).
  std::vector<std::vector<LyricLine>> pages;
};

constexpr int kCdgPacketSize = 24;
constexpr int kCdgPacketsPerSecond = 300;

// The whole stream; lines that do not fit the screen's width are cut.
std::string write_cdg(const KaraokeScript& script);

// Reads a script in the form make-demo writes it: "title|...", "artist|...",
// "length|seconds", "page" starting each page, and "start|end|text" lines.
// False, with nothing kept, on a line it cannot read.
bool read_script(const std::string& text, KaraokeScript& out);

}  // namespace demo_tools
