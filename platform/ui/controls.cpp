/*
 * Builds the standard form controls on Qt widgets, plus a timer that has no widget. A control
 * keeps its properties in its own fields and pushes them to the widget it gave to attach(); input
 * comes back through signals or overridden widget events into methods such as user_click,
 * user_edit and user_select, which update the fields and then raise the events. In the text, combo
 * and list boxes, setting_ marks writes made by code so that they are not taken for input. Typed
 * text stays in the widget, and user_edited_ tells Text() to read it there. Through
 * copy_properties_from a control array makes new members from an existing one.
 */
#include "platform/ui/controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListView>
#include <QCoreApplication>
#include <QCursor>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "platform/runtime/runtime.h"

namespace platform::ui {

namespace {
// Gives the horizontal part only; callers add the vertical flag. Unknown values count as left.
Qt::Alignment h_align(int a) {
  switch (a) {
    case vbRightJustify: return Qt::AlignRight;
    case vbCenter: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
  }
}
}  // namespace

// ---- Label ---------------------------------------------------------------

Label::Label(Container* parent) : Control(parent) {
  auto* l = new QLabel;
  l->setTextFormat(Qt::PlainText);
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  l->setAutoFillBackground(true);
  attach(l, true);
}

// Shows the caption in one of two ways. With a fit_ callback and no AutoSize, the callback gets
// the label and the text and does the rest. Otherwise the text is set here, and AutoSize then
// moves the control to the label's size hint.
void Label::show_caption() {
  auto* l = static_cast<QLabel*>(widget_);
  const QString shown = to_qstring(use_mnemonic_ ? caption_display(caption_) : caption_);
  if (fit_ && !auto_size_) {
    // Each fitting starts from the control's own font, not from one that an earlier fitting may
    // have left on the label.
    l->setFont(qfont_of(font()));
    fit_(*l, shown);
    // geometry_applied() compares with this size, so a pass that leaves the label's size alone
    // does not fit the caption again.
    fitted_size_ = l->size();
    return;
  }
  l->setText(shown);
  if (auto_size_) {
    l->adjustSize();
    const Container* s = event_scale_container();
    // The size hint is in pixels, while Move() takes the container's units: 40 pixels at 15 units
    // each are 600. Without a scale container one unit counts as one pixel.
    double ux = s ? s->units_per_pixel_x() : 1, uy = s ? s->units_per_pixel_y() : 1;
    QSize hint = l->sizeHint();
    Move(Left(), Top(), float(hint.width() * ux), float(hint.height() * uy));
  }
}

void Label::set_Caption(const std::string& v) {
  if (v == caption_) return;
  caption_ = v;
  show_caption();
  if (Change) Change();
}
void Label::set_Alignment(int v) {
  alignment_ = v;
  static_cast<QLabel*>(widget_)->setAlignment(h_align(v) | Qt::AlignTop);
}
void Label::set_BackStyle(int v) { back_style_ = v; apply_colours(); }
void Label::set_BorderStyle(int v) {
  border_style_ = v;
  static_cast<QLabel*>(widget_)->setFrameStyle(v ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
}
void Label::set_WordWrap(bool v) {
  word_wrap_ = v;
  static_cast<QLabel*>(widget_)->setWordWrap(v);
  show_caption();
}
void Label::set_AutoSize(bool v) { auto_size_ = v; show_caption(); }
void Label::set_fit(Fit fit) {
  fit_ = std::move(fit);
  // With the callback gone, the control's own font goes back on the label before the caption is
  // shown plainly.
  if (!fit_) static_cast<QLabel*>(widget_)->setFont(qfont_of(font()));
  show_caption();
}
void Label::apply_font() {
  Control::apply_font();
  // The caption was fitted to the old font, so it has to be fitted again.
  if (fit_) show_caption();
}
void Label::geometry_applied() {
  if (fit_ && widget_->size() != fitted_size_) show_caption();
}
void Label::set_UseMnemonic(bool v) { use_mnemonic_ = v; show_caption(); }
void Label::apply_colours() {
  Control::apply_colours();
  // Runs after the base class, so that the transparent style has the last word on whether the
  // background is filled.
  if (widget_) widget_->setAutoFillBackground(back_style_ != vbTransparent);
}
void Label::copy_properties_from(const Control& other) {
  Control::copy_properties_from(other);
  if (auto* o = dynamic_cast<const Label*>(&other)) {
    // The fields are filled before show_caption() at the end, which reads the mnemonic, AutoSize
    // and caption fields together. Going round set_Caption() means that a copy raises no Change.
    // The fit_ callback is not carried over.
    caption_ = o->caption_;
    alignment_ = o->alignment_;
    word_wrap_ = o->word_wrap_;
    auto_size_ = o->auto_size_;
    use_mnemonic_ = o->use_mnemonic_;
    set_Alignment(alignment_);
    set_BackStyle(o->back_style_);
    set_BorderStyle(o->border_style_);
    static_cast<QLabel*>(widget_)->setWordWrap(word_wrap_);
    show_caption();
  }
}

// ---- TextBox -------------------------------------------------------------

TextBox::TextBox(Container* parent) : Control(parent) {
  // There is no widget yet at this point, and apply_colours() tests for that.
  set_BackColor(vbWindowBackground);
  set_ForeColor(vbWindowText);
  build_widget();
}
TextBox::~TextBox() = default;

// Makes the widget that suits multi_line_, first from the constructor and again when
// set_MultiLine() switches kinds. A switch swaps the old widget for the new one, moves the text
// over and sets again the properties that a fresh widget lacks.
void TextBox::build_widget() {
  QWidget* w;
  if (multi_line_) {
    auto* e = new QPlainTextEdit;
    e->setPlainText(widget_text());
    w = e;
  } else {
    auto* e = new QLineEdit;
    // A MaxLength of 0 falls back to 32767, QLineEdit's own default.
    e->setMaxLength(max_length_ > 0 ? max_length_ : 32767);
    e->setEchoMode(password_char_.empty() ? QLineEdit::Normal : QLineEdit::Password);
    if (!mask_.empty()) e->setInputMask(QString::fromStdString(mask_));
    w = e;
  }
  QString text = to_qstring(raw_);
  if (widget_) {
    // Read before replace_widget(), while widget_ still points to the old box: that box may hold
    // typed text that raw_ does not have.
    text = widget_text();
    replace_widget(w);
  } else {
    attach(w, false);
  }
  setting_ = true;
  set_widget_text(text);
  setting_ = false;
  connect_widget();
  // These setters store the value they already hold; they are called for their second half, which
  // picks the right call for the kind of widget now in place.
  set_Locked(locked_);
  set_Alignment(alignment_);
  set_BorderStyle(border_style_);
}

// QLineEdit's textEdited comes only from the user, so it needs no guard. QPlainTextEdit has only
// textChanged, which also fires for setPlainText(), and there setting_ tells the two apart.
void TextBox::connect_widget() {
  if (auto* e = qobject_cast<QLineEdit*>(widget_)) {
    QObject::connect(e, &QLineEdit::textEdited, e, [this](const QString& t) { user_edit(t); });
  } else if (auto* p = qobject_cast<QPlainTextEdit*>(widget_)) {
    QObject::connect(p, &QPlainTextEdit::textChanged, p, [this, p] {
      if (!setting_) user_edit(p->toPlainText());
    });
  }
}

QString TextBox::widget_text() const {
  if (auto* e = qobject_cast<QLineEdit*>(widget_)) return e->text();
  if (auto* p = qobject_cast<QPlainTextEdit*>(widget_)) return p->toPlainText();
  return {};
}
void TextBox::set_widget_text(const QString& t) {
  if (auto* e = qobject_cast<QLineEdit*>(widget_)) e->setText(t);
  else if (auto* p = qobject_cast<QPlainTextEdit*>(widget_)) p->setPlainText(t);
}

// Until the user types, the string set by code is returned as it was given, even where the widget
// shows something else, such as a text cut to MaxLength.
std::string TextBox::Text() const { return user_edited_ ? from_qstring(widget_text()) : raw_; }

void TextBox::set_Text(const std::string& v) {
  // Taken before raw_ and user_edited_ are overwritten, as it may be typed text. Change is raised
  // at the end only if the new text differs from it.
  std::string old = Text();
  raw_ = v;
  user_edited_ = false;
  setting_ = true;
  set_widget_text(to_qstring(v));
  // A text set in code is shown from its start, as the caret goes back to
  // it: a number wider than its box keeps its leading digits in view.
  // A box being typed into keeps its caret.
  if (auto* e = qobject_cast<QLineEdit*>(widget_); e && !e->hasFocus()) e->setCursorPosition(0);
  setting_ = false;
  if (v != old && Change) Change();
}

// Called from the widget's signal, the text is already in place. Called directly, it is written
// first, under setting_, so that the multi-line box does not come back here and raise Change
// twice.
void TextBox::user_edit(const QString& text) {
  if (widget_text() != text) {
    setting_ = true;
    set_widget_text(text);
    setting_ = false;
  }
  user_edited_ = true;
  if (Change) Change();
}

void TextBox::set_MultiLine(bool v) {
  // A switch replaces the whole widget, so setting the same mode again must stop here.
  if (v == multi_line_) return;
  multi_line_ = v;
  build_widget();
}
void TextBox::set_PasswordChar(const std::string& v) {
  password_char_ = v;
  if (auto* e = qobject_cast<QLineEdit*>(widget_))
    e->setEchoMode(v.empty() ? QLineEdit::Normal : QLineEdit::Password);
}
void TextBox::set_Mask(const std::string& v) {
  mask_ = v;
  if (auto* e = qobject_cast<QLineEdit*>(widget_)) e->setInputMask(QString::fromStdString(v));
}
void TextBox::set_MaxLength(int v) {
  max_length_ = std::max(0, v);
  if (auto* e = qobject_cast<QLineEdit*>(widget_)) e->setMaxLength(max_length_ > 0 ? max_length_ : 32767);
}
void TextBox::set_Locked(bool v) {
  locked_ = v;
  if (auto* e = qobject_cast<QLineEdit*>(widget_)) e->setReadOnly(v);
  else if (auto* p = qobject_cast<QPlainTextEdit*>(widget_)) p->setReadOnly(v);
}
void TextBox::set_Alignment(int v) {
  alignment_ = v;
  if (auto* e = qobject_cast<QLineEdit*>(widget_)) e->setAlignment(h_align(v) | Qt::AlignVCenter);
}
void TextBox::set_BorderStyle(int v) {
  border_style_ = v;
  if (auto* e = qobject_cast<QLineEdit*>(widget_)) e->setFrame(v != vbBorderNone);
  else if (auto* p = qobject_cast<QPlainTextEdit*>(widget_))
    p->setFrameStyle(v ? QFrame::StyledPanel : QFrame::NoFrame);
}
// QLineEdit gives -1 as the selection's start when nothing is selected, so the caret position
// stands in for it.
int TextBox::SelStart() const {
  if (auto* e = qobject_cast<QLineEdit*>(widget_))
    return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
  if (auto* p = qobject_cast<QPlainTextEdit*>(widget_)) return p->textCursor().selectionStart();
  return 0;
}
int TextBox::SelLength() const {
  if (auto* e = qobject_cast<QLineEdit*>(widget_)) return int(e->selectedText().size());
  if (auto* p = qobject_cast<QPlainTextEdit*>(widget_)) {
    auto c = p->textCursor();
    return c.selectionEnd() - c.selectionStart();
  }
  return 0;
}
void TextBox::set_SelStart(int v) {
  if (auto* e = qobject_cast<QLineEdit*>(widget_)) e->setCursorPosition(v);
  else if (auto* p = qobject_cast<QPlainTextEdit*>(widget_)) {
    auto c = p->textCursor();
    // QTextCursor refuses a position outside the text and would stay where it was, so the value is
    // clamped first. Setting it without KeepAnchor also drops a selection.
    c.setPosition(std::clamp(v, 0, int(p->toPlainText().size())));
    p->setTextCursor(c);
  }
}
// Selects v characters from SelStart(). In the multi-line box the caret first goes to the start
// without an anchor, then to the end with the anchor kept. From 3 with length 4 in a text of 5
// characters, the end is clamped from 7 to 5 and two characters are selected.
void TextBox::set_SelLength(int v) {
  int start = SelStart();
  if (auto* e = qobject_cast<QLineEdit*>(widget_)) e->setSelection(start, v);
  else if (auto* p = qobject_cast<QPlainTextEdit*>(widget_)) {
    auto c = p->textCursor();
    c.setPosition(start);
    c.setPosition(std::clamp(start + v, 0, int(p->toPlainText().size())), QTextCursor::KeepAnchor);
    p->setTextCursor(c);
  }
}
std::string TextBox::SelText() const {
  if (auto* e = qobject_cast<QLineEdit*>(widget_)) return from_qstring(e->selectedText());
  if (auto* p = qobject_cast<QPlainTextEdit*>(widget_))
    return from_qstring(p->textCursor().selectedText());
  return {};
}
void TextBox::apply_colours() {
  Control::apply_colours();
  if (widget_) widget_->setAutoFillBackground(true);
}
void TextBox::copy_properties_from(const Control& other) {
  Control::copy_properties_from(other);
  if (auto* o = dynamic_cast<const TextBox*>(&other)) {
    // Comes first because it may replace the widget that the later setters work on. The text goes
    // in last, when mask and length are in force, and is written under setting_ so that the copy
    // raises no Change.
    set_MultiLine(o->multi_line_);
    set_PasswordChar(o->password_char_);
    set_Mask(o->mask_);
    set_MaxLength(o->max_length_);
    set_Locked(o->locked_);
    set_Alignment(o->alignment_);
    set_BorderStyle(o->border_style_);
    raw_ = o->Text();
    user_edited_ = false;
    setting_ = true;
    set_widget_text(to_qstring(raw_));
    setting_ = false;
  }
}

// ---- CheckBox ------------------------------------------------------------

namespace {
// A check box that does not change its own state when clicked: the click goes to
// CheckBox::user_click(), and the state comes back through set_Value(). The pointer is only a back
// reference.
class CheckWidget : public QCheckBox {
 public:
  explicit CheckWidget(CheckBox* c) : c_(c) {}
 protected:
  // The user's click goes through the control's own rule.
  void nextCheckState() override { c_->user_click(); }
 private:
  CheckBox* c_;
};
// The same arrangement for option buttons. Qt's own exclusive grouping is off because
// OptionButton::set_Value() clears the other buttons of the container itself.
class OptionWidget : public QRadioButton {
 public:
  explicit OptionWidget(OptionButton* o) : o_(o) { setAutoExclusive(false); }
 protected:
  void nextCheckState() override { o_->user_click(); }
 private:
  OptionButton* o_;
};
}  // namespace

CheckBox::CheckBox(Container* parent) : Control(parent) { attach(new CheckWidget(this), false); }

void CheckBox::set_Caption(const std::string& v) {
  caption_ = v;
  static_cast<QCheckBox*>(widget_)->setText(to_qstring(v));  // Qt keeps the "&" rules
}
// Raises Click for a change made in code as well as for the user's. The comparison stops a handler
// that sets the same value again from running in circles. Values outside 0..2 are clamped.
void CheckBox::set_Value(int v) {
  v = std::clamp(v, 0, 2);
  if (v == value_) return;
  value_ = v;
  auto* b = static_cast<QCheckBox*>(widget_);
  // The third state is allowed only while the box is grayed and goes away with the next ordinary
  // value.
  b->setTristate(v == vbGrayed);
  b->setCheckState(v == vbChecked ? Qt::Checked : v == vbGrayed ? Qt::PartiallyChecked : Qt::Unchecked);
  raise_Click();
}
// A grayed box becomes checked, so clicking never leads to the grayed state; only code sets it.
void CheckBox::user_click() { set_Value(value_ == vbChecked ? vbUnchecked : vbChecked); }
void CheckBox::set_Alignment(int v) {
  alignment_ = v;
  // Mirroring the layout puts the box to the right of its text.
  static_cast<QCheckBox*>(widget_)->setLayoutDirection(v == vbRightJustify ? Qt::RightToLeft : Qt::LeftToRight);
}
void CheckBox::copy_properties_from(const Control& other) {
  Control::copy_properties_from(other);
  if (auto* o = dynamic_cast<const CheckBox*>(&other)) {
    set_Caption(o->caption_);
    set_Alignment(o->alignment_);
    // set_Value() raises Click, and a copy is no click, so the handler is taken out for the moment
    // and put back afterwards.
    auto saved = std::move(Click);
    Click = nullptr;
    set_Value(o->value_);
    Click = std::move(saved);
  }
}

// ---- OptionButton --------------------------------------------------------

OptionButton::OptionButton(Container* parent) : Control(parent) { attach(new OptionWidget(this), false); }

void OptionButton::set_Caption(const std::string& v) {
  caption_ = v;
  static_cast<QRadioButton*>(widget_)->setText(to_qstring(v));
}
void OptionButton::show_value() { static_cast<QRadioButton*>(widget_)->setChecked(value_); }

// Choosing a button first clears the others in the same container, so a Click handler finds no
// other one set. They are cleared through their fields, which raises nothing for them. Setting
// false may leave the container with no choice and raises no Click.
void OptionButton::set_Value(bool v) {
  if (v == value_) return;
  if (v && container_) {
    for (Control* c : container_->children())
      if (auto* o = dynamic_cast<OptionButton*>(c); o && o != this && o->value_) {
        o->value_ = false;
        o->show_value();
      }
  }
  value_ = v;
  show_value();
  if (v) raise_Click();
}
// Clicking the button already chosen keeps it chosen: its state is just shown again, without a
// Click.
void OptionButton::user_click() {
  if (!value_) set_Value(true);
  else show_value();
}
void OptionButton::set_Alignment(int v) {
  alignment_ = v;
  static_cast<QRadioButton*>(widget_)->setLayoutDirection(v == vbRightJustify ? Qt::RightToLeft : Qt::LeftToRight);
}
void OptionButton::copy_properties_from(const Control& other) {
  Control::copy_properties_from(other);
  if (auto* o = dynamic_cast<const OptionButton*>(&other)) {
    set_Caption(o->caption_);
    set_Alignment(o->alignment_);
    // A copy never takes the selection from its template.
  }
}

// ---- item lists ----------------------------------------------------------

std::string ItemList::List(int i) const {
  // An index out of range gives an empty text instead of failing, so callers may pass -1 for no
  // choice, as ComboBox::Text() does.
  return i >= 0 && i < ListCount() ? items_[size_t(i)].text : std::string();
}
long ItemList::ItemData(int i) const { return i >= 0 && i < ListCount() ? items_[size_t(i)].data : 0; }
void ItemList::set_ItemData(int i, long v) {
  if (i >= 0 && i < ListCount()) items_[size_t(i)].data = v;
}
// Returns where the entry went, which callers need to shift their chosen index. A sorted list
// ignores the index asked for and relies on items_ being in icompare order already; upper_bound
// puts the new entry after those that compare equal. A second "pear" in "apple", "pear" goes to 2.
int ItemList::insert_item(const std::string& text, int index) {
  int at;
  if (sorted_) {
    auto it = std::upper_bound(items_.begin(), items_.end(), text, [](const std::string& t, const Item& item) {
      return platform::icompare(t, item.text) < 0;
    });
    at = int(it - items_.begin());
  } else {
    // A negative index or one past the end appends: with three entries, 7 becomes 3.
    at = index < 0 || index > ListCount() ? ListCount() : index;
  }
  items_.insert(items_.begin() + at, Item{text, 0});
  new_index_ = at;
  return at;
}

// Sorts the entries and returns the new index of the chosen one, found again by its text because
// sorting moves it. Entries with the same text are not told apart: the first one is returned.
int ItemList::sort_items(int selected) {
  std::string sel = List(selected);
  std::stable_sort(items_.begin(), items_.end(),
                   [](const Item& a, const Item& b) { return platform::icompare(a.text, b.text) < 0; });
  // No choice stays no choice, rather than being looked up by text.
  if (selected < 0) return -1;
  for (int i = 0; i < ListCount(); ++i)
    if (items_[size_t(i)].text == sel) return i;
  return selected;
}

// ---- ComboBox ------------------------------------------------------------

namespace {
// The Qt side of ComboBox: has the control fill itself at the first event that needs its contents,
// holds back input while locked, and handles Enter and the arrow keys in the opened list before Qt
// does.
class ComboWidget : public QComboBox {
 public:
  ComboWidget(ComboBox* c, QWidget* parent) : QComboBox(parent), c_(c) {}
  bool locked = false;
 protected:
  // The box takes its entries, its edit field and its choice when it is
  // first shown or reached: the dozens of boxes on screens nobody has
  // opened yet cost nothing at start-up.
  bool event(QEvent* e) override {
    switch (e->type()) {
      case QEvent::Show:
      case QEvent::FocusIn:
      case QEvent::KeyPress:
      case QEvent::MouseButtonPress:
      case QEvent::Wheel:
        // Before the base class sees the event, so that it already works on the filled box.
        c_->go_live();
        break;
      default:
        break;
    }
    return QComboBox::event(e);
  }
  void showPopup() override {
    // The list can also be opened by a call from code, without one of the events above coming
    // first.
    c_->go_live();
    if (locked) return;
    // Raised before the list opens, so a handler can still change the entries that will be shown.
    if (c_->DropDown) c_->DropDown();
    // Before the list's own filter: it is made with the list, so this one,
    // installed after it, sees the keys first.
    if (!watching_list_) {
      view()->installEventFilter(this);
      view()->viewport()->installEventFilter(this);
      watching_list_ = true;
    }
    // Each opening starts afresh: no entry moved to yet, and the pointer's present place kept for
    // eventFilter() to compare with.
    moved_ = false;
    opened_at_ = QCursor::pos();
    QComboBox::showPopup();
  }
  // A list opened with no entry chosen has none under the keyboard until
  // the operator moves to one, with a key or the pointer: the entry that a
  // list laid over its box puts under a pointer that has not moved, or the
  // unmarked cursor Qt's list takes with the focus, is no choice. Enter
  // then closes the list choosing nothing, instead of choosing that entry or
  // being swallowed while the list stays open over the next click; the
  // first arrow key marks the entry the cursor is on rather than pass it by.
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == view()->viewport() && e->type() == QEvent::MouseMove && QCursor::pos() != opened_at_)
      moved_ = true;
    const bool press = e->type() == QEvent::KeyPress;
    // Qt's list acts on Enter as a shortcut is looked for, before the press.
    if (o == view() && (press || e->type() == QEvent::ShortcutOverride)) {
      auto* k = static_cast<QKeyEvent*>(e);
      const int key = k->key();
      const QModelIndex at = view()->currentIndex();
      const bool marked =
          at.isValid() && view()->selectionModel() && view()->selectionModel()->isSelected(at);
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (!marked || (!moved_ && c_->ListIndex() < 0)) {
          // Accepting the shortcut request makes Qt deliver Enter as an ordinary key press, which
          // comes through here again. Only that second pass closes the list.
          k->accept();
          if (press) hidePopup();
          return true;
        }
      } else if (press && key != Qt::Key_Escape) {
        // A key other than Enter and Escape counts as the operator moving, so a later Enter on a
        // marked entry is let through to Qt and chooses it.
        moved_ = true;
        if ((key == Qt::Key_Down || key == Qt::Key_Up) && at.isValid() && !marked) {
          view()->selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
          return true;
        }
      }
    }
    return QComboBox::eventFilter(o, e);
  }
  void wheelEvent(QWheelEvent* e) override {
    // An ignored wheel event goes on to the parent, so the surroundings can scroll while a locked
    // box keeps its value.
    if (locked) e->ignore();
    else QComboBox::wheelEvent(e);
  }
  void keyPressEvent(QKeyEvent* e) override {
    if (locked) {
      e->ignore();
      return;
    }
    QComboBox::keyPressEvent(e);
  }
  // At a font change Qt lays out every entry of the drop-down list at once,
  // measuring each: for the long key lists that is most of a window's font
  // fitting. While the list is not shown, it is measured by its first entry
  // only and its true layout is put off until it is next needed (shown or
  // asked where an entry lies), when it takes the box's font as it then is.
  void changeEvent(QEvent* e) override {
    // Qt makes the drop-down list at a font change if it is not there yet;
    // a list made later takes the box's font as it then is, so none is
    // made for the dozens of boxes a window's fonts pass over at start-up.
    if (e->type() == QEvent::FontChange && !has_list()) {
      QWidget::changeEvent(e);
      return;
    }
    // With fewer than two entries there is no measuring to save, and a visible list needs its true
    // layout at once.
    if (e->type() != QEvent::FontChange || !view() || view()->isVisible() || count() < 2) {
      QComboBox::changeEvent(e);
      return;
    }
    auto* list = qobject_cast<QListView*>(view());
    if (!list || list->uniformItemSizes()) {
      QComboBox::changeEvent(e);
      return;
    }
    list->setUniformItemSizes(true);
    QComboBox::changeEvent(e);
    list->setUniformItemSizes(false);
    // Setting even the same spacing makes QListView schedule a new layout instead of doing it now.
    list->setSpacing(list->spacing());  // the true layout, put off
  }
 private:
  // Looks for the popup's container among the children, because asking view() would itself make
  // the list. The class name is internal to Qt: under another name this would return false, and
  // changeEvent() would keep font changes from a list that exists.
  bool has_list() const {
    for (const QObject* o : children())
      if (o->inherits("QComboBoxPrivateContainer")) return true;
    return false;
  }
  ComboBox* c_;
  bool watching_list_ = false;
  bool moved_ = false;  // to an entry, since the list opened
  QPoint opened_at_;
};
}  // namespace

