#include "demo_tools/cdg_writer.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace demo_tools {

namespace {

constexpr unsigned char kCommand = 0x09;
constexpr unsigned char kMemoryPreset = 1, kBorderPreset = 2, kTileBlock = 6;
constexpr unsigned char kColoursLow = 30;
constexpr int kTileWidth = 6, kTileHeight = 12;
constexpr int kInnerColumns = 48;  // tile columns 1 to 48; 0 and 49 are border
// Colour indexes of the table below.
constexpr int kBackground = 0, kUnsung = 1, kSung = 2, kTitle = 3, kArtist = 4;
// 4 bits a channel: a dark blue screen, white text turning yellow when sung.
constexpr std::array<std::array<int, 3>, 8> kColours = {{
    {0, 0, 5}, {15, 15, 15}, {15, 13, 0}, {4, 13, 15}, {11, 11, 13}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}};
// Where the text bands lie, as their first tile row: two rows (24 pixels)
// each, clear of the top and bottom rows that a wide screen cuts off when
// it keeps the picture's proportions.
constexpr int kTitleRow = 2, kArtistRow = 4;
constexpr std::array<int, 4> kLineRows = {7, 10, 13, 15};

using Packet = std::array<unsigned char, kCdgPacketSize>;

Packet instruction(unsigned char what) {
  Packet p{};
  p[0] = kCommand;
  p[1] = what;
  return p;
}

// One text band: 48 tiles wide, 2 tiles high, one bit a pixel.
struct Band {
  QImage bits;
  int first_column = -1, last_column = -1;  // inner columns holding ink
  int row = 0;
};

Band draw_band(const std::string& text, int row, int pixel_size, bool bold) {
  Band b;
  b.row = row;
  b.bits = QImage(kInnerColumns * kTileWidth, 2 * kTileHeight, QImage::Format_Grayscale8);
  b.bits.fill(0);
  QPainter p(&b.bits);
  QFont font("DejaVu Sans");
  font.setPixelSize(pixel_size);
  font.setBold(bold);
  // One bit a pixel: smoothing would only be thresholded away.
  font.setStyleStrategy(QFont::NoAntialias);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(b.bits.rect(), Qt::AlignCenter, QString::fromUtf8(text.c_str()));
  p.end();
  for (int c = 0; c < kInnerColumns; ++c)
    for (int y = 0; y < b.bits.height(); ++y)
      for (int x = c * kTileWidth; x < (c + 1) * kTileWidth; ++x)
        if (b.bits.constScanLine(y)[x] > 127) {
          if (b.first_column < 0) b.first_column = c;
          b.last_column = c;
        }
  return b;
}

// The tile of a band at inner column c and tile row r (0 or 1), or nothing
// when it holds no ink.
bool tile_of(const Band& b, int c, int r, int colour0, int colour1, Packet& out) {
  out = instruction(kTileBlock);
  unsigned char* d = &out[4];
  d[0] = static_cast<unsigned char>(colour0);
  d[1] = static_cast<unsigned char>(colour1);
  d[2] = static_cast<unsigned char>(b.row + r);
  d[3] = static_cast<unsigned char>(c + 1);
  bool ink = false;
  for (int y = 0; y < kTileHeight; ++y) {
    const uchar* line = b.bits.constScanLine(r * kTileHeight + y);
    unsigned char bits = 0;
    for (int x = 0; x < kTileWidth; ++x)
      if (line[c * kTileWidth + x] > 127) bits |= static_cast<unsigned char>(0x20 >> x);
    d[4 + y] = bits;
    ink = ink || bits;
  }
  return ink;
}

// Packets in time order: each goes at its time's packet or, when that is
// taken, at the next free one; those past the end are dropped.
class Schedule {
 public:
  explicit Schedule(double length) : slots_(size_t(std::max(0.0, std::round(length * kCdgPacketsPerSecond)))) {}
  void put(double seconds, const Packet& p) {
    size_t at = std::max(next_, size_t(std::max(0.0, std::round(seconds * kCdgPacketsPerSecond))));
    if (at >= slots_.size()) return;
    slots_[at] = p;
    next_ = at + 1;
  }
  double now() const { return double(next_) / kCdgPacketsPerSecond; }
  std::string bytes() const {
    std::string out;
    out.reserve(slots_.size() * kCdgPacketSize);
    for (const Packet& p : slots_) out.append(reinterpret_cast<const char*>(p.data()), p.size());
    return out;
  }

