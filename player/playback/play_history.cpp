#include "player/playback/play_history.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <future>
#include <system_error>
#include <tuple>
#include <unordered_map>
#include <utility>

#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>

#include "platform/files/kept_file.h"
#include "platform/files/log_file.h"
#include "platform/files/paths.h"
#include "platform/files/record_file.h"
#include "platform/files/unsaved_files.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/runtime.h"

namespace player {

std::string encode_history(const HistoryRecord& r) {
  std::string rec(kHistoryRecordLength, ' ');
  platform::put_text(rec, 0, 255, r.artist);
  platform::put_text(rec, 255, 255, r.title);
  platform::put_text(rec, 510, 255, r.album);
  platform::put_text(rec, 765, 255, r.path);
  platform::put_text(rec, 1020, 25, r.play_date);
  platform::put_text(rec, 1045, 25, r.play_time);
  return rec;
}

HistoryRecord decode_history(std::string_view b) {
  return {platform::get_text(b, 0, 255),   platform::get_text(b, 255, 255), platform::get_text(b, 510, 255),
          platform::get_text(b, 765, 255), platform::get_text(b, 1020, 25), platform::get_text(b, 1045, 25)};
}

std::string play_count_text(long count) {
  std::string digits = platform::number_text((long long)count);
  return count < 10 ? "0" + digits : digits;
}

namespace {
long count_of(const platform::ui::ListItem& item) {
  return platform::fix_to<long>(platform::val(item.SubItems(4)));
}

// Rows in list order: highest count first; among equal counts, in the
// order they reached that count.
using OrderKey = std::pair<long, uint64_t>;  // (-count, when it reached it)
using OrderTree = __gnu_pbds::tree<OrderKey, __gnu_pbds::null_type, std::less<OrderKey>, __gnu_pbds::rb_tree_tag,
                                   __gnu_pbds::tree_order_statistics_node_update>;

struct CountRow {
  std::string text, artist, title, album;
  long count = 1;
};

// The row at found (1-based) taken out with one more play, or a new row of
// path with the tags in Form2's boxes when found is 0.
CountRow take_row(player::Form2& form2, int found, const std::string& path) {
  if (!found) return {path, form2.txtArtist.Text(), form2.txtTitle.Text(), form2.txtAlbum.Text(), 1};
  auto& list = form2.ListView1;
  auto& item = list.ListItems(found);
  CountRow row{item.Text(), item.SubItems(1), item.SubItems(2), item.SubItems(3), count_of(item) + 1};
  list.ListItems_Remove(found);
  return row;
}

std::string_view trimmed(std::string_view s) {
  // A field is mostly its padding: the blanks at its end are passed over
  // 32 and then eight at a time, since a long history has millions of them.
  constexpr uint64_t kBlanks = 0x2020202020202020ull;
  size_t n = s.size();
  for (uint64_t w[4]; n >= sizeof w; n -= sizeof w) {
    std::memcpy(w, s.data() + n - sizeof w, sizeof w);
    if ((w[0] ^ kBlanks) | (w[1] ^ kBlanks) | (w[2] ^ kBlanks) | (w[3] ^ kBlanks)) break;
  }
  for (uint64_t w; n >= sizeof w; n -= sizeof w) {
    std::memcpy(&w, s.data() + n - sizeof w, sizeof w);
    if (w != kBlanks) break;
  }
  while (n > 0 && s[n - 1] == ' ') --n;
  s = s.substr(0, n);
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  return s;
}

// Paths told apart as the history's upper-cased keys tell them, without
// upper-casing a copy first.
const std::array<unsigned char, 256>& upper_of() {
  static const auto table = [] {
    std::array<unsigned char, 256> t{};
    for (int c = 0; c < 256; ++c) t[size_t(c)] = static_cast<unsigned char>(platform::ucase_char(char(c)));
    return t;
  }();
  return table;
}

struct CaselessHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const noexcept {
    // Eight upper-cased bytes mixed in at a time: a long path costs a few
    // multiplications rather than one a byte.
    const auto& up = upper_of();
    const auto* b = reinterpret_cast<const unsigned char*>(s.data());
    uint64_t h = 14695981039346656037ull ^ s.size();
    size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
      uint64_t w = 0;
      for (size_t k = 0; k < 8; ++k) w |= uint64_t(up[b[i + k]]) << (8 * k);
      h = (h ^ w) * 0x9E3779B97F4A7C15ull;
      h ^= h >> 32;
    }
    uint64_t w = 0;
    for (size_t k = 0; i + k < s.size(); ++k) w |= uint64_t(up[b[i + k]]) << (8 * k);
    h = (h ^ w) * 0x9E3779B97F4A7C15ull;
    return size_t(h ^ (h >> 29));
  }
};

