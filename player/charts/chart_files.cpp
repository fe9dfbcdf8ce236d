#include "player/charts/chart_files.h"

#include <algorithm>

#include "platform/files/line_file.h"
#include "platform/files/paths.h"
#include "platform/files/record_file.h"
#include "records/records.h"

namespace player::charts {

namespace {

// Field offsets of a track record.
constexpr size_t kPathOff = 0, kArtistOff = 255, kTitleOff = 315;
constexpr size_t kPathWidth = 255, kNameWidth = 60;
// A chart line longer than this is cut: no item of a chart needs more.
constexpr size_t kMaxLineBytes = 4096;

std::string_view trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && s[b] == ' ') ++b;
  while (e > b && s[e - 1] == ' ') --e;
  return s.substr(b, e - b);
}

unsigned char upper_byte(unsigned char c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  // Windows-1252: the accented small letters, and the four outside the block.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  switch (c) {
    case 0x9A: return 0x8A;
    case 0x9C: return 0x8C;
    case 0x9E: return 0x8E;
    case 0xFF: return 0x9F;
    default: return c;
  }
}

void upper_into(std::string_view s, std::string& out) {
  out.resize(s.size());
  for (size_t i = 0; i < s.size(); ++i) out[i] = char(upper_byte(static_cast<unsigned char>(s[i])));
}

std::string key_of(std::string_view text, size_t length) {
  std::string_view t = trim(text);
  return upper_text(t.substr(0, std::min(length, t.size())));
}

}  // namespace

std::string precomputed_name(std::string_view chart_path) {
  if (chart_path.size() < 4) return {};
  std::string ext = upper_text(chart_path.substr(chart_path.size() - 4));
  if (ext != ".TXT") return {};
  return std::string(chart_path.substr(0, chart_path.size() - 3)) + "pre";
}

std::optional<ChartEntries> read_chart(const fs::path& file, bool with_paths) {
  if (!platform::file_exists(file)) return std::nullopt;
  const size_t items = with_paths ? 4 : 3;
  // Each item may stand on a line of its own: no more lines are needed.
  auto start = platform::read_line_file_start(file, items * kChartRows, kMaxLineBytes);
  if (!start) return std::nullopt;
  platform::LineReader in(std::move(*start));
  ChartEntries out;
  for (auto& e : out) {
    if (!in.read_item(e.artist) || !in.read_item(e.title) || !in.read_item(e.picture)) return std::nullopt;
    if (with_paths && !in.read_item(e.path)) return std::nullopt;
  }
  return out;
}

std::string upper_text(std::string_view s) {
  std::string out;
  upper_into(s, out);
  return out;
}

std::string title_key(std::string_view title) { return key_of(title, 8); }
std::string artist_key(std::string_view artist) { return key_of(artist, 7); }

MatchResult match_chart(const fs::path& database, const std::vector<ChartEntry>& entries) {
  MatchResult r;
  r.paths.assign(entries.size(), std::string());
  struct Key {
    std::string title, artist;
  };
  std::vector<Key> keys;
  std::vector<size_t> open;  // entries still without a path
  for (size_t i = 0; i < entries.size(); ++i) {
    keys.push_back({title_key(entries[i].title), artist_key(entries[i].artist)});
    // An empty key is in every text that is not empty, so one blank side
    // still matches; an entry blank on both sides names no song and is left
    // without one rather than taking the first record.
    if (!keys.back().title.empty() || !keys.back().artist.empty()) open.push_back(i);
  }
  auto db = platform::RecordFile::open_read(database, records::kTrackRecordLength);
  if (!db) return r;
  r.record_count = db->count();
  constexpr int64_t kRun = 2048;
  std::string block, title, artist;
  for (int64_t n = 1; n <= r.record_count && !open.empty(); n += kRun) {
    const int64_t got = db->read_run(n, kRun, block);
    if (got <= 0) break;
    for (int64_t k = 0; k < got && !open.empty(); ++k) {
      std::string_view rec(block.data() + k * records::kTrackRecordLength, records::kTrackRecordLength);
      upper_into(trim(rec.substr(kTitleOff, kNameWidth)), title);
      if (title.empty()) continue;
      bool artist_done = false;
      for (auto it = open.begin(); it != open.end();) {
        const Key& key = keys[*it];
        if (title.find(key.title) != std::string::npos) {
          if (!artist_done) {
            upper_into(trim(rec.substr(kArtistOff, kNameWidth)), artist);
            artist_done = true;
          }
          if (!artist.empty() && artist.find(key.artist) != std::string::npos) {
            r.paths[*it] = std::string(trim(rec.substr(kPathOff, kPathWidth)));
            it = open.erase(it);
            continue;
          }
        }
        ++it;
      }
    }
  }
  return r;
}

std::string folder_of(std::string_view path) {
  size_t cut = path.find_last_of("\\/");
  if (cut == std::string_view::npos) return {};
  return std::string(path.substr(0, cut + 1));
}

}  // namespace player::charts