ComboBox::ComboBox(Container* parent, int style) : Control(parent), style_(style) {
  // Made inside its container: made alone and then moved in, it would
  // take the container's font as a change, at a cost.
  auto* c = new ComboWidget(this, parent ? parent->client_widget() : nullptr);
  // Enter in the edit field must not add the typed text as an entry, because items_ holds the true
  // list and would not know of it.
  c->setInsertPolicy(QComboBox::NoInsert);
  attach(c, false);
  set_BackColor(vbWindowBackground);
  set_ForeColor(vbWindowText);
  set_Style(style);
  // Unlike currentIndexChanged, activated comes only from the user's choice, even when the same
  // entry is chosen again.
  QObject::connect(c, &QComboBox::activated, c, [this](int i) { user_select(i); });
}

void ComboBox::set_Style(int v) {
  style_ = v;
  // Until go_live() the style is only recorded; go_live() calls this again to bring it to the
  // widget.
  if (!live_) return;
  auto* c = static_cast<QComboBox*>(widget_);
  c->setEditable(v != vbComboDropdownList);
  if (c->lineEdit()) {
    c->lineEdit()->setReadOnly(locked_);
    watch_child(c->lineEdit());
    QObject::connect(c->lineEdit(), &QLineEdit::textEdited, c, [this](const QString& t) { user_edit(t); });
  }
  rebuild();
}