struct CaselessEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const noexcept {
    if (a.size() != b.size()) return false;
    const auto& up = upper_of();
    for (size_t i = 0; i < a.size(); ++i)
      if (up[static_cast<unsigned char>(a[i])] != up[static_cast<unsigned char>(b[i])]) return false;
    return true;
  }
};

void put_row(platform::ui::ListView& list, int at, const CountRow& row) {
  auto& item = list.ListItems_Add(at, row.text);
  item.set_SubItems(1, row.artist);
  item.set_SubItems(2, row.title);
  item.set_SubItems(3, row.album);
  item.set_SubItems(4, play_count_text(row.count));
}
}  // namespace

// What the play-count list holds, kept beside it so that a play finds its
// row and its new place without walking the list: with thousands of
// history records the walk made start-up quadratic.
struct PlayHistory::CountIndex {
  std::unordered_map<std::string, OrderKey> by_path;  // upper-cased path
  OrderTree order;
  uint64_t next = 0;
  void clear() {
    by_path.clear();
    order.clear();
    next = 0;
  }
};

PlayHistory::PlayHistory(Form2& form2) : form2_(form2), index_(std::make_unique<CountIndex>()) {}
PlayHistory::~PlayHistory() = default;

// True when the index still describes the list; otherwise it is rebuilt
// from the list, and false when the list is not in count order (then only
// the walk does what the list's order asks).
bool PlayHistory::index_matches_list() {
  auto& list = form2_.ListView1;
  auto& ix = *index_;
  int n = list.ListItems_Count();
  if (size_t(n) == ix.order.size() && size_t(n) == ix.by_path.size()) return true;
  ix.clear();
  long previous = 0;
  for (int i = 1; i <= n; ++i) {
    const auto& item = list.ListItems(i);
    long count = count_of(item);
    if (i > 1 && count > previous) {
      ix.clear();
      return false;
    }
    previous = count;
    OrderKey key{-count, ix.next++};
    if (!ix.by_path.emplace(platform::ucase(item.Text()), key).second) {
      ix.clear();
      return false;
    }
    ix.order.insert(key);
  }
  return true;
}

void PlayHistory::bump_play_count(const std::string& raw_path) {
  auto& list = form2_.ListView1;
  // Kept in order by hand: the count text sorts as text, which would put
  // 100 among the tens; the order here follows the number.
  list.set_Sorted(false);
  if (!index_matches_list()) return bump_by_walk(raw_path);
  auto& ix = *index_;
  std::string path = platform::trim(raw_path);
  std::string folded = platform::ucase(path);
  int found = 0;
  auto hit = ix.by_path.find(folded);
  if (hit != ix.by_path.end()) {
    found = int(ix.order.order_of_key(hit->second)) + 1;
    if (!platform::iequals(list.ListItems(found).Text(), path)) {
      ix.clear();
      return bump_by_walk(raw_path);
    }
    ix.order.erase(hit->second);
  }
  CountRow row = take_row(form2_, found, path);
  // After every entry with a count at least as high.
  OrderKey key{-row.count, ix.next++};
  int at = int(ix.order.order_of_key(key)) + 1;
  ix.order.insert(key);
  ix.by_path[folded] = key;
  put_row(list, at, row);
}

