// The genres screen and the genre bar: the genre indexes of the "\genres\"
// folder, chosen into the album browser's genre tab.
#include <filesystem>

#include "platform/files/paths.h"
#include "platform/runtime/runtime.h"
#include "player/form1.h"
#include "player/playback/tag_readers.h"

namespace player {

namespace {

// Genre names come from the .cvr file names in the genres folder, read afresh for each drawing.
// They fill two views: a full screen with 27 names a page, and a bar with seven entries that takes
// the menu bar's place. A click in either sets the tab flags and, for a genre, the index file
// name, and only then has read_albums3 draw the album page from that state. The captions are the
// only link from a button back to its genre, so their ampersands are doubled on the way in and
// halved on the way out.
constexpr float kPx = 15;  // twips per pixel at 96 DPI
constexpr int kPerPage = 27;
constexpr int kBarEntries = 7;

// Looked up on each call, so a folder added or removed while the player runs is noticed. Callers
// must handle nullopt, which also covers a path that exists but is no folder.
std::optional<std::filesystem::path> genres_folder() {
  auto p = platform::resolve_existing(platform::program_folder(), "\\genres");
  if (!p || !platform::folder_exists(*p)) return std::nullopt;
  return p;
}

// The genre names in the file list's order: file names less ".cvr".
std::vector<std::string> genre_names(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  // Longer than four characters, so a file named just ".cvr" gives no nameless genre.
  for (const auto& f : platform::list_folder(folder, "*.cvr"))
    if (f.size() > 4) names.push_back(f.substr(0, f.size() - 4));
  return names;
}

void choose_genre(Form1& f, const std::string& caption) {
  auto& st = f.st;
  // Slot 4 is the genre tab's page start, shared by all genres: without the reset a short genre
  // could open at a page reached in a longer one.
  st.album_page_start[4] = 1;
  st.audio_tab = st.video_tab = st.karaoke_tab = st.new_tab = false;
  st.genre_tab = true;
  // Undoes the doubling made for the caption: "Rock && Roll" becomes "Rock & Roll.cvr".
  st.current_genre = platform::replace_all(caption, "&&", "&") + ".cvr";
}

// All genres means the audio tab. Its page start is left alone, so the browser returns to the page
// last shown there.
void choose_all_genres(Form1& f) {
  f.st.audio_tab = true;
  f.st.video_tab = f.st.karaoke_tab = f.st.new_tab = f.st.genre_tab = false;
}

// Call it after choose_genre or choose_all_genres, since read_albums3 draws whatever tab the flags
// name.
void show_album_page(Form1& f) {
  f.hide_screens();
  f.Picture1[album_screen].set_Visible(true);
  f.read_albums3();
}

}  // namespace

void Form1::set_up_genres() {
  Label12[0].set_Caption("ALL GENRES");
  for (int i = 0; i < 28; ++i) {
    // Four columns and seven rows: label 27 stands at column 3, row 6, so at x 770 and y 440
    // pixels.
    Label12[i].Move((20 + (i % 4) * 250) * kPx, (20 + (i / 4) * 70) * kPx, 240 * kPx, 56 * kPx);
    Label12[i].set_BackStyle(ui::vbOpaque);
    Label12[i].set_BackColor(ui::RGB(40, 40, 70));
    Label12[i].set_ForeColor(ui::RGB(255, 255, 255));
    if (i > 0) Label12[i].set_Visible(false);
  }
  nxButtons_H25[0].set_Caption(">");
  nxButtons_H25[1].set_Caption("<");
  nxButtons_H25[1].Move(20 * kPx, 560 * kPx, 100 * kPx, 50 * kPx);
  nxButtons_H25[0].Move(130 * kPx, 560 * kPx, 100 * kPx, 50 * kPx);
  // The genre bar takes the menu bar's place: UP, seven entries, DOWN, Back.
  Picture19[1].Move(0, 0, 1024 * kPx, 48 * kPx);
  Picture19[1].set_Visible(false);
  const char* fixed[] = {"UP", "DOWN", "Back"};
  for (int i = 1; i <= 9; ++i) nxButtons_H34.add(i);
  for (int i = 0; i <= 9; ++i) {
    if (i == 0) nxButtons_H34[i].set_Caption(fixed[0]);
    if (i == 8) nxButtons_H34[i].set_Caption(fixed[1]);
    if (i == 9) nxButtons_H34[i].set_Caption(fixed[2]);
    nxButtons_H34[i].Move((4 + i * 84) * kPx, 6 * kPx, 80 * kPx, 36 * kPx);
  }
  for (int i = 1; i <= 7; ++i) nxButtons_H34[i].set_Width(110 * kPx);
  // Replaces the even spacing set above, because the entries are now 110 pixels wide: entry 1
  // starts at 88, entry 7 at 772, and DOWN follows at 886.
  for (int i = 1; i <= 9; ++i) nxButtons_H34[i].set_Left((88 + (i - 1) * 114) * kPx);
  Label12.Click = [this](int i) { Label12_Click(i); };
  nxButtons_H25.Click = [this](int i) { nxButtons_H25_Click(i); };
  nxButtons_H34.Click = [this](int i) { nxButtons_H34_Click(i); };
}

void Form1::show_genres() {
  // All the names are hidden before the folder is looked up, so a missing folder leaves no stale
  // genres. Label 0, "ALL GENRES", is not touched.
  for (int i = 1; i <= kPerPage; ++i) Label12[i].set_Visible(false);
  auto folder = genres_folder();
  if (!folder) return;
  auto names = genre_names(*folder);
  for (int i = 1; i <= kPerPage; ++i) {
    const long k = st.genre_page_start + i - 1;
    if (k < 0 || k >= long(names.size())) continue;
    Label12[i].set_Caption(double_ampersands(names[size_t(k)]));
    Label12[i].set_Visible(true);
  }
}

void Form1::nxButtons_H25_Click(int index) {
  if (auto folder = genres_folder()) {
    const long count = long(genre_names(*folder).size());
    // Forward wraps round: with 60 genres the start goes 0, 27, 54 and then back to 0. Back stops
    // at the first page instead.
    if (index == 0) st.genre_page_start = st.genre_page_start + kPerPage < count ? st.genre_page_start + kPerPage : 0;
    if (index == 1 && st.genre_page_start - kPerPage >= 0) st.genre_page_start -= kPerPage;
  }
  show_genres();
}

void Form1::Label12_Click(int index) {
  if (index < 0 || index > kPerPage) return;
  if (index == 0) choose_all_genres(*this);
  else choose_genre(*this, Label12[index].Caption());
  show_album_page(*this);
}

void Form1::genre_scroll_show() {
  auto folder = genres_folder();
  if (!folder) return;
  auto names = genre_names(*folder);
  for (int i = 1; i <= kBarEntries; ++i) {
    // The bar counts "ALL GENRES" as position 0, so genre k of the list stands at position k + 1.
    const long p = st.genre_bar_start + i - 1;
    auto& b = nxButtons_H34[i];
    if (p == 0) {
      b.set_Caption("ALL GENRES");
      b.set_Visible(true);
    } else if (p >= 1 && p - 1 < long(names.size())) {
      b.set_Caption(double_ampersands(names[size_t(p - 1)]));
      b.set_Visible(true);
    } else {
      b.set_Visible(false);
    }
  }
}

void Form1::nxButtons_H34_Click(int index) {
  if (index == 0) {
    if (st.genre_bar_start > 0) {
      st.genre_bar_start -= kBarEntries;
      genre_scroll_show();
    }
  } else if (index >= 1 && index <= kBarEntries) {
    // Position 0 can only fall on entry 1, so the caption is compared there alone.
    if (index == 1 && nxButtons_H34[1].Caption() == "ALL GENRES") choose_all_genres(*this);
    else choose_genre(*this, nxButtons_H34[index].Caption());
    show_album_page(*this);
  } else if (index == 8) {
    // Past the last genre there is nothing to show: the bar stays.
    auto folder = genres_folder();
    const long count = folder ? long(genre_names(*folder).size()) : 0;
    // Positions run from 0 to count, hence "<=": with 7 genres the next page holds the seventh,
    // with 6 the bar stays.
    if (st.genre_bar_start + kBarEntries <= count) {
      st.genre_bar_start += kBarEntries;
      genre_scroll_show();
    }
  } else if (index == 9) {
    Picture19[1].set_Visible(false);
    Picture19[0].set_Visible(true);
  }
}

}  // namespace player
