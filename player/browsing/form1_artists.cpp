// The artist view: five rows of one artist's albums each, walked from the
// page start of the tab it was opened on, paged with it.
#include <algorithm>

#include "controls/window/reveal.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/pictures.h"
#include "player/browsing/browsing_pages.h"
#include "player/browsing/shown_tab.h"
#include "player/form1.h"
#include "player/label_fit.h"
#include "player/playback/tag_readers.h"

namespace player {

namespace {

constexpr float kPx = 15;  // twips per pixel at 96 DPI
constexpr int kRowsShown = 5;
constexpr int kCoversShown = 5;
constexpr int kRowEntries = 100;  // folders a row can hold; entry 100 stays empty

constexpr float kDesignWidth = 1024 * kPx, kDesignHeight = 664 * kPx;  // the view as designed

ui::ControlArray<ui::Image>& row_images(Form1& f, int row) {
  ui::ControlArray<ui::Image>* rows[] = {&f.Image9, &f.Image10, &f.Image11, &f.Image12, &f.Image14};
  return *rows[row];
}

}  // namespace

void Form1::lay_out_artists(float sx, float sy) {
  const float s = std::min(sx, sy);  // covers stay square
  for (int r = 0; r < kRowsShown; ++r) {
    const float y = (8 + r * 126) * kPx * sy;
    // Room beside the covers for a long name on up to three lines.
    Label58[r].Move(10 * kPx * sx, y + 30 * kPx * s, 250 * kPx * sx, 60 * kPx * s);
    auto& images = row_images(*this, r);
    for (int c = 0; c < kCoversShown; ++c) images[c].Move((270 + c * 126) * kPx * sx, y, 118 * kPx * s, 118 * kPx * s);
  }
  nxButtons_H15[0].Move(910 * kPx * sx, 200 * kPx * sy, 100 * kPx * sx, 50 * kPx * s);
  nxButtons_H15[1].Move(910 * kPx * sx, 270 * kPx * sy, 100 * kPx * sx, 50 * kPx * s);
  ArtistBack.Move(910 * kPx * sx, 580 * kPx * sy, 100 * kPx * sx, 50 * kPx * s);
}

void Form1::dress_artist_view() {
  const auto& albums = Picture1[album_screen];
  auto& view = Picture1[artist_screen];
  view.Move(albums.Left(), albums.Top(), albums.Width(), albums.Height());
  view.set_BackColor(albums.BackColor());
  view.set_Picture(albums.Picture());
  lay_out_artists(view.ScaleWidth() / kDesignWidth, view.ScaleHeight() / kDesignHeight);
  const auto& tab = nxButtons_H27[2];
  for (auto* b : {&ArtistView, &nxButtons_H15[0], &nxButtons_H15[1], &ArtistBack}) take_look(*b, tab);
  const float gap = nxButtons_H27[1].Left() - nxButtons_H27[0].Left() - nxButtons_H27[0].Width();
  ArtistView.Move(tab.Left() + tab.Width() + std::max(gap, 0.0f), tab.Top(), tab.Width(), tab.Height());
  for (int r = 0; r < kRowsShown; ++r) {
    Label58[r].set_BackStyle(ui::vbTransparent);
    Label58[r].set_ForeColor(Label1[0].ForeColor());
    // The album page's look, at no less than the size a name is read at:
    // the one fitting rule draws it smaller only down to that.
    ui::Font font = Label1[0].font();
    font.Size = std::max(font.Size, float(reading_floor_points(st.skin_width, st.skin_height)));
    Label58[r].set_font(font);
  }
}

void Form1::set_up_artists() {
  for (int r = 0; r < kRowsShown; ++r) {
    auto& images = row_images(*this, r);
    for (int c = 0; c < kCoversShown; ++c) {
      images[c].set_Stretch(true);
      images[c].set_Visible(false);
    }
    images.Click = [this, r](int i) { artist_cover_Click(r, i); };
  }
  nxButtons_H15[0].set_Caption("UP");
  nxButtons_H15[1].set_Caption("DOWN");
  ArtistBack.set_Caption("BACK");
  // Buttons that do nothing would mislead a patron: they stay hidden.
  for (int i = 0; i < 5; ++i) nxButtons_H13[i].set_Visible(false);
  lay_out_artists(1, 1);
  nxButtons_H15.Click = [this](int i) { nxButtons_H15_Click(i); };
  ArtistBack.Click = [this] {
    st.idle_seconds = 0;
    hide_screens();
    // The view paged the audio tab and wrote its own page label: the album
    // page is drawn again where the view left it, so page and label agree.
    read_albums3();
    Picture1[album_screen].set_Visible(true);
  };
}

void Form1::nxButtons_H15_Click(int index) {
  st.idle_seconds = 0;
  st.page_drawn = false;
  // The view pages the index it was opened on (a genre's artists stay that
  // genre's), and the album browser's tab is that one again.
  const int tab = std::clamp(st.artist_tab, 0, 4);
  st.audio_tab = tab == 0;
  st.video_tab = tab == 1;
  st.karaoke_tab = tab == 2;
  st.new_tab = tab == 3;
  st.genre_tab = tab == 4;
  if (index != 0 && index != 1) return;
  if (st.paging_busy) return;
  st.paging_busy = true;
  const long old = st.album_page_start[tab];
  st.album_page_start[tab] = old + (index == 0 ? -1 : 1) * long(st.covers_per_page);
  read_artists();
  if (!st.page_drawn) st.album_page_start[tab] = old;
  ui::do_events();
  st.paging_busy = false;
}

void Form1::read_artists() {
  browsing::AlbumIndex index(shown_index_path(st));
  const long n = long(index.count());
  st.record_number = n > 0 ? n : 1;
  const int tab = shown_tab(st);
  long s = st.album_page_start[tab];
  const int covers = std::clamp(st.covers_per_page, 1, 12);
  auto page = browsing::page_of(s, st.record_number, covers);
  if (!page) return;
  Label14.set_Caption(browsing::page_label(*page, browsing::last_page(n, covers)));
  st.page_drawn = true;

  // The walk, bounded by the index's last record; a row keeps at most its
  // 100 entries however long one artist's run is.
  std::array<int, 6> used{};
  for (auto& row : st.artist_album_folders) row.fill({});
  int row = -1;
  std::string previous_artist;
  for (long r = s <= 0 ? 1 : s; r <= n; ++r) {
    auto rec = index.read(r);
    if (!rec) break;
    st.album_buffer = {rec->folder_path, rec->artist, rec->album, rec->date_added};
    const std::string artist = platform::trim(rec->artist);
    if (row < 0 || (!previous_artist.empty() && platform::ucase(previous_artist) != platform::ucase(artist))) {
      if (row == 5) break;  // a seventh row would start
      ++row;
    }
    previous_artist = artist;
    if (used[size_t(row)] < kRowEntries) st.artist_album_folders[size_t(row)][size_t(used[size_t(row)]++)] =
        platform::trim(rec->folder_path);
    st.page_albums[size_t(row)] = {platform::trim(rec->album), artist, platform::trim(rec->folder_path),
                                   platform::trim(rec->date_added)};
  }
  for (int r = row + 1; r <= 5; ++r) st.page_albums[size_t(r)] = {};

  for (int r = 0; r < kRowsShown; ++r) {
    Label58[r].set_Caption(double_ampersands(st.page_albums[size_t(r)][1]));
    auto& images = row_images(*this, r);
    for (int c = 0; c < kCoversShown; ++c) {
      const std::string& folder = st.artist_album_folders[size_t(r)][size_t(c)];
      if (folder.empty()) {
        images[c].set_Visible(false);
        continue;
      }
      images[c].set_Visible(true);
      const std::string pic = cover_picture_for(folder);
      images[c].set_Picture(pic.empty() ? QImage() : ui::LoadPicture(pic));
    }
  }
  if (Check14.Value() == ui::vbChecked) {
    controls::animate_window(Picture1[artist_screen].widget(), 1, st.animation_style, st.cover_animation_speed, 33,
                             st.page_drawn);
    st.page_drawn = true;
  }
}

void Form1::artist_cover_Click(int row, int index) {
  if (row < 0 || row >= kRowsShown || index < 0 || index >= kCoversShown) return;
  st.idle_seconds = 0;
  st.selected_slot = index;
  st.track_page_start = 0;
  st.highlighted_row = -1;
  track_List2(st.artist_album_folders[size_t(row)][size_t(index)]);
  Picture1[tracklist_screen].set_Visible(true);
  Picture1[artist_screen].set_Visible(false);
  Picture1[tracklist_screen].ZOrder(ui::vbBringToFront);
}

}  // namespace player
