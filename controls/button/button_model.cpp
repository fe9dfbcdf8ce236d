// The button's properties: their setters with the refusals and the hover
// colour locks, the settings store, the ambient values and the life of an
// instance.
#include <algorithm>
#include <utility>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QScreen>
#include <QShortcut>

#include "controls/button/button.h"
#include "controls/button/button_window.h"
#include "platform/ui/form.h"
#include "platform/ui/pictures.h"
#include "platform/runtime/runtime.h"

namespace controls {

namespace {

// One handler shared by all buttons, created on first use so that it does not depend on the order
// in which statics are set up.
std::function<void(const std::string&, const std::string&)>& notice_handler() {
  static std::function<void(const std::string&, const std::string&)> h;
  return h;
}

const std::string kCrLf = "\r\n";

}  // namespace

// ---------------------------------------------------------------- Picture

Picture Picture::bitmap(QImage img) {
  Picture p;
  // A null image gives an empty picture instead of an error; converting it yields a null image
  // again.
  p.kind = img.isNull() ? Kind::Empty : Kind::Bitmap;
  // This format has no alpha. A bitmap gets its transparency later, from its top left pixel in
  // BuildPictureCache.
  p.image = img.convertToFormat(QImage::Format_RGB32);
  return p;
}

Picture Picture::icon(QImage img) {
  Picture p;
  p.kind = img.isNull() ? Kind::Empty : Kind::Icon;
  // Keeps the alpha channel, because icons are drawn as they are, without a background colour
  // being searched for.
  p.image = img.convertToFormat(QImage::Format_ARGB32);
  return p;
}

// The file's extension, not its content, decides between icon and bitmap. A file that cannot be
// read gives an empty picture.
Picture Picture::from_file(const std::string& path) {
  QImageReader reader(QString::fromStdString(path));
  QImage img = reader.read();
  if (img.isNull()) return {};
  const QString ext = QFileInfo(QString::fromStdString(path)).suffix().toLower();
  if (ext == "ico" || ext == "cur") return icon(img);
  return bitmap(img);
}

// ------------------------------------------------------------ PropertyBag

void PropertyBag::write(const std::string& key, const Value& value, const Value& dflt) {
  // A value equal to its default is not stored, and an older entry is removed. The reader must
  // therefore pass the same default, or the property comes back changed.
  if (value == dflt) {
    values_.erase(key);
  } else {
    values_[key] = value;
  }
}

// An entry of another type counts as missing and gives the default. The other readers below follow
// the same rule.
int32_t PropertyBag::read_int(const std::string& key, int32_t dflt) const {
  auto it = values_.find(key);
  if (it == values_.end()) return dflt;
  if (auto v = std::get_if<int32_t>(&it->second)) return *v;
  return dflt;
}

std::string PropertyBag::read_text(const std::string& key, const std::string& dflt) const {
  auto it = values_.find(key);
  if (it == values_.end()) return dflt;
  if (auto v = std::get_if<std::string>(&it->second)) return *v;
  return dflt;
}

platform::ui::Font PropertyBag::read_font(const std::string& key, const platform::ui::Font& dflt) const {
  auto it = values_.find(key);
  if (it == values_.end()) return dflt;
  if (auto v = std::get_if<platform::ui::Font>(&it->second)) return *v;
  return dflt;
}

Picture PropertyBag::read_picture(const std::string& key, const Picture& dflt) const {
  auto it = values_.find(key);
  if (it == values_.end()) return dflt;
  if (auto v = std::get_if<controls::Picture>(&it->second)) return *v;
  return dflt;
}

// -------------------------------------------------------------- lifecycle

nxButtons_H::nxButtons_H(platform::ui::Container* parent, const std::string& display_name, bool user_mode)
    : platform::ui::Control(parent), user_mode_(user_mode) {
  window_ = new ButtonWindow(this, nullptr);
  attach(window_, false);
  // Installed after the forms layer's own filter, so it sees the input
  // first: the button raises its events by its own rules.
  input_ = new ButtonInput(this);
  window_->installEventFilter(input_);
  hover_timer_ = std::make_unique<QTimer>();
  // While the timer runs, the end of hovering is checked 20 times a second. It is only set up
  // here, not started.
  hover_timer_->setInterval(50);
  QObject::connect(hover_timer_.get(), &QTimer::timeout, [this] { CheckHoverEnd(); });

  caption_ = display_name;
  caption_align_ = 2;
  show_focus_rect_ = true;
  hover_fore_color_ = kSystemButtonText;
  hover_back_color_ = kSystemButtonFace;
  // The font and the surrounding colour come from the parent, whether it is a form or another
  // control. With neither, the base class's values remain.
  if (auto* form = dynamic_cast<platform::ui::Form*>(parent)) {
    Control::set_font(form->font());
    ambient_back_color_ = form->BackColor();
  } else if (auto* holder = dynamic_cast<platform::ui::Control*>(parent)) {
    Control::set_font(holder->font());
    ambient_back_color_ = holder->BackColor();
  }
  parent_back_color_ = ResolveColor(ambient_back_color_);
  // Calls the base class directly: the button's own setter would also carry the hover colour along
  // and redraw before the button is ready.
  Control::set_BackColor(kSystemButtonFace);
  // Until this is set, apply_font stops after handing the font to the widget, and no layout runs
  // on a half-built button.
  constructed_ = true;
  RefreshAttributes("Font");
  RefreshAttributes("BackColor");
  update_access_key();
  for (const char* k : {"Caption", "CapAlign", "Focus", "cFHover", "cBHover", "Font"}) mark(k);
  resize_handling();
}

// The button first leaves the list of owed drawings, so that no later payment reaches a destroyed
// object. The painter is ended while its surface still exists, and the input filter is taken off
// the window before it is deleted.
nxButtons_H::~nxButtons_H() {
  forget_owed_drawing();
  hover_timer_->stop();
  // A destroyed option button leaves its group, so no other member can
  // reach it through the container's list.
  if (mode_ == 2) UpdateOptionGroup(-1);
  end_painting();
  access_shortcut_.reset();
  if (window_) {
    window_->removeEventFilter(input_);
    // The window is not deleted here, only told to let go of its owner.
    window_->detach_owner();
  }
  delete input_;
  input_ = nullptr;
}

int nxButtons_H::W() const { return window_->width(); }
int nxButtons_H::H() const { return window_->height(); }

// At least 1x1, because QImage has no valid image without width or height, and at most what
// paint_limit allows. The surface can therefore differ in size from the window.
QSize nxButtons_H::surface_size() const {
  const QSize most = platform::ui::paint_limit();
  return QSize(std::clamp(W(), 1, most.width()), std::clamp(H(), 1, most.height()));
}

QWidget* nxButtons_H::container_window() const {
  return container() ? container()->client_widget() : nullptr;
}

// Notices are meant for design time: in user mode, or without a handler, the refusal stays silent.
void nxButtons_H::notice(const std::string& text, const std::string& title) {
  if (user_mode_) return;
  if (notice_handler()) notice_handler()(text, title);
}

void nxButtons_H::set_notice_handler(std::function<void(const std::string&, const std::string&)> h) {
  notice_handler() = std::move(h);
}

// Takes pixels and converts them to the container's units: at 15 units per pixel, 100 becomes
// 1500. Negative sizes count as 0, and without a container the scale is 1.
void nxButtons_H::set_window_size(int w, int h) {
  const platform::ui::Container* s = event_scale_container();
  const double ux = s ? s->units_per_pixel_x() : 1.0;
  const double uy = s ? s->units_per_pixel_y() : 1.0;
  Move(Left(), Top(), static_cast<float>(std::max(w, 0) * ux), static_cast<float>(std::max(h, 0) * uy));
  sync_size();
}

// Paying what is owed can already bring the surface to its new size, so the size is compared only
// afterwards.
void nxButtons_H::sync_size() {
  pay_owed_drawing();
  if (surface_.size() != surface_size()) resize_handling();
}

// The full way to a new picture of the button: surface, region, layout, drawing. The surface comes
// first because FitSurface also refreshes the font the layout measures with; the drawing comes
// last because it uses the rectangles just laid out.
void nxButtons_H::resize_handling() {
  // Held, not even the surface is made for each size on the way.
  if (owes_drawing()) {
    region_stale_ = true;
    return;
  }
  FitSurface();
  // The surface already fits, but the region and the layout wait. The mark makes the first
  // RedrawButton after the delay come back here for them.
  if (delay_drawing_) {
    region_stale_ = true;
    return;
  }
  CreateButtonRegion();
  // Takes the owed rebuild and clears it in one step, so it is done once.
  LayoutCaptionAndPicture(std::exchange(picture_rebuild_owed_, false));
  region_stale_ = false;  // the region's own resizes may have marked it
  RedrawButton();
}

void nxButtons_H::Refresh() {
  delay_drawing_ = false;
  RedrawButton();
}

// A plain switch, not a counter: one call with false ends the delay however often it was turned
// on, and draws at once.
void nxButtons_H::DelayDrawing(bool bDelay) {
  delay_drawing_ = bDelay;
  if (!bDelay) Refresh();
}

// This and the accessors below first settle owed drawing and a changed size, so the caller does
// not see the state from before a hold.
const QImage& nxButtons_H::window_image() { sync_size(); return window_image_; }
const QImage& nxButtons_H::surface() { sync_size(); return surface_; }
const QRegion& nxButtons_H::window_region() { sync_size(); return window_region_; }
QRect nxButtons_H::caption_rect() { sync_size(); return caption_rect_; }
QRect nxButtons_H::picture_rect() { sync_size(); return picture_rect_; }
int nxButtons_H::shape_left() { sync_size(); return shape_left_; }
int nxButtons_H::shape_right() { sync_size(); return shape_right_; }
const QRegion& nxButtons_H::inset_region1() { sync_size(); return inset_region1_; }
const QRegion& nxButtons_H::inset_region2() { sync_size(); return inset_region2_; }

// Copies by way of the property store, as if saved and loaded again. The ambient colour goes over
// before the reading, which resolves it and uses it as the default back colour.
void nxButtons_H::copy_properties_from(const platform::ui::Control& other) {
  Control::copy_properties_from(other);
  if (auto* b = dynamic_cast<const nxButtons_H*>(&other)) {
    PropertyBag bag;
    b->WriteProperties(bag);
    ambient_back_color_ = b->ambient_back_color_;
    ReadProperties(bag);
  }
}

// ---------------------------------------------------------------- setters

void nxButtons_H::set_ButtonStyle(int32_t v) {
  if (v < 0 || v > 7) return;
  const int32_t old = button_style_;
  button_style_ = v;
  mark("BackStyle");
  // Shapes below 4 get a new region with every style; shapes 4 to 6 only when style 5 is entered
  // or left.
  if (button_shape_ < 4 || ((old == 5 || v == 5) && button_shape_ < 7)) CreateButtonRegion();
  place_caption_and_picture(false);
  RefreshAttributes("BackColor");
  RedrawButton();
}

// The button leaves its option group while its mode is still 2, and joins one only after the mode
// has become 2. Going back to a command button clears the value, since set_Value refuses a set one
// in that mode.
void nxButtons_H::set_Mode(int32_t v) {
  if (v < 0 || v > 2) return;
  const int32_t old = mode_;
  if (old == 2 && v != 2) UpdateOptionGroup(-1);
  mode_ = v;
  if (v == 2 && old != 2) UpdateOptionGroup(1);
  if (v == 0 && old > 0) set_Value(false);
  mark("Mode");
  RedrawButton();
}

// The last "&" in the caption decides: "E&xit" gives Alt+X, and an "&" at the very end gives no
// key. The old shortcut is removed first, so a changed caption does not leave its former key
// active.
void nxButtons_H::update_access_key() {
  access_key_ = 0;
  const size_t amp = caption_.rfind('&');
  if (amp != std::string::npos && amp + 1 < caption_.size()) access_key_ = caption_[amp + 1];
  access_shortcut_.reset();
  // In "Fish && Chips" the last "&" is followed by a space. That is a literal ampersand, not a
  // key, so no shortcut is made.
  if (access_key_ != 0 && access_key_ != ' ') {
    const QString key = QString::fromLatin1(&access_key_, 1).toUpper();
    access_shortcut_ = std::make_unique<QShortcut>(QKeySequence("Alt+" + key), window_);
    access_shortcut_->setContext(Qt::WindowShortcut);
    const int ascii = static_cast<unsigned char>(access_key_);
    QObject::connect(access_shortcut_.get(), &QShortcut::activated, [this, ascii] {
      // Checked when the key is pressed, so the shortcut need not be remade when the button is
      // enabled or disabled.
      if (Enabled()) HandleAccessKey(ascii);
    });
  }
}

void nxButtons_H::set_Caption(const std::string& v) {
  caption_ = v;
  update_access_key();
  mark("Caption");
  place_caption_and_picture(false);
  RedrawButton();
}

void nxButtons_H::set_CaptionAlign(int32_t v) {
  if (v < 0 || v > 2) return;
  // A picture above or below the text allows only a centred caption; the old alignment stays in
  // force.
  if ((v == 0 || v == 1) && (picture_align_ == 4 || picture_align_ == 5) &&
      picture_width_ + picture_height_ > 0) {
    notice("When button images are aligned top/bottom center, " + kCrLf +
           "button captions can only be center aligned");
    return;
  }
  caption_align_ = v;
  mark("CapAlign");
  place_caption_and_picture(false);
  RedrawButton();
}

void nxButtons_H::set_CaptionStyle(int32_t v) {
  if (v < 0 || v > 2) return;
  caption_style_ = v;
  mark("CapStyle");
  // The style changes the measured text size, so the layout is redone; without a caption there is
  // nothing to move.
  if (!caption_.empty()) {
    place_caption_and_picture(false);
    RedrawButton();
  }
}

void nxButtons_H::set_CustomClick(int32_t v) {
  if (v < 0 || v > 8) return;
  // Only a notice: the value is stored all the same and counts once a custom shape is chosen.
  if (v > 0 && button_shape_ < 7)
    notice("This property has no effect unless the Button Shape is a custom shape.");
  custom_click_ = v;
  mark("CustomClick");
}

void nxButtons_H::set_ButtonShape(int32_t v) {
  if (v < 0 || v > 8) return;
  if (v >= 7) {
    // Shapes 7 and 8 are cut from the picture, so without a bitmap they are refused and the old
    // shape stays.
    if (picture_.is_nothing() || picture_.kind == controls::Picture::Kind::Icon) {
      notice("The Picture Property must be assigned first and must be a bitmap or JPEG.");
      return;
    }
    if (picture_size_pixels_ != 48) {
      // The size has to change before the shape does, because set_PictureSize refuses it for
      // custom shapes. The delay flag is put back by hand, since DelayDrawing(false) would draw
      // the button in its old shape.
      const bool put_off = delay_drawing_;
      delay_drawing_ = true;
      set_PictureSize(4);
      delay_drawing_ = put_off;
    }
  }
  button_shape_ = v;
  mark("Shape");
  // Every accepted change of shape returns the caption to the centre.
  caption_align_ = 2;
  // Draws once, or, while drawing is put off, when the delay ends.
  resize_handling();
}

void nxButtons_H::set_Picture(const controls::Picture& v) {
  picture_ = v;
  mark("Image");
  if (picture_size_pixels_ == 0) picture_size_pixels_ = 16;
  RefreshAttributes("Picture");
  if (button_shape_ < 7) {
    place_caption_and_picture(true);
    RedrawButton();
    return;
  }
  // A custom shape cannot exist without a bitmap, so an empty picture or an icon turns the button
  // back into a rectangle before the region is made again.
  if (v.is_nothing()) {
    button_shape_ = 0;
  } else if (v.kind == controls::Picture::Kind::Icon) {
    button_shape_ = 0;
    notice("Icons cannot be used for custom buttons. Only use bitmaps or JPEGs." + kCrLf +
           "Button was changed to Rectangular shaped.");
  }
  resize_handling();
}

void nxButtons_H::set_Picture(const QImage& v) {
  set_Picture(v.isNull() ? controls::Picture::empty() : controls::Picture::bitmap(v));
}

void nxButtons_H::set_PictureAlign(int32_t v) {
  if (v < 0 || v > 5) return;
  picture_align_ = v;
  mark("ImgAlign");
  // Needed because set_CaptionAlign refuses other alignments for these two places only when it is
  // called; one set earlier has to be corrected here.
  if (v == 4 || v == 5) set_CaptionAlign(2);
  place_caption_and_picture(false);
  RedrawButton();
}

void nxButtons_H::set_Enabled(bool v) {
  if (v == Enabled()) return;
  Control::set_Enabled(v);
  mark("Enabled");
  // With these settings the region and the layout are made again too. The delay around them
  // gathers everything into the one drawing that DelayDrawing(false) does.
  if (button_style_ == 3 && mode_ == 0 && button_shape_ <= 3) {
    DelayDrawing(true);
    CreateButtonRegion();
    LayoutCaptionAndPicture(false);
    DelayDrawing(false);
  } else {
    RedrawButton();
  }
}

void nxButtons_H::set_ShowFocusRect(bool v) {
  show_focus_rect_ = v;
  mark("Focus");
  // Without the default look a redraw is enough. In user mode a button that has it loses it at
  // once; at design time it stays, and a notice explains why.
  if (!default_look_) {
    RedrawButton();
  } else if (user_mode_) {
    default_look_ = false;
    RedrawButton();
  } else {
    notice("The focus rectangle may appear on default buttons ONLY while in design mode, " + kCrLf +
           "but will not appear when the form is running.");
  }
}

void nxButtons_H::set_Value(bool v) {
  if (v && mode_ == 0) {
    notice("This property is not applicable for command button modes.");
    return;
  }
  // Set before the group is updated, so that the update finds this button already on.
  value_ = v;
  mark("Value");
  if (v && mode_ == 2) UpdateOptionGroup(0);
  RedrawButton();
}

// Reverses the formula in set_PictureSize: 32 pixels give 32 / 8 - 2 = 2. A size not yet set
// counts as 16 and gives 0.
int32_t nxButtons_H::PictureSize() const {
  const int p = picture_size_pixels_ == 0 ? 16 : picture_size_pixels_;
  return platform::clng(p / 8.0 - 2);
}

void nxButtons_H::set_PictureSize(int32_t v) {
  if (v < 0 || v > 4) return;
  if (button_shape_ == 7 || button_shape_ == 8) {
    notice("The picture size cannot be changed for Shaped buttons");
    return;
  }
  picture_size_pixels_ = 16 + 8 * v;
  mark("ImgSize");
  place_caption_and_picture(true);
  RedrawButton();
}

void nxButtons_H::apply_font() {
  if (widget()) widget()->setFont(platform::ui::qfont_of(font()));
  if (!constructed_) return;
  RefreshAttributes("Font");
  place_caption_and_picture(false);
  mark("Font");
  RedrawButton();
}

// The flags add up: bold and underlined together give 2 + 8 = 10.
int32_t nxButtons_H::FontStyle() const {
  return (font().Bold ? 2 : 0) | (font().Italic ? 4 : 0) | (font().Underline ? 8 : 0);
}

void nxButtons_H::set_FontStyle(int32_t v) {
  platform::ui::Font f = font();
  f.Bold = (v & 2) != 0;
  f.Italic = (v & 4) != 0;
  f.Underline = (v & 8) != 0;
  set_font(f);  // refreshes the font, lays out, marks "Font" and redraws
}

void nxButtons_H::set_ForeColor(OleColor v) {
  if (v == ForeColor()) return;
  Control::set_ForeColor(v);
  mark("cFore");
  // The hover colour follows unless it is locked. The base colour is already changed here, so
  // set_HoverForeColor finds the two equal and sets no lock.
  if (hover_color_locks_ == 0 || hover_color_locks_ == 1) set_HoverForeColor(v);
  // Drawing put off stays put off: the colour shows when the delay ends.
  RedrawButton();
}

void nxButtons_H::set_BackColor(OleColor v) {
  Control::set_BackColor(v);
  mark("cBack");
  if (hover_color_locks_ == 0 || hover_color_locks_ == 2)
    set_HoverBackColor(gradient_mode_ != 0 ? gradient_color_ : v);
  RefreshAttributes("BackColor");
  RedrawButton();
}

void nxButtons_H::set_GradientColor(OleColor v) {
  // Written straight to the field: set_HoverBackColor would see a colour other than the back
  // colour and lock it. set_GradientMode does the same.
  if ((hover_color_locks_ == 0 || hover_color_locks_ == 2) && gradient_mode_ > 0) hover_back_color_ = v;
  gradient_color_ = v;
  mark("cGradient");
  RefreshAttributes("BackColor");
  if (gradient_mode_ != 0) RedrawButton();
}

void nxButtons_H::set_GradientMode(int32_t v) {
  if (v < 0 || v > 4) return;
  gradient_mode_ = v;
  mark("Gradient");
  if (hover_color_locks_ == 0 || hover_color_locks_ == 2) {
    hover_back_color_ = v == 0 ? BackColor() : gradient_color_;
    RefreshAttributes("BackColor");
  }
  RedrawButton();
}

// Acts as a command at design time; false is ignored. Resetting the locks comes after the colours,
// because that step copies the new colours to both hover colours.
void nxButtons_H::set_ResetDefaultColors(bool v) {
  if (user_mode_ || !v) return;
  DelayDrawing(true);
  Control::set_BackColor(kSystemButtonFace);
  set_ForeColor(kSystemButtonText);
  set_GradientColor(kSystemButtonFace);
  set_GradientMode(0);
  set_HoverColorLocks(0);
  RefreshAttributes("BackColor");
  DelayDrawing(false);
  mark("cGradient");
  mark("cBack");
}

// 0 leaves both hover colours free to follow, 1 holds the back colour, 2 the text colour and 3
// both. A colour that is free is brought into line with its base colour at once.
void nxButtons_H::set_HoverColorLocks(int32_t v) {
  hover_color_locks_ = v;
  mark("LockHover");
  if (v == 0 || v == 2) hover_back_color_ = gradient_mode_ != 0 ? gradient_color_ : BackColor();
  if (v == 0 || v == 1) hover_fore_color_ = ForeColor();
  RefreshAttributes("BackColor");
}

void nxButtons_H::set_HoverForeColor(OleColor v) {
  if (v == hover_fore_color_) return;
  hover_fore_color_ = v;
  mark("cFHover");
  // A hover colour that differs from the text colour locks itself, so later changes of the text
  // colour leave it alone: 0 becomes 2, and 1 becomes 3. Setting it equal again does not release
  // the lock.
  if (v != ForeColor()) {
    if (hover_color_locks_ == 0) hover_color_locks_ = 2;
    else if (hover_color_locks_ == 1) hover_color_locks_ = 3;
  }
}

void nxButtons_H::set_HoverBackColor(OleColor v) {
  if (v == hover_back_color_) return;
  hover_back_color_ = v;
  mark("cBHover");
  // The same rule for the back colour: 0 becomes 1, and 2 becomes 3.
  if (v != BackColor()) {
    if (hover_color_locks_ == 0) hover_color_locks_ = 1;
    else if (hover_color_locks_ == 2) hover_color_locks_ = 3;
  }
  RefreshAttributes("BackColor");
}

// ------------------------------------------------------------ the store

void nxButtons_H::WriteProperties(PropertyBag& bag) const {
  // Numbers are stored within the range of a signed 16-bit value, and true is stored as -1.
  auto i16 = [](int32_t v) { return static_cast<int32_t>(static_cast<int16_t>(v)); };
  auto flag = [](bool b) { return static_cast<int32_t>(b ? -1 : 0); };
  bag.write("Caption", caption_, std::string());
  bag.write("CapAlign", i16(caption_align_), 2);
  bag.write("BackStyle", i16(button_style_), 0);
  bag.write("Shape", i16(button_shape_), 0);
  bag.write_always("Font", font());
  bag.write("cFore", ForeColor(), kSystemButtonText);
  bag.write("cFHover", hover_fore_color_, kSystemButtonText);
  // The default is the current back colour and not a constant, so ReadProperties has to read
  // "cBack" before this entry.
  bag.write("cBHover", hover_back_color_, BackColor());
  bag.write("Focus", flag(show_focus_rect_), flag(true));
  bag.write("LockHover", i16(hover_color_locks_), 0);
  bag.write("cGradient", gradient_color_, kSystemButtonFace);
  bag.write("Gradient", i16(gradient_mode_), 0);
  bag.write("CapStyle", i16(caption_style_), 0);
  bag.write_always("Mode", i16(mode_));
  bag.write_always("Value", flag(value_));
  bag.write("CustomClick", i16(custom_click_), 0);
  bag.write("ImgAlign", i16(picture_align_), 0);
  bag.write("Image", picture_, controls::Picture());
  bag.write("ImgSize", i16(picture_size_pixels_), 16);
  bag.write("Enabled", flag(Enabled()), flag(true));
  // Stored even when it has its usual value: on reading, a missing entry would give the colour of
  // the surroundings.
  bag.write_always("cBack", BackColor());
  bag.write("mPointer", i16(MousePointer()), 0);
  if (!MouseIcon().isNull()) {
    bag.write_always("mIcon", controls::Picture::icon(MouseIcon()));
  } else {
    // The bag may hold an icon from an earlier write, which would otherwise come back on reading.
    bag.remove("mIcon");
  }
}

// Fills the fields directly, because the setters would refuse some combinations, depending on the
// order, and would move the hover colours and locks. Drawing is put off until everything is read,
// and a single resize_handling at the end does the rest.
void nxButtons_H::ReadProperties(const PropertyBag& bag) {
  parent_back_color_ = ResolveColor(ambient_back_color_);
  DelayDrawing(true);
  caption_ = bag.read_text("Caption", "");
  caption_align_ = bag.read_int("CapAlign", 2);
  button_style_ = bag.read_int("BackStyle", 0);
  button_shape_ = bag.read_int("Shape", 0);
  gradient_mode_ = bag.read_int("Gradient", 0);
  gradient_color_ = bag.read_int("cGradient", kSystemButtonFace);
  Control::set_ForeColor(bag.read_int("cFore", kSystemButtonText));
  constructed_ = false;  // the font alone, without a layout yet
  set_font(bag.read_font("Font", font()));
  constructed_ = true;
  show_focus_rect_ = bag.read_bool("Focus", true);
  mode_ = bag.read_int("Mode", 0);
  value_ = bag.read_bool("Value", false);
  custom_click_ = bag.read_int("CustomClick", 0);
  picture_ = bag.read_picture("Image", controls::Picture());
  picture_size_pixels_ = bag.read_int("ImgSize", 16);
  picture_align_ = bag.read_int("ImgAlign", 0);
  hover_fore_color_ = bag.read_int("cFHover", kSystemButtonText);
  Control::set_Enabled(bag.read_bool("Enabled", true));
  Control::set_BackColor(bag.read_int("cBack", ambient_back_color_));
  hover_back_color_ = bag.read_int("cBHover", BackColor());
  hover_color_locks_ = bag.read_int("LockHover", 0);
  caption_style_ = bag.read_int("CapStyle", 0);
  if (bag.contains("mIcon")) {
    const controls::Picture icon = bag.read_picture("mIcon", {});
    if (icon.kind == controls::Picture::Kind::Icon) {
      set_MouseIcon(icon.image);
      set_MousePointer(99);
    }
  }
  set_MousePointer(bag.read_int("mPointer", 0));

  RefreshAttributes("Picture");
  RefreshAttributes("BackColor");
  // The text is already in place; the call is there for the access key, and its drawing is still
  // put off.
  set_Caption(caption_);
  if (mode_ == 2) UpdateOptionGroup(1);
  // Cleared by hand, so that the drawing is left to resize_handling alone.
  delay_drawing_ = false;
  resize_handling();
}

// ---------------------------------------------------------------- ambient

void nxButtons_H::AmbientBackColor(OleColor c) {
  ambient_back_color_ = c;
  parent_back_color_ = ResolveColor(c);
  // Only these shapes and this style are redrawn for a new surrounding colour; the button's own
  // back colour does not change here.
  if (button_shape_ > 3 || button_style_ == 5) RedrawButton();
}

void nxButtons_H::AmbientDisplayAsDefault(bool on) {
  // At design time the default look is shown even without a focus rectangle; in user mode it needs
  // one.
  default_look_ = on && (show_focus_rect_ || !user_mode_);
  const bool lend_hover = (button_shape_ == 7 || button_shape_ == 8) && !user_mode_;
  // At design time a custom shape borrows the hover look to show that it is the default button.
  // The flag is lent for this one drawing and taken back right after it.
  if (lend_hover) hover_tracking_ = default_look_;
  RedrawButton();
  if (lend_hover) hover_tracking_ = false;
}

}  // namespace controls
