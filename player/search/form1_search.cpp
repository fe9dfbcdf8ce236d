// The main window's search: the type chooser, the on-screen keyboard with
// its live album matches, the song search and its results screen.
#include <filesystem>

#include "platform/files/paths.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/pictures.h"
#include "player/form1.h"
#include "player/label_fit.h"
#include "player/search/search_scan.h"

namespace player {

namespace {

constexpr float kPx = 15;  // twips per pixel at 96 DPI
// Also the step of the UP and DOWN buttons, so results_page_start stays a multiple of seven.
constexpr int kRows = 7;
// search() copies hits into result_paths by position with no bound of its own, so the table must
// have at least this many rows.
constexpr int kMaxResults = 99;

// A name that cannot be resolved gives an empty string, which the scans treat as a file with no
// records.
std::string in_program_folder(const std::string& name) {
  auto p = platform::resolve(platform::program_folder(), name);
  return p ? p->string() : std::string();
}

// The album index the live matches read: the audio, video or karaoke tab's;
// none for the new-albums and genre tabs.
std::string live_index_path(const PlayerState& st) {
  if (st.audio_tab) return in_program_folder("\\Records.cvr");
  if (st.video_tab) return in_program_folder("\\videos.cvr");
  if (st.karaoke_tab) return in_program_folder("\\karaoke.cvr");
  return {};
}

// The index is that of the nxButtons_H6 buttons, 0 to 2; any other gives an empty path, over which
// the search finds nothing.
std::string database_path(int database_index) {
  const char* names[] = {"\\Records.rec", "\\videos.rec", "\\karaoke.rec"};
  if (database_index < 0 || database_index > 2) return {};
  return in_program_folder(names[database_index]);
}

}  // namespace

// Places the controls, in pixels times kPx, and attaches the handlers last. The click handlers
// decode the bare index they are given, so captions cannot be reordered here without changing the
// matching handler.
void Form1::set_up_search() {
  const float h = 664 * kPx;  // the screens' height
  // The position becomes st.search_type: 0 searches titles, 1 artists, 2 albums.
  const char* types[] = {"TRACK", "ARTIST", "ALBUM"};
  for (int i = 0; i < 3; ++i) {
    nxButtons_H35[i].set_Caption(types[i]);
    nxButtons_H35[i].Move((212 + i * 210) * kPx, 260 * kPx, 190 * kPx, 100 * kPx);
  }

  // The keyboard: the typed text, digits, three rows of letters with the
  // blank and delete, the four match lines, "Search" and "Clear Seach".
  Label31.Move(112 * kPx, 16 * kPx, 800 * kPx, 44 * kPx);
  Label31.set_BackColor(ui::RGB(255, 255, 255));
  Label31.set_ForeColor(ui::RGB(0, 0, 0));
  Label31.set_BackStyle(ui::vbOpaque);
  // Row 1, column 2 lands at x 112 + 160 = 272 and y 72 + 62 = 134 pixels.
  auto key_at = [&](int i, int row, int col) {
    nxButtons_H50[i].Move((112 + col * 80) * kPx, (72 + row * 62) * kPx, 76 * kPx, 56 * kPx);
  };
  // Index 28 is "0" (character 20 + 28 = 48) and goes to column 9, after the "9"; index 29, the
  // "1", starts at column 0.
  for (int i = 28; i <= 37; ++i) {
    nxButtons_H50.add(i).set_Caption(std::string(1, char(20 + i)));
    key_at(i, 0, i == 28 ? 9 : i - 29);
  }
  // Ten letters to a row: M is index 12, so row 2, column 2. U to Z fill columns 0 to 5 of row 3
  // and leave the rest to the two wide keys.
  for (int i = 0; i < 26; ++i) {
    nxButtons_H50[i].set_Caption(std::string(1, char(65 + i)));
    key_at(i, 1 + i / 10, i % 10);
  }
  nxButtons_H50[26].set_Caption("Space");
  nxButtons_H50[27].set_Caption("Delete");
  key_at(26, 3, 6);
  key_at(27, 3, 8);
  // Widened after key_at, whose Move gives a key 76 pixels. 156 is two keys and the 4 pixel gap
  // between them.
  nxButtons_H50[26].set_Width(156 * kPx);
  nxButtons_H50[27].set_Width(156 * kPx);
  // The matches and the results show names as the databases hold them,
  // undoubled: an "&" in them is shown, not taken for an access key.
  for (int i = 0; i < 4; ++i) {
    Label28[i].Move(112 * kPx, (330 + i * 36) * kPx, 800 * kPx, 32 * kPx);
    Label28[i].set_Caption("");
    Label28[i].set_UseMnemonic(false);
  }
  nxButtons_H41[0].set_Caption("Search");
  nxButtons_H41[1].set_Caption("Clear Seach");
  nxButtons_H41[0].Move(112 * kPx, 490 * kPx, 200 * kPx, 56 * kPx);
  nxButtons_H41[1].Move(332 * kPx, 490 * kPx, 200 * kPx, 56 * kPx);

  // The results: seven rows of cover, number, artist and title.
  for (int r = 0; r < kRows; ++r) {
    // The last row starts at 52 + 6 * 78 = 520 and its cover ends at 592, above the buttons at 664
    // - 44 = 620.
    const float y = (52 + r * 78) * kPx;
    Image20[r].set_Stretch(true);
    Image20[r].Move(10 * kPx, y, 72 * kPx, 72 * kPx);
    Label51[r].Move(92 * kPx, y + 20 * kPx, 50 * kPx, 30 * kPx);
    Label21[r].Move(146 * kPx, y + 20 * kPx, 330 * kPx, 30 * kPx);
    Label26[r].Move(486 * kPx, y + 20 * kPx, 520 * kPx, 30 * kPx);
    Label49[r].Move(486 * kPx, y + 50 * kPx, 520 * kPx, 20 * kPx);
    Label49[r].set_Visible(false);
    for (auto* l : {&Label21[r], &Label26[r]}) l->set_UseMnemonic(false);
  }
  Label50.Move(380 * kPx, 12 * kPx, 500 * kPx, 28 * kPx);
  nxButtons_H26[0].set_Caption("UP");
  nxButtons_H26[1].set_Caption("DOWN");
  nxButtons_H26[0].Move(720 * kPx, h - 44 * kPx, 90 * kPx, 36 * kPx);
  nxButtons_H26[1].Move(816 * kPx, h - 44 * kPx, 90 * kPx, 36 * kPx);
  // The order is that of the cases in nxButtons_H44_Click; 2 to 4 act on the one selected song and
  // start hidden.
  const char* buttons[] = {"New Search", "Add ALL To Queue", "Play NOW", "Play Next", "Add To Queue"};
  for (int i = 0; i < 5; ++i) {
    nxButtons_H44.add(i).set_Caption(buttons[i]);
    nxButtons_H44[i].Move((8 + i * 140) * kPx, h - 44 * kPx, 136 * kPx, 36 * kPx);
  }
  for (int i : {2, 3, 4}) nxButtons_H44[i].set_Visible(false);
  for (int i = 0; i < 4; ++i) nxButtons_H4[i].Move((112 + i * 200) * kPx, 200 * kPx, 190 * kPx, 60 * kPx);

  nxButtons_H35.Click = [this](int i) { nxButtons_H35_Click(i); };
  nxButtons_H50.Click = [this](int i) { nxButtons_H50_Click(i); };
  // The keys only set the caption; the live matches hang on this event.
  Label31.Change = [this] { Label31_Change(); };
  Label28.Click = [this](int i) { Label28_Click(i); };
  nxButtons_H41.Click = [this](int i) { nxButtons_H41_Click(i); };
  Label21.Click = [this](int i) { result_row_Click(i); };
  Label26.Click = [this](int i) { result_row_Click(i); };
  Label49.Click = [this](int i) { result_row_Click(i); };
  Image20.Click = [this](int i) { Image20_Click(i); };
  nxButtons_H26.Click = [this](int i) { nxButtons_H26_Click(i); };
  nxButtons_H6.Click = [this](int i) { nxButtons_H6_Click(i); };
  nxButtons_H44.Click = [this](int i) { nxButtons_H44_Click(i); };
  nxButtons_H4.Click = [this](int i) { nxButtons_H4_Click(i); };
}

// ---- the type chooser and the keyboard -------------------------------------

void Form1::nxButtons_H35_Click(int index) {
  if (index < 0 || index > 2) return;
  Picture1[search_type_screen].set_Visible(false);
  Picture1[keyboard_screen].set_Visible(true);
  Picture1[keyboard_screen].ZOrder(ui::vbBringToFront);
  st.results_page_start = 0;
  // Set before the caption is cleared, because clearing a typed text raises Label31_Change, which
  // reads the type.
  st.search_type = index;
  search_show();
  Label31.set_Caption("");
  // For TRACK the change handler returns before it stores the text, so it is emptied here. The
  // four lines come last, since the change may just have listed the first albums in them.
  st.search_text.clear();
  for (int i = 0; i < 4; ++i) Label28[i].set_Caption("");
}

// Undoes the index layout of set_up_search: 0 to 25 are letters, 26 the blank, 27 delete, and 28
// to 37 digits, so 33 types character 53, "5".
void Form1::nxButtons_H50_Click(int index) {
  st.idle_seconds = 0;
  std::string text = Label31.Caption();
  if (index >= 0 && index <= 25) text += char(65 + index);
  else if (index == 26) text += ' ';
  else if (index == 27) {
    // pop_back on an empty string is undefined, so this return has to come first.
    if (text.empty()) return;
    text.pop_back();
  } else if (index >= 28 && index <= 37) text += char(20 + index);
  else return;
  Label31.set_Caption(text);
}

void Form1::Label31_Change() {
  if (st.search_type != 1 && st.search_type != 2) return;
  // The scan upper-cases only the record's side, so the text must arrive in upper case. It is
  // stored before the index is looked up and so follows the typing on tabs without an index too.
  st.search_text = platform::ucase(Label31.Caption());
  const std::string index = live_index_path(st);
  if (index.empty()) return;  // new-albums and genre tabs: the lines stay
  auto m = search::live_matches(index, st.search_type == 1 ? search::AlbumKey::artist : search::AlbumKey::album,
                                st.search_text);
  // With no match the old number stays, but all four lines go blank and Label28_Click refuses a
  // blank line before it uses the number.
  if (m.found) st.match_start_record = m.start_record;
  for (int i = 0; i < 4; ++i) Label28[i].set_Caption(m.lines[size_t(i)]);
}

void Form1::Label28_Click(int index) {
  st.idle_seconds = 0;
  if (index < 0 || index > 3) return;
  // A line that holds no album opens nothing.
  if (Label28[index].Caption().empty()) return;
  const std::string path = live_index_path(st);
  if (path.empty()) return;
  // live_matches keeps line i for record start + i, blank lines included, so with a start of 5 the
  // second line is record 6.
  const long n = st.match_start_record + index;
  // The index is opened afresh for each call, so the number is tested against its present length.
  if (n < 1 || n > search::album_record_count(path)) return;
  const std::string folder = search::album_folder_at(path, n);
  st.track_page_start = 0;
  track_List2(folder);
  Picture1[tracklist_screen].set_Visible(true);
  Picture1[album_screen].set_Visible(false);
  Picture1[tracklist_screen].ZOrder(ui::vbBringToFront);
}

void Form1::nxButtons_H41_Click(int index) {
  st.idle_seconds = 0;
  // nxButtons_H4_Click hides these database buttons; the ticked ones come back here.
  for (int i = 0; i < 3; ++i)
    if (ticked(Check22[i])) nxButtons_H6[i].set_Visible(true);
  // search() writes only as many rows as it finds, so rows of a longer earlier result would stay
  // without this.
  search_clear();
  st.results_page_start = 0;
  if (index == 1) {
    Label31.set_Caption("");
    // An unchanged empty text raises no change, but the lines show the
    // first albums all the same.
    Label31_Change();
    st.search_text.clear();
    search_clear();
  } else if (index == 0) {
    Picture1[keyboard_screen].set_Visible(false);
    // search() fills the table and the count, search_show() draws from them, and the screen is
    // raised only after both.
    search(st.search_type);
    search_show();
    Picture1[results_screen].set_Visible(true);
    Picture1[results_screen].ZOrder(ui::vbBringToFront);
  }
}

// ---- the song search and the results ---------------------------------------

void Form1::search(int mode) {
  // The scan blocks the window, so the panel is shown and do_events lets it paint first. Waiting
  // clicks can run there too, which is why nxButtons_H6_Click looks at this panel.
  Picture2[0].set_Visible(true);
  Picture2[0].ZOrder(ui::vbBringToFront);
  ui::do_events();
  const std::string db = database_path(st.database_index);
  const std::string text = Label31.Caption();
  auto hits = search::song_search(db, mode, text, kMaxResults);
  if (!hits.empty()) ProgressBar1[0].set_Max(int(std::min<long>(search::album_record_count(db), 32767)));
  // Columns are path, artist, title and album; search_show adds the folder as column 4. The path
  // keeps its padding, so its readers trim it.
  for (size_t k = 0; k < hits.size(); ++k) {
    auto& row = st.result_paths[k];
    row[0] = hits[k].path;
    row[1] = hits[k].artist;
    row[2] = hits[k].title;
    row[3] = hits[k].album;
  }
  st.idle_seconds = 0;
  Picture2[0].set_Visible(false);
  Label50.set_Caption(platform::number_text((long long)hits.size()) + " Songs Found, Matching (" + text + ")");
  fit_label_to_caption(Picture1[results_screen], Label50);
  st.result_count = int(hits.size());
}

void Form1::search_show() {
  // Draws seven table rows from the page start. With a start of 98, row 0 is entry 98, numbered
  // 99, and the other six lie past the limit and are blanked.
  for (int r = 0; r < kRows; ++r) {
    const long k = st.results_page_start + r;
    std::string f;
    if (k >= 0 && k < kMaxResults) {
      auto& row = st.result_paths[size_t(k)];
      Label21[r].set_Caption(row[1]);
      Label26[r].set_Caption(row[2]);
      Label51[r].set_Caption(platform::number_text((long long)(k + 1)));
      f = platform::trim(row[0]);
    }
    // The path alone decides whether a row is filled; captions set just above are wiped again when
    // it is blank.
    if (f.empty()) {
      Image20[r].set_Picture(QImage());
      Image20[r].set_Visible(false);
      Label21[r].set_Caption("");
      Label26[r].set_Caption("");
      Label51[r].set_Caption("");
      Label49[r].set_Caption("");
      continue;
    }
    const std::string d = search::result_folder(f);
    // Image20_Click takes the folder from here, so a cover can open its album only once its row
    // has been drawn.
    st.result_paths[size_t(k)][4] = d;
    std::string pic = cover_for_folder(d);
    QImage img = pic.empty() ? QImage() : ui::LoadPicture(pic);
    if (img.isNull() && !image_not_found().empty()) img = ui::LoadPicture(image_not_found());
    Image20[r].set_Picture(img);
    Image20[r].set_Visible(true);
    Label21[r].set_BackStyle(ui::vbTransparent);
  }
  nxButtons_H44[1].set_Visible(ticked(Check22[6]));
}

void Form1::search_clear() {
  // Leaves result_count and the page start as they are, so callers that redraw reset the page
  // themselves.
  for (int i : {2, 3, 4}) nxButtons_H44[i].set_Visible(false);
  for (auto& row : st.result_paths)
    for (auto& cell : row) cell.clear();
}

void Form1::result_row_Click(int index) {
  if (index < 0 || index >= kRows) return;
  const long k = st.results_page_start + index;
  if (k >= st.result_count || k < 0 || k >= kMaxResults) return;
  const std::string path = st.result_paths[size_t(k)][0];
  // The count may outlive the table, as after nxButtons_H4_Click, so an emptied row is caught
  // here.
  if (platform::trim(path).empty()) return;
  // This is the row on the page, 0 to 6, not the table index; nxButtons_H44_Click adds the page
  // start again.
  st.selected_result_row = index;
  st.return_screen = results_screen;
  show_play_options(platform::trim(path));
}

void Form1::Image20_Click(int index) {
  if (index < 0 || index >= kRows) return;
  const long k = st.results_page_start + index;
  if (k < 0 || k >= kMaxResults || platform::trim(st.result_paths[size_t(k)][0]).empty()) return;
  hide_screens();
  st.track_page_start = 0;
  // result_folder strips the final separator, so it is put back: "/music/lp" becomes "/music/lp/".
  track_List2(st.result_paths[size_t(k)][4] + "/");
  Picture1[tracklist_screen].set_Visible(true);
}

void Form1::nxButtons_H26_Click(int index) {
  st.idle_seconds = 0;
  // The start moves in sevens from 0, so above 0 it is at least 7 and cannot turn negative. Going
  // down needs a result beyond this page: 7 results stay at 0, 8 move to 7.
  if (index == 0 && st.results_page_start > 0) {
    st.results_page_start -= kRows;
    search_show();
  } else if (index == 1 && st.results_page_start < st.result_count - kRows) {
    st.results_page_start += kRows;
    search_show();
  }
}

void Form1::nxButtons_H6_Click(int index) {
  if (index < 0 || index > 2) return;
  search_clear();
  st.idle_seconds = 0;
  st.results_page_start = 0;
  // A visible panel means a search is under way and this click came in through its do_events; a
  // second search must not start inside it.
  if (Picture2[0].Visible()) return;
  Picture1[results_screen].set_Visible(false);
  // search() picks its file by this number, while the live matches go by the tab flags.
  st.database_index = index;
  search(st.search_type);
  search_show();
  Picture1[results_screen].set_Visible(true);
}

void Form1::nxButtons_H44_Click(int index) {
  auto request = [this](const std::string& path, int now, int next) {
    if (platform::trim(path).empty()) return;
    st.random_pick = false;
    // The two flags apply to this one add and return to 0 after it, so a later add does not
    // inherit them.
    st.play_now_flag = now;
    st.play_next_flag = next;
    add_queue4(platform::trim(path));
    st.play_now_flag = 0;
    st.play_next_flag = 0;
  };
  // Page start 14 and row 2 give entry 16, shown as number 17. Outside the range the path is
  // empty, and request ignores it.
  const long k = st.results_page_start + st.selected_result_row;
  const std::string row_path = k >= 0 && k <= 100 ? st.result_paths[size_t(k)][0] : std::string();
  switch (index) {
    case 0:
      st.idle_seconds = 0;
      Label31.set_Caption("");
      Picture1[results_screen].set_Visible(false);
      Picture1[keyboard_screen].set_Visible(false);
      Picture1[search_type_screen].set_Visible(true);
      Picture1[search_type_screen].ZOrder(ui::vbBringToFront);
      search_clear();
      break;
    case 1: {
      std::vector<std::string> paths;  // add_queue4 may show other screens
      for (const auto& row : st.result_paths) {
        const std::string path = platform::trim(row[0]);
        if (!path.empty() && platform::file_exists(path)) paths.push_back(path);
      }
      // The lambda is captured by copy, so the callback does not depend on this function's locals.
      request_batch(paths, [request](const std::string& path) { request(path, 0, 0); });
      break;
    }
    case 2: request(row_path, 1, 0); break;
    case 3: request(row_path, 0, 1); break;
    case 4: request(row_path, 0, 0); break;
    default: return;
  }
  for (int r = 0; r < kRows; ++r) Label21[r].set_BackStyle(ui::vbTransparent);
  for (int i : {2, 3, 4}) nxButtons_H44[i].set_Visible(false);
}

void Form1::nxButtons_H4_Click(int index) {
  if (index < 0 || index > 3) return;
  // The index is only range-checked: all four buttons show the same emptied results screen.
  for (int i = 0; i < 3; ++i) nxButtons_H6[i].set_Visible(false);
  st.results_page_start = 0;
  search_clear();
  Picture1[result_list_screen].set_Visible(false);
  Picture2[0].set_Visible(true);
  Picture1[results_screen].set_Visible(true);
  ProgressBar1[0].set_Max(500);
  search_show();
  // The drawn results are never left under the "Searching" panel.
  Picture2[0].set_Visible(false);
}

}  // namespace player