void ComboBox::go_live() {
  if (live_) return;
  // Set before the calls below, since set_Style() and rebuild() leave the widget alone without it.
  // The test above makes all this happen once.
  live_ = true;
  set_Style(style_);
  set_Locked(locked_);
}

// Fills the widget afresh from items_, which is the true list. Emptying and refilling changes Qt's
// current index several times; blocked signals and setting_ keep those steps from being seen as
// choices.
void ComboBox::rebuild() {
  if (!live_) return;
  auto* c = static_cast<QComboBox*>(widget_);
  setting_ = true;
  c->blockSignals(true);
  c->clear();
  for (auto& item : items_) c->addItem(to_qstring(item.text));
  c->setCurrentIndex(list_index_);
  if (c->isEditable()) c->setEditText(to_qstring(Text()));
  c->blockSignals(false);
  setting_ = false;
}

// The widget holds the items already: only the selection and the edit
// field follow (a long list is not filled again for each choice).
void ComboBox::show_selection() {
  if (!live_) return;
  auto* c = static_cast<QComboBox*>(widget_);
  setting_ = true;
  c->blockSignals(true);
  c->setCurrentIndex(list_index_);
  if (c->isEditable()) c->setEditText(to_qstring(Text()));
  c->blockSignals(false);
  setting_ = false;
}

