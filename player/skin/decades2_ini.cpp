// decades2.ini: the Decades chart page's month and year buttons, its ten
// rows (position and artist, cover with its chart picture, title), the
// month and year captions and its BACK. The version header is read past
// unchecked; the editor's last label record has no control here.
#include "player/skin/skin_readers.h"

namespace player::skin_readers {

namespace {

// Line for people, Height Width Top Left, the shape kept until the end,
// the record's size again when the picture is missing.
skin::ButtonForm chart_button() {
  skin::ButtonForm f;
  f.caption_line = true;
  f.order = skin::Geometry::size_first;
  f.kept_shape = true;
  f.resize = true;
  return f;
}

}  // namespace

bool read_decades2_ini(Reading& r, DecadesChartTargets& t) {
  if (!r.in.skip(2)) return false;
  const auto form = chart_button();
  for (auto* b : t.steps)
    if (!r.button(*b, form)) return false;
  for (auto* l : t.rows)
    if (!r.label(*l)) return false;
  for (auto* l : t.captions)
    if (!r.label(*l)) return false;
  for (size_t i = 0; i < t.covers.size(); ++i) {
    auto& cover = *t.covers[i];
    if (!skin::apply_geometry(r.in, cover)) return false;
    if (i < t.chart_pictures.size()) {
      // In the cover's lower left corner, at its own size.
      auto& pic = *t.chart_pictures[i];
      pic.set_Top(cover.Top() + cover.Height() - pic.Height());
      pic.set_Left(cover.Left());
    }
  }
  for (auto* l : t.titles)
    if (!r.label(*l)) return false;
  return r.button(*t.back, form);
}

}  // namespace player::skin_readers