void PlayHistory::bump_by_walk(const std::string& raw_path) {
  auto& list = form2_.ListView1;
  std::string path = platform::trim(raw_path);
  int found = 0;
  for (int i = 1; i <= list.ListItems_Count(); ++i)
    if (platform::iequals(list.ListItems(i).Text(), path)) { found = i; break; }
  CountRow row = take_row(form2_, found, path);
  int at = 1;
  while (at <= list.ListItems_Count() && count_of(list.ListItems(at)) >= row.count) ++at;
  put_row(list, at, row);
}

namespace {

// A script is a command line's text once read: within what one argument of
// a started program may hold.
constexpr size_t kMostScriptBytes = 64 * 1024;

}  // namespace

void PlayHistory::log_history_play(const std::string& path, const std::string& file_name,
                                   const TrackTexts& texts) {
  form2_.txtArtist.set_Text(texts.artist);
  form2_.txtTitle.set_Text(texts.title);
  form2_.txtAlbum.set_Text(texts.album);
  log_history_play(path, file_name);
}

bool PlayHistory::append_play(const std::string& file_name, const std::string& record) {
  auto p = platform::resolve("\\" + file_name);
  if (!p) return true;  // no place for it: nothing to hold it for
  errno = 0;
  auto f = platform::RecordFile::open_update(*p, kHistoryRecordLength);
  // A partial record at the end is written over. On the disk before
  // anything goes on: a restart reads the plays logged to decide whether a
  // paid track started, and a power cut must not take one back.
  bool ok = f && f->write(f->count() + 1, record);
  if (ok && !f->sync()) platform::append_to_log(file_name + " could not be flushed");
  platform::note_write(*p, ok ? 0 : (errno ? errno : EIO));
  return ok;
}

bool PlayHistory::write_held() {
  while (!held_.empty()) {
    if (!append_play(held_.front().file_name, held_.front().record)) return false;
    held_.erase(held_.begin());
  }
  return true;
}

void PlayHistory::log_history_play(const std::string& path, const std::string& file_name) {
  platform::DateTime now = platform::now();
  HistoryRecord r{form2_.txtArtist.Text(), form2_.txtTitle.Text(), form2_.txtAlbum.Text(), path,
                  platform::short_date_text(now), platform::long_time_text(now)};
  // A play the disk refused is held and written once there is room: it is
  // the mark a restart reads, so it must not be lost with the space.
  held_.push_back({file_name, encode_history(r)});
  write_held();
  bump_play_count(path);
  form2_.Label1.set_Caption(form2_.txtArtist.Text());
  form2_.Label2.set_Caption(form2_.txtTitle.Text());
  form2_.Label3.set_Caption(form2_.txtAlbum.Text());
  form_image();
  if (is_terminal() || !run_script) return;
  auto bat = platform::resolve_existing(platform::program_folder(), "\\test.bat");
  if (!bat) return;
  // A command another user could have written is not run. What is run is
  // the text of the file judged, read from the one file opened: a file put
  // in its place after the look is never the one run.
  std::string why;
  auto text = platform::read_own_file(*bat, kMostScriptBytes, &why);
  if (text && text->find('\0') != std::string::npos) {
    text.reset();
    why = "not a script: it holds a zero byte";
  }
  if (text) run_script(*text);
  else platform::kept_file_log("test.bat refused (" + why + "): not run");
}

