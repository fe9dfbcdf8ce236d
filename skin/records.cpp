/*
 * Turns runs of unnamed values into property sets on a control, and writes the same properties
 * back. The apply functions share one reader whose position alone says which property comes next,
 * so a failed read is passed straight up. A label record is a box record plus a font, a box record
 * is colours plus geometry, and the button record has its own sequence with the geometry near its
 * end. Each writer must keep the order of its apply function, or values would load into the wrong
 * properties.
 */
#include "skin/records.h"

namespace skin {

namespace fs = std::filesystem;

namespace {

// One geometry value, set as soon as it is read; a guarded value of -1 or
// less leaves the property as it is.
struct Read4 {
  float top = 0, left = 0, height = 0, width = 0;
};

// The value lands in v even when the guard keeps it from the control. With a guard, -1 is skipped
// while -0.5 is still set.
bool apply_one(ItemReader& in, SkinPlaced& c, void (SkinPlaced::*set)(float), bool guarded, float& v) {
  if (!in.single(v)) return false;
  if (!guarded || v > -1) (c.*set)(v);
  return true;
}

// The && chain reads strictly left to right and stops at the first failure, so values set before
// it stay. A guard bit becomes a bool: guard_all & guard_height is 4, hence true. With size_only,
// r.top and r.left stay 0.
bool apply_in_order(ItemReader& in, SkinPlaced& c, Geometry order, unsigned guard, Read4& r) {
  if (order == Geometry::size_only)
    return apply_one(in, c, &SkinPlaced::set_Height, guard & guard_height, r.height) &&
           apply_one(in, c, &SkinPlaced::set_Width, guard & guard_width, r.width);
  if (order == Geometry::size_first) {
    return apply_one(in, c, &SkinPlaced::set_Height, guard & guard_height, r.height) &&
           apply_one(in, c, &SkinPlaced::set_Width, guard & guard_width, r.width) &&
           apply_one(in, c, &SkinPlaced::set_Top, guard & guard_top, r.top) &&
           apply_one(in, c, &SkinPlaced::set_Left, guard & guard_left, r.left);
  }
  return apply_one(in, c, &SkinPlaced::set_Top, guard & guard_top, r.top) &&
         apply_one(in, c, &SkinPlaced::set_Left, guard & guard_left, r.left) &&
         apply_one(in, c, &SkinPlaced::set_Height, guard & guard_height, r.height) &&
         apply_one(in, c, &SkinPlaced::set_Width, guard & guard_width, r.width);
}

void write_in_order(ValueWriter& out, const SkinPlaced& c, Geometry order) {
  if (order == Geometry::size_only)
    out.single(c.Height()).single(c.Width());
  else if (order == Geometry::size_first)
    out.single(c.Height()).single(c.Width()).single(c.Top()).single(c.Left());
  else
    out.single(c.Top()).single(c.Left()).single(c.Height()).single(c.Width());
}

bool apply_colours(ItemReader& in, SkinBox& p) {
  int32_t c;
  if (!in.int32(c)) return false;
  p.set_BackColor(c);
  if (!in.int32(c)) return false;
  p.set_ForeColor(c);
  return true;
}

}  // namespace

// The shape is read early but, in a full record, waits in a local until size and picture are set.
// A style_only form sets it at once and returns before the geometry.
bool apply_button_record(ItemReader& in, SkinButton& b, const ButtonForm& form, const fs::path& skin_folder,
                         std::string* picture_name) {
  // Each value set would draw the whole button again: it is drawn once,
  // as the record leaves it, also when the record breaks off.
  struct Held {
    // The destructor runs on every return, after broke_off has put the old shape back, so that
    // shape is the one drawn.
    SkinButton& b;
    explicit Held(SkinButton& button) : b(button) { b.hold_drawing(true); }
    ~Held() { b.hold_drawing(false); }
  } held(b);
  if (form.caption_line && !in.skip()) return false;
  std::string caption;
  // The caption is read even when it is not used; otherwise the next read would take it for the
  // shape.
  if (!in.text(caption)) return false;
  if (!form.kept_caption) b.set_Caption(caption);

  int32_t shape;
  if (!in.int32(shape)) return false;
  const int32_t shape_before = b.ButtonShape();
  bool zeroed = false;
  if (form.style_only) {
    b.set_ButtonShape(shape);
  } else if (!form.kept_shape) {
    // With shape 0 the stored size is taken as it stands instead of being
    // refitted to the picture of the skin shown before.
    b.set_ButtonShape(0);
    zeroed = true;
  }
  // A record that breaks off leaves the button with the shape it had, not
  // with the passing 0.
  auto broke_off = [&] {
    // With style_only or kept_shape no passing 0 was set, so there is nothing to put back; a
    // style_only record that breaks off keeps its new shape.
    if (zeroed) b.set_ButtonShape(shape_before);
    return false;
  };

  int32_t v;
  if (!in.int32(v)) return broke_off();
  b.set_ButtonStyle(v);
  if (!in.int32(v)) return broke_off();
  b.set_BackColor(v);
  if (!in.int32(v)) return broke_off();
  b.set_ForeColor(v);
  if (!in.int32(v)) return broke_off();
  b.set_GradientColor(v);
  if (!in.int32(v)) return broke_off();
  b.set_GradientMode(v);
  if (form.style_only) return true;

  Read4 g;
  if (!apply_in_order(in, b, form.order, guard_none, g)) return broke_off();

  // Starts true so that a form without a picture line never takes the resize branch below.
  bool found = true;
  if (form.picture_line) {
    std::string name;
    if (!in.text(name)) return broke_off();
    if (picture_name) *picture_name = name;
    auto file = picture_file(skin_folder, name);
    found = file.has_value();
    // A name without a file clears the picture, since file is then nullopt.
    b.set_Picture(file);
  }
  // kept_shape only leaves out the passing 0; the shape read from the record is set here all the
  // same.
  b.set_ButtonShape(shape);
  // Setting the shape may have changed the size, so the record's own Height and Width are set once
  // more and stand last.
  if (form.resize && !found) {
    b.set_Height(g.height);
    b.set_Width(g.width);
  }
  b.Refresh();
  b.set_PictureSize(3);
  return true;
}

// Only caption_line, style_only, order and picture_line change what is written. A prefix of "Menu
// Button " with the caption "Play" gives the line "Menu Button Play", then "Play" by itself.
void write_button_record(ValueWriter& out, const SkinButton& b, const ButtonForm& form, std::string_view caption_prefix,
                         std::string_view picture_name) {
  const std::string caption = b.Caption();
  if (form.caption_line) out.text(std::string(caption_prefix) + caption);
  out.text(caption);
  out.whole(b.ButtonShape()).whole(b.ButtonStyle());
  out.colour(b.BackColor()).colour(b.ForeColor()).colour(b.GradientColor());
  out.whole(b.GradientMode());
  if (form.style_only) return;
  write_in_order(out, b, form.order);
  if (form.picture_line) out.text(picture_name);
}

bool apply_box_record(ItemReader& in, SkinBox& p, const BoxForm& form) {
  if (form.caption_line && !in.skip()) return false;
  Read4 g;
  return apply_colours(in, p) && apply_in_order(in, p, Geometry::place_first, form.guard, g);
}

void write_box_record(ValueWriter& out, const SkinBox& p, bool caption_line, std::string_view caption) {
  if (caption_line) out.text(caption);
  out.colour(p.BackColor()).colour(p.ForeColor());
  write_in_order(out, p, Geometry::place_first);
}

bool apply_label_record(ItemReader& in, SkinLabel& l, const BoxForm& form, bool size_whole_line) {
  if (!apply_box_record(in, l, form)) return false;
  std::string font;
  if (!in.text(font)) return false;
  l.set_FontName(font);
  float size;
  // A size stored as "10 pt" reads as 10 through font_size, but stops a strict reader through
  // single. The font name is already set by then and stays.
  if (!(size_whole_line ? in.font_size(size) : in.single(size))) return false;
  l.set_FontSize(size);
  return true;
}

void write_label_record(ValueWriter& out, const SkinLabel& l, bool caption_line, std::string_view caption) {
  write_box_record(out, l, caption_line, caption);
  out.text(l.FontName());
  out.single(l.FontSize());
}

bool apply_geometry(ItemReader& in, SkinPlaced& c, unsigned guard) {
  Read4 g;
  return apply_in_order(in, c, Geometry::place_first, guard, g);
}

void write_geometry(ValueWriter& out, const SkinPlaced& c) { write_in_order(out, c, Geometry::place_first); }

bool read_background_line(ItemReader& in, const fs::path& skin_folder, std::string& name,
                          std::optional<fs::path>& file) {
  if (!in.text(name)) return false;
  // A missing picture is no failure: file becomes nullopt and the result is still true.
  file = picture_file(skin_folder, name);
  return true;
}

}  // namespace skin