void ComboBox::AddItem(const std::string& item, int index) {
  int at = insert_item(item, index);
  // An entry put at or above the chosen one pushes it down: with 2 chosen, inserting at 0 makes it
  // 3. Without a choice the index is -1, below every insert position, and stays so.
  if (list_index_ >= at) ++list_index_;
  if (!live_) return;
  auto* c = static_cast<QComboBox*>(widget_);
  setting_ = true;
  c->blockSignals(true);
  // Qt chooses the first entry put into an empty box by itself, which can also change the edit
  // field. The text is kept here, and both are put right after the insertion.
  QString edit = c->isEditable() ? c->currentText() : QString();
  c->insertItem(at, to_qstring(item));
  // Most entries go below the chosen one and change neither it nor the
  // edit field: the long key lists are filled an entry at a time.
  if (c->currentIndex() != list_index_) c->setCurrentIndex(list_index_);
  if (c->isEditable() && c->currentText() != edit) c->setEditText(edit);
  c->blockSignals(false);
  setting_ = false;
}
void ComboBox::RemoveItem(int index) {
  if (index < 0 || index >= ListCount()) return;
  items_.erase(items_.begin() + index);
  // Removing the chosen entry leaves no choice; removing one above it moves the index along, from
  // 3 to 2 when entry 1 goes. Neither raises Click.
  if (index == list_index_) list_index_ = -1;
  else if (index < list_index_) --list_index_;
  rebuild();
}
void ComboBox::Clear() {
  items_.clear();
  list_index_ = -1;
  // A drop-down list has no text of its own: Text() gives the chosen entry's, and there is none
  // now.
  if (style_ != vbComboDropdownList) {
    edit_raw_.clear();
    user_edited_ = false;
  }
  rebuild();
}
void ComboBox::set_List(int index, const std::string& v) {
  if (index < 0 || index >= ListCount()) return;
  items_[size_t(index)].text = v;
  rebuild();
}
void ComboBox::set_Sorted(bool v) {
  sorted_ = v;
  if (v) {
    list_index_ = sort_items(list_index_);
    rebuild();
  }
}