namespace {

// Calls each_record(artist, title, album, path) for every record of the
// history at p, its fields trimmed where they lie and ".tag" taken out of
// the path, then last(artist, title, album) with the last record read;
// false when the file cannot be opened.
template <class Each, class Last>
bool each_history_record(const std::filesystem::path& p, Each&& each_record, Last&& last) {
  auto f = platform::RecordFile::open_read(p, kHistoryRecordLength);
  if (!f) return false;
  const int64_t count = f->count();
  std::string_view artist, title, album;
  std::string tag_free;
  // Read in runs of records, the fields trimmed where they lie: a read and
  // six padded texts a record cost more than the counting.
  constexpr int64_t kRun = 256;
  // A long history is mapped rather than copied in.
  const platform::MappedRecords mapped(*f);
  std::string run;
  int64_t in_run = 0, at = 0;
  bool any = false;
  for (int64_t n = 1; n <= count; ++n, ++at) {
    if (!mapped.ok() && at == in_run) {
      in_run = f->read_run(n, std::min(kRun, count - n + 1), run);
      at = 0;
      if (in_run < 1) break;
    }
    // The fields are read where they lie (in the map, or in the run that
    // holds the last record once the loop ends).
    const std::string_view rec =
        mapped.ok() ? mapped.record(n)
                    : std::string_view(run).substr(size_t(at) * kHistoryRecordLength, kHistoryRecordLength);
    artist = trimmed(rec.substr(0, 255));
    title = trimmed(rec.substr(255, 255));
    album = trimmed(rec.substr(510, 255));
    std::string_view path = trimmed(rec.substr(765, 255));
    // ".tag" holds no blank, so taking it out after the trim leaves what
    // taking it out before would.
    if (path.find(".tag") != std::string_view::npos) {
      tag_free = platform::trim(platform::replace_all(std::string(path), ".tag", ""));
      path = tag_free;
    }
    any = true;
    each_record(artist, title, album, path);
  }
  if (any) last(artist, title, album);
  return true;
}

}  // namespace

// The plays of a history file counted into the play-count list's rows, in
// the list's order, without touching a window: a long history is counted
// on a worker while the rest of start-up goes on.
struct PlayHistory::Replay {
  bool opened = false, any = false;
  std::string artist, title, album;  // of the last play
  // The list's rows, gathered here so that the list only takes them in.
  platform::ui::ListView::PreparedRows rows;
  // The file as it was counted; a changed file is counted again.
  std::uintmax_t size = 0;
  std::filesystem::file_time_type written{};
  static std::pair<std::uintmax_t, std::filesystem::file_time_type> state_of(const std::filesystem::path& p) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(p, ec);
    const auto written = std::filesystem::last_write_time(p, ec);
    return {ec ? 0 : size, ec ? std::filesystem::file_time_type{} : written};
  }
  bool still_describes(const std::filesystem::path& p) const {
    return state_of(p) == std::pair{size, written};
  }
};

struct PlayHistory::Counting {
  std::filesystem::path path;
  std::future<Replay> replay;
};

PlayHistory::Replay PlayHistory::count_plays(const std::filesystem::path& p) {
  Replay r;
  std::tie(r.size, r.written) = Replay::state_of(p);
  // The rows, their order and the boxes end as the plays one by one would
  // leave them.
  // Each track's texts (path, artist, title, album) are kept once, one
  // after another in one buffer, beside its count and the play that
  // brought it to that count: a history of many different tracks costs a
  // few growing buffers, not allocations a track.
  struct Counted {
    size_t at;          // in texts
    uint8_t length[4];  // each field is at most 255 bytes
    long count;
    uint64_t when;
  };
  std::string texts;
  std::vector<Counted> counts;
  const size_t expected = std::min<size_t>(r.size / kHistoryRecordLength, 1 << 16);
  counts.reserve(expected);
  texts.reserve(expected * 128);
  auto field_of = [&](const Counted& c, int k) {
    size_t at = c.at;
    for (int i = 0; i < k; ++i) at += c.length[i];
    return std::string_view(texts).substr(at, c.length[k]);
  };
  // The tracks found by their path without regard to case, in a table of
  // track numbers probed in turn, without an upper-cased copy of a path.
  // Each entry keeps its path's hash beside the track number, so a probe
  // reads the path itself only when the hashes agree.
  std::vector<uint64_t> table(1024, 0);  // hash << 32 | track number + 1; 0 is free
  auto slot_of = [&](std::string_view path, uint32_t h) -> uint64_t& {
    const size_t mask = table.size() - 1;
    for (size_t i = h & mask;; i = (i + 1) & mask) {
      const uint64_t e = table[i];
      if (!e || (uint32_t(e >> 32) == h && CaselessEqual{}(field_of(counts[uint32_t(e) - 1], 0), path))) return table[i];
    }
  };
  auto grow = [&] {
    std::vector<uint64_t> old(table.size() * 2, 0);
    old.swap(table);
    const size_t mask = table.size() - 1;
    for (uint64_t e : old)
      if (e)
        for (size_t i = (e >> 32) & mask;; i = (i + 1) & mask)
          if (!table[i]) {
            table[i] = e;
            break;
          }
  };
  uint64_t plays = 0;
  r.opened = each_history_record(
      p,
      [&](std::string_view artist, std::string_view title, std::string_view album, std::string_view path) {
        if (path.empty()) return;
        const auto h = uint32_t(CaselessHash{}(path));
        uint64_t* slot = &slot_of(path, h);
        if (!*slot) {
          if ((counts.size() + 1) * 2 > table.size()) {
            grow();
            slot = &slot_of(path, h);
          }
          Counted c{texts.size(), {}, 0, 0};
          int k = 0;
          for (std::string_view t : {path, artist, title, album}) {
            c.length[k++] = uint8_t(t.size());
            texts.append(t);
          }
          counts.push_back(c);
          *slot = uint64_t(h) << 32 | uint32_t(counts.size());
        }
        auto& counted = counts[uint32_t(*slot) - 1];
        ++counted.count;
        counted.when = plays++;
      },
      [&](std::string_view artist, std::string_view title, std::string_view album) {
        r.any = true;
        r.artist = artist;
        r.title = title;
        r.album = album;
      });
  std::vector<uint32_t> order(counts.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = uint32_t(i);
  auto key = [&](uint32_t i) { return OrderKey{-counts[i].count, counts[i].when}; };
  std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return key(a) < key(b); });
  // The four texts, then the count (at least two digits).
  r.rows.reserve(counts.size(), counts.size() * 5, texts.size() + counts.size() * 3);
  for (uint32_t i : order) {
    const Counted& c = counts[i];
    for (int k = 0; k < 4; ++k) r.rows.add_cell(field_of(c, k));
    r.rows.add_cell(play_count_text(c.count));
    r.rows.end_row();
  }
  return r;
}

