// The player's controls under the skin records: pixels of the container
// become its own units, and button pictures come from the skin folder.
#include <gtest/gtest.h>

#include <QPainter>
#include <algorithm>

#include "platform/ui/core.h"
#include "platform/ui/pictures.h"
#include "player/skin/skin_binding.h"
#include "player/skin/skin_pictures.h"
#include "player/tests/player_fixture.h"
#include "skin/records.h"
#include "testing/temp_folder.h"
#include "player/skin/tests/skin_test_support.h"

namespace {

using player_testing::PlayerFixture;
using namespace skin_testing;
namespace ui = platform::ui;

skin::ItemReader items(const std::string& text) { return skin::ItemReader(text); }

TEST(SkinBinding, ButtonRecordOnATwipsBarTakesPixelsAndThePicture) {
  PlayerFixture f;
  auto d = skin_dir(f);
  picture(d / "images" / "play.bmp", 24, 24);
  auto& w = f.make();
  auto& button = w.nxButtons_H2[0];  // on the player bar, kept in twips
  player::ButtonBinding b(button);
  auto in = items("Play\r\n 1 \r\n 2 \r\n 255 \r\n 65280 \r\n 0 \r\n 1 \r\n10\r\n20\r\n30\r\n40\r\n\\images\\play.bmp\r\n");
  ASSERT_TRUE(skin::apply_button_record(in, b, {}, d, nullptr));
  EXPECT_EQ(button.Caption(), "Play");
  EXPECT_EQ(button.ButtonStyle(), 2);
  EXPECT_EQ(button.BackColor(), 255);
  EXPECT_FLOAT_EQ(button.Top(), 10 * 15);
  EXPECT_FLOAT_EQ(button.Left(), 20 * 15);
  EXPECT_FLOAT_EQ(button.Height(), 30 * 15);
  EXPECT_FLOAT_EQ(button.Width(), 40 * 15);
  EXPECT_FLOAT_EQ(b.Width(), 40);
  EXPECT_EQ(button.Picture().image.width(), 24);
  EXPECT_EQ(button.ButtonShape(), 1);

  // A missing picture leaves the button with an empty one.
  auto again = items("Play\r\n 0 \r\n 2 \r\n 255 \r\n 65280 \r\n 0 \r\n 1 \r\n10\r\n20\r\n30\r\n40\r\n\\images\\gone.bmp\r\n");
  ASSERT_TRUE(skin::apply_button_record(again, b, {}, d, nullptr));
  EXPECT_TRUE(button.Picture().image.isNull());
}

TEST(SkinBinding, LabelRecordOnAPixelScreenIsTakenAsItStands) {
  PlayerFixture f;
  auto& w = f.make();
  w.Picture1[player::album_screen].set_ScaleMode(ui::vbPixels);
  auto& label = w.Label1[0];
  player::ControlBinding l(label);
  auto in = items(" 16777215 \r\n-2147483640 \r\n5\r\n6\r\n7\r\n8\r\nVerdana\r\n10 pt\r\n");
  ASSERT_TRUE(skin::apply_label_record(in, l));
  EXPECT_EQ(label.BackColor(), 16777215);
  EXPECT_EQ(label.ForeColor(), -2147483640);
  EXPECT_FLOAT_EQ(label.Top(), 5);
  EXPECT_FLOAT_EQ(label.Width(), 8);
  EXPECT_EQ(label.FontName(), "Verdana");
  EXPECT_FLOAT_EQ(label.FontSize(), 10);
}

TEST(SkinBinding, RefusedPictureNames) {
  for (const char* name : {"\\..\\x.bmp", "/etc/x.bmp", "C:\\x.bmp", "\\images\\..\\..\\x.bmp"})
    EXPECT_TRUE(player::picture_name_refused(name)) << name;
  for (const char* name : {"", "\\images\\x.bmp", "images\\x.bmp", "\\a b\\x.bmp"})
    EXPECT_FALSE(player::picture_name_refused(name)) << name;
}

TEST(SkinBinding, ReflectionShowsTheCoverMirroredAndFaded) {
  PlayerFixture f;
  auto& w = f.make();
  auto& r = w.reflection1[0];
  r.set_Opacity(20);
  r.set_Mirror(2);
  QImage cover(4, 4, QImage::Format_RGB32);
  cover.fill(0xff000000);
  cover.setPixel(0, 0, 0xffffffff);  // top left white
  r.set_Reflection(cover);
  QImage shown = r.Picture().convertToFormat(QImage::Format_ARGB32);
  EXPECT_NEAR(qAlpha(shown.pixel(0, 3)), 51, 2);  // 20 % of 255, now at the bottom
  EXPECT_GT(qRed(shown.pixel(0, 3)), 0);
  EXPECT_EQ(qRed(shown.pixel(0, 0)), 0);
}

// The reflection is built in one pass; it must give the pixels a painter
// at the box's opacity leaves when it draws the (mirrored) cover onto a
// clear picture, for opaque and see-through covers alike.
TEST(SkinBinding, ReflectionGivesThePaintersPixels) {
  PlayerFixture f;
  auto& r = f.make().reflection1[0];
  QImage gradient(37, 23, QImage::Format_ARGB32);
  for (int y = 0; y < gradient.height(); ++y)
    for (int x = 0; x < gradient.width(); ++x)
      gradient.setPixel(x, y, qRgba(x * 7, y * 11, (x * y) % 256, (x * 13 + y * 5) % 256));
  auto painted = [](const QImage& cover, int mirror, int opacity) {
    QImage src = mirror == 2 ? cover.mirrored(false, true) : cover;
    QImage out(src.size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.setOpacity(std::clamp(opacity, 0, 100) / 100.0);
    painter.drawImage(0, 0, src);
    return out;
  };
  for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied,
                                QImage::Format_RGB888}) {
    const QImage cover = gradient.convertToFormat(format);
    for (int mirror : {0, 1, 2})
      for (int opacity : {0, 1, 20, 37, 50, 99, 100, -5, 101, 250}) {
        SCOPED_TRACE(testing::Message() << "format " << format << ", mirror " << mirror << ", opacity " << opacity);
        r.set_Mirror(mirror);
        r.set_Opacity(opacity);
        r.set_Reflection(cover);
        EXPECT_EQ(r.Picture().format(), QImage::Format_ARGB32_Premultiplied);
        EXPECT_EQ(r.Picture(), painted(cover, mirror, opacity));
      }
  }
  // Every opacity a layout can give rounds as the painter's does.
  r.set_Mirror(2);
  const QImage opaque = gradient.convertToFormat(QImage::Format_RGB32);
  for (int opacity = 0; opacity <= 100; ++opacity) {
    r.set_Opacity(opacity);
    r.set_Reflection(opaque);
    EXPECT_EQ(r.Picture(), painted(opaque, 2, opacity)) << opacity;
  }
  r.set_Reflection(QImage());
  EXPECT_TRUE(r.Picture().isNull());
}

