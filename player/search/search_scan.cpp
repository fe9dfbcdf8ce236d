/*
 * Scans album indexes and track databases held as fixed-length records and returns copied strings.
 * The functions that read a file open it through a RecordReader of their own and close it on
 * return, so nothing is cached and a rewritten file counts from the next call. field() cuts a
 * column out of a record; the live matches compare it by prefix, the song search anywhere in the
 * trimmed text. A file that cannot be opened acts as one with no records, so callers get empty
 * results and no error.
 */
#include "player/search/search_scan.h"

#include <cstdio>
#include <memory>

#include "platform/runtime/runtime.h"
#include "records/records.h"

namespace player::search {

namespace {

// Each offset is the sum of the widths before it: 255 for the path, then 60 for each text. An
// album record has no title, so its album sits at 315.
constexpr size_t kPathOff = 0, kArtistOff = 255, kTitleOff = 315, kAlbumOff = 375;
constexpr size_t kIndexArtistOff = 255, kIndexAlbumOff = 315;

// Whole records of a fixed length, read in blocks from the start.
class RecordReader {
 public:
  RecordReader(const std::string& path, size_t length) : length_(length) {
    if (path.empty()) return;
    file_.reset(std::fopen(path.c_str(), "rb"));
    if (!file_) return;
    if (std::fseek(file_.get(), 0, SEEK_END) == 0) {
      long size = std::ftell(file_.get());
      // Whole division leaves out an incomplete record at the end of the file.
      if (size > 0) count_ = size / long(length_);
    }
    std::fseek(file_.get(), 0, SEEK_SET);
  }
  long count() const { return count_; }
  // The next record, or empty at the end.
  std::string_view next() {
    if (!file_ || read_ >= count_) return {};
    if (pos_ >= filled_) {
      // The last block is cut to what remains: 1200 records are read as 512, 512 and 176.
      long want = std::min<long>(kBlock, count_ - read_);
      buf_.resize(size_t(want) * length_);
      size_t got = std::fread(buf_.data(), length_, size_t(want), file_.get());
      filled_ = got * length_;
      pos_ = 0;
      if (got == 0) {
        // The file gave less than its size promised; lowering the count makes this the end for
        // later calls too.
        count_ = read_;
        return {};
      }
    }
    // The view points into buf_ and dies with the next refill, so whatever must last has to be
    // copied.
    std::string_view r(buf_.data() + pos_, length_);
    pos_ += length_;
    ++read_;
    return r;
  }
  // Record n from 1 (for the few reads after a match).
  std::string at(long n) {
    if (!file_ || n < 1 || n > count_) return {};
    std::string r(length_, ' ');
    // Moves the position next() reads from, so sequential reading must not go on after a call to
    // at().
    if (std::fseek(file_.get(), (n - 1) * long(length_), SEEK_SET) != 0) return {};
    if (std::fread(r.data(), length_, 1, file_.get()) != 1) return {};
    return r;
  }

 private:
  static constexpr long kBlock = 512;
  struct Closer {
    void operator()(FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<FILE, Closer> file_;
  size_t length_;
  long count_ = 0, read_ = 0;
  std::string buf_;
  size_t pos_ = 0, filled_ = 0;
};

std::string_view field(std::string_view rec, size_t off, size_t width) {
  // substr throws when the offset lies past the end, hence the test first.
  if (rec.size() < off) return {};
  return rec.substr(off, std::min(width, rec.size() - off));
}

}  // namespace

bool begins_with_field(std::string_view f, std::string_view text) {
  if (text.size() > f.size()) return false;
  for (size_t i = 0; i < text.size(); ++i)
    if (platform::ucase_char(f[i]) != text[i]) return false;
  return true;
}

LiveMatches live_matches(const std::string& index_path, AlbumKey key, std::string_view text) {
  LiveMatches out;
  RecordReader in(index_path, records::kAlbumRecordLength);
  const size_t off = key == AlbumKey::artist ? kIndexArtistOff : kIndexAlbumOff;
  auto matches = [&](std::string_view rec) { return begins_with_field(field(rec, off, 60), text); };
  for (long n = 1; n <= in.count(); ++n) {
    std::string_view rec = in.next();
    if (rec.empty()) break;
    if (!matches(rec)) continue;
    out.found = true;
    out.start_record = n;
    for (int i = 0; i < 4; ++i) {
      std::string r = in.at(n + i);
      if (!r.empty() && matches(r))
        out.lines[size_t(i)] = platform::trim(field(r, kIndexArtistOff, 60)) + " - " +
                               platform::trim(field(r, kIndexAlbumOff, 60));
    }
    break;
  }
  return out;
}

long album_record_count(const std::string& index_path) {
  return RecordReader(index_path, records::kAlbumRecordLength).count();
}

std::string album_folder_at(const std::string& index_path, long n) {
  RecordReader in(index_path, records::kAlbumRecordLength);
  std::string r = in.at(n);
  return r.empty() ? std::string() : platform::trim(field(r, 0, 255));
}

std::vector<SongHit> song_search(const std::string& database_path, int mode, std::string_view text_given,
                                 size_t limit) {
  std::vector<SongHit> hits;
  std::string text(text_given);
  for (char& c : text) c = platform::ucase_char(c);
  RecordReader in(database_path, records::kTrackRecordLength);
  // Any mode other than 1 or 2 searches the titles.
  const size_t off = mode == 1 ? kArtistOff : mode == 2 ? kAlbumOff : kTitleOff;
  std::string value;
  while (hits.size() < limit) {
    std::string_view rec = in.next();
    if (rec.empty()) break;
    std::string_view f = field(rec, off, 60);
    size_t b = 0, e = f.size();
    while (b < e && f[b] == ' ') ++b;
    while (e > b && f[e - 1] == ' ') --e;
    // Only the field is trimmed, not the text, so "SUB " finds "Sub Way" but not "The Sub".
    value.assign(f.substr(b, e - b));
    for (char& c : value) c = platform::ucase_char(c);
    // An empty text is found in every field that holds any text.
    bool hit = text.empty() ? !value.empty() : value.find(text) != std::string::npos;
    if (!hit) continue;
    hits.push_back(
        {std::string(field(rec, kPathOff, 255)), platform::trim(field(rec, kArtistOff, 60)),
         platform::trim(field(rec, kTitleOff, 60)), platform::trim(field(rec, kAlbumOff, 60))});
  }
  return hits;
}

std::string result_folder(const std::string& path_field) {
  std::string f = platform::trim(path_field);
  if (f.find('.') != std::string::npos && f.size() >= 2) {
    // Starts at the last character but one, so a final separator is never the cut;
    // "/music/lp/one.mp3" is cut at 9, leaving "/music/lp".
    for (size_t i = f.size() - 1; i-- > 0;) {
      if (f[i] == '/' || f[i] == '\\') {
        f = f.substr(0, i);
        break;
      }
    }
  }
  if (!f.empty() && (f.back() == '/' || f.back() == '\\')) f.pop_back();
  return f;
}

}  // namespace player::search
