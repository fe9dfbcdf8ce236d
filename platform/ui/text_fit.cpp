#include "platform/ui/text_fit.h"

#include <QFontMetrics>
#include <QRect>
#include <QStringList>
#include <algorithm>

namespace platform::ui {

QFont font_at_points(const QFont& font, double points) {
  QFont f = font;
  f.setPointSizeF(points);
  return f;
}

int accent_room(const QFontMetrics& fm) {
  static const QString tallest = QString::fromUtf8("ÀÁÂÃÄÅÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜÝŠŽŸ");
  return std::max(0, -fm.boundingRect(tallest).top() - fm.ascent());
}

namespace {

constexpr char kEllipsis[] = "...";
// The steps by which a text is drawn smaller.
constexpr double kStepPoints = 0.5;

// The height `lines` lines take, as a label draws them, with the room
// above for the tallest letters.
int height_of(const QFontMetrics& fm, int lines) {
  QStringList l;
  for (int i = 0; i < lines; ++i) l << "X";
  return accent_room(fm) +
         fm.boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft, l.join('\n')).height();
}

// The width a line takes as a label draws it: its advance, or the box its
// glyphs reach where that is wider.
int width_of(const QFontMetrics& fm, const QString& line) {
  return std::max(fm.horizontalAdvance(line),
                  fm.boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft, line).width());
}

// The lines the box has room for in this font; 0 when not even one.
int lines_room(const QFontMetrics& fm, int height) {
  int n = 0;
  while (height_of(fm, n + 1) <= height) ++n;
  return n;
}

// The text wrapped at its blanks into lines of at most `width` pixels; a
// word wider than that is broken where it must be when `break_words`, and
// otherwise left whole on a line of its own (too wide).
QStringList wrapped(const QString& text, const QFontMetrics& fm, int width, bool break_words) {
  QStringList lines;
  QString line;
  for (QString word : text.split(' ', Qt::SkipEmptyParts)) {
    const QString joined = line.isEmpty() ? word : line + ' ' + word;
    if (width_of(fm, joined) <= width) {
      line = joined;
      continue;
    }
    if (!line.isEmpty()) lines << line;
    line.clear();
    while (break_words && width_of(fm, word) > width && word.size() > 1) {
      int n = word.size() - 1;
      while (n > 1 && width_of(fm, word.left(n)) > width) --n;
      lines << word.left(n);
      word = word.mid(n);
    }
    line = word;
  }
  if (!line.isEmpty()) lines << line;
  return lines;
}

bool all_within(const QStringList& lines, const QFontMetrics& fm, int width) {
  return std::all_of(lines.begin(), lines.end(),
                     [&](const QString& l) { return width_of(fm, l) <= width; });
}

// `line` shortened from its end until it and the ellipsis fit `width`.
QString ending_in_ellipsis(QString line, const QFontMetrics& fm, int width) {
  while (!line.isEmpty() && width_of(fm, line.trimmed() + kEllipsis) > width) line.chop(1);
  return line.trimmed() + kEllipsis;
}

}  // namespace

FittedText fit_text(const QString& text, const QFont& font, QSize box, double floor_points) {
  const double own = font.pointSizeF() > 0 ? font.pointSizeF() : floor_points;
  FittedText fitted{text, own, false};
  if (text.trimmed().isEmpty() || box.width() <= 0 || box.height() <= 0) return fitted;
  const double floor = std::min(own, floor_points);
  const int width = box.width();
  for (double points = own;; points = std::max(floor, points - kStepPoints)) {
    const QFontMetrics fm(font_at_points(font, points));
    const int room = lines_room(fm, box.height());
    if (room >= 1) {
      if (width_of(fm, text) <= width) return {text, points, false};
      const QStringList lines = wrapped(text, fm, width, false);
      if (lines.size() <= room && all_within(lines, fm, width))
        return {lines.join('\n'), points, false};
    }
    if (points <= floor) break;
  }
  // At the floor: the lines the box has, the last one ending in "...".
  const QFontMetrics fm(font_at_points(font, floor));
  const int room = std::max(1, lines_room(fm, box.height()));
  QStringList lines = wrapped(text, fm, width, true);
  if (lines.size() <= room) return {lines.join('\n'), floor, false};
  const QString last = QStringList(lines.mid(room - 1)).join(' ');
  lines = lines.mid(0, room - 1);
  lines << ending_in_ellipsis(last, fm, width);
  return {lines.join('\n'), floor, true};
}

}  // namespace platform::ui
