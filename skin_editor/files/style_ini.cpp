#include "files/style_ini.h"

#include <algorithm>
#include <string>

#include "files/loaded_skin.h"
#include "shell/restyler.h"

namespace restyler {

namespace fs = std::filesystem;
namespace ui = platform::ui;

namespace {

// BackColor and ForeColor of a sample, each set as soon as it is read.
bool apply_colours(skin::ItemReader& in, ui::Control& c) {
  int32_t v;
  if (!in.int32(v)) return false;
  c.set_BackColor(v);
  if (!in.int32(v)) return false;
  c.set_ForeColor(v);
  return true;
}

bool save_colours(ui::Control& c, const fs::path& path) {
  skin::ValueWriter out;
  out.colour(c.BackColor()).colour(c.ForeColor());
  return out.save(path);
}

bool load_colours(ui::Control& c, const fs::path& path) {
  auto in = open_skin_file(path);
  if (!in) return false;
  apply_colours(*in, c);
  return true;
}

// The preview's title labels that a label sample styles: the artist titles
// for sample 0, the album titles for sample 1, every slot of either.
ui::ControlArray<ui::Label>& titles_of(Restyler& app, int sample) {
  return sample == 0 ? app.form1.Label10 : app.form1.Label9;
}

// A general button sample as genbut.ini's reader sees it: a shape, style
// or gradient mode outside the range of its Tools list is brought to the
// nearest end, so a hand-edited file still gives the sample (and the list
// positions that its click sets) a value the lists hold.
class ClampedSample : public ButtonRecord {
 public:
  using ButtonRecord::ButtonRecord;
  void set_ButtonShape(int32_t v) override { ButtonRecord::set_ButtonShape(std::clamp<int32_t>(v, 0, 8)); }
  void set_ButtonStyle(int32_t v) override { ButtonRecord::set_ButtonStyle(std::clamp<int32_t>(v, 0, 7)); }
  void set_GradientMode(int32_t v) override { ButtonRecord::set_GradientMode(std::clamp<int32_t>(v, 0, 4)); }
};

}  // namespace

bool save_font_ini(Restyler& app, const fs::path& path) { return save_colours(app.form6.Label5, path); }
bool load_font_ini(Restyler& app, const fs::path& path) { return load_colours(app.form6.Label5, path); }
bool save_back_ini(Restyler& app, const fs::path& path) { return save_colours(app.form6.Label9, path); }
bool load_back_ini(Restyler& app, const fs::path& path) { return load_colours(app.form6.Label9, path); }

bool save_genbut_ini(Restyler& app, const fs::path& path) {
  skin::ValueWriter out;
  for (int i = 0; i < 2; ++i)
    write_button(out, app.form6.nxButtons_H5[i], skin::short_button_form, "General Buttons ", "");
  return out.save(path);
}

bool load_genbut_ini(Restyler& app, const fs::path& path) {
  auto in = open_skin_file(path);
  if (!in) return false;
  for (int i = 0; i < 2; ++i) {
    ClampedSample sample(app.form6.nxButtons_H5[i]);
    if (!skin::apply_button_record(*in, sample, skin::short_button_form, loaded_skin_folder(app), nullptr)) break;
  }
  return true;
}

bool save_label_ini(Restyler& app, const fs::path& path) {
  auto& tools = app.form6;
  skin::ValueWriter out;
  out.whole(tools.Check1.Value());
  for (int j = 0; j < 2; ++j) {
    // The number keeps the blank of its sign: two blanks after "Label".
    out.text("Album Label  " + std::to_string(j));
    out.whole(tools.Label6[j].Alignment());
    out.colour(tools.Label6[j].BackColor()).colour(tools.Label6[j].ForeColor());
  }
  return out.save(path);
}

bool load_label_ini(Restyler& app, const fs::path& path) {
  auto in = open_skin_file(path);
  if (!in) return false;
  auto& tools = app.form6;
  int16_t v;
  // The box's own click handling gives the titles their background.
  if (!in->int16(v) || v < ui::vbUnchecked || v > ui::vbChecked) return true;
  tools.Check1.set_Value(v);
  for (int j = 0; j < 2; ++j) {
    auto& titles = titles_of(app, j);
    if (!in->skip() || !in->int16(v) || v < ui::vbLeftJustify || v > ui::vbCenter) return true;
    tools.Label6[j].set_Alignment(v);
    for (int i : titles.indexes()) titles[i].set_Alignment(v);
    int32_t colour;
    if (!in->int32(colour)) return true;
    tools.Label6[j].set_BackColor(colour);
    for (int i : titles.indexes()) titles[i].set_BackColor(colour);
    if (!in->int32(colour)) return true;
    tools.Label6[j].set_ForeColor(colour);
    for (int i : titles.indexes()) titles[i].set_ForeColor(colour);
  }
  return true;
}

bool save_progress_ini(Restyler& app, const fs::path& path) {
  ControlRecord bar(app.form1.Picture18);
  skin::ValueWriter out;
  // Top, Left, then the width before the height.
  out.single(bar.Top()).single(bar.Left()).single(bar.Width()).single(bar.Height());
  return out.save(path);
}

bool load_progress_ini(Restyler& app, const fs::path& path) {
  auto in = open_skin_file(path);
  if (!in) return false;
  ControlRecord bar(app.form1.Picture18);
  float v;
  if (!in->single(v)) return true;
  bar.set_Top(v);
  if (!in->single(v)) return true;
  bar.set_Left(v);
  if (!in->single(v)) return true;
  bar.set_Width(v);
  if (in->single(v)) bar.set_Height(v);
  return true;
}

}  // namespace restyler
