#include "player/browsing/browsing_pages.h"

#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>

#include "platform/files/paths.h"
#include "platform/runtime/runtime.h"

namespace player::browsing {

namespace fs = std::filesystem;

AlbumIndex::AlbumIndex(const std::string& path) {
  if (path.empty()) return;
  file_ = platform::RecordFile::open_read(path, records::kAlbumRecordLength);
  if (file_) count_ = file_->count();
}

std::optional<records::AlbumRecord> AlbumIndex::read(int64_t n) const {
  if (!file_ || n < 1 || n > count_) return std::nullopt;
  std::string bytes;
  if (!file_->read(n, bytes)) return std::nullopt;
  return records::decode_album(bytes);
}

void AlbumIndex::scan(int64_t first, const std::function<bool(int64_t, const records::AlbumRecord&)>& visit) const {
  scan_bytes(first, [&](int64_t n, std::string_view record) { return visit(n, records::decode_album(record)); });
}

void AlbumIndex::scan_bytes(int64_t first, const std::function<bool(int64_t, std::string_view)>& visit) const {
  if (!file_) return;
  constexpr int64_t kRun = 256;
  std::string bytes;
  for (int64_t n = std::max<int64_t>(first, 1); n <= count_;) {
    int64_t got = file_->read_run(n, std::min(kRun, count_ - n + 1), bytes);
    if (got < 1) return;
    for (int64_t i = 0; i < got; ++i, ++n)
      if (!visit(n, std::string_view(bytes).substr(size_t(i) * records::kAlbumRecordLength,
                                                   records::kAlbumRecordLength)))
        return;
  }
}

std::optional<std::string> AlbumIndex::read_bytes(int64_t n) const {
  if (!file_ || n < 1 || n > count_) return std::nullopt;
  std::string bytes;
  if (!file_->read(n, bytes)) return std::nullopt;
  return bytes;
}

std::optional<platform::RecordFile::Stamp> AlbumIndex::stamp() const {
  if (!file_) return std::nullopt;
  return file_->stamp();
}

std::optional<long> page_of(long start, long record_number, int covers) {
  if (covers < 1) return std::nullopt;
  long q = long(std::floor(double(start) / covers));
  long pages = long(std::floor(double(record_number - 1) / covers)) + 1;
  if (q > -1 && q < pages) return q;
  return std::nullopt;
}

long last_page(long count, int covers) {
  if (covers < 1 || count < 1) return 0;
  return (count - 1) / covers;
}

std::string page_label(long page, long last) {
  return "Current Page :" + platform::str((long long)page) + "/" + platform::str((long long)last);
}

std::string with_album_digits(const std::string& artist, long record) {
  return artist + " (" + platform::right("0000" + platform::number_text((long long)record), 4) + ")";
}

std::string track_number_prefix(long n) {
  if (n < 10) return "0" + platform::number_text((long long)n) + ". ";
  return platform::right(platform::number_text((long long)n), 2) + ". ";
}

bool is_recent(const std::string& date_text, const platform::DateTime& today) {
  auto d = records::parse_date_text(date_text);
  if (!d) return false;
  return today.days_since_epoch() - d->days_since_epoch() < 7;
}

std::string undoubled(const std::string& text) { return platform::replace_all(text, "&&", "&"); }

namespace {

std::string join(const std::string& folder, const std::string& name) {
  if (!folder.empty() && folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

// The name inside the folder, matched without regard to case as the
// operator's machine would; confined to the folder.
std::string existing_in(const std::string& folder, const std::string& name) {
  if (name.empty() || !platform::folder_exists(folder)) return {};
  auto p = platform::resolve_existing(folder, "\\" + name);
  if (!p || !platform::file_exists(*p)) return {};
  return p->string();
}

// Where the artist lies in an album record: behind the folder.
constexpr size_t kArtistAt = records::kPathWidth;

std::string_view blank_trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

}  // namespace

std::string find_cover(const std::string& folder_text, const CoverOptions& o) {
  std::string folder = normal_folder_text(folder_text);
  if (folder.empty() || !platform::folder_exists(folder)) return {};
  if (o.use_folder_name) {
    std::string name = fs::path(folder).filename().string();
    return name.empty() ? std::string() : existing_in(folder, name + ".jpg");
  }
  if (o.first_image) {
    auto jpgs = platform::list_folder(folder, "*.jpg");
    return jpgs.empty() ? std::string() : join(folder, jpgs.front());
  }
  return existing_in(folder, o.cover_name);
}

std::string normal_folder_text(const std::string& folder) {
  std::string f = platform::trim(folder);
  f = platform::replace_all(f, "//", "/");
  while (f.size() > 1 && f.back() == '/') f.pop_back();
  return f;
}

std::vector<std::string> quick_jump_folders(const AlbumIndex& index, long page_start, int covers,
                                            const std::string& artist, const std::string& shown_folder,
                                            const std::vector<uint64_t>* keys) {
  std::vector<std::string> out;
  const std::string wanted = platform::ucase(platform::trim(artist));
  auto artist_of = [&](long r) {
    auto rec = index.read(r);
    return rec ? platform::ucase(rec->artist) : std::string();
  };
  long r = page_start - covers;
  if (r < 1) r = 1;
  // Walk back over the artist's run that reaches the start.
  do {
    std::string a = artist_of(r);
    --r;
    if (a != wanted) break;
  } while (r >= 1);
  if (r < 1) r = 1;
  const std::string shown = normal_folder_text(shown_folder);
  // Once the strip's 51 entries are found the rest of the index can add
  // nothing: stop reading there.
  // The artist is compared where it lies in the record: decoding each
  // record of a long index into its four texts cost more than the reading.
  auto visit = [&](std::string_view record) {
    if (!platform::iequals(blank_trimmed(record.substr(kArtistAt, records::kNameWidth)), wanted)) return true;
    const std::string folder = platform::trim(record.substr(0, records::kPathWidth));
    if (!folder.empty() && normal_folder_text(folder) != shown) out.push_back(folder);
    return out.size() <= 50;
  };
  if (!keys || int64_t(keys->size()) != index.count()) {
    index.scan_bytes(r, [&](int64_t, std::string_view record) { return visit(record); });
    return out;
  }
  // A key shared by another artist's text is told apart by the record itself.
  const uint64_t key = artist_key(wanted);
  for (int64_t n = r; n <= index.count(); ++n) {
    if ((*keys)[size_t(n - 1)] != key) continue;
    auto record = index.read_bytes(n);
    if (!record || !visit(*record)) break;
  }
  return out;
}

uint64_t artist_key(std::string_view artist) {
  // Every record of an index passes here when its keys are made.
  static const auto upper = [] {
    std::array<unsigned char, 256> t{};
    for (int c = 0; c < 256; ++c) t[size_t(c)] = static_cast<unsigned char>(platform::ucase_char(char(c)));
    return t;
  }();
  artist = blank_trimmed(artist);
  uint64_t h = 14695981039346656037ull;  // FNV-1a
  for (char c : artist) {
    h ^= upper[static_cast<unsigned char>(c)];
    h *= 1099511628211ull;
  }
  return h;
}

const std::vector<uint64_t>* ArtistKeys::of(const AlbumIndex& index, const std::string& path) {
  const auto stamp = index.stamp();
  if (!stamp) return nullptr;
  auto kept = kept_.find(path);
  if (kept != kept_.end() && kept->second.stamp == *stamp) return &kept->second.keys;
  if (kept != kept_.end()) kept_.erase(kept);
  // A file written a moment ago may be written again within the same tick
  // of the file system's clock, leaving its stamp as it was: it is read
  // whole, as without keys, until it has been still for a while.
  const int64_t now_ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                             std::chrono::system_clock::now().time_since_epoch()).count();
  if (now_ns - std::max(stamp->written_ns, stamp->changed_ns) < settled_ns_) return nullptr;
  // A few indexes are shown in turn (the tabs, some genres); past eight
  // every kept one is dropped, to be made again when next shown.
  if (kept_.size() >= 8) kept_.clear();
  Kept& k = kept_[path];
  k.stamp = *stamp;
  k.keys.clear();
  k.keys.reserve(size_t(index.count()));
  index.scan_bytes(1, [&](int64_t, std::string_view record) {
    k.keys.push_back(artist_key(record.substr(kArtistAt, records::kNameWidth)));
    return true;
  });
  return &k.keys;
}

}  // namespace player::browsing