// Choosing in code raises Click just as the user does, but only for a real change: the same index
// or one out of range does nothing. In the editable styles the entry's text also replaces what was
// typed, while -1 leaves the text as it is.
void ComboBox::set_ListIndex(int v) {
  if (v < -1 || v >= ListCount() || v == list_index_) return;
  list_index_ = v;
  if (v >= 0 && style_ != vbComboDropdownList) {
    edit_raw_ = List(v);
    user_edited_ = false;
  }
  show_selection();
  raise_Click();
}

// The text has three sources: the chosen entry in a drop-down list, the widget once the user has
// typed, and otherwise the string set in code. The widget is not needed before typing, so this
// also works for a box that has not gone live.
std::string ComboBox::Text() const {
  if (style_ == vbComboDropdownList) return List(list_index_);
  if (user_edited_) {
    auto* c = static_cast<QComboBox*>(widget_);
    return from_qstring(c->currentText());
  }
  return edit_raw_;
}

// In a drop-down list this picks an entry and leaves the choice alone when none matches. An exact
// match wins over a loose one further up: with "usd" and "USD", the text "USD" picks index 1. In
// the other styles any text is taken, and only an exact match also becomes the chosen entry,
// without a Click.
void ComboBox::set_Text(const std::string& v) {
  int exact = -1, loose = -1;
  for (int i = 0; i < ListCount(); ++i) {
    if (exact < 0 && items_[size_t(i)].text == v) exact = i;
    if (loose < 0 && platform::iequals(items_[size_t(i)].text, v)) loose = i;
  }
  if (style_ == vbComboDropdownList) {
    int at = exact >= 0 ? exact : loose;
    if (at >= 0) set_ListIndex(at);
    return;
  }
  std::string old = Text();
  edit_raw_ = v;
  user_edited_ = false;
  list_index_ = exact;
  rebuild();
  if (v != old && Change) Change();
}

void ComboBox::set_Locked(bool v) {
  locked_ = v;
  auto* c = static_cast<ComboWidget*>(widget_);
  // The widget's flag stops the wheel, the keys and the opening of the list. The edit field needs
  // its own read-only state and exists only in a live box of an editable style.
  c->locked = v;
  if (live_ && c->lineEdit()) c->lineEdit()->setReadOnly(v);
}

// Unlike set_ListIndex(), this raises Click even when the entry was chosen already. A locked box
// and writes made by code are turned away.
void ComboBox::user_select(int index) {
  if (setting_ || locked_ || index < -1 || index >= ListCount()) return;
  list_index_ = index;
  if (style_ != vbComboDropdownList) {
    edit_raw_ = List(index);
    user_edited_ = false;
  }
  rebuild();
  raise_Click();
}

void ComboBox::user_edit(const QString& text) {
  if (setting_ || style_ == vbComboDropdownList) return;
  auto* c = static_cast<QComboBox*>(widget_);
  if (c->currentText() != text) {
    setting_ = true;
    c->setEditText(text);
    setting_ = false;
  }
  user_edited_ = true;
  // Typed text belongs to no entry, even when it happens to equal one, so the choice is dropped
  // before Change is raised.
  list_index_ = -1;
  if (Change) Change();
}

void ComboBox::copy_properties_from(const Control& other) {
  Control::copy_properties_from(other);
  if (auto* o = dynamic_cast<const ComboBox*>(&other)) {
    style_ = o->style_;
    items_ = o->items_;
    sorted_ = o->sorted_;
    locked_ = o->locked_;
    list_index_ = o->list_index_;
    // Taken through Text(), so that text typed into the template comes along, although it lies
    // only in that box's widget.
    edit_raw_ = o->Text();
    user_edited_ = false;
    // A live box is filled again by this call; one that is not live yet takes the copied fields in
    // go_live().
    set_Style(style_);
    set_Locked(locked_);
  }
}

// ---- ListBox -------------------------------------------------------------

ListBox::ListBox(Container* parent) : Control(parent) {
  auto* l = new QListWidget;
  attach(l, false);
  set_BackColor(vbWindowBackground);
  set_ForeColor(vbWindowText);
  QObject::connect(l, &QListWidget::currentRowChanged, l, [this](int row) {
    if (!setting_) user_select(row);
  });
  // With multiple selection an entry can be marked or unmarked without the current row moving, so
  // Click is raised from the selection here.
  QObject::connect(l, &QListWidget::itemSelectionChanged, l, [this] {
    if (!setting_ && multi_select_ != 0) raise_Click();
  });
}

void ListBox::rebuild() {
  auto* l = static_cast<QListWidget*>(widget_);
  setting_ = true;
  std::vector<bool> sel;
  for (int i = 0; i < l->count(); ++i) sel.push_back(l->item(i)->isSelected());
  l->clear();
  for (auto& item : items_) l->addItem(to_qstring(item.text));
  l->setCurrentRow(list_index_);
  // QListWidget keeps the current row and the marked entries apart, so having no choice also means
  // clearing the marks.
  if (list_index_ < 0) l->clearSelection();
  setting_ = false;
}

