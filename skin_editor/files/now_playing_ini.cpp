/*
 * Moves the now-playing screen's values between the preview and a file read by line position.
 * Loading runs in two stages, apply_elements and then apply_frame, and the second runs only if the
 * first read everything and lines remain. The default picture is looked up last, apart from both
 * stages.
 */
#include "files/now_playing_ini.h"

#include <QImage>
#include <string>

#include "files/loaded_skin.h"
#include "platform/ui/pictures.h"
#include "shell/restyler.h"

namespace restyler {

namespace fs = std::filesystem;
namespace ui = platform::ui;

namespace {

constexpr int kSlots = 4;
constexpr int kFrameLabels = 3;  // Label7, on the frame
constexpr int kScreenLabels = 2;  // Label6, on the screen
constexpr skin::ButtonForm kButton{false, skin::Geometry::size_first};

// The values before the frame's; false where one could not be read.
bool apply_elements(Restyler& app, skin::ItemReader& in, const fs::path& folder) {
  // The first value that cannot be read ends the chain, and the false return also keeps
  // apply_frame from running.
  auto& f = app.form1;
  for (int i = 0; i < kSlots; ++i)
    if (!apply_box(in, f.Picture3[i], skin::guard_place)) return false;
  for (int i = 0; i < kFrameLabels; ++i)
    if (!apply_label(in, f.Label7[i], skin::guard_all)) return false;
  for (int i = 0; i < kScreenLabels; ++i)
    if (!apply_label(in, f.Label6[i], skin::guard_place)) return false;
  return apply_button(in, f.nxButtons_H21, kButton, folder, app.st.names.image_names_H21);
}

// The frame: its place (guarded), its size and its picture, which is kept
// when the name finds no picture.
void apply_frame(Restyler& app, skin::ItemReader& in, const fs::path& folder) {
  auto& frame = app.form1.Picture17;
  if (!apply_geometry(in, frame, skin::guard_place)) return;
  std::string name;
  if (!in.text(name)) return;
  // Stored before the picture is looked for, so a name without a picture is still written by the
  // next save.
  app.st.backgrounds.image_name_Picture17 = name;
  if (auto file = skin::picture_file(folder, name))
    if (QImage pic = ui::LoadPicture(file->string()); !pic.isNull()) frame.set_Picture(pic);
}

}  // namespace

// The order must match apply_elements and apply_frame: 4×6 + 5×8 + 12 + 4 + 1 = 81 lines.
bool save_now_playing_ini(Restyler& app, const fs::path& path) {
  auto& f = app.form1;
  skin::ValueWriter out;
  for (int i = 0; i < kSlots; ++i) write_box(out, f.Picture3[i]);
  for (int i = 0; i < kFrameLabels; ++i) write_label(out, f.Label7[i]);
  for (int i = 0; i < kScreenLabels; ++i) write_label(out, f.Label6[i]);
  write_button(out, f.nxButtons_H21, kButton, "", app.st.names.image_names_H21);
  write_geometry(out, f.Picture17);
  out.text(app.st.backgrounds.image_name_Picture17);
  return out.save(path);
}

bool load_now_playing_ini(Restyler& app, const fs::path& path) {
  // Found before the file is opened, because the default picture needs the folder even when there
  // is no file.
  const fs::path folder = loaded_skin_folder(app);
  auto in = open_skin_file(path);
  if (in && apply_elements(app, *in, folder) && !in->at_end()) apply_frame(app, *in, folder);
  if (auto file = skin::picture_file(folder, "\\images\\now playing.gif"))
    if (QImage pic = ui::LoadPicture(file->string()); !pic.isNull()) app.form1.Picture3[3].set_Picture(pic);
  return in.has_value();
}

}  // namespace restyler
