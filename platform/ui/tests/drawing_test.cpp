// Picture boxes, images and rendering windows into pictures.
#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include "platform/ui/ui.h"
#include "testing/temp_folder.h"

using namespace platform::ui;

namespace {

// Pixels darker than mid grey (antialiased text is mostly grey).
int count_dark(const QImage& img) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (qGray(img.pixel(x, y)) < 128) ++n;
  return n;
}

// Pixels of colour c (ignoring alpha) in img.
int count_colour(const QImage& img, QColor c) {
  // The match is exact, so blended edge pixels are not counted. The tests rely on this to turn
  // areas into exact pixel counts.
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixelColor(x, y).rgb() == c.rgb()) ++n;
  return n;
}

// A new QImage holds uninitialised pixels, so the fill has to come before any use.
QImage solid(int w, int h, QColor c) {
  QImage i(w, h, QImage::Format_RGB32);
  i.fill(c);
  return i;
}

// A form with one borderless picture box, white with black drawing. Move takes the form's twips,
// 15 to a pixel, so 1500 x 750 gives 100 x 50 pixels, while the box's own scale is pixels and
// drawing calls inside it use those. The Form base is built before pic, which is why pic can take
// this as its parent.
struct Canvas : Form {
  PictureBox pic{this};
  Canvas() {
    pic.set_ScaleMode(vbPixels);
    pic.set_BorderStyle(vbBorderNone);
    pic.Move(0, 0, 1500, 750);  // 100 x 50 pixels
    pic.set_BackColor(vbWhite);
    pic.set_ForeColor(vbBlack);
  }
};

// Print ends its line, so CurrentX returns to 0 and CurrentY moves down. The dark pixel count is
// taken once and must then stay the same after a forced repaint and in Image(), which shows that
// the text is kept rather than drawn once to the screen. Cls drops the text and moves CurrentY
// back to 0.
TEST(PictureBox, PrintKeepsTextAcrossRepaintUntilCls) {
  Canvas f;
  f.Show();
  f.pic.Print("Hello");
  EXPECT_EQ(f.pic.CurrentX(), 0.0f);
  EXPECT_GT(f.pic.CurrentY(), 0.0f);
  f.pic.Refresh();
  do_events();
  QImage shown = render_to_image(f.pic);
  int dark = count_dark(shown);
  EXPECT_GT(dark, 10);
  f.pic.widget()->repaint();
  EXPECT_EQ(count_dark(render_to_image(f.pic)), dark);
  EXPECT_EQ(count_dark(f.pic.Image()), dark);
  f.pic.Cls();
  EXPECT_EQ(count_dark(render_to_image(f.pic)), 0);
  EXPECT_EQ(f.pic.CurrentY(), 0.0f);
  f.Hide();
}

TEST(PictureBox, PrintAtCurrentPositionAndWithoutLineEnd) {
  Canvas f;
  f.pic.set_CurrentX(60);
  f.pic.set_CurrentY(20);
  f.pic.Print("I", false);
  EXPECT_GT(f.pic.CurrentX(), 60.0f);
  EXPECT_EQ(f.pic.CurrentY(), 20.0f);
  QImage img = f.pic.Image();
  // Scans the columns 0 to 59 over the full height: text printed at x = 60 must leave nothing to
  // its left.
  bool left_empty = true;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < 60; ++x)
      if (img.pixelColor(x, y).rgb() != QColor(Qt::white).rgb()) left_empty = false;
  EXPECT_TRUE(left_empty);
}

TEST(PictureBox, PaintPictureOfASubRectangle) {
  Canvas f;
  // Left half red, right half blue, 20 x 10.
  QImage src(20, 10, QImage::Format_RGB32);
  src.fill(Qt::red);
  {
    // The inner block ends the painter before src is read, as a QPainter must be finished with an
    // image before others use it.
    QPainter g(&src);
    g.fillRect(10, 0, 10, 10, Qt::blue);
  }
  // Target place and size come first, then the source rectangle: 10 x 10 pixels from (10, 0) land
  // at (5, 5), which makes 100 blue pixels and no red one.
  f.pic.PaintPicture(src, 5, 5, 10, 10, 10, 0, 10, 10);  // only the blue half
  QImage img = f.pic.Image();
  EXPECT_EQ(count_colour(img, Qt::blue), 100);
  EXPECT_EQ(count_colour(img, Qt::red), 0);
  EXPECT_EQ(f.pic.Point(5, 5), vbBlue);
  EXPECT_EQ(f.pic.Point(4, 4), vbWhite);
  // x = 500 lies outside the 100-pixel box, and Point answers -1 there instead of a colour.
  EXPECT_EQ(f.pic.Point(500, 4), -1);
  // Stretched: 20 x 10 into 40 x 20.
  f.pic.Cls();
  // Both sides double, so the red half grows from 10 x 10 to 20 x 20, or 400 pixels. Blending at
  // the seam between the halves would make the exact count fall short.
  f.pic.PaintPicture(src, 0, 0, 40, 20);
  EXPECT_EQ(count_colour(f.pic.Image(), Qt::red), 400);
}

