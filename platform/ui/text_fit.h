#pragma once
// The one rule by which a text fits the box it is drawn in: wrapped at its
// blanks, then drawn smaller down to a floor, then ended in "...".
#include <QFont>
#include <QFontMetrics>
#include <QSize>
#include <QString>

namespace platform::ui {

struct FittedText {
  QString text;       // the lines drawn, joined by "\n"
  double points = 0;  // the size they are drawn at
  bool cut = false;   // the last line ends in "..."
};

// The text at the font's own size, on one line or wrapped at its blanks
// onto as many lines as the box has room for; failing that the same at
// smaller sizes down to `floor_points` (a font smaller than that keeps its
// size); failing that, at that size, wrapped onto the box's lines with the
// last one ending in "...", all of it inside the box. A box too low for
// one line still gets one.
FittedText fit_text(const QString& text, const QFont& font, QSize box, double floor_points);

// The pixels the code page's tallest letters (its capitals with an accent
// or diaeresis) rise above the font's ascent, where a line drawn at the
// box's top would lose their tops.
int accent_room(const QFontMetrics& fm);

// The font at another size.
QFont font_at_points(const QFont& font, double points);

}  // namespace platform::ui