void ListBox::AddItem(const std::string& item, int index) {
  int at = insert_item(item, index);
  if (list_index_ >= at) ++list_index_;
  auto* l = static_cast<QListWidget*>(widget_);
  setting_ = true;
  l->insertItem(at, to_qstring(item));
  l->setCurrentRow(list_index_);
  if (list_index_ < 0) l->clearSelection();
  setting_ = false;
}
void ListBox::RemoveItem(int index) {
  if (index < 0 || index >= ListCount()) return;
  items_.erase(items_.begin() + index);
  if (index == list_index_) list_index_ = -1;
  else if (index < list_index_) --list_index_;
  auto* l = static_cast<QListWidget*>(widget_);
  setting_ = true;
  // takeItem() hands the item over to the caller, who has to delete it.
  delete l->takeItem(index);
  l->setCurrentRow(list_index_);
  if (list_index_ < 0) l->clearSelection();
  setting_ = false;
}
void ListBox::Clear() {
  items_.clear();
  list_index_ = -1;
  rebuild();
}
void ListBox::set_List(int index, const std::string& v) {
  if (index < 0 || index >= ListCount()) return;
  items_[size_t(index)].text = v;
  static_cast<QListWidget*>(widget_)->item(index)->setText(to_qstring(v));
}
void ListBox::set_Sorted(bool v) {
  sorted_ = v;
  if (v) {
    list_index_ = sort_items(list_index_);
    rebuild();
  }
}
void ListBox::set_ListIndex(int v) {
  if (v < -1 || v >= ListCount() || v == list_index_) return;
  list_index_ = v;
  auto* l = static_cast<QListWidget*>(widget_);
  // Keeps currentRowChanged from reaching user_select(), so that Click comes just once, from the
  // call below.
  setting_ = true;
  l->setCurrentRow(v);
  if (v < 0) l->clearSelection();
  setting_ = false;
  raise_Click();
}
void ListBox::user_select(int index) {
  if (index < -1 || index >= ListCount() || index == list_index_) return;
  list_index_ = index;
  raise_Click();
}
// Asks for the entry at a point two pixels inside the top left corner. When nothing lies there, as
// in an empty list, the answer is 0.
int ListBox::TopIndex() const {
  auto* l = static_cast<QListWidget*>(widget_);
  QListWidgetItem* item = l->itemAt(2, 2);
  return item ? l->row(item) : 0;
}
void ListBox::set_TopIndex(int v) {
  auto* l = static_cast<QListWidget*>(widget_);
  if (v >= 0 && v < l->count()) l->scrollToItem(l->item(v), QAbstractItemView::PositionAtTop);
}
// 1 lets each click toggle one entry, 2 extends the selection with Shift and Ctrl, and other
// values allow a single entry.
void ListBox::set_MultiSelect(int v) {
  multi_select_ = v;
  static_cast<QListWidget*>(widget_)->setSelectionMode(
      v == 1 ? QAbstractItemView::MultiSelection
             : v == 2 ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}
// In single selection list_index_ decides. With multiple selection only the widget knows which
// entries are marked.
bool ListBox::Selected(int index) const {
  if (index < 0 || index >= ListCount()) return false;
  if (multi_select_ == 0) return index == list_index_;
  return static_cast<QListWidget*>(widget_)->item(index)->isSelected();
}
// In single selection this becomes a change of ListIndex, and unmarking an entry that is not
// chosen does nothing. With multiple selection one Click is raised per real change; it comes from
// here because setting_ holds back the one from the widget's signal.
void ListBox::set_Selected(int index, bool v) {
  if (index < 0 || index >= ListCount()) return;
  if (multi_select_ == 0) {
    if (v) set_ListIndex(index);
    else if (index == list_index_) set_ListIndex(-1);
    return;
  }
  auto* item = static_cast<QListWidget*>(widget_)->item(index);
  if (item->isSelected() == v) return;
  setting_ = true;
  item->setSelected(v);
  setting_ = false;
  raise_Click();
}
int ListBox::SelCount() const {
  int n = 0;
  for (int i = 0; i < ListCount(); ++i) n += Selected(i) ? 1 : 0;
  return n;
}
void ListBox::copy_properties_from(const Control& other) {
  Control::copy_properties_from(other);
  if (auto* o = dynamic_cast<const ListBox*>(&other)) {
    // Set straight into the fields, not through set_ListIndex(), so a copy raises no Click.
    items_ = o->items_;
    sorted_ = o->sorted_;
    list_index_ = o->list_index_;
    set_MultiSelect(o->multi_select_);
    rebuild();
  }
}

// ---- CommandButton -------------------------------------------------------

namespace {
// A caption wider than its button breaks into lines at blanks, as the
// runtime's command buttons do.
class CaptionButton : public QPushButton {
 public:
  void set_caption(const QString& c) {
    caption_ = c;
    wrap();
  }

 protected:
  void resizeEvent(QResizeEvent* e) override {
    QPushButton::resizeEvent(e);
    wrap();
  }
  void changeEvent(QEvent* e) override {
    QPushButton::changeEvent(e);
    if (e->type() == QEvent::FontChange) wrap();
  }

 private:
  // Fills each line with words until the next one would not fit: where "Start new" fits but "Start
  // new game" does not, "game" goes on a second line. It works from caption_ rather than the
  // button's text, so line breaks from an earlier width do not remain after a resize.
  void wrap() {
    const QFontMetricsF fm(font());
    const qreal room = width() - 8;
    // A button without a usable width takes the caption unbroken; the next resize wraps it.
    if (room <= 0 || fm.horizontalAdvance(caption_) <= room) {
      setText(caption_);
      return;
    }
    QString text, line;
    for (const QString& word : caption_.split(' ', Qt::SkipEmptyParts)) {
      const QString longer = line.isEmpty() ? word : line + ' ' + word;
      // A word wider than the room still gets a line of its own, since an empty line takes any
      // word.
      if (!line.isEmpty() && fm.horizontalAdvance(longer) > room) {
        text += line + '\n';
        line = word;
      } else {
        line = longer;
      }
    }
    setText(text + line);
  }
  QString caption_;
};
}  // namespace

CommandButton::CommandButton(Container* parent) : Control(parent) {
  auto* b = new CaptionButton;
  // In a dialog, an auto-default button becomes the default when it gets the focus. Off, so that
  // set_Default() alone decides.
  b->setAutoDefault(false);
  attach(b, false);
  QObject::connect(b, &QPushButton::clicked, b, [this] { raise_Click(); });
}
void CommandButton::set_Caption(const std::string& v) {
  caption_ = v;
  static_cast<CaptionButton*>(widget_)->set_caption(to_qstring(v));
}
// Setting true acts as a press of the button; nothing is stored.
void CommandButton::set_Value(bool v) {
  if (v) raise_Click();
}
void CommandButton::set_Default(bool v) {
  default_ = v;
  static_cast<QPushButton*>(widget_)->setDefault(v);
}
// Whether the picture shows as an icon depends on the style, so the stored picture is applied
// again.
void CommandButton::set_Style(int v) {
  style_ = v;
  set_Picture(picture_);
}
void CommandButton::set_Picture(const QImage& p) {
  picture_ = p;
  auto* b = static_cast<QPushButton*>(widget_);
  if (style_ == vbButtonGraphical && !p.isNull()) {
    b->setIcon(QIcon(QPixmap::fromImage(p)));
    b->setIconSize(p.size());
  } else {
    b->setIcon(QIcon());
  }
}
void CommandButton::copy_properties_from(const Control& other) {
  Control::copy_properties_from(other);
  if (auto* o = dynamic_cast<const CommandButton*>(&other)) {
    set_Caption(o->caption_);
    cancel_ = o->cancel_;
    // Stored before set_Picture(), which reads it to decide whether the icon is shown.
    style_ = o->style_;
    set_Picture(o->picture_);
  }
}

// ---- Frame ---------------------------------------------------------------

Frame::Frame(Container* parent) : Control(parent) {
  auto* g = new QGroupBox;
  attach(g, true);
}
void Frame::set_Caption(const std::string& v) {
  caption_ = v;
  static_cast<QGroupBox*>(widget_)->setTitle(to_qstring(v));
}
void Frame::set_BorderStyle(int v) {
  border_style_ = v;
  static_cast<QGroupBox*>(widget_)->setFlat(v == vbBorderNone);
}
// Measures in the units of the scale container the frame lies in, and falls back to the frame
// itself when there is none.
const Container* Frame::scale_source() const {
  const Container* s = event_scale_container();
  return s ? s : this;
}
void Frame::copy_properties_from(const Control& other) {
  Control::copy_properties_from(other);
  if (auto* o = dynamic_cast<const Frame*>(&other)) {
    set_Caption(o->caption_);
    set_BorderStyle(o->border_style_);
  }
}

// ---- PictureBox ----------------------------------------------------------

class PictureCanvas : public QFrame {
 public:
  explicit PictureCanvas(PictureBox* p) : p_(p) { setAutoFillBackground(true); }
  PictureBox* p_;

 protected:
  void paintEvent(QPaintEvent* e) override {
    {
      // Painted in order: picture, drawing layer, border, then the Paint handler. Each painter
      // ends with its block because a widget takes only one at a time, and a handler may want its
      // own.
      QPainter g(this);
      QPoint o = p_->client_origin();
      // The contents rectangle leaves out the border's pixel, so a large picture does not run over
      // it.
      g.setClipRect(contentsRect());
      if (!p_->picture_.isNull()) g.drawImage(o, p_->picture_);
      if (!p_->layer_.isNull()) g.drawImage(o, p_->layer_);
    }
    (void)e;
    if (p_->border_style_) {
      QPainter g(this);
      g.setPen(QColor(64, 64, 64));
      // An outline drawn with a one-pixel pen reaches one pixel beyond the rectangle's size, so
      // the rectangle is made smaller to stay inside the widget.
      g.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    if (p_->Paint) p_->Paint();
  }
  void resizeEvent(QResizeEvent* e) override {
    QFrame::resizeEvent(e);
    if (p_->Resize) p_->Resize();
  }
};

PictureBox::PictureBox(Container* parent) : Control(parent) {
  auto* c = new PictureCanvas(this);
  attach(c, true);
  set_BorderStyle(vbBorderFixedSingle);
}
PictureBox::~PictureBox() = default;

void PictureBox::apply_colours() {
  Control::apply_colours();
  if (widget_) widget_->setAutoFillBackground(true);
}

// With AutoSize the control takes the picture's size, turned from pixels into the container's
// units: 100 pixels at 15 units each are 1500. A null picture leaves the size alone. Change is
// raised on each call, without comparing pictures.
void PictureBox::set_Picture(const QImage& p) {
  picture_ = p;
  if (auto_size_ && !p.isNull()) {
    const Container* s = event_scale_container();
    double ux = s ? s->units_per_pixel_x() : 1, uy = s ? s->units_per_pixel_y() : 1;
    Move(Left(), Top(), float(p.width() * ux), float(p.height() * uy));
  }
  widget_->update();
  if (Change) Change();
}
void PictureBox::set_AutoSize(bool v) {
  auto_size_ = v;
  if (v && !picture_.isNull()) {
    const Container* s = event_scale_container();
    double ux = s ? s->units_per_pixel_x() : 1, uy = s ? s->units_per_pixel_y() : 1;
    Move(Left(), Top(), float(picture_.width() * ux), float(picture_.height() * uy));
  }
}
void PictureBox::set_BorderStyle(int v) {
  border_style_ = v;
  // A one-pixel inside edge, drawn by the canvas, that ScaleWidth leaves out.
  static_cast<QFrame*>(widget_)->setContentsMargins(v ? 1 : 0, v ? 1 : 0, v ? 1 : 0, v ? 1 : 0);
  // The margin has just changed the inner area, so the children are placed again.
  for (Control* c : children()) c->apply_geometry();
  widget_->update();
}

// Keeps the drawing position on the same pixel while the units change: 300 at 15 units per pixel
// is pixel 20 and becomes 20 at one unit per pixel. The old factors have to be read before the
// base class switches the mode.
void PictureBox::set_ScaleMode(int mode) {
  double ux = units_per_pixel_x(), uy = units_per_pixel_y();
  Container::set_ScaleMode(mode);
  current_x_ = float(current_x_ / ux * units_per_pixel_x());
  current_y_ = float(current_y_ / uy * units_per_pixel_y());
}

QPoint PictureBox::client_origin() const { return border_style_ ? QPoint(1, 1) : QPoint(); }

// Called before drawing to make the layer cover the box. It grows and never shrinks, so a drawing
// outlasts the box being made smaller and larger again: a layer of 100 by 80 for a box of 200 by
// 50 becomes 200 by 80. The size is at least one pixel each way, as a null image cannot be painted
// on.
void PictureBox::ensure_layer() {
  QSize want = widget_->contentsRect().size().expandedTo(QSize(1, 1));
  if (!layer_.isNull() && layer_.width() >= want.width() && layer_.height() >= want.height()) return;
  QImage grown(want.expandedTo(layer_.isNull() ? QSize(1, 1) : layer_.size()), QImage::Format_ARGB32_Premultiplied);
  grown.fill(Qt::transparent);
  if (!layer_.isNull()) {
    QPainter g(&grown);
    g.drawImage(0, 0, layer_);
  }
  layer_ = grown;
}

QPointF PictureBox::to_px(float x, float y) const {
  return {x / units_per_pixel_x(), y / units_per_pixel_y()};
}

// Clears what was drawn and sends the drawing position home; the picture underneath stays.
void PictureBox::Cls() {
  if (!layer_.isNull()) layer_.fill(Qt::transparent);
  current_x_ = current_y_ = 0;
  widget_->update();
}

// Draws into the layer from the current position, which marks the top of the line. Later lines
// start at the left edge. With end_line the position goes to the start of the line below;
// otherwise it stays behind the last character, so that the next Print continues there.
void PictureBox::Print(const std::string& text, bool end_line) {
  ensure_layer();
  QFont f = qfont_of(font());
  QFontMetricsF fm(f, widget_);
  QPointF at = to_px(current_x_, current_y_);
  QString q = to_qstring(text);
  QStringList lines = q.split('\n');
  {
    QPainter g(&layer_);
    g.setFont(f);
    g.setPen(qcolor_of(ForeColor()));
    double y = at.y();
    for (int i = 0; i < lines.size(); ++i) {
      QString line = lines[i];
      // The text is split at line feeds, so a line from text with CR LF endings still carries its
      // carriage return.
      if (line.endsWith('\r')) line.chop(1);
      double x = i == 0 ? at.x() : 0;
      if (!font_transparent_) g.fillRect(QRectF(x, y, fm.horizontalAdvance(line), fm.height()), qcolor_of(BackColor()));
      // drawText() takes the baseline, hence the ascent added to the line's top.
      g.drawText(QPointF(x, y + fm.ascent()), line);
      if (i + 1 < lines.size()) y += fm.height();
      else if (end_line) {
        current_x_ = 0;
        current_y_ = float((y + fm.height()) * units_per_pixel_y());
      } else {
        current_x_ = float((x + fm.horizontalAdvance(line)) * units_per_pixel_x());
        current_y_ = float(y * units_per_pixel_y());
      }
    }
  }
  widget_->update();
}

// The width of the widest line, in the box's own units.
float PictureBox::TextWidth(const std::string& text) const {
  QFontMetricsF fm(qfont_of(font()), widget_);
  double w = 0;
  for (const QString& line : to_qstring(text).split('\n')) w = std::max(w, fm.horizontalAdvance(line));
  return float(w * units_per_pixel_x());
}
// A line feed at the end counts as one more line, so "a" followed by one is two lines high.
float PictureBox::TextHeight(const std::string& text) const {
  QFontMetricsF fm(qfont_of(font()), widget_);
  return float(fm.height() * (to_qstring(text).count('\n') + 1) * units_per_pixel_y());
}

// The source rectangle is in the picture's pixels, the target in the box's units. A negative size
// means not given: the source then runs to the picture's edge, and the target takes the source's
// pixel size, unscaled. For a picture 100 pixels wide, sx 30 with sw -1 takes 70 pixels.
void PictureBox::PaintPicture(const QImage& pic, float x, float y, float w, float h, float sx, float sy, float sw,
                              float sh) {
  if (pic.isNull()) return;
  ensure_layer();
  QRectF src(sx, sy, sw < 0 ? pic.width() - sx : sw, sh < 0 ? pic.height() - sy : sh);
  QPointF at = to_px(x, y);
  double dw = w < 0 ? src.width() : w / units_per_pixel_x();
  double dh = h < 0 ? src.height() : h / units_per_pixel_y();
  {
    QPainter g(&layer_);
    g.drawImage(QRectF(at.x(), at.y(), dw, dh), pic, src);
  }
  widget_->update();
}

void PictureBox::Line(float x1, float y1, float x2, float y2, int32_t colour, bool box, bool fill) {
  ensure_layer();
  QPointF a = to_px(x1, y1), b = to_px(x2, y2);
  {
    QPainter g(&layer_);
    QColor c = qcolor_of(colour);
    g.setPen(QPen(c, 1));
    if (box) {
      // The corners may come in any order. The filled box is made a pixel larger each way, so that
      // it covers the same pixels as the outline would.
      QRectF r = QRectF(a, b).normalized();
      if (fill) g.fillRect(r.adjusted(0, 0, 1, 1), c);
      else g.drawRect(r);
    } else {
      g.drawLine(a, b);
    }
  }
  // The drawing position ends at the second point, so a following line or Print can go on from it.
  current_x_ = x2;
  current_y_ = y2;
  widget_->update();
}

void PictureBox::PSet(float x, float y, int32_t colour) {
  ensure_layer();
  QPointF a = to_px(x, y);
  // Rounded down rather than cast, as a cast would turn -0.5 into pixel 0; this way it is -1 and
  // left out. The drawing position moves even when the point lies outside.
  int px = int(std::floor(a.x())), py = int(std::floor(a.y()));
  if (px >= 0 && py >= 0 && px < layer_.width() && py < layer_.height()) layer_.setPixelColor(px, py, qcolor_of(colour));
  current_x_ = x;
  current_y_ = y;
  widget_->update();
}

// Reads the colour from the composed image, so background and picture count as well as drawing.
// The whole image is composed anew for each call, which makes reading many points costly. Outside
// the box the answer is -1.
int32_t PictureBox::Point(float x, float y) const {
  QImage img = Image();
  QPointF a = to_px(x, y);
  int px = int(std::floor(a.x())), py = int(std::floor(a.y()));
  if (px < 0 || py < 0 || px >= img.width() || py >= img.height()) return -1;
  QColor c = img.pixelColor(px, py);
  return RGB(c.red(), c.green(), c.blue());
}

// Puts background colour, picture and drawing together in the order in which the canvas paints
// them, but without the border, so everything starts at 0, 0.
QImage PictureBox::Image() const {
  QSize size = widget_->contentsRect().size().expandedTo(QSize(1, 1));
  QImage img(size, QImage::Format_RGB32);
  img.fill(qcolor_of(BackColor()));
  QPainter g(&img);
  if (!picture_.isNull()) g.drawImage(0, 0, picture_);
  if (!layer_.isNull()) g.drawImage(0, 0, layer_);
  return img;
}

void PictureBox::copy_properties_from(const Control& other) {
  Control::copy_properties_from(other);
  if (auto* o = dynamic_cast<const PictureBox*>(&other)) {
    // set_Picture() raises Change, which a copy should not, so the handler is set aside meanwhile.
    // The drawing layer is not copied.
    auto saved = std::move(Change);
    Change = nullptr;
    set_Picture(o->picture_);
    Change = std::move(saved);
    auto_redraw_ = o->auto_redraw_;
    auto_size_ = o->auto_size_;
    font_transparent_ = o->font_transparent_;
    appearance_ = o->appearance_;
    set_BorderStyle(o->border_style_);
    scale_mode_ = o->scale_mode_;
  }
}

// ---- Image ---------------------------------------------------------------

namespace {
// Reads picture, stretch and border from the control at each painting, so the setters have no
// widget state to update and just ask for a repaint.
class ImageWidget : public QWidget {
 public:
  explicit ImageWidget(platform::ui::Image* i) : i_(i) {}
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter g(this);
    const QImage& p = i_->Picture();
    if (!p.isNull()) {
      if (i_->Stretch()) {
        g.setRenderHint(QPainter::SmoothPixmapTransform);
        g.drawImage(rect(), p);
      } else {
        g.drawImage(0, 0, p);
      }
    }
    if (i_->BorderStyle()) {
      g.setPen(Qt::black);
      g.drawRect(rect().adjusted(0, 0, -1, -1));
    }
  }
 private:
  platform::ui::Image* i_;
};
}  // namespace

Image::Image(Container* parent) : Control(parent) { attach(new ImageWidget(this), true); }

// Without Stretch the control takes the picture's size, converted from pixels to the container's
// units. With Stretch it keeps its own size and the picture is scaled to it.
void Image::set_Picture(const QImage& p) {
  picture_ = p;
  if (!stretch_ && !p.isNull()) {
    const Container* s = event_scale_container();
    double ux = s ? s->units_per_pixel_x() : 1, uy = s ? s->units_per_pixel_y() : 1;
    Move(Left(), Top(), float(p.width() * ux), float(p.height() * uy));
  }
  widget_->update();
}
void Image::set_Stretch(bool v) {
  stretch_ = v;
  widget_->update();
}
void Image::set_BorderStyle(int v) {
  border_style_ = v;
  widget_->update();
}
void Image::copy_properties_from(const Control& other) {
  Control::copy_properties_from(other);
  if (auto* o = dynamic_cast<const Image*>(&other)) {
    // Copied field by field because set_Picture() could resize the control.
    stretch_ = o->stretch_;
    border_style_ = o->border_style_;
    picture_ = o->picture_;
    widget_->update();
  }
}

// ---- Timer ---------------------------------------------------------------

Timer::Timer(Container*) : timer_(std::make_unique<QTimer>()) {
  // The connection lasts as long as timer_, which this object owns, so fire() is not called on a
  // Timer that is gone.
  QObject::connect(timer_.get(), &QTimer::timeout, [this] { fire(); });
}
Timer::~Timer() = default;

// Runs the timer only when it is enabled, has an interval above 0 and an application object
// exists. The test for 0 matters because a QTimer with interval 0 would fire without pause.
// Starting a running timer restarts it, so each call begins a full interval.
void Timer::apply() {
  if (enabled_ && interval_ > 0 && QCoreApplication::instance()) timer_->start(interval_);
  else timer_->stop();
}
void Timer::set_Interval(int ms) {
  interval_ = std::max(0, ms);
  apply();
}
void Timer::set_Enabled(bool v) {
  enabled_ = v;
  apply();
}
void Timer::copy_properties_from(const Timer& other) {
  // All fields are set before the single apply(), so the timer starts once, with the new interval.
  // A copy of an enabled timer starts running at once.
  interval_ = other.interval_;
  enabled_ = other.enabled_;
  tag_ = other.tag_;
  apply();
}

}  // namespace platform::ui
