#include "files/skin_ini.h"

#include <QImage>
#include <optional>
#include <string>

#include "platform/files/paths.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/pictures.h"
#include "shell/restyler.h"
#include "shell/skin_paths.h"
#include "skin/item_reader.h"
#include "skin/value_writer.h"

namespace restyler {

namespace fs = std::filesystem;
namespace ui = platform::ui;

namespace {

constexpr int kPairs = 14;  // caption and name pairs, entries 0 to 13
constexpr int kTrackLines = 13;

// The picture a name of the skin gives; a null picture when the name names
// no readable picture (the control then keeps its own).
QImage picture_named(const std::optional<fs::path>& folder, const std::string& name) {
  if (!folder) return {};
  auto file = skin::picture_file(*folder, name);
  return file ? ui::LoadPicture(file->string()) : QImage();
}

// The "Number of tracks shown:" box takes the value read: the item whose
// number it is (the list holds " 1" to " 13", and the leading blank does
// not survive an item read), or no item when none has that number.
void show_track_count(Restyler& app, const std::string& value) {
  auto& combo = app.form4.Combo1;
  const double n = platform::val(value);
  combo.set_Text(value);
  if (value.empty() || combo.Text().empty() || platform::val(combo.Text()) != n) {
    int found = -1;
    for (int i = 0; i < combo.ListCount() && !value.empty(); ++i)
      if (platform::val(combo.List(i)) == n) found = i;
    combo.set_ListIndex(found);
  }
  // Setting the box does not run its own click handling: the same rule here.
  for (int i = 0; i < kTrackLines; ++i) {
    app.form1.Label1[i].set_Visible(i < n);
    app.form1.Label3[i].set_Visible(i < n);
  }
}

// The values of the file, stopping at the first it cannot read; what was
// read before it stays shown.
void read_values(Restyler& app, skin::ItemReader& in, const std::optional<fs::path>& folder) {
  auto& table = app.st.skin_image_table;
  auto& viewer = app.form5;
  auto& f = app.form1;
  std::string name;
  auto next_name = [&] { return in.skip() && in.text(name); };
  if (!in.skip(2)) return;
  for (int i = 0; i < kPairs; ++i) {
    if (!next_name()) return;
    table[size_t(i)] = name;
    QImage pic = picture_named(folder, name);
    if (pic.isNull()) continue;
    if (i <= 11) viewer.Image1[i].set_Picture(pic);
    if (i == 0) f.set_Picture(pic);
    else if (i <= 10) f.Picture1[i].set_Picture(pic);
  }
  if (!next_name()) return;
  table[12] = name;
  if (QImage pic = picture_named(folder, name); !pic.isNull()) {
    viewer.Image2.set_Picture(pic);
    for (int i = 0; i < kDesignedSlots; ++i) f.Image1[i].set_Picture(pic);
  }
  if (!next_name()) return;
  table[13] = name;
  if (QImage pic = picture_named(folder, name); !pic.isNull()) {
    viewer.Image3.set_Picture(pic);
    f.Picture2[1].set_Picture(pic);
  }
  if (!next_name()) return;
  table[14] = name;
  if (QImage pic = picture_named(folder, name); !pic.isNull()) {
    viewer.Image4.set_Picture(pic);
    f.Picture2[2].set_Picture(pic);
  }
  std::string tracks;
  if (!in.skip() || !in.text(tracks)) return;
  show_track_count(app, tracks);
}

// The skin's pictures of fixed names: shown also when skin.ini is missing
// or stops early.
void show_fixed_pictures(Restyler& app, const std::optional<fs::path>& folder) {
  if (!folder) return;
  auto& f = app.form1;
  if (QImage pic = picture_named(folder, "\\images\\ImageNotFound.jpg"); !pic.isNull())
    for (int i = 0; i < kDesignedSlots; ++i) f.Image2[i].set_Picture(pic);
  if (QImage pic = picture_named(folder, "\\images\\slider_back.bmp"); !pic.isNull()) f.Picture6.set_Picture(pic);
  if (QImage pic = picture_named(folder, "\\images\\progress_slider_back.bmp"); !pic.isNull())
    f.Picture18.set_Picture(pic);
  if (QImage pic = picture_named(folder, "\\images\\menu.bmp"); !pic.isNull()) app.form5.Image6.set_Picture(pic);
  if (QImage pic = picture_named(folder, "\\images\\player.bmp"); !pic.isNull()) app.form5.Image3.set_Picture(pic);
}

}  // namespace

bool save_skin_ini(Restyler& app, const fs::path& path) {
  const auto& table = app.st.skin_image_table;
  skin::ValueWriter out;
  out.text("Corvane Skins File V2.4").text(std::string(22, '-'));
  for (int i = 0; i < kPairs; ++i) out.text(app.form5.Label3[i].Caption()).text(table[size_t(i)]);
  out.text("Album Frame").text(table[12]);
  out.text("Player Contols").text(table[13]);
  out.text("Logo").text(table[14]);
  out.text("Number of tracks shown").text(app.form4.Combo1.Text());
  return out.save(path);
}

bool load_skin_ini(Restyler& app, const fs::path& path) {
  std::optional<fs::path> folder = skin_folder_of(app.form4.Combo3.Text());
  bool found = false;
  if (platform::file_exists(path))
    if (auto in = skin::ItemReader::open(path)) {
      found = true;
      read_values(app, *in, folder);
    }
  show_fixed_pictures(app, folder);
  return found;
}

}  // namespace restyler