TEST(PictureBox, TwipsScaleForDrawing) {
  Canvas f;
  f.pic.set_ScaleMode(vbTwips);
  // 150 and 300 twips are pixels 10 and 20. Both ends belong to the box, so it is 11 x 11, or 121
  // pixels, not 100.
  f.pic.Line(150, 150, 300, 300, vbRed, true, true);  // 10..20 pixels, filled
  EXPECT_EQ(count_colour(f.pic.Image(), Qt::red), 121);
  EXPECT_FLOAT_EQ(f.pic.ScaleWidth(), 1500.0f);
}

// Image() covers the whole inside of the box, so the saved file is 100 x 50 although the picture
// is 30 x 20. Pixel (29, 19) is the picture's last corner and (30, 19) the first one beyond it. A
// missing file and an undecodable one both load as a null image.
TEST(PictureBox, PictureAndSaveAsBmp) {
  testing_support::TempFolder tmp;
  Canvas f;
  f.pic.set_Picture(solid(30, 20, Qt::green));
  std::string path = (tmp.path() / "bar.bmp").string();
  ASSERT_TRUE(SavePicture(f.pic.Image(), path));
  QImage back = LoadPicture(path);
  ASSERT_FALSE(back.isNull());
  EXPECT_EQ(back.size(), QSize(100, 50));
  EXPECT_EQ(back.pixelColor(29, 19).rgb(), QColor(Qt::green).rgb());
  EXPECT_EQ(back.pixelColor(30, 19).rgb(), QColor(Qt::white).rgb());
  EXPECT_TRUE(LoadPicture((tmp.path() / "missing.jpg").string()).isNull());
  tmp.write("garbage.jpg", "not a picture at all");
  EXPECT_TRUE(LoadPicture((tmp.path() / "garbage.jpg").string()).isNull());
}

// A picture decoded for a box that shows it at a given size: a JPEG comes
// out at the smallest half, quarter or eighth still as large as the box on
// both sides, with the pixels a whole decode scaled down would give (within
// rounding); anything else, or no size, decodes whole.
TEST(LoadPicture, ForAShownSizeAJpegIsDecodedAtAFractionNeverSmallerThanTheBox) {
  testing_support::TempFolder tmp;
  // Writes a gradient that differs in x and y, so a decode that is shifted, flipped or badly
  // scaled shows up in the pixel comparison.
  auto write = [&](const std::string& name, int w, int h, const char* format) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) img.setPixel(x, y, qRgb(x * 255 / w, y * 255 / h, 128));
    const std::string path = (tmp.path() / name).string();
    EXPECT_TRUE(img.save(QString::fromStdString(path), format));
    return path;
  };
  const std::string square = write("cover.jpg", 500, 500, "JPG"), wide = write("wide.jpg", 800, 200, "JPG");
  const std::string odd = write("odd.jpg", 503, 377, "JPG"), png = write("cover.png", 500, 500, "PNG");
  // The content is JPEG under a .bmp name; it must still be reduced, so the choice can't rest on
  // the extension.
  const std::string jpeg_named_bmp = write("really a jpeg.bmp", 500, 500, "JPG");
  // For the 500 x 500 picture a box of 128 takes the half, 250, since a quarter is 125 and too
  // small. The wide one stays whole in 128 x 128 because half its height is 100, but fits 190 x 50
  // at a quarter, 200 x 50. Fractions are cut down: 503 x 377 gives 125 x 94. A larger box never
  // enlarges, and an unset or zero side means whole. The path is a reference, so the strings above
  // must outlive the table.
  struct Case {
    const std::string& path;
    QSize shown, decoded;
  } cases[] = {
      {square, {128, 128}, {250, 250}},  {square, {100, 60}, {125, 125}}, {square, {40, 40}, {62, 62}},
      {square, {251, 100}, {500, 500}},  {square, {900, 900}, {500, 500}}, {square, {}, {500, 500}},
      {square, {0, 128}, {500, 500}},    {wide, {128, 128}, {800, 200}},  {wide, {190, 50}, {200, 50}},
      {odd, {120, 90}, {125, 94}},       {png, {128, 128}, {500, 500}},   {jpeg_named_bmp, {128, 128}, {250, 250}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path + " in " + std::to_string(c.shown.width()) + " x " + std::to_string(c.shown.height()));
    const QImage got = LoadPicture(c.path, c.shown);
    ASSERT_EQ(got.size(), c.decoded);
    const QImage whole = LoadPicture(c.path).scaled(c.decoded, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Largest difference in any one colour channel, sampled at every third pixel in both
    // directions to keep the loop short.
    int worst = 0;
    for (int y = 0; y < got.height(); y += 3)
      for (int x = 0; x < got.width(); x += 3) {
        const QRgb a = got.pixel(x, y), b = whole.pixel(x, y);
        worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                          std::abs(qBlue(a) - qBlue(b))});
      }
    EXPECT_LE(worst, 12) << "the same picture, but for rounding";
  }
  EXPECT_TRUE(LoadPicture((tmp.path() / "missing.jpg").string(), {128, 128}).isNull());
  tmp.write("garbage.jpg", "not a picture at all");
  EXPECT_TRUE(LoadPicture((tmp.path() / "garbage.jpg").string(), {128, 128}).isNull());
}

