// The rule by which a name fits its box: wrapped onto the lines the box has,
// then drawn smaller down to the size read at arm's length, then ended with
// "..." inside the box; and a label drawn by it keeps its caption whole.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPainter>

#include "platform/ui/form.h"
#include "player/label_fit.h"

namespace {

using player::fit_text;
using player::FittedText;

const char* const kLong = "Count Bartholomew Fitzgerald and His Swing Orchestra";

QFont sans(double points) {
  QFont f("DejaVu Sans");
  f.setPointSizeF(points);
  return f;
}

// The room a line takes as the rule counts it: its height and, above it,
// what the code page's tallest capitals rise over the font's ascent.
int height_of(const QString& text, double points) {
  const QFontMetrics fm(sans(points));
  const int above = std::max(
      0, -fm.boundingRect(QString::fromUtf8("ÀÁÂÃÄÅÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜÝŠŽŸ")).top() - fm.ascent());
  return above + fm.boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft, text).height();
}

// A box of `lines` lines of the font at `points`, `width` pixels across.
QSize box_of(int width, int lines, double points) {
  return {width, height_of(lines == 1 ? "X" : "X" + QString("\nX").repeated(lines - 1), points)};
}

int widest(const FittedText& t) {
  const QFontMetrics fm(sans(t.points));
  int w = 0;
  for (const QString& line : t.text.split('\n')) w = std::max(w, fm.horizontalAdvance(line));
  return w;
}

int height_of(const FittedText& t) { return height_of(t.text, t.points); }

QString words_of(const FittedText& t) { return QString(t.text).replace('\n', ' '); }

// The floor of these cases: 9 points, the size of an 800 x 600 cabinet.
constexpr double kFloor = 9;

struct Case {
  const char* name;
  QString text;
  double points;  // the font's own size
  QSize box;
  // What is drawn: its lines, its size, and whether it ends in "...".
  int lines;
  enum { own, smaller, floor } size;
  bool cut;
};

// The long name's width at 12 points.
int long_at_12() { return QFontMetrics(sans(12)).horizontalAdvance(kLong); }

// Made once the application is there to measure fonts.
std::vector<Case> cases() {
  const int long_at_12 = ::long_at_12();
  return {
    {"a short name stands as it is", "ABBA", 12, box_of(200, 1, 12), 1, Case::own, false},
    {"a name as wide as its box stands as it is", kLong, 12, box_of(long_at_12, 1, 12), 1, Case::own, false},
    {"a box of two lines takes the name wrapped at its blanks", kLong, 12, box_of(long_at_12 * 2 / 3, 2, 12), 2,
     Case::own, false},
    {"a box of one line draws it smaller", kLong, 12, box_of(long_at_12 * 9 / 10, 1, 12), 1, Case::smaller, false},
    {"too long at the floor: the box's lines, the last ending in ...", kLong, 12, box_of(long_at_12 / 3, 2, 12), 2,
     Case::floor, true},
    {"too long on one line at the floor: one line ending in ...", kLong, 12, box_of(long_at_12 / 3, 1, 12), 1,
     Case::floor, true},
    {"a box lower than a line still gets one", kLong, 12, QSize(long_at_12 / 3, 4), 1, Case::floor, true},
    {"a word wider than the box is drawn smaller before it is broken", "Supercalifragilisticexpialidocious", 12,
     box_of(QFontMetrics(sans(11)).horizontalAdvance("Supercalifragilisticexpialidocious"), 2, 12), 1,
     Case::smaller, false},
    {"a font already below the floor keeps its size", kLong, 7, box_of(60, 1, 7), 1, Case::own, true},
  };
}

TEST(NameFit, WrapsThenShrinksToTheFloorThenEndsInAnEllipsisInsideItsBox) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    const FittedText t = fit_text(c.text, sans(c.points), c.box, kFloor);
    EXPECT_EQ(t.text.count('\n') + 1, c.lines) << t.text.toStdString();
    switch (c.size) {
      case Case::own: EXPECT_EQ(t.points, c.points); break;
      case Case::smaller:
        EXPECT_LT(t.points, c.points);
        EXPECT_GT(t.points, kFloor);
        break;
      case Case::floor: EXPECT_EQ(t.points, kFloor); break;
    }
    EXPECT_EQ(t.cut, c.cut);
    EXPECT_EQ(t.text.endsWith("..."), c.cut) << t.text.toStdString();
    // Inside the box across, and down wherever the box holds a line.
    EXPECT_LE(widest(t), c.box.width()) << t.text.toStdString();
    if (c.box.height() >= height_of("X", t.points)) {
      EXPECT_LE(height_of(t), c.box.height());
    }
    // Nothing is lost but what the ellipsis stands for.
    if (!c.cut) EXPECT_EQ(words_of(t).remove(' '), QString(c.text).remove(' '));
    else EXPECT_TRUE(QString(c.text).startsWith(words_of(t).chopped(3).trimmed()) ||
                     QString(c.text).remove(' ').startsWith(words_of(t).chopped(3).remove(' ')))
        << t.text.toStdString();
  }
}

