// The main window: the skin loader (skin.ini, the per-file readers in their
// fixed order, the cover-layout list, the list buttons and the bar and
// slider pictures) and what the skin callers run after it.
#include <QFontMetrics>
#include <QImage>
#include <algorithm>

#include "platform/files/paths.h"
#include "platform/ui/pictures.h"
#include "player/form1.h"
#include "player/label_fit.h"
#include "player/skin/skin_loader.h"
#include "player/skin/skin_pictures.h"
#include "skin/value_writer.h"

namespace player {

namespace fs = std::filesystem;

namespace {

constexpr float kPx = 15;  // twips per pixel at 96 DPI, for the unskinned layout
constexpr int kTrackRows = 13;

// A picture line of skin.ini: the file it names when it is there. A name
// that would leave the skin folder stops the file.
bool read_picture_line(skin::ItemReader& in, const fs::path& folder, std::string& why,
                       std::optional<fs::path>& file) {
  std::string name;
  if (!in.text(name)) return false;
  if (picture_name_refused(name)) {
    why = "the picture name \"" + name + "\" is refused";
    return false;
  }
  file = skin::picture_file(folder, name);
  return true;
}

QImage picture_of(const std::optional<fs::path>& file) {
  return file ? skin_pictures::picture(file->string()) : QImage();
}

bool overlap(const ui::Control& a, const ui::Control& b) {
  return a.Left() < b.Left() + b.Width() && b.Left() < a.Left() + a.Width() && a.Top() < b.Top() + b.Height() &&
         b.Top() < a.Top() + a.Height();
}

// Texts a skin may lay over each other: a track's title ends where its time
// begins, and PAUSED, where it would lie over the window's texts or over
// the line that ends the band above the screens, is stamped on the
// now-playing cover in that band, its font made small enough to fit it.
void keep_texts_apart(Form1& f) {
  for (int i = 0; i < kTrackRows; ++i) {
    auto& title = f.Label63[i];
    const auto& time = f.Label54[i];
    if (overlap(title, time) && title.Left() < time.Left()) title.set_Width(time.Left() - title.Left());
  }
  auto& paused = f.Label52;
  const float px = float(f.units_per_pixel_y()), px_x = float(f.units_per_pixel_x());
  // The band ends in a line a few pixels above the album screen.
  const float line = f.Picture1[album_screen].Top() - 6 * px;
  const auto& cover = f.Image13;
  if (line <= 0 || cover.Top() + cover.Height() > line || cover.Width() <= 0) return;
  // The now-playing texts count when hidden too: they show while a song plays.
  bool clear = paused.Top() + paused.Height() <= line;
  for (ui::Control* c : f.children()) {
    bool playing = c == &cover;
    for (int i : f.Label16.indexes()) playing = playing || c == &f.Label16[i];
    if (clear && c != &paused && (c->Visible() || playing) && c->Top() < line) clear = !overlap(paused, *c);
  }
  if (clear) return;
  const QString text = QString::fromStdString(paused.Caption());
  for (;;) {
    const QFontMetrics fm(ui::qfont_of(paused.font()));
    const float w = float(fm.horizontalAdvance(text) + 8) * px_x, h = float(fm.height() + 2) * px;
    if ((w <= cover.Width() && h <= cover.Height()) || paused.FontSize() <= 7) {
      paused.Move(cover.Left() + (cover.Width() - w) / 2, cover.Top() + (cover.Height() - h) / 2, w, h);
      return;
    }
    paused.set_FontSize(std::max(7.0f, paused.FontSize() - 1));
  }
}

}  // namespace

void Form1::set_up_skin() {
  // The now-playing cover, the reflections and the page label are laid out
  // by the screens that fill them.
  // The logo at the free right end of the player bar.
  ucAniGIF1[0].Move(960 * kPx, (768 - 52) * kPx, 44 * kPx, 44 * kPx);
  for (int i = 0; i < 4; ++i) {
    nxButtons_H4[i].Move(8 * kPx + i * 124 * kPx, 8 * kPx, 120 * kPx, 36 * kPx);
    nxButtons_H4[i].set_Visible(false);
  }
  // The decades screen's own "Searching" box, beside the results screen's.
  auto& searching = Picture2.add(1, &Picture1[decades_screen]);
  searching.Move(0, 0, 400 * kPx, 90 * kPx);
  searching.set_Visible(false);
  if (!form3_set_display) form3_set_display = [this] { p.form3.SetDisplay(); };
}

std::optional<fs::path> Form1::current_skin_folder() const {
  return skin::skin_folder(skins_root(), st.current_skin);
}

void Form1::load_skin() {
  const skin_pictures::LoadScope pictures;
  auto folder = current_skin_folder();
  if (folder && !platform::folder_exists(*folder)) folder.reset();

  if (folder) {
    // skin.ini: the backgrounds, the frame, the player-controls picture,
    // the logo and the track rows.
    read_skin_values(*folder, "skin.ini", [&](skin::ItemReader& in, std::string& why) {
      // The window's, the thirteen screens', the frame's and the player
      // bar's pictures: all read first, so that their files are decoded
      // side by side, then set in order, up to a line that stops the file.
      std::vector<std::optional<fs::path>> files;
      std::optional<fs::path> file;
      bool whole = in.skip(3) && read_picture_line(in, *folder, why, file);
      if (whole) files.push_back(file);
      for (int k = 1; whole && k <= 15; ++k) {
        whole = in.skip() && read_picture_line(in, *folder, why, file);
        if (whole) files.push_back(file);
      }
      std::vector<std::string> paths;
      for (const auto& f : files)
        if (f) paths.push_back(f->string());
      skin_pictures::read_ahead(paths);
      for (size_t i = 0; i < files.size(); ++i) {
        QImage pic = picture_of(files[i]);
        if (pic.isNull()) continue;
        if (i == 0) {
          set_Picture(pic);
        } else if (i <= 13) {
          Picture1[int(i) - 1].set_Picture(pic);
        } else if (i == 14) {
          for (int s = 0; s < 12; ++s) Image18[s].set_Picture(pic);
        } else {
          Picture8.set_Picture(pic);
          Picture21.set_Picture(pic);
        }
      }
      if (!whole) return false;
      if (!in.skip() || !read_picture_line(in, *folder, why, file)) return false;
      if (file) ucAniGIF1[0].LoadAnimatedGIF_File(file->string());
      int16_t rows;
      if (!in.skip() || !in.int16(rows)) return false;
      st.tracks_per_page = rows;
      for (int i = 0; i < kTrackRows; ++i) {
        bool shown = i < rows;
        Label63[i].set_Visible(shown);
        Label54[i].set_Visible(shown);
      }
      return true;
    });

    // Every per-file reader, in its fixed order: where two dress one control
    // the later wins, so the order is part of the skin's look.
    for (const auto& entry : skin_reader_table())
      if (entry.read) entry.read(*this);
    dress_artist_view();

    // The options screen lists this skin's cover layouts.
    // Pointing the list at the folder it already shows would re-read it
    // and forget the layout chosen there, which the settings then save.
    std::error_code ec;
    if (File6.Pattern() != "*.cov" || !fs::equivalent(File6.Path(), *folder, ec)) {
      File6.set_Pattern("*.cov");
      File6.set_Path(folder->string());
    }
  }

  // What the skin made smaller than its unskinned layout is fitted to it.
  fit_options_pages();
  fit_decades_screen();
  fit_carousel_screen();
  fit_now_playing_screen();
  keep_texts_apart(*this);
  // The floor of the names' sizes follows the skin's screen size.
  fit_names_to_boxes(*this);
  for (ui::Control* c : ui::all_controls(*this))
    if (auto* b = dynamic_cast<SkinButton*>(c)) fit_caption_to_button(*b);

  // The list buttons, one per list file, the first four by name.
  for (int i = 0; i < 4; ++i) nxButtons_H4[i].set_Visible(false);
  if (auto lists = platform::resolve_existing(platform::program_folder(), "\\lists");
      lists && platform::folder_exists(*lists) && !platform::list_folder(*lists, "*").empty()) {
    auto& file1 = p.form5.File1;
    file1.set_Pattern("*.lst");
    file1.set_Path(lists->string());
    file1.Refresh();
    for (int i = 0; i < 4 && i < file1.ListCount(); ++i) {
      st.list_files[size_t(i)] = (*lists / file1.List(i)).string();
      nxButtons_H4[i].set_Visible(true);
    }
  }

  // The sliders start bare; the skin's pictures dress them (the volume
  // slider's pictures serve the options screen's sliders too).
  auto fixed_picture = [&](const char* name) {
    return folder ? picture_of(skin::picture_file(*folder, name)) : QImage();
  };
  const QImage back = fixed_picture("\\images\\slider_back.bmp"), thumb = fixed_picture("\\images\\slider_button.bmp");
  std::vector<SkinSlider*> sliders = {&Slider3, &Slider1};
  for (int i : Slider2.indexes()) sliders.push_back(&Slider2[i]);
  for (SkinSlider* s : sliders) {
    s->ResetPictures();
    if (!back.isNull()) s->set_PictureBack(back);
    if (!thumb.isNull()) s->set_Bar(thumb);
  }
  // The bars' own pictures (the player bar's wins over skin.ini's).
  if (QImage pic = fixed_picture("\\images\\menu.bmp"); !pic.isNull()) Picture19[0].set_Picture(pic);
  if (QImage pic = fixed_picture("\\images\\player.bmp"); !pic.isNull()) Picture8.set_Picture(pic);
}

void Form1::apply_skin_and_first_layout() {
  p.hooks.load_skin();
  p.hooks.load_cover_layout(st.current_skin + "\\" + File6.List(0));
  st.album_page_start[0] = 1;
  p.hooks.read_albums3();
  st.page_drawn = false;
}

}  // namespace player