void PlayHistory::start_counting_user_history() {
  auto p = platform::resolve_existing(platform::program_folder(), "\\User_history.dat");
  if (!p) return;
  auto counting = std::make_unique<Counting>();
  counting->path = *p;
  try {
    counting->replay = std::async(std::launch::async, [path = *p] { return count_plays(path); });
  } catch (const std::system_error&) {
    return;  // no thread to spare: the history is counted when it is loaded
  }
  counting_ = std::move(counting);
}

void PlayHistory::load_user_history() {
  const std::unique_ptr<Counting> counting = std::move(counting_);
  auto p = platform::resolve_existing(platform::program_folder(), "\\User_history.dat");
  if (!p) return;
  auto& list = form2_.ListView1;
  if (list.ListItems_Count() != 0) {
    // Onto rows already there, each play is counted as it comes.
    each_history_record(
        *p,
        [&](std::string_view artist, std::string_view title, std::string_view album, std::string_view path) {
          form2_.txtArtist.set_Text(std::string(artist));
          form2_.txtTitle.set_Text(std::string(title));
          form2_.txtAlbum.set_Text(std::string(album));
          if (!path.empty()) bump_play_count(std::string(path));
        },
        [](std::string_view, std::string_view, std::string_view) {});
    return;
  }
  // Starting from an empty list, the plays are counted apart and the list
  // filled once at the end: each play put in the list and each tag put in
  // its box redraws them, half of start-up with a long history.
  Replay r;
  if (counting && counting->path == *p) {
    try {
      r = counting->replay.get();
    } catch (const std::exception&) {
      r = Replay{};  // counted again below
    }
  }
  if (!r.opened || !r.still_describes(*p)) r = count_plays(*p);
  if (!r.opened) return;
  if (r.any) {
    form2_.txtArtist.set_Text(r.artist);
    form2_.txtTitle.set_Text(r.title);
    form2_.txtAlbum.set_Text(r.album);
  }
  if (r.rows.empty()) return;
  list.set_Sorted(false);
  list.ListItems_TakeRows(std::move(r.rows));
  // The index of the rows is made from the list at the first play, which
  // finds it empty: start-up does not wait for it.
  index_->clear();
}

}  // namespace player