// The largest size that fits is chosen, not merely one that does.
TEST(NameFit, ShrinksNoFurtherThanItMust) {
  const QSize box = box_of(long_at_12() * 4 / 5, 1, 12);
  const FittedText t = fit_text(kLong, sans(12), box, kFloor);
  ASSERT_LT(t.points, 12);
  EXPECT_GT(QFontMetrics(sans(t.points + 0.5)).horizontalAdvance(kLong), box.width());
}

TEST(NameFit, TheFloorIsNinePointsAt800x600AndGrowsWithTheScreen) {
  EXPECT_DOUBLE_EQ(player::reading_floor_points(800, 600), 9);
  EXPECT_DOUBLE_EQ(player::reading_floor_points(1024, 768), 11.52);
  // A 5:4 screen: by its width, the lesser ratio.
  EXPECT_DOUBLE_EQ(player::reading_floor_points(1280, 1024), 14.4);
  // No skin read: the unskinned layout's 1024 x 768.
  EXPECT_DOUBLE_EQ(player::reading_floor_points(0, 0), 11.52);
}

// A label drawn by the rule: its caption stays whole while what it draws
// follows its box, its caption and its font.
TEST(NameFit, ALabelKeepsItsCaptionAndRefitsAsItsBoxCaptionAndFontChange) {
  platform::ui::Form form;
  form.set_ScaleMode(platform::ui::vbPixels);
  platform::ui::Label l(&form);
  l.set_FontName("DejaVu Sans");
  l.set_FontSize(12);
  l.Move(0, 0, float(long_at_12() / 2), float(box_of(1, 1, 12).height()));
  player::fit_to_box(l, [] { return kFloor; });
  auto* q = static_cast<QLabel*>(l.widget());
  auto drawn = [&] { return q->text().toStdString(); };

  l.set_Caption(kLong);
  EXPECT_EQ(l.Caption(), kLong);
  EXPECT_TRUE(q->text().endsWith("...")) << drawn();
  EXPECT_EQ(q->font().pointSizeF(), kFloor);
  EXPECT_EQ(l.FontSize(), 12);  // the skin's size is kept

  l.set_Width(float(long_at_12() + 2));
  EXPECT_EQ(drawn(), kLong);
  EXPECT_EQ(q->font().pointSizeF(), 12);

  // A larger font, as another skin gives: too tall for the box until the
  // box is given two of its lines.
  l.set_FontSize(16);
  EXPECT_LT(q->font().pointSizeF(), 16);
  l.set_Height(float(box_of(1, 2, 16).height()));
  EXPECT_EQ(q->font().pointSizeF(), 16);
  EXPECT_EQ(q->text().count('\n'), 1) << drawn();

  l.set_Caption("Simon && Garfunkel");
  EXPECT_EQ(drawn(), "Simon & Garfunkel");
}

// Capitals with an accent or a diaeresis rise above the font's ascent at
// the smaller sizes (9 and 11.5 points of the substituted face): a label
// drawn by the rule keeps their tops inside its box, as a painter drawing
// the same line with room above shows them.
TEST(NameFit, CapitalsWithAccentsKeepTheirTopsInTheirBox) {
  const QString text = QString::fromUtf8("ÜBER ÅLAND ÉCLAT");
  auto dark = [](const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) n += qGray(img.pixel(x, y)) < 128;
    return n;
  };
  for (double points : {9.0, 11.5, 14.4}) {
    SCOPED_TRACE(points);
    const QFontMetrics fm(sans(points));
    const int width = fm.horizontalAdvance(text) + 8;
    QImage whole(width, 3 * fm.height(), QImage::Format_RGB32);
    whole.fill(Qt::white);
    {
      QPainter p(&whole);
      p.setFont(sans(points));
      p.setPen(Qt::black);
      p.drawText(0, fm.height() + fm.ascent(), text);
    }
    platform::ui::Form form;
    form.set_ScaleMode(platform::ui::vbPixels);
    platform::ui::Label l(&form);
    l.set_FontName("DejaVu Sans");
    l.set_FontSize(float(points));
    l.set_ForeColor(0);
    l.set_BackColor(0xFFFFFF);
    l.Move(0, 0, float(width), float(box_of(1, 1, points).height()));
    player::fit_to_box(l, [] { return kFloor; });
    l.set_Caption(text.toStdString());
    auto* q = static_cast<QLabel*>(l.widget());
    ASSERT_EQ(q->text(), text);
    ASSERT_NEAR(q->font().pointSizeF(), points, 0.01)
        << "the box holds the line at the font's own size";
    QImage drawn(q->size(), QImage::Format_RGB32);
    drawn.fill(Qt::white);
    q->render(&drawn);
    EXPECT_EQ(dark(drawn), dark(whole));
  }
}

}  // namespace
