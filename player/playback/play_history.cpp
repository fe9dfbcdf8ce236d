#include "player/playback/play_history.h"

#include <cstdlib>

#include "platform/files/paths.h"
#include "platform/files/record_file.h"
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
long count_of(const platform::ui::ListItem& item) { return long(platform::val(item.SubItems(4))); }
}  // namespace

void PlayHistory::bump_play_count(const std::string& raw_path) {
  auto& list = form2_.ListView1;
  std::string path = platform::trim(raw_path);
  // Kept in order by hand: the count text sorts as text, which would put
  // 100 among the tens; the order here follows the number.
  list.set_Sorted(false);
  int found = 0;
  for (int i = 1; i <= list.ListItems_Count(); ++i)
    if (platform::iequals(list.ListItems(i).Text(), path)) { found = i; break; }
  std::string artist, title, album, text = path;
  long count = 1;
  if (found) {
    auto& item = list.ListItems(found);
    text = item.Text();
    artist = item.SubItems(1);
    title = item.SubItems(2);
    album = item.SubItems(3);
    count = count_of(item) + 1;
    list.ListItems_Remove(found);
  } else {
    artist = form2_.txtArtist.Text();
    title = form2_.txtTitle.Text();
    album = form2_.txtAlbum.Text();
  }
  // After every entry with a count at least as high.
  int at = 1;
  while (at <= list.ListItems_Count() && count_of(list.ListItems(at)) >= count) ++at;
  auto& item = list.ListItems_Add(at, text);
  item.set_SubItems(1, artist);
  item.set_SubItems(2, title);
  item.set_SubItems(3, album);
  item.set_SubItems(4, play_count_text(count));
}

void PlayHistory::log_history_play(const std::string& path, const std::string& file_name) {
  if (auto p = platform::resolve("\\" + file_name)) {
    if (auto f = platform::RecordFile::open_update(*p, kHistoryRecordLength)) {
      platform::DateTime now = platform::now();
      HistoryRecord r{form2_.txtArtist.Text(), form2_.txtTitle.Text(), form2_.txtAlbum.Text(), path,
                      platform::short_date_text(now), platform::long_time_text(now)};
      // A partial record at the end is written over.
      f->write(f->count() + 1, encode_history(r));
    }
  }
  bump_play_count(path);
  form2_.Label1.set_Caption(form2_.txtArtist.Text());
  form2_.Label2.set_Caption(form2_.txtTitle.Text());
  form2_.Label3.set_Caption(form2_.txtAlbum.Text());
  form_image();
  if (platform::program_file_exists("\\test.bat") && !is_terminal() && run_script) run_script("\\test.bat");
}

void PlayHistory::load_user_history() {
  auto p = platform::resolve_existing(platform::program_folder(), "\\User_history.dat");
  if (!p) return;
  auto f = platform::RecordFile::open_read(*p, kHistoryRecordLength);
  if (!f) return;
  std::string bytes;
  for (int64_t n = 1; n <= f->count(); ++n) {
    if (!f->read(n, bytes)) break;
    HistoryRecord r = decode_history(bytes);
    form2_.txtArtist.set_Text(platform::trim(r.artist));
    form2_.txtTitle.set_Text(platform::trim(r.title));
    form2_.txtAlbum.set_Text(platform::trim(r.album));
    std::string path = platform::trim(platform::replace_all(r.path, ".tag", ""));
    if (!path.empty()) bump_play_count(path);
  }
}

}  // namespace player
