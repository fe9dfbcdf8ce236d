#pragma once
// The standard controls, each one class over one Qt widget.
#include "platform/ui/core.h"

#include <memory>

class QLabel;
class QTimer;

namespace platform::ui {

enum BorderStyles { vbBorderNone = 0, vbBorderFixedSingle = 1 };
enum BackStyles { vbTransparent = 0, vbOpaque = 1 };
enum ComboStyles { vbComboDropdown = 0, vbComboSimple = 1, vbComboDropdownList = 2 };
enum ButtonStyles { vbButtonStandard = 0, vbButtonGraphical = 1 };

class Label : public Control {
 public:
  explicit Label(Container* parent);
  const std::string& Caption() const { return caption_; }
  void set_Caption(const std::string& v);
  int Alignment() const { return alignment_; }
  void set_Alignment(int v);
  int BackStyle() const { return back_style_; }
  void set_BackStyle(int v);
  int BorderStyle() const { return border_style_; }
  void set_BorderStyle(int v);
  bool WordWrap() const { return word_wrap_; }
  void set_WordWrap(bool v);
  // Grows or shrinks the label to its caption.
  bool AutoSize() const { return auto_size_; }
  void set_AutoSize(bool v);
  // When false "&" is shown as it stands.
  bool UseMnemonic() const { return use_mnemonic_; }
  void set_UseMnemonic(bool v);
  // How the caption is drawn in the box: given the widget, holding the
  // control's own font, and the caption as shown, sets the text and the
  // font the widget draws. It runs again whenever the caption, the font or
  // the box changes; without one the caption is drawn as it stands. A label
  // that sizes itself to its caption has no box to fit.
  using Fit = std::function<void(QLabel& widget, const QString& shown)>;
  void set_fit(Fit fit);
  void copy_properties_from(const Control& other) override;
  std::function<void()> Change;  // the caption changed

 protected:
  void apply_colours() override;
  void apply_font() override;
  void geometry_applied() override;

 private:
  void show_caption();
  std::string caption_;
  Fit fit_;
  QSize fitted_size_;
  int alignment_ = vbLeftJustify, back_style_ = vbOpaque, border_style_ = vbBorderNone;
  bool word_wrap_ = false, auto_size_ = false, use_mnemonic_ = true;
};

class TextBox : public Control {
 public:
  explicit TextBox(Container* parent);
  ~TextBox() override;
  // The bytes last set by code until the user edits; then what was typed
  // (Windows-1252 where every character fits, else UTF-8).
  std::string Text() const;
  void set_Text(const std::string& v);  // raises Change when the text differs
  // Design-time choices; switching re-creates the widget.
  bool MultiLine() const { return multi_line_; }
  void set_MultiLine(bool v);
  // A non-empty mask character hides what is typed.
  const std::string& PasswordChar() const { return password_char_; }
  void set_PasswordChar(const std::string& v);
  // A Qt input mask ("99:99"), empty for none.
  const std::string& Mask() const { return mask_; }
  void set_Mask(const std::string& v);
  int MaxLength() const { return max_length_; }
  void set_MaxLength(int v);
  bool Locked() const { return locked_; }
  void set_Locked(bool v);
  int Alignment() const { return alignment_; }
  void set_Alignment(int v);
  int BorderStyle() const { return border_style_; }
  void set_BorderStyle(int v);
  int SelStart() const;
  void set_SelStart(int v);
  int SelLength() const;
  void set_SelLength(int v);
  std::string SelText() const;
  void copy_properties_from(const Control& other) override;

  std::function<void()> Change;

  // What the user's typing does: replaces the text and raises Change.
  void user_edit(const QString& text);

 protected:
  void apply_colours() override;

 private:
  void build_widget();
  void connect_widget();
  QString widget_text() const;
  void set_widget_text(const QString& t);
  bool multi_line_ = false, locked_ = false, user_edited_ = false, setting_ = false;
  std::string raw_, password_char_, mask_;
  int max_length_ = 0, alignment_ = vbLeftJustify, border_style_ = vbBorderFixedSingle;
};

class CheckBox : public Control {
 public:
  explicit CheckBox(Container* parent);
  const std::string& Caption() const { return caption_; }
  void set_Caption(const std::string& v);
  // 0 unchecked, 1 checked, 2 grayed; setting a new value raises Click.
  int Value() const { return value_; }
  void set_Value(int v);
  int Alignment() const { return alignment_; }
  void set_Alignment(int v);
  void copy_properties_from(const Control& other) override;
  // What a user's click does: unchecked or grayed become checked, checked unchecked.
  void user_click();

