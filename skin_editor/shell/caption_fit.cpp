/*
 * Measures captions with Qt's font metrics and changes the controls whose text is wider or taller
 * than the room they have. fit_captions walks a window and hands each captioned control to refit,
 * which tries the cheapest change first: more width, then another face, then a smaller size. Each
 * attempt is judged by fits, and cut_captions uses the same test, so both agree on what counts as
 * cut. The results depend on the current geometry, so captions, sizes and places must be set
 * before either is called.
 */
#include "shell/caption_fit.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace restyler {

namespace ui = platform::ui;

namespace {

// Faces narrower than the usual substitute, widest first, so that a caption
// changes its look no more than it must.
const char* const kNarrowerFaces[] = {"Nimbus Sans", "Liberation Sans", "Arial", "Nimbus Sans Narrow",
                                      "Liberation Sans Narrow", "DejaVu Sans Condensed"};
// Points; refit never steps a size down past this.
constexpr float kSmallestSize = 6;

// Chooses the measuring rule in fits; none marks a control that is left alone.
enum class Kind { none, label, check, option, frame, command };

Kind kind_of(const ui::Control& c) {
  if (dynamic_cast<const ui::Label*>(&c)) return Kind::label;
  if (dynamic_cast<const ui::CheckBox*>(&c)) return Kind::check;
  if (dynamic_cast<const ui::OptionButton*>(&c)) return Kind::option;
  if (dynamic_cast<const ui::Frame*>(&c)) return Kind::frame;
  if (dynamic_cast<const ui::CommandButton*>(&c)) return Kind::command;
  return Kind::none;
}

// Covers the same five types as kind_of, and a new kind has to be added to both. Any other control
// gives an empty text, which fits accepts.
std::string caption_of(const ui::Control& c) {
  if (auto* l = dynamic_cast<const ui::Label*>(&c)) return l->Caption();
  if (auto* k = dynamic_cast<const ui::CheckBox*>(&c)) return k->Caption();
  if (auto* o = dynamic_cast<const ui::OptionButton*>(&c)) return o->Caption();
  if (auto* f = dynamic_cast<const ui::Frame*>(&c)) return f->Caption();
  if (auto* b = dynamic_cast<const ui::CommandButton*>(&c)) return b->Caption();
  return {};
}

// The text as drawn: "&&" shows one "&", a single "&" marks the access key.
QString shown(const std::string& caption) {
  const QString text = ui::to_qstring(caption);
  QString out;
  for (int i = 0; i < text.size(); ++i) {
    // Steps over the mark and keeps the character after it, so "Show Time && Date" is measured as
    // "Show Time & Date" and "&Save" as "Save". A lone "&" at the very end is dropped.
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    else if (text[i] == '&') continue;
    out += text[i];
  }
  return out;
}

// The width left to the caption: its own, less what a sibling drawn over
// its right part hides (the design puts the box beside a label on top).
int room_of(const QWidget& w) {
  int room = w.width();
  const QRect mine = w.geometry();
  if (!w.parentWidget()) return room;
  for (const QObject* o : w.parentWidget()->children()) {
    auto* s = qobject_cast<const QWidget*>(o);
    // Separate windows can be children of the same parent but take no room inside it.
    if (!s || s == &w || s->isWindow()) continue;
    const QRect r = s->geometry();
    const bool beside = r.top() < mine.bottom() && r.bottom() > mine.top();
    // Comparing with the shrunken room lets the nearest sibling win. For a label at left 10 and
    // 100 wide, siblings at left 90 and 70 bring the room to 80 and then 60.
    if (beside && r.left() > mine.left() && r.left() < mine.left() + room) room = r.left() - mine.left();
  }
  return room;
}

// The width up to the next sibling on its right, or to its container's edge.
int free_room(const QWidget& w) {
  const QWidget* parent = w.parentWidget();
  if (!parent) return w.width();
  const QRect mine = w.geometry();
  // Unlike room_of, this starts from the container's edge, so the result can exceed the control's
  // present width. At left 10 in a container 200 wide it is 190, and a sibling at left 120 cuts it
  // to 110.
  int room = parent->width() - mine.left();
  for (const QObject* o : parent->children()) {
    auto* s = qobject_cast<const QWidget*>(o);
    if (!s || s == &w || s->isWindow()) continue;
    const QRect r = s->geometry();
    const bool beside = r.top() < mine.bottom() && r.bottom() > mine.top();
    if (beside && r.left() > mine.left()) room = std::min(room, r.left() - mine.left());
  }
  return room;
}

// A caption that starts at its left edge may take the free room beside it
// before it changes its face.
bool may_grow(const ui::Control& c, Kind kind) {
  // The text of these follows the indicator on the left, so extra width on the right does not move
  // it. A centred or right-aligned label would shift its text, and frames and command buttons keep
  // their designed outline.
  if (kind == Kind::check || kind == Kind::option) return true;
  auto* l = dynamic_cast<const ui::Label*>(&c);
  return l && !l->WordWrap() && l->Alignment() == ui::vbLeftJustify;
}

// Tests the given font without setting it on the control, which lets refit try candidates freely.
// A control with no widget or no text counts as fitting, so it is never changed.
bool fits(const ui::Control& c, Kind kind, const QFont& font) {
  const QWidget* w = c.widget();
  const QString text = shown(caption_of(c));
  if (!w || text.isEmpty()) return true;
  const QFontMetricsF fm(font);
  const qreal wide = fm.horizontalAdvance(text);
  switch (kind) {
    case Kind::label: {
      if (auto* l = dynamic_cast<const ui::Label*>(&c); l && l->WordWrap()) {
        // The height is left practically open so that the text can wrap to as many lines as it
        // needs. The width is checked too, because a single word longer than the label cannot
        // wrap.
        const QRectF r = fm.boundingRect(QRectF(0, 0, w->width(), 1e6), Qt::TextWordWrap, text);
        return r.width() <= w->width() && r.height() <= w->height();
      }
      return wide <= room_of(*w);
    }
    case Kind::check:
    case Kind::option: {
      const bool check = kind == Kind::check;
      const QStyle* s = w->style();
      // The indicator and its spacing come from the widget's style, since they take room from the
      // caption and differ between styles.
      const int box = s->pixelMetric(check ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth, nullptr, w);
      const int gap = s->pixelMetric(check ? QStyle::PM_CheckBoxLabelSpacing : QStyle::PM_RadioButtonLabelSpacing,
                                     nullptr, w);
      return box + gap + wide <= room_of(*w);
    }
    case Kind::frame:
      return wide + 8 <= w->width();
    case Kind::command: {
      // Words wrap to lines as the button wraps them.
      const qreal room = w->width() - 8;
      int lines = 1;
      // Minus one means that no word has been placed yet, so the first word neither gets a leading
      // space nor starts a new line.
      qreal line = -1;
      for (const QString& word : text.split(' ', Qt::SkipEmptyParts)) {
        const qreal ww = fm.horizontalAdvance(word);
        if (ww > room) return false;
        // With room 60, a space of 4 and words of 30, 25 and 20, the first two make 59 and stay
        // together. The third would make 83, so it starts line two, and the button must be two
        // line spacings high.
        const qreal longer = line < 0 ? ww : line + fm.horizontalAdvance(' ') + ww;
        if (line >= 0 && longer > room) {
          ++lines;
          line = ww;
        } else {
          line = longer;
        }
      }
      return lines * fm.lineSpacing() <= w->height();
    }
    case Kind::none:
      return true;
  }
  return true;
}

// A face the machine really has under that name (not a substitute).
bool have_face(const QString& name) {
  // QFontInfo reports the family that was really matched, so a missing face shows up as a
  // different name.
  QString family = QFontInfo(QFont(name)).family();
  // Qt names a family of several foundries with its foundry: "Nimbus Sans [urw]".
  if (const qsizetype bracket = family.indexOf(" ["); bracket >= 0 && family.endsWith(']')) family.truncate(bracket);
  return family.compare(name, Qt::CaseInsensitive) == 0;
}

// Works on a copy of the control's font, so everything but face and size stays as the control has
// it.
QFont with_face(const ui::Control& c, const QString& face, float size) {
  ui::Font f = c.font();
  f.Name = face.toStdString();
  f.Size = size;
  return ui::qfont_of(f);
}

void refit(ui::Control& c, Kind kind) {
  if (fits(c, kind, ui::qfont_of(c.font()))) return;
  if (const QWidget* w = c.widget(); w && w->width() > 0 && may_grow(c, kind)) {
    const int room = free_room(*w);
    // The room is in pixels but Width is in the container's units, so the width is scaled by the
    // ratio. A width of 1200 shown as 80 pixels, with 100 free, becomes 1500.
    if (room > w->width()) c.set_Width(c.Width() * float(room) / float(w->width()));
    if (fits(c, kind, ui::qfont_of(c.font()))) return;
  }
  // A control that reports no usable size is measured at 8.25.
  const float size = c.FontSize() > 0 ? c.FontSize() : 8.25f;
  QString narrowest;
  qreal narrowest_width = 0;
  for (const char* name : kNarrowerFaces) {
    const QString face = QString::fromLatin1(name);
    if (!have_face(face)) continue;
    const QFont font = with_face(c, face, size);
    // The first face that fits at the unchanged size ends the search. Otherwise the face that
    // draws this caption narrowest is remembered for the shrinking below.
    if (fits(c, kind, font)) {
      c.set_FontName(name);
      return;
    }
    const qreal width = QFontMetricsF(font).horizontalAdvance(shown(caption_of(c)));
    if (narrowest.isEmpty() || width < narrowest_width) {
      narrowest = face;
      narrowest_width = width;
    }
  }
  // With none of the listed faces installed, the control's own face is shrunk.
  if (narrowest.isEmpty()) narrowest = QString::fromStdString(c.FontName());
  // From 8.25 the size goes down in quarter points to 6 at the lowest. The last step is taken
  // without another test, so a very long caption can remain cut and then shows up in cut_captions.
  float smaller = size;
  while (smaller - 0.25f >= kSmallestSize && !fits(c, kind, with_face(c, narrowest, smaller))) smaller -= 0.25f;
  if (smaller - 0.25f < kSmallestSize) smaller = std::max(smaller, kSmallestSize);
  c.set_FontName(narrowest.toStdString());
  c.set_FontSize(smaller);
}

}  // namespace

void fit_captions(ui::Container& window, std::initializer_list<const ui::Control*> keep) {
  for (ui::Control* c : ui::all_controls(window)) {
    // Compared by address, so keep must hold the controls themselves.
    if (std::find(keep.begin(), keep.end(), c) != keep.end()) continue;
    if (const Kind kind = kind_of(*c); kind != Kind::none) refit(*c, kind);
  }
}

// Changes nothing, and also looks at controls that fit_captions was told to keep. The captions
// come back as stored, with their "&" marks.
std::vector<std::string> cut_captions(const ui::Container& window) {
  std::vector<std::string> out;
  for (const ui::Control* c : ui::all_controls(window)) {
    const Kind kind = kind_of(*c);
    if (kind != Kind::none && !fits(*c, kind, ui::qfont_of(c->font()))) out.push_back(caption_of(*c));
  }
  return out;
}

}  // namespace restyler