// Within one load, files of the same bytes share one decoded picture,
// however they are named and whether read ahead or on demand; other bytes,
// or a button picture under another extension, are their own.
TEST(SkinPictures, SameBytesUnderOtherNamesAreDecodedOnce) {
  testing_support::TempFolder dir;
  const auto a = dir.path() / "a.bmp", b = dir.path() / "copy of a.bmp", c = dir.path() / "other.bmp",
             d = dir.path() / "a.ico";
  picture(a, 8, 4);
  picture(c, 8, 4, 0xff000000);
  std::filesystem::copy_file(a, b);
  std::filesystem::copy_file(a, d);
  namespace sp = player::skin_pictures;
  {
    sp::LoadScope load;
    sp::read_ahead({a.string(), b.string()});
    const QImage pa = sp::picture(a.string()), pb = sp::picture(b.string()), pc = sp::picture(c.string());
    ASSERT_FALSE(pa.isNull());
    EXPECT_EQ(pa.cacheKey(), pb.cacheKey()) << "decoded once";
    EXPECT_EQ(pa, ui::LoadPicture(a.string()));
    EXPECT_NE(pc.cacheKey(), pa.cacheKey());
    EXPECT_EQ(pc, ui::LoadPicture(c.string()));
    const auto ba = sp::button_picture(a.string()), bb = sp::button_picture(b.string());
    EXPECT_EQ(ba.image.cacheKey(), bb.image.cacheKey());
    EXPECT_EQ(ba, controls::Picture::from_file(a.string()));
    EXPECT_EQ(sp::button_picture(d.string()), controls::Picture::from_file(d.string())) << "kept apart by extension";
  }
  // Large files of one size that differ in a single pixel are not taken for
  // copies of each other.
  {
    const auto e = dir.path() / "e.bmp", f = dir.path() / "f.bmp";
    QImage big(120, 90, QImage::Format_RGB32);
    big.fill(0xff336699);
    ASSERT_TRUE(big.save(QString::fromStdString(e.string()), "BMP"));
    big.setPixel(61, 47, 0xff336698);
    ASSERT_TRUE(big.save(QString::fromStdString(f.string()), "BMP"));
    ASSERT_EQ(std::filesystem::file_size(e), std::filesystem::file_size(f));
    sp::LoadScope load;
    sp::read_ahead({e.string(), f.string()});
    EXPECT_EQ(sp::picture(f.string()), ui::LoadPicture(f.string()));
    EXPECT_EQ(sp::picture(e.string()), ui::LoadPicture(e.string()));
    EXPECT_NE(sp::picture(e.string()), sp::picture(f.string()));
    EXPECT_NE(sp::button_picture(e.string()), sp::button_picture(f.string()));
  }
  // Pictures of sizes of their own decode while the copies among the
  // others are still being found: in one batch, each file still gets its
  // own picture and the copies one between them.
  {
    std::vector<std::filesystem::path> files;
    for (int k = 0; k < 6; ++k) {
      files.push_back(dir.path() / ("own" + std::to_string(k) + ".bmp"));
      picture(files.back(), 10 + k, 3, 0xff112233u + uint32_t(k));
    }
    const auto g = dir.path() / "g.bmp", h = dir.path() / "copy of g.bmp";
    picture(g, 9, 9, 0xff445566);
    std::filesystem::copy_file(g, h);
    std::vector<std::string> batch = {g.string(), files[0].string(), h.string(), files[1].string(), a.string(),
                                      c.string()};
    for (size_t k = 2; k < files.size(); ++k) batch.push_back(files[k].string());
    sp::LoadScope load;
    sp::read_ahead(batch);
    for (const auto& path : batch) EXPECT_EQ(sp::picture(path), ui::LoadPicture(path)) << path;
    EXPECT_EQ(sp::picture(g.string()).cacheKey(), sp::picture(h.string()).cacheKey());
  }
  // Outside a load every call reads the file as it is now.
  picture(b, 8, 4, 0xff00ff00);
  EXPECT_EQ(player::skin_pictures::picture(b.string()), ui::LoadPicture(b.string()));
  EXPECT_NE(player::skin_pictures::picture(b.string()), ui::LoadPicture(a.string()));
}

}  // namespace