 private:
  std::string caption_;
  int value_ = vbUnchecked, alignment_ = vbLeftJustify;
};

// Option buttons in one container form one group: setting one True clears
// the others (which raise nothing); setting the selected one False leaves
// the group with none selected.
class OptionButton : public Control {
 public:
  explicit OptionButton(Container* parent);
  const std::string& Caption() const { return caption_; }
  void set_Caption(const std::string& v);
  bool Value() const { return value_; }
  void set_Value(bool v);  // raises Click when it becomes True
  int Alignment() const { return alignment_; }
  void set_Alignment(int v);
  void copy_properties_from(const Control& other) override;
  void user_click();

 private:
  void show_value();
  std::string caption_;
  bool value_ = false;
  int alignment_ = vbLeftJustify;
};

// The items of a combo or list box: texts as bytes, each with a number.
class ItemList {
 public:
  int ListCount() const { return int(items_.size()); }
  // "" for an index out of range.
  std::string List(int index) const;
  long ItemData(int index) const;
  void set_ItemData(int index, long v);
  // The index the last AddItem put its item at.
  int NewIndex() const { return new_index_; }
  bool Sorted() const { return sorted_; }

 protected:
  struct Item { std::string text; long data = 0; };
  // Returns the index the item went to (in order when sorted).
  int insert_item(const std::string& text, int index);
  // Sorts the items by text without regard to case; returns where the item
  // at selected went (-1 stays -1).
  int sort_items(int selected);
  std::vector<Item> items_;
  bool sorted_ = false;
  int new_index_ = -1;
};

class ComboBox : public Control, public ItemList {
 public:
  explicit ComboBox(Container* parent, int style = vbComboDropdown);
  int Style() const { return style_; }
  void set_Style(int v);
  void AddItem(const std::string& item, int index = -1);
  void RemoveItem(int index);
  void Clear();
  void set_List(int index, const std::string& v);
  void set_Sorted(bool v);
  // -1 for none; setting a different index raises Click.
  int ListIndex() const { return list_index_; }
  void set_ListIndex(int v);
  // A drop-down list's text is its selected item ("" for none); setting it
  // selects the item of that text (exact first, else without regard to case)
  // or nothing happens. An editable combo's text is its edit field.
  std::string Text() const;
  void set_Text(const std::string& v);
  bool Locked() const { return locked_; }
  void set_Locked(bool v);
  void copy_properties_from(const Control& other) override;

  std::function<void()> Change;   // the edit field changed
  std::function<void()> DropDown;

  void user_select(int index);
  void user_edit(const QString& text);
  // Until it is first shown or reached, the Qt box holds no entries, no
  // edit field and no choice: those live here and go to it then.
  void go_live();

 private:
  void rebuild();
  void show_selection();
  int style_;
  int list_index_ = -1;
  bool live_ = false, locked_ = false, setting_ = false, user_edited_ = false;
  std::string edit_raw_;
};

class ListBox : public Control, public ItemList {
 public:
  explicit ListBox(Container* parent);
  void AddItem(const std::string& item, int index = -1);
  void RemoveItem(int index);
  void Clear();
  void set_List(int index, const std::string& v);
  void set_Sorted(bool v);
  int ListIndex() const { return list_index_; }
  void set_ListIndex(int v);  // raises Click when it changes
  std::string Text() const { return List(list_index_); }
  int TopIndex() const;
  void set_TopIndex(int v);
  // 0 single, 1 simple, 2 extended.
  int MultiSelect() const { return multi_select_; }
  void set_MultiSelect(int v);
  bool Selected(int index) const;
  void set_Selected(int index, bool v);
  int SelCount() const;
  void copy_properties_from(const Control& other) override;

  void user_select(int index);

 private:
  void rebuild();
  int list_index_ = -1, multi_select_ = 0;
  bool setting_ = false;
};

class CommandButton : public Control {
 public:
  explicit CommandButton(Container* parent);
  const std::string& Caption() const { return caption_; }
  void set_Caption(const std::string& v);
  // Setting True raises Click (the button is pressed in code).
  void set_Value(bool v);
  bool Default() const { return default_; }
  void set_Default(bool v);
  bool Cancel() const { return cancel_; }
  void set_Cancel(bool v) { cancel_ = v; }
  int Style() const { return style_; }
  void set_Style(int v);
  const QImage& Picture() const { return picture_; }
  void set_Picture(const QImage& p);
  void copy_properties_from(const Control& other) override;

 private:
  std::string caption_;
  bool default_ = false, cancel_ = false;
  int style_ = vbButtonStandard;
  QImage picture_;
};

// A frame holds controls; they keep their geometry in the frame's own
// container's scale.
class Frame : public Control, public Container {
 public:
  explicit Frame(Container* parent);
  const std::string& Caption() const { return caption_; }
  void set_Caption(const std::string& v);
  int BorderStyle() const { return border_style_; }
  void set_BorderStyle(int v);
  void copy_properties_from(const Control& other) override;

