/*
 * Saves and restores the album view's slots as a bare run of values without field names, so writer
 * and reader must walk the same order: a flag, the count, four groups each opened by a caption
 * line, three flags. Both reach the controls through part(), which turns a group number and a slot
 * index into a control. cover_count is the index of the last slot in use, not a number of slots,
 * so the loops include it.
 */
#include "files/cover_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/files/paths.h"
#include "platform/runtime/runtime.h"
#include "shell/restyler.h"
#include "skin/item_reader.h"
#include "skin/value_writer.h"

namespace restyler {

namespace ui = platform::ui;

namespace {

const char* const kGroupCaptions[] = {"Album Covers", "Album Frames", "Album Title", "Artist Title"};

// The slot part of group g: covers, frames, album titles, artist titles.
ui::Control& part(Form1& f, int group, int i) {
  switch (group) {
    case 0: return f.Image2[i];
    case 1: return f.Image1[i];
    case 2: return f.Label9[i];
    default: return f.Label10[i];
  }
}

}  // namespace

bool save_cover_file(Restyler& app, const std::filesystem::path& path) {
  auto& f = app.form1;
  skin::ValueWriter out;
  out.whole(app.form4.Check1.Value());
  out.whole(app.st.cover_count);
  for (int g = 0; g < 4; ++g) {
    out.text(kGroupCaptions[g]);
    // A cover_count of 4 writes slots 0 to 4, five in all; -1 leaves just the captions.
    for (int i = 0; i <= app.st.cover_count && i < kCoverSlots; ++i) {
      const auto& c = part(f, g, i);
      for (float v : {c.Width(), c.Height(), c.Left(), c.Top()}) out.single(float(std::floor(v)));
    }
  }
  out.whole(app.form4.Check3.Value());
  out.whole(app.form4.Check4.Value());
  out.whole(app.form4.Check5.Value());
  return out.save(path);
}

void load_cover_file(Restyler& app, const std::filesystem::path& path) {
  if (!platform::file_exists(path)) return;
  auto in = skin::ItemReader::open(path);
  if (!in) return;
  auto& f = app.form1;
  auto& st = app.st;

  int16_t v = 0;
  if (!in->int16(v)) return;
  app.form4.Check1.set_Value(v);
  if (!in->int16(v)) return;
  // Slots beyond 50 do not exist: they are read past.
  const int stored_last = std::max<int>(v, -1);
  // A stored 60 keeps stored_last at 60, so 61 records a group are still consumed, while
  // cover_count stops at the last real slot. A stored -7 becomes -1: no slot in use.
  st.cover_count = std::min(stored_last, kCoverSlots - 1);

  // A lambda, so that a failed read leaves just this block and the hiding loop below still runs.
  [&] {
    for (int g = 0; g < 4; ++g) {
      if (!in->skip()) return;
      for (int i = 0; i <= stored_last; ++i) {
        float w, h, l, t;
        // All four values are read before one is set, so a broken record leaves its slot
        // untouched.
        if (!in->single(w) || !in->single(h) || !in->single(l) || !in->single(t)) return;
        if (i >= kCoverSlots) continue;
        auto& c = part(f, g, i);
        const std::string number = platform::str((long long)i);
        // The cast relies on part() giving Label9 or Label10 for groups 2 and 3.
        if (g < 2) c.set_ToolTipText("Cover " + number);
        else static_cast<ui::Label&>(c).set_Caption((g == 2 ? "Album " : "Artist ") + number);
        c.set_Width(w * st.cover_scale);
        c.set_Height(h * st.cover_scale);
        c.set_Left(l * st.cover_scale);
        c.set_Top(t * st.cover_scale);
        c.set_Visible(true);
        if (g >= 2) c.ZOrder(ui::vbBringToFront);
      }
    }
    if (in->at_end()) return;
    int16_t a, b, c;
    if (!in->int16(a)) return;
    app.form4.Check3.set_Value(a);
    if (!in->int16(b)) return;
    app.form4.Check4.set_Value(b);
    if (!in->int16(c)) return;
    app.form4.Check5.set_Value(c);
  }();

  for (int i = st.cover_count + 1; i < kCoverSlots; ++i)
    for (int g = 0; g < 4; ++g) part(f, g, i).set_Visible(false);
}

}  // namespace restyler
