// The decades screen: the historic chart of one month of one year, its
// month and year steps and pickers, and the chart's rows that play, queue
// or open the song's album.
#include <QWidget>
#include <algorithm>

#include "platform/files/paths.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/pictures.h"
#include "player/charts/chart_files.h"
#include "player/debug_log.h"
#include "player/form1.h"
#include "player/settings/option_lists.h"

namespace player {

namespace {

// A file of this full path, its name matched without regard to case.
std::optional<std::filesystem::path> existing_file(const std::string& path) {
  if (path.empty()) return std::nullopt;
  // The path as spelled is tried first. Only when that fails is the last component looked up by
  // name in its parent folder, and the result must again be a file, not a folder.
  std::filesystem::path p(path);
  if (platform::file_exists(p)) return p;
  auto found = platform::resolve_existing(p.parent_path(), "\\" + p.filename().string());
  if (found && platform::file_exists(*found)) return found;
  return std::nullopt;
}

// A single "&" in a caption marks the next letter as a shortcut and vanishes from view; doubled,
// "Rock & Roll" becomes "Rock && Roll" and shows one.
std::string caption_text(const std::string& s) { return platform::replace_all(s, "&", "&&"); }

// Indexed by st.database_index once clamped to 0..2, so the order here has to follow that index.
const char* const kDatabases[] = {"\\Records.rec", "\\videos.rec", "\\karaoke.rec"};

}  // namespace

// Returns an empty string when the name does not resolve; load_chart then finds neither form of
// the chart and shows CHART NOT FOUND.
std::string Form1::chart_path_now() const {
  auto p = platform::resolve(history_chart_name(st.chart_year, st.chart_month));
  return p ? p->string() : std::string();
}

void Form1::load_history_chart2(const std::string& chart_path) { load_chart(chart_path, ChartLoad::on_screen); }

void Form1::load_history_chart(const std::string& chart_path) { load_chart(chart_path, ChartLoad::at_start_up); }

// The paths in st.chart_paths belong to one database. The clamp must be the same as in load_chart:
// an index of 3 is stored there as 2, and compared unclamped it would reload the chart on each
// call.
void Form1::match_chart_to_shown_tab() {
  if (st.chart_database != std::clamp(st.database_index, 0, 2)) load_history_chart2(chart_path_now());
}

void Form1::load_chart(const std::string& chart_path, ChartLoad how) {
  // Emptied before anything can fail: the row clicks test for an empty path, so a missing chart,
  // or a click during the match, cannot start a song of the previous chart.
  st.chart_paths.fill(std::string());
  st.chart_database = std::clamp(st.database_index, 0, 2);
  std::optional<charts::ChartEntries> entries;
  bool precomputed = false;
  // The precomputed form comes first because it already holds the paths and spares the database
  // scan. A damaged one leaves entries empty, and the text form is tried next.
  if (auto pre = existing_file(charts::precomputed_name(chart_path))) {
    entries = charts::read_chart(*pre, true);
    precomputed = entries.has_value();
    if (!entries) debug_log("History CHART damaged: " + pre->filename().string());
  }
  if (!entries) {
    if (auto txt = existing_file(chart_path)) {
      entries = charts::read_chart(*txt, false);
      if (!entries) debug_log("History CHART damaged: " + txt->filename().string());
    }
  }

  auto set_row_texts = [&](int i, const charts::ChartEntry& e) {
    if (auto gif = platform::resolve_existing(platform::program_folder(), "\\history\\images\\" + e.picture);
        gif && !e.picture.empty() && platform::file_exists(*gif))
      ucAniGIF2[i].LoadAnimatedGIF_File(gif->string());
    Label9[i].set_Caption("(" + platform::str((long long)(i + 1)) + ") " + caption_text(e.artist));
    Label30[i].set_Caption(caption_text(e.title));
  };

  if (entries && precomputed) {
    for (int i = 0; i < charts::kChartRows; ++i) {
      st.chart_paths[i] = platform::trim((*entries)[i].path);
      set_row_texts(i, (*entries)[i]);
      lay_out_chart_row(i);
    }
    // No "Searching" panel was raised on this way, so there is none to take down.
    return;
  }

  if (entries) {
    // The match reads the whole database: say so before it starts.
    if (how == ChartLoad::on_screen) {
      Picture2[0].set_Visible(true);
      Picture2[0].ZOrder(ui::vbBringToFront);
      Picture1[decades_screen].set_Visible(false);
    } else {
      Picture2[1].set_Visible(true);
      Picture2[1].ZOrder(ui::vbBringToFront);
    }
    ProgressBar1[1].set_Max(10);
    ProgressBar1[1].set_Value(0);
    // The match below runs on this thread, so pending events are handled now to let the panel
    // appear first.
    ui::do_events();
    std::vector<charts::ChartEntry> wanted(entries->begin(), entries->end());
    for (int i = 0; i < charts::kChartRows; ++i) set_row_texts(i, wanted[i]);
    const int db = std::clamp(st.database_index, 0, 2);
    std::string database;
    if (auto f = platform::resolve(kDatabases[db])) database = f->string();
    // match_chart returns one path for each entry even when the database does not open, so
    // found.paths[i] is in range; an unmatched song has an empty path.
    auto found = charts::match_chart(database, wanted);
    for (int i = 0; i < charts::kChartRows; ++i) {
      st.chart_paths[i] = found.paths[i];
      lay_out_chart_row(i);
    }
  } else {
    for (int i = 0; i < charts::kChartRows; ++i) {
      nxButtons_H30[i].set_Visible(false);
      nxButtons_H39[i].set_Visible(false);
      Label9[i].set_Caption("CHART NOT FOUND");
      Label30[i].set_Caption("CHART NOT FOUND");
    }
  }
  Picture2[1].set_Visible(false);
  if (how == ChartLoad::on_screen) {
    Picture2[0].set_Visible(false);
    Picture1[decades_screen].set_Visible(true);
  }
}

// Works from st.chart_paths[row], which must be filled first. An empty path hides both buttons and
// shows the substitute cover.
void Form1::lay_out_chart_row(int row) {
  const std::string path = platform::trim(st.chart_paths[row]);
  // Decoded for the small box that stretches it, as the album page's covers.
  auto& box = Image16[row];
  // Widget sizes are in logical pixels: a 48 x 48 box at a device pixel ratio of 1.5 asks for a 72
  // x 72 picture.
  const QSize shown = box.Stretch() ? box.widget()->size() * box.widget()->devicePixelRatioF() : QSize();
  if (path.empty()) {
    nxButtons_H30[row].set_Visible(false);
    nxButtons_H39[row].set_Visible(false);
    box.set_Picture(ui::LoadPicture(image_not_found(), shown));
  } else {
    nxButtons_H30[row].set_Visible(ticked(Check26[0]));
    nxButtons_H39[row].set_Visible(ticked(Check26[2]));
    box.set_Picture(ui::LoadPicture(cover_for_folder(charts::folder_of(path)), shown));
  }
  Image16[row].set_Visible(true);
}

void Form1::Label8_Click(int index) {
  if (index < 0 || index > 1) return;
  Picture6[index].set_Visible(true);
  Picture6[index].ZOrder(ui::vbBringToFront);
}

void Form1::nxButtons_H29_Click(int index) {
  if (index < 0 || index > 11) return;
  st.chart_month = int16_t(index + 1);
  Label8[0].set_Caption(month_names()[index]);
  Picture6[0].set_Visible(false);
  load_history_chart2(chart_path_now());
}

void Form1::nxButtons_H42_Click(int index) {
  if (index < 0 || index > 56) return;
  st.idle_seconds = 0;
  Picture6[1].set_Visible(false);
  // Index 0 is 1953 and index 56 is 2009, in step with the picker's 57 buttons.
  st.chart_year = int16_t(1953 + index);
  Label8[1].set_Caption(platform::str((long long)st.chart_year));
  load_history_chart2(chart_path_now());
}

void Form1::nxButtons_H9_Click(int index) {
  if (index < 0 || index > 3) return;
  st.idle_seconds = 0;
  // The month wraps within the same year: Previous from month 1 gives 12 and leaves chart_year
  // alone. The year steps stop at 1953 and at the clock's current year.
  if (index == 0) st.chart_month = st.chart_month <= 1 ? 12 : int16_t(st.chart_month - 1);
  if (index == 1) st.chart_month = st.chart_month >= 12 ? 1 : int16_t(st.chart_month + 1);
  if (index == 2 && st.chart_year > 1953) st.chart_year = int16_t(st.chart_year - 1);
  if (index == 3 && platform::now().year > st.chart_year) st.chart_year = int16_t(st.chart_year + 1);
  Label8[1].set_Caption(platform::str((long long)st.chart_year));
  Label8[0].set_Caption(month_names()[st.chart_month - 1]);
  load_history_chart2(chart_path_now());
}

void Form1::nxButtons_H30_Click(int index) {
  if (index < 0 || index >= charts::kChartRows || st.chart_paths[index].empty()) return;
  // Raised only around the call, so that later additions to the queue are not taken as "play now".
  st.play_now_flag = 1;
  add_queue4(st.chart_paths[index]);
  st.play_now_flag = 0;
}

void Form1::nxButtons_H39_Click(int index) {
  if (index < 0 || index >= charts::kChartRows || st.chart_paths[index].empty()) return;
  const std::string& path = st.chart_paths[index];
  // With Check10 unticked, a song already in List1 is not added again. The comparison ignores case
  // and drops ".tag", so "A\Song.tag" is sought as "A\SONG" inside each upper-cased entry.
  if (!ticked(Check10) && st.play_now_flag == 0) {
    const std::string wanted = charts::upper_text(platform::replace_all(path, ".tag", ""));
    for (int q = 0; q < List1.ListCount(); ++q)
      if (charts::upper_text(List1.List(q)).find(wanted) != std::string::npos) return;
  }
  add_queue4(path);
}

void Form1::Image16_Click(int index) {
  if (index < 0 || index >= charts::kChartRows) return;
  const std::string path = platform::trim(st.chart_paths[index]);
  if (path.empty()) return;
  hide_screens();
  Picture1[tracklist_screen].set_Visible(true);
  st.track_page_start = 0;
  track_List2(charts::folder_of(path));
}

}  // namespace player
