// The Top 20 screen: the most played files of the play-count chart (Form2's
// ListView1, highest count first), ten to a page through the whole chart.
#include "platform/files/paths.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/pictures.h"
#include "player/charts/chart_files.h"
#include "player/form1.h"
#include "player/playback/tag_readers.h"

namespace player {

namespace {

constexpr int kTop20Rows = 10;

}  // namespace

// Row i shows the chart entry at st.top20_page_start + i, a position counted from 1. With 23
// entries and a start of 21, rows 0 to 2 show 21 to 23 and the rest stay hidden.
void Form1::Top20_show3() {
  auto& chart = p.form2.ListView1;
  // Nothing in the system shows the action buttons: each draw starts without.
  for (int b = 0; b < 3; ++b) nxButtons_H28[b].set_Visible(false);
  for (int i = 0; i < kTop20Rows; ++i) {
    // Cleared before the early exits below, so a hidden row holds an empty path, and the click
    // handlers take that as nothing to open. They read this copy and not the chart, whose order
    // can change while the page stands.
    st.top20_shown_paths[size_t(i)].clear();
    Image7[i].set_Visible(false);
    for (auto* a : {&Label40, &Label41, &Label42, &Label43}) (*a)[i].set_Visible(false);
    for (auto* a : {&Label40, &Label41, &Label42}) (*a)[i].set_BackStyle(ui::vbTransparent);
    const long pos = st.top20_page_start + i;
    if (pos < 1 || pos > chart.ListItems_Count()) continue;
    const auto& entry = chart.ListItems(int(pos));
    if (platform::trim(entry.Text()).empty()) continue;
    st.top20_shown_paths[size_t(i)] = entry.Text();
    Image7[i].set_Visible(true);
    for (auto* a : {&Label40, &Label41, &Label42, &Label43}) (*a)[i].set_Visible(true);
    Label43[i].set_Caption(platform::str((long long)pos));
    Label42[i].set_Caption("Played " + entry.SubItems(4) + " Time(s)");
    Image7[i].set_Picture(ui::LoadPicture(cover_for_folder(charts::folder_of(entry.Text()))));
    // The chart keeps the names as the tag readers left them, "&" doubled.
    Label40[i].set_Caption(as_tagged(entry.SubItems(1), true));
    Label41[i].set_Caption(as_tagged(entry.SubItems(2), true));
  }
}

// Remembers the row's path for nxButtons_H28_Click, even when the file is gone. In that case the
// row is highlighted but no play options open.
void Form1::top20_row_Click(int row) {
  if (row < 0 || row >= kTop20Rows || st.top20_shown_paths[size_t(row)].empty()) return;
  st.top20_selected_path = st.top20_shown_paths[size_t(row)];
  // The highlight first: it stays while the play options are shown.
  for (int i = 0; i < kTop20Rows; ++i)
    for (auto* a : {&Label40, &Label41, &Label42}) (*a)[i].set_BackStyle(ui::vbTransparent);
  for (auto* a : {&Label40, &Label41, &Label42}) (*a)[row].set_BackStyle(ui::vbOpaque);
  if (platform::file_exists(st.top20_selected_path)) {
    st.return_screen = top20_screen;
    show_play_options(st.top20_selected_path);
  } else {
    for (int b = 0; b < 3; ++b) nxButtons_H28[b].set_Visible(false);
  }
}

void Form1::Image7_Click(int row) {
  if (row < 0 || row >= kTop20Rows) return;
  const std::string path = st.top20_shown_paths[size_t(row)];
  if (platform::trim(path).empty()) return;
  hide_screens();
  Picture1[tracklist_screen].set_Visible(true);
  st.track_page_start = 0;
  track_List2(charts::folder_of(path));
}

// A step forward is taken only if the new first position exists: of 20 entries, 1 goes to 11, and
// 11 stays because 21 is past the end. Backward, 11 goes to 1 and 1 stays.
void Form1::nxButtons_H7_Click(int index) {
  st.idle_seconds = 0;
  const long count = p.form2.ListView1.ListItems_Count();
  if (index == 0 && st.top20_page_start + 10 <= count) st.top20_page_start += 10;
  if (index == 1 && st.top20_page_start > 10) st.top20_page_start -= 10;
  Top20_show3();
}

void Form1::nxButtons_H28_Click(int index) {
  const std::string path = st.top20_selected_path;
  if (path.empty()) return;
  switch (index) {
    case 0: add_queue4(path); break;
    case 1:
      // The flag is raised just for this call and lowered after it, so a later add_queue4 does not
      // inherit it.
      st.play_next_flag = 1;
      add_queue4(path);
      st.play_next_flag = 0;
      break;
    case 2:
      st.random_pick = false;
      st.play_now_flag = 1;
      add_queue4(path);
      st.play_now_flag = 0;
      break;
    default: return;
  }
  // The redraw hides the action buttons and drops the highlight, but st.top20_selected_path keeps
  // its value.
  Top20_show3();
}

}  // namespace player