  QWidget* client_widget() const override { return widget_; }
  Form* owner_form() override { return Control::owner_form(); }
  const Container* event_scale() const override { return scale_source(); }

 protected:
  const Container* scale_source() const override;

 private:
  std::string caption_;
  int border_style_ = vbBorderFixedSingle;
};

class PictureCanvas;

// A picture box: a container with a background picture and a persistent
// drawing layer (Cls, Print, PaintPicture, Line) that survives repaints.
class PictureBox : public Control, public Container {
 public:
  explicit PictureBox(Container* parent);
  ~PictureBox() override;

  const QImage& Picture() const { return picture_; }
  void set_Picture(const QImage& p);
  // The background, the picture and what was drawn, as one image.
  QImage Image() const;
  bool AutoRedraw() const { return auto_redraw_; }
  void set_AutoRedraw(bool v) { auto_redraw_ = v; }
  bool AutoSize() const { return auto_size_; }
  void set_AutoSize(bool v);
  int BorderStyle() const { return border_style_; }
  void set_BorderStyle(int v);
  int Appearance() const { return appearance_; }
  void set_Appearance(int v) { appearance_ = v; }
  bool FontTransparent() const { return font_transparent_; }
  void set_FontTransparent(bool v) { font_transparent_ = v; }

  void set_ScaleMode(int mode) override;

  // Drawing, in this box's own scale.
  float CurrentX() const { return current_x_; }
  void set_CurrentX(float v) { current_x_ = v; }
  float CurrentY() const { return current_y_; }
  void set_CurrentY(float v) { current_y_ = v; }
  // Clears what was drawn and puts CurrentX and CurrentY at 0.
  void Cls();
  // Draws the text at CurrentX, CurrentY in ForeColor and the font; then
  // CurrentX goes to 0 and CurrentY one line down.
  // With end_line false CurrentX moves past the text instead (a trailing ";").
  void Print(const std::string& text, bool end_line = true);
  float TextWidth(const std::string& text) const;
  float TextHeight(const std::string& text) const;
  // Draws the part (sx, sy, sw, sh) of pic, or all of it when sw/sh are
  // negative, into (x, y, w, h), stretching; a negative w/h means the
  // source size. Source values are pixels of pic.
  void PaintPicture(const QImage& pic, float x, float y, float w = -1, float h = -1,
                    float sx = 0, float sy = 0, float sw = -1, float sh = -1);
  // A line, or with box a rectangle (filled when fill).
  void Line(float x1, float y1, float x2, float y2, int32_t colour, bool box = false, bool fill = false);
  void PSet(float x, float y, int32_t colour);
  int32_t Point(float x, float y) const;

  void copy_properties_from(const Control& other) override;
  QWidget* client_widget() const override { return widget_; }
  QPoint client_origin() const override;
  Form* owner_form() override { return Control::owner_form(); }
  const Container* event_scale() const override { return this; }

  std::function<void()> Paint;
  std::function<void()> Resize;
  std::function<void()> Change;

 protected:
  void apply_colours() override;

 private:
  friend class PictureCanvas;
  void ensure_layer();
  QPointF to_px(float x, float y) const;
  QImage picture_;
  QImage layer_;  // transparent, what was drawn
  bool auto_redraw_ = false, auto_size_ = false, font_transparent_ = true;
  int border_style_ = vbBorderFixedSingle, appearance_ = 1;
  float current_x_ = 0, current_y_ = 0;
};

// An image control: shows a picture, stretched to its size when Stretch.
class Image : public Control {
 public:
  explicit Image(Container* parent);
  const QImage& Picture() const { return picture_; }
  void set_Picture(const QImage& p);  // without Stretch the control takes the picture's size
  bool Stretch() const { return stretch_; }
  void set_Stretch(bool v);
  int BorderStyle() const { return border_style_; }
  void set_BorderStyle(int v);
  void copy_properties_from(const Control& other) override;

 private:
  QImage picture_;
  bool stretch_ = false;
  int border_style_ = vbBorderNone;
};

// A timer: Tick runs every Interval ms while Enabled and Interval > 0.
// Tests call Tick (or fire()) directly.
class Timer {
 public:
  explicit Timer(Container* parent = nullptr);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;
  int Interval() const { return interval_; }
  void set_Interval(int ms);
  bool Enabled() const { return enabled_; }
  void set_Enabled(bool v);
  const std::string& Tag() const { return tag_; }
  void set_Tag(const std::string& v) { tag_ = v; }
  int Index() const { return index_; }
  void set_index_(int i) { index_ = i; }
  void copy_properties_from(const Timer& other);
  void fire() { if (Tick) Tick(); }

  std::function<void()> Tick;

 private:
  void apply();
  std::unique_ptr<QTimer> timer_;
  int interval_ = 0, index_ = -1;
  bool enabled_ = true;
  std::string tag_;
};

}  // namespace platform::ui
