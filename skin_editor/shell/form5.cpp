/*
 * Lays out the thumbnails and their captions, lets a click replace the picture behind one, and
 * cuts the menu and player bars' pictures out of the preview's backdrop. A click goes to
 * thumbnail_click, which finds its entry among those picks builds, then to pick_picture, which
 * runs the dialog, brings the file into the skin and updates thumbnail, preview and stored name.
 * The names live in the shared editor state, and the skin's folder follows from Form4's Loaded
 * Skin list at the moment of the click. Command1_Click goes its own way: it writes two files, then
 * shows them on the bars.
 */
#include "shell/form5.h"

#include <cmath>
#include <system_error>

#include "files/record_bindings.h"
#include "platform/files/paths.h"
#include "platform/files/replacing_file.h"
#include "platform/ui/pictures.h"
#include "shell/caption_fit.h"
#include "shell/restyler.h"
#include "shell/skin_paths.h"
#include "shell/skin_pictures.h"
#include "skin/value_writer.h"

namespace restyler {

namespace ui = platform::ui;
namespace fs = std::filesystem;

namespace {

constexpr const char* kTitle = "Texture Viewer";

}  // namespace

Form5::Form5(Restyler& a) : app(a) {
  set_Caption("Texture Viewer");
  Move(2130, 7950, 13155, 4935);
  Frame5.Move(0, 0, 13155, 4935);
  Frame5.set_Caption(" Texture Viewer");
  // Thumbnail, its row and column, and the index of the caption under it.
  struct Thumb { ui::Image* image; int row, column, label; const char* caption; };
  // The label index is independent of the image index: Image1[9] has caption 10 and Image1[10]
  // caption 9. The 25 rows use up Label3's indexes 0 to 24, so another thumbnail needs a larger
  // Label3 too.
  const Thumb thumbs[] = {
      {&Image1[0], 1, 0, 0, "Album View"},      {&Image1[1], 1, 1, 1, "History Image"},
      {&Image1[2], 1, 2, 2, "Top20 Image"},     {&Image1[3], 1, 3, 3, "Search Image"},
      {&Image1[4], 1, 4, 4, "Queue Image"},     {&Image1[5], 1, 5, 5, "Options Image"},
      {&Image1[6], 1, 6, 6, "Decades Image"},   {&Image1[7], 1, 7, 7, "Carsouel Image"},
      {&Image1[8], 1, 8, 8, "Now Playing Image"}, {&Image1[9], 2, 0, 10, "NULL"},
      {&Image1[10], 2, 1, 9, "Track Listing"},  {&Image1[11], 2, 2, 11, "Album Backdrop"},
      {&Image1[12], 2, 3, 19, "Search Choice"}, {&Image2, 2, 4, 12, "Album Frame"},
      {&Image3, 2, 5, 13, "Player Image"},      {&Image4, 2, 6, 14, "Logo Image"},
      {&Image6, 2, 7, 15, "Menu Image"},        {&Image7, 2, 8, 16, "Search Results"},
      {&Image5, 3, 0, 17, "Jump To Letter"},    {&Image8, 3, 1, 18, "Genre Selection"},
      {&Image9, 3, 2, 20, "Play Options"},      {&Image10, 3, 3, 21, "Pin Screen"},
      {&Image11, 3, 4, 22, "Decades YEAR"},     {&Image13, 3, 5, 24, "Decades MONTH"},
      {&Image12, 3, 6, 23, "Chart Selection"},
  };
  // Rows count from 1, so the first entry is only a filler. Column 8 starts at 120 + 8 * 1440 =
  // 11640 and ends at 12975, inside the frame's width of 13155.
  const float tops[] = {0, 240, 1800, 3240};
  for (const auto& t : thumbs) {
    const float left = 120 + 1440 * float(t.column), top = tops[t.row];
    t.image->Move(left, top, 1335, 1215);
    t.image->set_Stretch(true);
    t.image->set_BorderStyle(ui::vbBorderFixedSingle);
    Label3[t.label].Move(left, top + 1200, 1335, 255);
    Label3[t.label].set_Caption(t.caption);
    Label3[t.label].set_Alignment(ui::vbCenter);
  }
  Command1.Move(10680, 4080, 2295, 615);
  Command1.set_Caption("Grab Player And Menu Image");

  for (int i : Image1.indexes()) Image1[i].Click = [this, i] { Image1_Click(i); };
  // Image6 is left out because picks has no entry for it; its picture is made by Command1 instead
  // of chosen.
  for (ui::Image* image : {&Image2, &Image3, &Image4, &Image5, &Image7, &Image8, &Image9, &Image10, &Image11,
                           &Image12, &Image13})
    image->Click = [this, image] { thumbnail_click(*image); };
  Command1.Click = [this] { Command1_Click(); };
  // Comes last, when the captions and sizes it has to fit are set.
  fit_captions(*this);
}

// Built anew for each click. The entries point into app.st and at form1's panels rather than
// copying them, so writing through one changes the editor's own state.
std::vector<Form5::Pick> Form5::picks() {
  auto& f = app.form1;
  auto& table = app.st.skin_image_table;
  auto& bg = app.st.backgrounds;
  // The inner capture refers to the panel itself, not to this helper's parameter, so the returned
  // function stays valid after the helper returns.
  auto on = [](ui::PictureBox& panel) { return [&panel](const QImage& pic) { panel.set_Picture(pic); }; };
  std::vector<Pick> v;
  v.push_back({&Image1[0], &table[0], [&f](const QImage& pic) {
                 f.set_Picture(pic);
                 f.Picture1[main_screen].set_Picture(pic);
               }});
  for (int i = 1; i <= 10; ++i) v.push_back({&Image1[i], &table[size_t(i)], on(f.Picture1[i])});
  v.push_back({&Image1[11], &table[11], {}});
  // From here on a thumbnail's index no longer gives its table slot: Image1[12] keeps its name in
  // the backgrounds, while slot 12 belongs to Image2.
  v.push_back({&Image1[12], &bg.background_search_choice, on(f.Picture1[search_choice_screen])});
  v.push_back({&Image2, &table[12], {}});
  v.push_back({&Image3, &table[13], on(f.Picture2[1])});
  v.push_back({&Image4, &table[14], on(f.Picture2[2]), true});
  v.push_back({&Image7, &bg.background_search_res, on(f.Picture1[search_results_screen])});
  v.push_back({&Image5, &bg.background_jumptoletter, on(f.Picture1[jump_screen])});
  v.push_back({&Image8, &bg.background_genre, on(f.Picture1[genre_screen])});
  v.push_back({&Image9, &bg.background_play_options, on(f.Picture1[play_options_screen])});
  v.push_back({&Image10, &bg.background_pin_screen, on(f.Picture1[pin_screen])});
  v.push_back({&Image11, &bg.background_decades_year, on(f.Picture1[decades_year_screen])});
  v.push_back({&Image13, &bg.background_decades_month, on(f.Picture1[decades_month_screen])});
  v.push_back({&Image12, &bg.background_decades_selector, on(f.Picture1[decades_chart_screen])});
  return v;
}

void Form5::Image1_Click(int index) { thumbnail_click(Image1[index]); }

void Form5::thumbnail_click(ui::Image& thumbnail) {
  // Matches by address, so the caller must pass the form's own control. The loop keeps the
  // temporary list alive while pick_picture uses the entry.
  for (const auto& p : picks())
    if (p.thumbnail == &thumbnail) return pick_picture(p);
}

void Form5::pick_picture(const Pick& p) {
  CommonDialog1.Filter = p.gif ? "Image Files|*.bmp;*.jpg;*.gif" : "Image Files|*.bmp;*.jpg";
  CommonDialog1.FilterIndex = 1;
  CommonDialog1.FileName.clear();
  if (!CommonDialog1.ShowOpen() || CommonDialog1.FileName.empty()) return;
  std::error_code ec;
  // Links and dots are resolved because take_picture_into_skin compares this path with the skin's
  // resolved folder to tell whether the file is already inside. If resolving fails, the path is
  // used as the dialog gave it.
  fs::path chosen = fs::weakly_canonical(fs::path(CommonDialog1.FileName), ec);
  if (ec) chosen = CommonDialog1.FileName;
  QImage pic = ui::LoadPicture(chosen.string());
  if (pic.isNull()) {
    ui::MsgBox(CommonDialog1.FileName + " cannot be read as a picture.", ui::vbExclamation, kTitle);
    return;
  }
  // A picture from elsewhere is copied into the skin, so the name finds it
  // at the next load and a saved skin is complete wherever it goes.
  const std::string skin_name = app.form4.Combo3.Text();
  // skin_folder_of would turn an empty name into the Skins folder itself, so that case is made
  // nullopt here and nothing is copied.
  const auto skin = skin_name.empty() ? std::nullopt : skin_folder_of(skin_name);
  const auto name = take_picture_into_skin(skin, chosen);
  if (!name) {
    // Reading skin is valid here: take_picture_into_skin fails only when it was given a folder.
    ui::MsgBox(CommonDialog1.FileName + " could not be copied into the skin's folder " + skin->string() + ".",
               ui::vbExclamation, kTitle);
    return;
  }
  // Thumbnail, preview and name change only after the copy has succeeded, so each earlier return
  // leaves all three as they were.
  p.thumbnail->set_Picture(pic);
  if (p.show) p.show(pic);
  *p.name = *name;
}

void Form5::Command1_Click() {
  auto& f = app.form1;
  const std::string title = "Grab Player And Menu Image";
  auto folder = skin_folder_of(app.form4.Combo3.Text());
  // Only a refused name stops here; an empty one yields the Skins folder.
  if (!folder) {
    ui::MsgBox("The skin \"" + app.form4.Combo3.Text() + "\" has no folder to hold the bar pictures.",
               ui::vbExclamation, title);
    return;
  }
  const QImage& backdrop = f.Picture();
  if (backdrop.isNull()) {
    ui::MsgBox("The preview has no background picture to take the bar pictures from.", ui::vbExclamation, title);
    return;
  }
  ui::PictureBox* bars[] = {&f.Picture2[0], &f.Picture2[1]};
  const char* names[] = {"\\images\\Menu.bmp", "\\images\\Player.bmp"};
  QImage grabbed[2];
  for (int k = 0; k < 2; ++k) {
    auto& bar = *bars[k];
    // Without a border the bar's inner area matches its outer size, which the one-for-one copy
    // below relies on. The last loop puts the border back, whether or not the writing succeeded.
    bar.set_BorderStyle(ui::vbBorderNone);
    // The backdrop's pixels under the bar, one for one.
    const ControlRecord at(bar);
    const float sx = std::round(at.Left()), sy = std::round(at.Top());
    const float sw = std::round(at.Width()), sh = std::round(at.Height());
    bar.PaintPicture(backdrop, 0, 0, bar.ScaleWidth(), bar.ScaleHeight(), sx, sy, sw, sh);
    grabbed[k] = bar.Image();
  }
  // Both pictures or neither: each is written whole beside its place by
  // the one writer before either is put in place.
  std::optional<fs::path> files[2];
  platform::ReplacingFile written[2];
  bool ok = true;
  std::error_code ec;
  for (int k = 0; k < 2 && ok; ++k) {
    files[k] = skin::skin_file(*folder, names[k]);
    ok = files[k].has_value();
    if (!ok) break;
    // The error code is not looked at: if the folder is still missing, opening the file fails and
    // clears ok.
    fs::create_directories(files[k]->parent_path(), ec);
    auto bytes = ui::picture_file_bytes(grabbed[k], files[k]->string());
    ok = bytes && written[k].open(*files[k]) && written[k].write(*bytes);
  }
  for (int k = 0; k < 2 && ok; ++k) ok = written[k].commit();
  if (ok) {
    // Only the player bar has a slot in this table; slot 13 is the one Image3's entry in picks
    // uses.
    app.st.skin_image_table[13] = "\\images\\Player.bmp";
    for (int k = 0; k < 2; ++k) bars[k]->set_Picture(ui::LoadPicture(files[k]->string()));
  } else {
    ui::MsgBox("The bar pictures could not be written into " + (*folder / "images").string() + ".",
               ui::vbExclamation, title);
  }
  for (auto* bar : bars) bar->set_BorderStyle(ui::vbBorderFixedSingle);
}

}  // namespace restyler