 private:
  std::vector<Packet> slots_;
  size_t next_ = 0;
};

void put_band(Schedule& s, double at, const Band& b, int colour) {
  Packet p;
  for (int c = std::max(0, b.first_column); c <= b.last_column; ++c)
    for (int r = 0; r < 2; ++r)
      if (tile_of(b, c, r, kBackground, colour, p)) s.put(at, p);
}

void put_clear(Schedule& s, double at) {
  Packet preset = instruction(kMemoryPreset);
  preset[4] = kBackground;
  s.put(at, preset);
  Packet border = instruction(kBorderPreset);
  border[4] = kBackground;
  s.put(at, border);
}

}  // namespace

std::string write_cdg(const KaraokeScript& script) {
  Schedule s(script.length);
  Packet table = instruction(kColoursLow);
  for (size_t i = 0; i < kColours.size(); ++i) {
    const auto& [r, g, b] = kColours[i];
    table[4 + 2 * i] = static_cast<unsigned char>(((r & 0xf) << 2) | ((g >> 2) & 0x3));
    table[5 + 2 * i] = static_cast<unsigned char>(((g & 0x3) << 4) | (b & 0xf));
  }
  s.put(0, table);
  put_clear(s, 0);

  double page_at = 0.2;
  for (size_t n = 0; n < script.pages.size(); ++n) {
    const auto& page = script.pages[n];
    if (n > 0) put_clear(s, page_at);
    if (n == 0) {
      put_band(s, page_at, draw_band(script.title, kTitleRow, 20, true), kTitle);
      put_band(s, page_at, draw_band(script.artist, kArtistRow, 16, false), kArtist);
    }
    std::vector<Band> lines;
    for (size_t i = 0; i < page.size() && i < kLineRows.size(); ++i) {
      lines.push_back(draw_band(page[i].text, kLineRows[i], 18, true));
      put_band(s, page_at, lines.back(), kUnsung);
    }
    // Sung: a tile column turns at the moment the singing reaches it.
    for (size_t i = 0; i < lines.size(); ++i) {
      const Band& b = lines[i];
      if (b.first_column < 0) continue;
      const int columns = b.last_column - b.first_column + 1;
      Packet p;
      for (int k = 0; k < columns; ++k) {
        const double at = page[i].start + (page[i].end - page[i].start) * k / columns;
        for (int r = 0; r < 2; ++r)
          if (tile_of(b, b.first_column + k, r, kBackground, kSung, p)) s.put(at, p);
      }
    }
    if (!page.empty()) page_at = std::max(s.now(), page[std::min(page.size(), kLineRows.size()) - 1].end + 0.05);
  }
  return s.bytes();
}

bool read_script(const std::string& text, KaraokeScript& out) {
  KaraokeScript s;
  std::istringstream in(text);
  std::string line;
  auto number = [](const std::string& t, double& v) {
    char* end = nullptr;
    v = std::strtod(t.c_str(), &end);
    return !t.empty() && end && *end == '\0' && std::isfinite(v) && v >= 0;
  };
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    if (line == "page") {
      s.pages.emplace_back();
      continue;
    }
    const auto bar = line.find('|');
    if (bar == std::string::npos) return false;
    const std::string key = line.substr(0, bar), rest = line.substr(bar + 1);
    if (key == "title") {
      s.title = rest;
    } else if (key == "artist") {
      s.artist = rest;
    } else if (key == "length") {
      if (!number(rest, s.length)) return false;
    } else {
      const auto bar2 = rest.find('|');
      LyricLine l;
      if (s.pages.empty() || bar2 == std::string::npos || !number(key, l.start) ||
          !number(rest.substr(0, bar2), l.end) || l.end < l.start)
        return false;
      l.text = rest.substr(bar2 + 1);
      s.pages.back().push_back(l);
    }
  }
  out = s;
  return true;
}

}  // namespace demo_tools
