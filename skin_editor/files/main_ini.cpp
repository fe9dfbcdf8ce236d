#include "files/main_ini.h"

#include <cmath>
#include <string>

#include "controls/window/twips.h"
#include "files/record_bindings.h"
#include "platform/files/paths.h"
#include "platform/runtime/runtime.h"
#include "shell/restyler.h"
#include "skin/records.h"

namespace restyler {

namespace fs = std::filesystem;

namespace {

constexpr int kBars = 8;
constexpr int kPanels = 14;  // panels 0 to 13; the rest have their own files

// The labels on the preview form itself, in their file order; Label41
// comes last and older skins end before it.
template <class Each>
void each_form_label(Restyler& app, Each each) {
  auto& f = app.form1;
  for (int i = 0; i < 5; ++i) each(f.Label4[i]);
  for (int i = 0; i < 2; ++i) each(f.Label27[i]);
}

// Width and height of the preview from the design size: the same range as
// the boxes' own change handling, so a size being retyped or far out of
// range leaves the preview as it is.
std::optional<int32_t> design_pixels(const std::string& text, double extra) {
  const double v = platform::val(text);
  if (!std::isfinite(v) || v < 1 || v > 8192) return std::nullopt;
  return platform::clng(v + extra);
}

}  // namespace

bool save_main_ini(Restyler& app, const fs::path& path) {
  auto& f = app.form1;
  skin::ValueWriter out;
  for (int i = 0; i < kBars; ++i) skin::write_geometry(out, ControlRecord(f.Picture2[i]));
  for (int i = 0; i < kPanels; ++i) skin::write_geometry(out, ControlRecord(f.Picture1[i]));
  each_form_label(app, [&](ui::Control& c) { skin::write_label_record(out, ControlRecord(c)); });
  skin::write_label_record(out, ControlRecord(f.Label41));
  return out.save(path);
}

bool load_main_ini(Restyler& app, const fs::path& path) {
  if (!platform::file_exists(path)) return false;
  auto in = skin::ItemReader::open(path);
  if (!in) return false;
  auto& f = app.form1;
  auto place = [&](ui::Control& c) {
    ControlRecord r(c);
    return skin::apply_geometry(*in, r);
  };
  auto label = [&](ui::Control& c) {
    ControlRecord r(c);
    return skin::apply_label_record(*in, r);
  };
  for (int i = 0; i < kBars; ++i)
    if (!place(f.Picture2[i])) return true;
  for (int i = 0; i < kPanels; ++i)
    if (!place(f.Picture1[i])) return true;
  bool ok = true;
  each_form_label(app, [&](ui::Control& c) { ok = ok && label(c); });
  if (ok && !in->at_end()) label(f.Label41);
  return true;
}

bool save_resolution_ini(Restyler& app, const fs::path& path) {
  skin::ValueWriter out;
  out.text("Corvane Skins File V2").text(std::string(22, '-')).text("Resolution");
  out.text(app.form4.Text1[0].Text()).text(app.form4.Text1[1].Text());
  return out.save(path);
}

bool load_resolution_ini(Restyler& app, const fs::path& path) {
  if (!platform::file_exists(path)) return false;
  auto in = skin::ItemReader::open(path);
  if (!in) return false;
  auto& boxes = app.form4.Text1;
  std::string x, y;
  if (!in->skip(3) || !in->text(x)) return true;
  // Setting the box runs its change handling, which sizes the preview by
  // itself; the width set here wins.
  boxes[0].set_Text(x);
  if (auto px = design_pixels(boxes[0].Text(), 4)) app.form1.set_Width(float(controls::pixels_to_twips(*px, 0)));
  if (!in->text(y)) return true;
  boxes[1].set_Text(y);
  if (auto px = design_pixels(boxes[1].Text(), 0))
    app.form1.set_Height(float(controls::pixels_to_twips(*px, 1) + 500));
  return true;
}

}  // namespace restyler
