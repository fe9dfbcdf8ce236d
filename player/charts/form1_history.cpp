// The history screen: the patrons' plays from "\User_history.dat", newest
// first, nine to a page; random plays and jingles are never listed.
#include <QFontMetrics>
#include <algorithm>
#include <vector>

#include "platform/files/paths.h"
#include "platform/files/record_file.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/pictures.h"
#include "player/charts/chart_files.h"
#include "player/form1.h"
#include "player/label_fit.h"
#include "player/playback/tag_readers.h"

namespace player {

namespace {

constexpr int kHistoryRows = 9;

std::optional<platform::RecordFile> open_history() {
  auto p = platform::resolve("\\User_history.dat");
  if (!p || !platform::file_exists(*p)) return std::nullopt;
  return platform::RecordFile::open_read(*p, kHistoryRecordLength);
}

// Record n with its fields trimmed; nullopt when it is not wholly there.
std::optional<HistoryRecord> read_history(const platform::RecordFile& f, long n) {
  std::string bytes;
  if (n < 1 || !f.read(n, bytes)) return std::nullopt;
  HistoryRecord r = decode_history(bytes);
  for (auto* s : {&r.artist, &r.title, &r.album, &r.path, &r.play_date, &r.play_time}) *s = platform::trim(*s);
  return r;
}

// The play time and date stand whole at the row's end, in the room their
// longest texts take; the artist, title and album end before them and fit
// what they hold in the rest. The room comes from the longest texts, not
// from those shown, so every showing lays the row out alike.
struct RightText {
  ui::Label* label;
  const char* longest;
};

void fit_right_texts(ui::PictureBox& row, const std::vector<ui::Label*>& left, const std::vector<RightText>& right) {
  const float px = float(row.units_per_pixel_x()), end = row.ScaleWidth() - 2 * px;
  float right_start = end;
  for (const auto& [l, longest] : right) {
    if (!l->Visible()) continue;
    const float need = caption_width(row, *l, longest) + 4 * px;
    const float x = std::max(0.0f, end - need);
    l->Move(x, l->Top(), end - x);
    right_start = std::min(right_start, x);
  }
  for (auto* l : left)
    if (l->Left() + l->Width() > right_start - 8 * px) l->set_Width(std::max(0.0f, right_start - 8 * px - l->Left()));
}

// The cover and the three text lines are the player's own, the row's frame
// the skin's: the lines share the frame's height, so no line runs under the
// next row, and are drawn at the size read at arm's length, or as large as
// a line of a lower frame takes.
void fit_row_to_frame(ui::PictureBox& row, ui::Image& cover, const std::vector<std::vector<ui::Label*>>& lines,
                      double points) {
  const float px = float(row.units_per_pixel_y()), inside = row.ScaleHeight() - 4 * px;
  if (inside <= 0) return;
  const float side = std::min(56 * px, inside), line = inside / float(lines.size());
  cover.Move(cover.Left(), 2 * px, side, side);
  for (size_t k = 0; k < lines.size(); ++k)
    for (ui::Label* l : lines[k]) {
      ui::Font f = l->font();
      for (f.Size = float(points); f.Size > 6 && QFontMetrics(ui::qfont_of(f)).height() * px > line - px;) f.Size -= 0.5f;
      if (l->font() != f) l->set_font(f);
      l->Move(l->Left(), 2 * px + float(k) * line, l->Width(), line - px);
    }
}

}  // namespace

void Form1::history_show2() {
  for (int r = 0; r < kHistoryRows; ++r) {
    fit_row_to_frame(Picture15[r], Image6[r],
                     {{&Label33[r], &Label3[r]}, {&Label34[r], &Label35[r]}, {&Label37[r], &Label36[r]}},
                     reading_floor_points(st.skin_width, st.skin_height));
    fit_right_texts(Picture15[r], {&Label33[r], &Label34[r], &Label37[r]},
                    {{&Label3[r], "Played At: 00:00:00 PM"}, {&Label35[r], "Played on: 00/00/0000"},
                     {&Label36[r], "Played 00 Time(s)"}});
  }
  long n_entries = 0;
  int first_empty = 0;
  if (auto f = open_history()) {
    n_entries = long(f->count());
    if (st.history_top_record == 0 || st.history_top_record > n_entries) st.history_top_record = n_entries;
    for (first_empty = 0; first_empty < kHistoryRows; ++first_empty) {
      auto rec = read_history(*f, st.history_top_record - first_empty);
      if (!rec) break;
      const int r = first_empty;
      Image6[r].set_Picture(ui::LoadPicture(cover_for_folder(charts::folder_of(rec->path))));
      Label22[r].set_Caption(platform::str((long long)(n_entries - st.history_top_record + r)));
      // A play is logged with the artist and title as the tag readers left
      // them, "&" doubled.
      Label33[r].set_Caption("Artist: " + as_tagged(rec->artist, true));
      Label34[r].set_Caption("Track: " + as_tagged(rec->title, true));
      Label37[r].set_Caption("Album: " + rec->album);
      Label3[r].set_Caption("Played At: " + rec->play_time);
      Label35[r].set_Caption("Played on: " + rec->play_date);
    }
  }
  for (int r = first_empty; r < kHistoryRows; ++r) {
    for (auto* a : {&Label22, &Label33, &Label34, &Label37, &Label3, &Label35}) (*a)[r].set_Caption("");
    Image6[r].set_Picture(QImage());
  }
  Label38.set_Caption("Total Song(s) in History " + platform::str((long long)n_entries));
}

void Form1::history_play(long record) {
  auto f = open_history();
  if (!f || record < 1) return;
  auto rec = read_history(*f, record);
  if (!rec) return;
  f.reset();
  st.return_screen = history_screen;
  show_play_options(rec->path);
}

void Form1::history_row_Click(int row) { history_play(st.history_top_record - row); }

void Form1::history_open_album(long record) {
  auto f = open_history();
  if (!f || record < 1) return;
  auto rec = read_history(*f, record);
  if (!rec) return;
  hide_screens();
  Picture1[tracklist_screen].set_Visible(true);
  st.track_page_start = 0;
  track_List2(charts::folder_of(rec->path));
}

void Form1::Image6_Click(int row) { history_open_album(st.history_top_record - row); }

void Form1::nxButtons_H17_Click(int index) {
  st.idle_seconds = 0;
  long& top = st.history_top_record;
  switch (index) {
    case 0: if (top > 0) top -= 1; break;
    case 1: top += 1; break;
    case 2: top = top > 8 ? top - 9 : 0; break;
    case 3: top += 9; break;
    default: return;
  }
  history_show2();
}

}  // namespace player