// Without Stretch the control takes the picture's size, 12 x 8 in the panel's pixel scale. With it
// the control keeps its 40 x 40 and the picture fills all 1600 pixels.
TEST(Image, StretchOrTakeThePicturesSize) {
  Form f;
  PictureBox panel(&f);
  panel.set_ScaleMode(vbPixels);
  Image plain(&panel), stretched(&panel);
  stretched.set_Stretch(true);
  stretched.Move(0, 0, 40, 40);
  plain.set_Picture(solid(12, 8, Qt::red));
  stretched.set_Picture(solid(12, 8, Qt::red));
  EXPECT_EQ(plain.Width(), 12.0f);
  EXPECT_EQ(plain.Height(), 8.0f);
  EXPECT_EQ(stretched.Width(), 40.0f);
  EXPECT_EQ(count_colour(render_to_image(stretched), Qt::red), 1600);
}

// The form is rendered without being shown. 3000 x 1500 twips give a 200 x 100 image, and a child
// made invisible must vanish from the next render.
TEST(Render, AFormWithItsChildren) {
  Form f;
  f.Move(0, 0, 3000, 1500);
  f.set_BackColor(vbWhite);
  PictureBox p(&f);
  p.set_BorderStyle(vbBorderNone);
  p.set_BackColor(vbBlue);
  p.Move(150, 150, 300, 300);  // 20 x 20 pixels
  QImage img = render_to_image(f);
  EXPECT_EQ(img.size(), QSize(200, 100));
  EXPECT_EQ(count_colour(img, Qt::blue), 400);
  p.set_Visible(false);
  EXPECT_EQ(count_colour(render_to_image(f), Qt::blue), 0);
}

}  // namespace

namespace {

TEST(Render, FormBackgroundPictureAndTransparentLabel) {
  Form f;
  f.Move(0, 0, 1500, 1500);
  f.set_BackColor(vbWhite);
  QImage bg(100, 100, QImage::Format_RGB32);
  bg.fill(Qt::green);
  f.set_Picture(bg);
  Label opaque(&f), clear(&f);
  opaque.set_BackColor(vbRed);
  opaque.Move(0, 0, 300, 300);  // 20 x 20
  // The same red as the opaque label, so if the transparent style were ignored the red count would
  // be 800, not 400. This label covers pixels 50 to 69, and the check at (60, 60) falls inside it.
  clear.set_BackColor(vbRed);
  clear.set_BackStyle(vbTransparent);
  clear.Move(750, 750, 300, 300);
  QImage img = render_to_image(f);
  EXPECT_EQ(count_colour(img, Qt::red), 400);
  EXPECT_EQ(img.pixelColor(60, 60).rgb(), QColor(Qt::green).rgb());  // through the transparent label
}

}  // namespace

namespace {

// Coordinates inside the box start within the border. A label at 5 sits at widget position 6, the
// inside is 40 - 2 = 38 pixels wide, and a press at widget point (11, 21) arrives as (10, 20).
// Taking the border away shifts the child widget back to 5 while its Left stays 5.
TEST(PictureBox, BorderMovesTheInsideNotTheNumbers) {
  Form f;
  PictureBox p(&f);
  p.set_ScaleMode(vbPixels);
  p.Move(0, 0, 600, 600);  // 40 x 40 with a one-pixel border
  Label l(&p);
  l.Move(5, 5, 10, 10);
  EXPECT_EQ(l.widget()->geometry(), QRect(6, 6, 10, 10));
  EXPECT_FLOAT_EQ(p.ScaleWidth(), 38.0f);
  EXPECT_EQ(p.Image().size(), QSize(38, 38));
  float mx = -1, my = -1;
  p.MouseDown = [&](int, int, float x, float y) { mx = x; my = y; };
  f.Show();
  QMouseEvent e(QEvent::MouseButtonPress, QPointF(11, 21), p.widget()->mapToGlobal(QPointF(11, 21)),
                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(p.widget(), &e);
  f.Hide();
  EXPECT_EQ(mx, 10.0f);
  EXPECT_EQ(my, 20.0f);
  p.set_BorderStyle(vbBorderNone);
  EXPECT_EQ(l.widget()->geometry(), QRect(5, 5, 10, 10));
  EXPECT_EQ(l.Left(), 5.0f);
}

}  // namespace
