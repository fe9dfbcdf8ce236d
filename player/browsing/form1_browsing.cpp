// The main window: the album page, the library tabs, the track list with
// its row actions, and the quick-jump covers.
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "controls/window/reveal.h"
#include "platform/files/paths.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/pictures.h"
#include "player/browsing/browsing_pages.h"
#include "player/browsing/shown_tab.h"
#include "player/form1.h"
#include "player/label_fit.h"
#include "player/playback/tag_readers.h"

namespace player {

namespace fs = std::filesystem;
using browsing::AlbumIndex;

namespace {

constexpr float kPx = 15;  // twips per pixel at 96 DPI
constexpr int kTrackRows = 13;
constexpr int kMaxCovers = 12;
constexpr int kTabRevealDelay = 110;  // ms a step, the tab switch's own reveal

}  // namespace

// The album index of the tab shown, as a full path; empty when the name
// cannot be resolved (a genre name that leaves its folder).
std::string shown_index_path(const PlayerState& st) {
  std::string name = st.audio_tab     ? "\\Records.cvr"
                     : st.video_tab   ? "\\videos.cvr"
                     : st.karaoke_tab ? "\\karaoke.cvr"
                     : st.new_tab     ? "\\new.cvr"
                                      : "\\genres\\" + st.current_genre;
  if (st.genre_tab && st.current_genre.empty()) return {};
  auto p = platform::resolve(platform::program_folder(), name);
  return p ? p->string() : std::string();
}

int shown_tab(const PlayerState& st) {
  if (st.audio_tab) return 0;
  if (st.video_tab) return 1;
  if (st.karaoke_tab) return 2;
  if (st.new_tab) return 3;
  return 4;
}

void Form1::set_up_browsing() {
  request_track = [this](const std::string& path) { add_queue4(path); };
  open_play_options = [this](const std::string& path) { show_play_options(path); };
  p.form2.File1.set_Pattern("*.mp3;*.mpg;*.mpeg;*.avi;*.wmv;*.wma;*.wav;*.aac;*.m4a;*.m4p");

  // The tabs and the buttons as designed; a skin gives its own captions.
  const char* tabs[] = {"Audio", "Video", "Karaoke", "Most Played", "New Songs", "SPIN on THIS"};
  for (int i = 0; i < 6; ++i) nxButtons_H27[i].set_Caption(tabs[i]);
  Label14.Move(740 * kPx, 48 * kPx, 270 * kPx, 30 * kPx);
  for (int i = 0; i < kMaxCovers; ++i) {
    float x = 24 * kPx + (i % 4) * 248 * kPx, y = 90 * kPx + (i / 4) * 184 * kPx;
    Image1[i].set_Stretch(true);
    Image18[i].set_Stretch(true);
    reflection1[i].set_Stretch(true);
    reflection1[i].Move(x + 4 * kPx, y + 132 * kPx, 128 * kPx, 32 * kPx);
    reflection1[i].set_Visible(false);
    Picture4[i].Move(x + 140 * kPx, y + 4 * kPx, 64 * kPx, 24 * kPx);
    Picture4[i].set_BackColor(ui::RGB(200, 30, 30));
    Picture4[i].set_Visible(false);
    Image18[i].set_Visible(false);
    Label1[i].ZOrder(ui::vbBringToFront);
    Label2[i].ZOrder(ui::vbBringToFront);
  }

  const char* row_buttons[] = {"Add To Queue", "Play NEXT", "Play NOW", "Burn CD", "DOWNLOAD", "Add Entire Album",
                               "Add To Carousel"};
  for (int i = 0; i < 7; ++i) nxButtons_H31[i].set_Caption(row_buttons[i]);
  for (int i : {0, 1, 2, 4}) nxButtons_H31[i].set_Visible(false);
  // Rows are see-through; only the highlighted one shows its back colour.
  for (int r = 0; r < kTrackRows; ++r) {
    Label63[r].set_BackStyle(ui::vbTransparent);
    Label54[r].set_BackStyle(ui::vbTransparent);
  }
  Image15.set_Stretch(true);
  Image15.Move(10 * kPx, 10 * kPx, 190 * kPx, 190 * kPx);
  for (int i = 0; i < 3; ++i) Label4[i].Move(10 * kPx, (205 + i * 26) * kPx, 280 * kPx, 24 * kPx);
  nxButtons_H20[0].set_Caption("Up");
  nxButtons_H20[1].set_Caption("Down");
  nxButtons_H20[0].Move(800 * kPx, 540 * kPx, 100 * kPx, 36 * kPx);
  nxButtons_H20[1].Move(910 * kPx, 540 * kPx, 100 * kPx, 36 * kPx);
  nxButtons_H22[0].set_Caption("<");
  nxButtons_H22[1].set_Caption(">");
  for (int i = 0; i < 4; ++i) {
    Image3[i].set_Stretch(true);
    Image3[i].set_Visible(false);
  }
  nxButtons_H22[0].set_Visible(false);
  nxButtons_H22[1].set_Visible(false);

  nxButtons_H27.Click = [this](int i) { nxButtons_H27_Click(i); };
  Image1.Click = [this](int i) { album_slot_Click(i); };
  Label1.Click = [this](int i) { album_slot_Click(i); };
  Label2.Click = [this](int i) { album_slot_Click(i); };
  Picture4.Click = [this](int i) { album_slot_Click(i); };
  Label54.Click = [this](int i) { Label54_Click(i); };
  Label63.Click = [this](int i) { Label63_Click(i); };
  Label63.DblClick = [this](int i) { Label63_DblClick(i); };
  nxButtons_H20.Click = [this](int i) { nxButtons_H20_Click(i); };
  nxButtons_H31.Click = [this](int i) { nxButtons_H31_Click(i); };
  nxButtons_H22.Click = [this](int i) { nxButtons_H22_Click(i); };
  Image3.Click = [this](int i) { Image3_Click(i); };
}

// ---- the album page ---------------------------------------------------------

std::string Form1::cover_picture_for(const std::string& folder) {
  browsing::CoverOptions o;
  o.use_folder_name = ticked(Check4);
  o.first_image = ticked(Check5);
  o.cover_name = Text1.Text();
  std::string found = browsing::find_cover(folder, o);
  if (!found.empty()) return found;
  auto missing = platform::resolve_existing(platform::program_folder(),
                                            "\\skins\\" + st.current_skin + "\\images\\ImageNotFound.jpg");
  return missing ? missing->string() : std::string();
}

namespace {

// The size in pixels a box draws its picture at: its own when it stretches
// the picture, none (the picture whole) when it shows it at its own size.
QSize shown_size(const ui::Image& box) {
  if (!box.Stretch()) return {};
  const QWidget* w = box.widget();
  return w->size() * w->devicePixelRatioF();
}

// The cover for a box, decoded at the size the box shows it. A picture that
// will not load counts as not found.
QImage load_cover(Form1& f, const std::string& folder, const ui::Image& box) {
  const QSize shown = shown_size(box);
  std::string path = f.cover_picture_for(folder);
  QImage pic = path.empty() ? QImage() : ui::LoadPicture(path, shown);
  if (pic.isNull()) {
    auto missing = platform::resolve_existing(platform::program_folder(),
                                              "\\skins\\" + f.st.current_skin + "\\images\\ImageNotFound.jpg");
    if (missing) pic = ui::LoadPicture(missing->string(), shown);
  }
  return pic;
}

// A cover decoded for a smaller box than it now has (a skin since) is drawn
// blurred: it is decoded again.
bool decoded_smaller_than_shown(const ui::Image& box) {
  const QSize shown = shown_size(box);
  const QImage& pic = box.Picture();
  return !pic.isNull() && shown.isValid() && (pic.width() < shown.width() || pic.height() < shown.height());
}

}  // namespace

namespace {

// One page of the shown index: in order from its start, or (random) drawn
// from anywhere in it. Both keep the page label of the stored page.
void build_page(Form1& f, bool random) {
  PlayerState& st = f.st;
  AlbumIndex index(shown_index_path(st));
  const long count = long(index.count());
  st.record_number = count > 0 ? count : 1;
  long start = st.album_page_start[shown_tab(st)];
  const int c = std::clamp(st.covers_per_page, 1, kMaxCovers);

  auto reveal = [&] {
    if (ticked(f.Check14))
      controls::animate_window(f.Picture1[album_screen].widget(), 1, st.animation_style, st.cover_animation_speed,
                               33, st.page_drawn);
  };
  auto page = browsing::page_of(start, st.record_number, c);
  if (!page) {
    reveal();  // the page as it stands; page_drawn tells the caller to undo its move
    return;
  }
  f.Label14.set_Caption(browsing::page_label(*page, browsing::last_page(count, c)));
  st.page_drawn = true;
  st.page_slot = 1;
  if (start <= 0) start = 1;
  if (random) platform::randomize();

  const bool names = ticked(f.Check2), digits = ticked(f.Check22[9]), badges = ticked(f.Check18[0]);
  const platform::DateTime today = platform::today();
  auto empty_row = [&](long s) {
    if (s >= 1 && s <= 50) st.page_albums[s] = {};
  };
  while (st.page_slot <= c) {
    long record;
    if (random) {
      if (count == 0) break;  // nothing to draw from: the page stays empty
      record = long(platform::rnd() * st.record_number) + 1;
      if (record > st.record_number) record = st.record_number;
    } else {
      if (start < 1 || start > count) break;
      record = start;
    }
    auto rec = index.read(record);
    if (!rec) break;
    st.album_buffer = {rec->folder_path, rec->artist, rec->album, rec->date_added};
    const int s = int(st.page_slot), i = s - 1;
    auto& row = st.page_albums[s];
    row[0] = rec->album;
    row[1] = digits ? browsing::with_album_digits(rec->artist, record) : rec->artist;
    row[2] = rec->folder_path;
    row[3] = rec->date_added;
    if (names) {
      f.Label1[i].set_Caption(double_ampersands(row[0]));
      f.Label2[i].set_Caption(double_ampersands(row[1]));
    }
    f.Label1[i].set_Visible(names);
    f.Label2[i].set_Visible(names);
    f.Image1[i].set_Visible(true);
    if (st.cover_reflections_flag == 1) f.reflection1[i].set_Visible(true);
    if (st.cover_frames_flag == 1) {
      // The frame lies under the cover and its badge, which take the clicks.
      f.Image18[i].set_Visible(true);
      f.Image18[i].ZOrder(ui::vbSendToBack);
    }
    if (badges && !random) f.Picture4[i].set_Visible(browsing::is_recent(row[3], today));
    QImage cover = load_cover(f, row[2], f.Image1[i]);
    f.Image1[i].set_Picture(cover);
    if (st.cover_reflections_flag == 1) f.reflection1[i].set_Reflection(cover);
    st.page_slot = s + 1;
    empty_row(s + 1);
    ++start;
  }
  // Slots the index does not fill are emptied and hidden.
  while (st.page_slot <= c) {
    const int i = int(st.page_slot) - 1;
    empty_row(st.page_slot);
    f.Label1[i].set_Visible(false);
    f.Label2[i].set_Visible(false);
    f.Image1[i].set_Visible(false);
    f.Image18[i].set_Visible(false);
    f.reflection1[i].set_Visible(false);
    f.Picture4[i].set_Visible(false);
    ++st.page_slot;
  }

  reveal();
  st.page_drawn = true;
}

}  // namespace

void Form1::read_albums3() { build_page(*this, false); }

void Form1::spin_on_this() { build_page(*this, true); }

void Form1::nxButtons_H27_Click(int index) {
  if (index == 3) return;  // "Most Played" has no page of its own
  if (index == 5) {
    spin_on_this();
    return;
  }
  if (index < 0 || index > 5) return;
  bool* flags[] = {&st.audio_tab, &st.video_tab, &st.karaoke_tab, nullptr, &st.new_tab};
  bool switched = false;
  if (!*flags[index]) {
    st.audio_tab = st.video_tab = st.karaoke_tab = st.new_tab = st.genre_tab = false;
    *flags[index] = true;
    read_albums3();
    if (ticked(Check14)) {
      bool drawn = st.page_drawn;
      controls::animate_window(Picture1[album_screen].widget(), 1, st.animation_style, kTabRevealDelay, 33, st.page_drawn);
      st.page_drawn = drawn;
    }
    switched = true;
  }
  if (index == 0 && switched) st.database_index = 0;
  if (index == 1) st.database_index = 1;
  if (index == 2) st.database_index = 2;
}

void Form1::album_slot_Click(int index) {
  if (Picture1[tracklist_screen].Visible()) {
    Picture1[tracklist_screen].set_Visible(false);
    return;
  }
  if (index < 0 || index + 1 > 50) return;
  st.idle_seconds = 0;
  st.selected_slot = index;
  st.track_page_start = 0;
  st.highlighted_row = -1;
  track_List2(st.page_albums[index + 1][2]);
  Picture1[tracklist_screen].set_Visible(true);
  Picture1[tracklist_screen].ZOrder(ui::vbBringToFront);
}

// ---- the track list ---------------------------------------------------------

std::string Form1::track_row_path(int row) const {
  long k = row + st.track_page_start;
  if (row < 0 || k < 0 || k >= long(st.track_files.size())) return {};
  return st.track_folder + "/" + st.track_files[size_t(k)];
}

void Form1::track_List2(const std::string& folder_given) {
  std::string folder = platform::trim(folder_given);
  st.track_row_chosen = false;
  for (int i : {4, 0, 1, 2}) nxButtons_H31[i].set_Visible(false);
  nxButtons_H31[5].set_Visible(ticked(Check26[3]));
  nxButtons_H31[6].set_Visible(ticked(Check26[4]));
  nxButtons_H31[3].set_Visible(ticked(Check26[9]));
  folder = platform::replace_all(folder, "//", "/");

  // Any folder other than the one listed (a final "/" counts as other, so
  // opening the shown album again refreshes it) is a new album; one that
  // is missing or holds no media lists nothing rather than the last album.
  const bool new_album = folder != st.track_folder;
  if (new_album) {
    std::string normal = browsing::normal_folder_text(folder);
    if (!normal.empty() && platform::folder_exists(normal) && p.form2.File1.set_Path(normal)) {
      st.track_folder = p.form2.File1.Path();
      st.track_files.clear();
      for (int k = 0; k < p.form2.File1.ListCount(); ++k) st.track_files.push_back(p.form2.File1.List(k));
    } else {
      st.track_folder = normal;
      st.track_files.clear();
    }
    if (st.track_files.empty()) {
      // No file to read the headers from: the album's own record gives
      // them, never the tag boxes the last album left.
      auto same = [&](const std::string& f) {
        std::string a = browsing::normal_folder_text(platform::trim(f)), b = normal;
        while (!a.empty() && (a.back() == '/' || a.back() == '\\')) a.pop_back();
        while (!b.empty() && (b.back() == '/' || b.back() == '\\')) b.pop_back();
        return !a.empty() && a == b;
      };
      std::string album, artist_text;
      for (const auto& row : st.page_albums)
        if (same(row[2])) {
          album = platform::trim(row[0]);
          artist_text = platform::trim(row[1]);
          break;
        }
      p.form2.txtAlbum.set_Text(album);
      p.form2.txtArtist.set_Text(double_ampersands(artist_text));
      p.form2.txtYear.set_Text("");
    }
    Image15.set_Picture(load_cover(*this, st.track_folder, Image15));
  } else if (decoded_smaller_than_shown(Image15)) {
    Image15.set_Picture(load_cover(*this, st.track_folder, Image15));
  }

  auto& box = p.form2;
  const int rows = std::clamp(st.tracks_per_page, 0, kTrackRows);
  const long files = long(st.track_files.size());
  const bool numbers = ticked(Check24[1]), title_first = Check24[2].Value() != 0;
  const bool file_names = ticked(Check24[0]);
  std::string artist;  // the page's last artist, undoubled
  bool any_row = false;
  st.compilation_page = false;
  for (int r = 0; r < rows; ++r) {
    const std::string previous = box.txtArtist.Text();
    const long k = r + st.track_page_start, n = k + 1;
    if (k > files - 1 || k < 0) {
      Label63[r].set_Visible(false);
      Label54[r].set_Visible(false);
      continue;
    }
    Label63[r].set_Visible(true);
    Label54[r].set_Visible(true);
    any_row = true;
    const std::string path = st.track_folder + "/" + st.track_files[size_t(k)];
    // Readtag and Readtag3 double "&" in the title and artist; Readtag2 does not.
    const bool doubled = p.tag_readers.read_by_type(path, true);
    if ((box.txtTitle.Text() == "No Tag" || box.txtTitle.Text().empty()) && file_names) {
      // Doubled as the reader that ran would have: plain() undoes it only then.
      const std::string& name = st.track_files[size_t(k)];
      box.txtTitle.set_Text(doubled ? double_ampersands(name) : name);
    }
    auto plain = [doubled](const std::string& t) { return doubled ? browsing::undoubled(t) : t; };
    const std::string title = plain(box.txtTitle.Text());
    artist = plain(box.txtArtist.Text());
    const std::string prefix = numbers ? browsing::track_number_prefix(n) : std::string();
    std::string caption;
    if (!st.compilation_page) caption = prefix + title;
    else if (title_first) caption = prefix + title + " - " + artist;
    else caption = prefix + artist + " - " + title;
    Label63[r].set_Caption(double_ampersands(caption));
    const std::string time = box.txtmp3time.Text();
    Label54[r].set_Caption(time.empty() ? std::string() : "(" + time + ")");
    if (!st.compilation_page && r > 0 && platform::ucase(box.txtArtist.Text()) != platform::ucase(previous)) {
      st.compilation_page = true;
      r = -1;  // the whole page again, in the compilation form
    }
  }
  // A page past the end shows the boxes as the last read left them.
  if (!any_row) artist = browsing::undoubled(box.txtArtist.Text());
  Label4[0].set_Caption("Album : " + double_ampersands(box.txtAlbum.Text()));
  Label4[1].set_Caption("Artist : " + (st.compilation_page ? std::string("Various Artists") : double_ampersands(artist)));
  if (new_album && Check18[1].Value() == 0) quick_jump(st.compilation_page ? "Various Artists" : artist);
  if (!new_album)
    for (int i = 0; i < 4; ++i)
      if (Image3[i].Visible() && decoded_smaller_than_shown(Image3[i]))
        Image3[i].set_Picture(load_cover(*this, st.quick_jump_folders[size_t(i + st.quick_jump_offset)], Image3[i]));
  Label4[2].set_Caption("Released : " + box.txtYear.Text());
}


// ---- row selection and actions ---------------------------------------------

namespace {

void unhighlight(Form1& f) {
  int r = f.st.highlighted_row;
  if (r < 0 || r >= kTrackRows) return;
  f.Label63[r].set_BackStyle(ui::vbTransparent);
  f.Label54[r].set_BackStyle(ui::vbTransparent);
}

// A patron's request: charged in credit mode, the mode flag set only
// around the call.
void hand_to_queue(Form1& f, const std::string& path, int play_now, int play_next) {
  if (path.empty()) return;
  f.st.random_pick = false;
  f.st.play_now_flag = play_now;
  f.st.play_next_flag = play_next;
  f.request_track(path);
  f.st.play_now_flag = 0;
  f.st.play_next_flag = 0;
}

void auto_back(Form1& f) {
  if (!ticked(f.Check15[1])) return;
  f.st.idle_seconds = 0;
  f.hide_screens();
  f.Picture1[album_screen].set_Visible(true);
}

}  // namespace

void Form1::Label54_Click(int index) {
  if (index < 0 || index >= kTrackRows) return;
  st.idle_seconds = 0;
  unhighlight(*this);
  st.highlighted_row = index;
  st.track_row_chosen = !Label63[index].Caption().empty();
  if (!st.track_row_chosen) {
    for (int i : {0, 1, 2}) nxButtons_H31[i].set_Visible(false);
    return;
  }
  Label63[index].set_BackStyle(ui::vbOpaque);
  Label54[index].set_BackStyle(ui::vbOpaque);
  nxButtons_H31[4].set_Visible(ticked(Check26[10]));
  nxButtons_H31[2].set_Visible(ticked(Check26[0]));
  nxButtons_H31[1].set_Visible(ticked(Check26[1]));
  nxButtons_H31[0].set_Visible(ticked(Check26[2]));
}

void Form1::Label63_Click(int index) {
  if (index < 0 || index >= kTrackRows) return;
  st.idle_seconds = 0;
  unhighlight(*this);
  st.highlighted_row = index;
  // The row buttons went with the highlight: back from the play options,
  // no row is offered that the patron does not see chosen.
  st.track_row_chosen = false;
  for (int i : {0, 1, 2, 4}) nxButtons_H31[i].set_Visible(false);
  if (Label63[index].Caption().empty()) return;
  std::string path = track_row_path(index);
  if (path.empty()) return;
  // The play options screen asks for the PIN of an adult track itself.
  st.return_screen = tracklist_screen;
  open_play_options(path);
}

void Form1::Label63_DblClick(int) {
  if (ticked(Check15[0])) {
    st.track_row_chosen = false;
    for (int i : {0, 1, 2}) nxButtons_H31[i].set_Visible(false);
    unhighlight(*this);
    std::string path = track_row_path(st.highlighted_row);
    switch (Combo14.ListIndex()) {
      case 0: hand_to_queue(*this, path, 1, 0); break;
      case 1: hand_to_queue(*this, path, 0, 1); break;
      case 2: hand_to_queue(*this, path, 0, 0); break;
      default: break;
    }
  }
  auto_back(*this);
}

void Form1::nxButtons_H20_Click(int index) {
  st.idle_seconds = 0;
  const long per_page = std::clamp(st.tracks_per_page, 0, kTrackRows);
  if (index == 0 && st.track_page_start > per_page - 1) {
    st.track_page_start -= per_page;
  } else if (index == 1 && st.track_page_start + per_page < long(st.track_files.size())) {
    st.track_page_start += per_page;
  } else {
    return;
  }
  // The row chosen on the page before is no choice on this one.
  unhighlight(*this);
  track_List2(st.track_folder);
  for (int i : {0, 1, 2}) nxButtons_H31[i].set_Visible(false);
  nxButtons_H31[5].set_Visible(ticked(Check26[3]));
  nxButtons_H31[6].set_Visible(ticked(Check26[4]));
}

void Form1::nxButtons_H31_Click(int index) {
  st.track_row_chosen = false;
  for (int i : {0, 1, 2, 4}) nxButtons_H31[i].set_Visible(false);
  nxButtons_H31[5].set_Visible(ticked(Check26[3]));
  nxButtons_H31[6].set_Visible(ticked(Check26[4]));
  unhighlight(*this);
  const std::string path = track_row_path(st.highlighted_row);
  switch (index) {
    case 0: hand_to_queue(*this, path, 0, 0); break;
    case 1: hand_to_queue(*this, path, 0, 1); break;
    case 2: hand_to_queue(*this, path, 1, 0); break;
    case 4:
      download_track(path, true);
      break;
    case 5: {
      // Each file is charged by itself, so credits queue as much as they pay for.
      std::vector<std::string> paths;
      for (const auto& f : st.track_files) paths.push_back(st.track_folder + "/" + f);
      request_batch(paths, [this](const std::string& path) { hand_to_queue(*this, path, 0, 0); });
      break;
    }
    default: break;  // "Burn CD" and "Add To Carousel" have no action of their own
  }
  auto_back(*this);
}

// ---- the quick-jump strip ---------------------------------------------------

void Form1::quick_jump(const std::string& artist) {
  st.quick_jump_offset = 0;
  for (int i = 0; i < 4; ++i) Image3[i].set_Visible(false);
  const std::string path = shown_index_path(st);
  AlbumIndex index(path);
  st.record_number = index.count() > 0 ? long(index.count()) : 1;
  auto found = browsing::quick_jump_folders(index, st.album_page_start[shown_tab(st)],
                                            std::clamp(st.covers_per_page, 1, kMaxCovers), artist, st.track_folder,
                                            quick_jump_keys.of(index, path));
  for (size_t n = 0; n < st.quick_jump_folders.size(); ++n)
    st.quick_jump_folders[n] = n < found.size() ? found[n] : std::string();
  for (int i = 0; i < 4; ++i) {
    if (st.quick_jump_folders[size_t(i)].empty()) continue;
    Image3[i].set_Picture(load_cover(*this, st.quick_jump_folders[size_t(i)], Image3[i]));
    Image3[i].set_Visible(true);
  }
  nxButtons_H22[0].set_Visible(!found.empty());
  nxButtons_H22[1].set_Visible(!found.empty());
}

void Form1::nxButtons_H22_Click(int index) {
  auto& q = st.quick_jump_folders;
  if (index == 1 && st.quick_jump_offset + 4 <= 50 && !q[size_t(st.quick_jump_offset + 4)].empty())
    ++st.quick_jump_offset;
  if (index == 0 && st.quick_jump_offset > 0) --st.quick_jump_offset;
  for (int i = 0; i < 4; ++i) {
    const std::string& entry = q[size_t(i + st.quick_jump_offset)];
    Image3[i].set_Picture(load_cover(*this, entry, Image3[i]));
    if (!entry.empty()) Image3[i].set_Visible(true);
  }
}

void Form1::Image3_Click(int index) {
  if (index < 0 || index > 3) return;
  const std::string entry = st.quick_jump_folders[size_t(index + st.quick_jump_offset)];
  if (entry.empty()) return;
  st.track_page_start = 0;
  track_List2(entry);
}

}  // namespace player
