// Random play: a random file of a selected genre or a random record of a
// chosen library, started at once outside the queue.
#include "player/timers/random_play.h"

#include <algorithm>

#include "platform/files/binary_file.h"
#include "platform/files/line_file.h"
#include "platform/files/paths.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/runtime.h"
#include "player/debug_log.h"
#include "player/form1.h"
#include "records/records.h"

namespace player {

std::string random_lists_text(const std::vector<std::string>& available,
                              const std::vector<std::string>& selected) {
  platform::LineWriter w;
  for (const auto* list : {&available, &selected}) {
    w.number((long long)list->size());
    for (const auto& e : *list) w.raw(e);
    w.raw("");
  }
  return w.contents();
}

RandomLists parse_random_lists(std::string_view content) {
  RandomLists out;
  platform::LineReader in{std::string(content)};
  for (auto* list : {&out.available, &out.selected}) {
    double count = 0;
    if (!in.read_line_number(count) || count < 0) {
      out.complete = false;
      return out;
    }
    std::string line;
    for (double i = 0; i < count + 1; ++i) {
      if (!in.read_line(line)) {
        out.complete = false;
        return out;
      }
      if (!line.empty()) list->push_back(line);
    }
  }
  return out;
}

bool is_recent_pick(const RecentPicks& recent, const std::string& pick, int last) {
  int top = std::min(last + 1, int(recent.size()) - 1);
  for (int i = 0; i <= top; ++i)
    if (recent[size_t(i)] == pick) return true;
  return false;
}

void remember_pick(RecentPicks& recent, const std::string& pick, int last) {
  for (int i = std::min(last, int(recent.size()) - 1); i >= 1; --i) recent[size_t(i)] = recent[size_t(i - 1)];
  recent[0] = pick;
}

void Form1::save_random_lists() {
  std::vector<std::string> lists[2];
  for (int l = 0; l < 2; ++l)
    for (int i = 0; i < List4[l].ListCount(); ++i) lists[l].push_back(List4[l].List(i));
  auto path = platform::resolve("\\random.dat");
  if (!path || !platform::write_file_atomic(*path, random_lists_text(lists[0], lists[1])))
    debug_log("random.dat could not be written");
}

void Form1::load_random_lists() {
  auto path = platform::resolve_existing(platform::program_folder(), "\\random.dat");
  if (!path) return;
  auto content = platform::read_whole_file(*path);
  if (!content) return;
  RandomLists lists = parse_random_lists(*content);
  for (const auto& e : lists.available) List4[0].AddItem(e);
  for (const auto& e : lists.selected) List4[1].AddItem(e);
  if (!lists.complete) debug_log("random.dat is damaged: read as far as it goes");
}

namespace {

// Int(x * n) for a fresh x of the random sequence.
long draw(long n) { return long(platform::int_part(platform::rnd() * double(n))); }
// A record number from 1 to count (1 for a count below 2).
long draw_record(long count) { return count < 2 ? 1 : draw(count) + 1; }

}  // namespace

std::string Form1::draw_genre_pick() {
  auto genres = platform::resolve_existing(platform::program_folder(), "\\genres\\");
  if (!genres) return "";
  auto index = platform::resolve_existing(*genres, List4[1].List(int(draw(List4[1].ListCount()))) + ".cvr");
  auto file = index ? records::AlbumFile::open(*index) : std::nullopt;
  if (!file) return "";
  auto album = file->read(draw_record(long(file->count())));
  if (!album) return "";
  // Listed afresh for every draw, so a pick always names a file that was in
  // that album's folder a moment ago.
  platform::fs::path folder(platform::trim(album->folder_path));
  if (!platform::folder_exists(folder)) return "";
  auto files = platform::list_folder(folder, kRandomMediaPattern);
  if (files.empty()) return "";
  return (folder / files[size_t(draw(long(files.size())))]).string();
}

std::string Form1::draw_type_pick() {
  static const char* const kDatabases[] = {"\\Records.rec", "\\videos.rec", "\\karaoke.rec"};
  // Only the libraries that are on and have records take part.
  std::vector<platform::fs::path> on;
  for (int t = 0; t < 3; ++t) {
    if (Check23[t].Value() != ui::vbChecked) continue;
    auto db = platform::resolve_existing(platform::program_folder(), kDatabases[t]);
    if (db && records::track_count(*db) > 0) on.push_back(*db);
  }
  if (on.empty()) return "";
  auto file = records::TrackFile::open(on[size_t(draw(long(on.size())))]);
  if (!file) return "";
  auto track = file->read(draw_record(long(file->count())));
  return track ? platform::trim(track->path) : std::string();
}

void Form1::Random_Play() {
  st.random_pick = true;
  platform::randomize();
  bool any_type = false;
  for (int t = 0; t < 3; ++t) any_type = any_type || Check23[t].Value() == ui::vbChecked;
  bool genres = Check23[3].Value() == ui::vbChecked;
  bool genre_mode = !any_type || genres;
  if (genre_mode && (!genres || List4[1].ListCount() == 0)) {
    st.random_pick = false;
    return;
  }
  bool no_repeat = Check33.Value() == ui::vbChecked;
  int last = Combo13.ListIndex();
  // Every draw is bounded: a missing genre index, database or folder gives
  // no pick and is drawn again; when every draw is missing or recent, the
  // last pick that exists plays rather than none.
  std::string pick, fallback;
  for (int n = 0; n < kMaxRandomDraws; ++n) {
    std::string candidate = genre_mode ? draw_genre_pick() : draw_type_pick();
    if (candidate.empty()) continue;
    if (!no_repeat) {
      pick = candidate;
      break;
    }
    if (!platform::file_exists(candidate)) continue;
    fallback = candidate;
    if (!is_recent_pick(st.recent_picks, platform::trim(candidate), last)) {
      pick = candidate;
      break;
    }
  }
  if (pick.empty()) pick = fallback;
  if (!pick.empty()) {
    if (no_repeat) remember_pick(st.recent_picks, platform::trim(pick), last);
    p.hooks.Play_track3(pick);
  }
  st.random_pick = false;
}

}  // namespace player
