// A button record applied to one of the editor's buttons draws the button
// once, when the record is applied, and leaves it looking exactly as
// drawing after every value did: the same face, the same outline.
#include <gtest/gtest.h>

#include <QImage>

#include "controls/tests/button_test_support.h"
#include "skin/control_bindings.h"
#include "skin/item_reader.h"
#include "skin/records.h"
#include "testing/temp_folder.h"

namespace {

using button_test::Host;
using button_test::make_button;

// The record as it was applied before: every value drawn as it is set.
class DrawnAtEachValue : public skin::ButtonBinding {
 public:
  using ButtonBinding::ButtonBinding;
  void hold_drawing(bool) override {}
};

// What shows of the button: its image inside its outline (a shaped
// button's window is cut to the outline; outside it nothing is seen).
QImage shown(controls::nxButtons_H& b) {
  QImage img = b.window_image().convertToFormat(QImage::Format_RGB32);
  const QRegion outline = b.window_region();
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (!outline.contains(QPoint(x, y))) img.setPixel(x, y, 0);
  return img;
}

struct Case {
  const char* name;
  const char* record;
  const skin::ButtonForm form;
};

TEST(ButtonRecordDrawing, DrawnOnceAndAsEachValueDrawnWouldLeaveIt) {
  controls::nxButtons_H::set_screen_size_probe([] { return QSize(1280, 1024); });
  testing_support::TempFolder dir;
  {
    QImage face(40, 20, QImage::Format_RGB32);
    face.fill(0xff00ff00);
    for (int x = 5; x < 35; ++x)
      for (int y = 4; y < 16; ++y) face.setPixel(x, y, 0xff336699);
    std::filesystem::create_directories(dir.path() / "images");
    ASSERT_TRUE(face.save(QString::fromStdString((dir.path() / "images" / "face.bmp").string()), "BMP"));
  }
  const Case cases[] = {
      {"plain", "Play\r\n 0 \r\n 2 \r\n 255 \r\n 65280 \r\n 0 \r\n 0 \r\n1\r\n2\r\n24\r\n60\r\n\r\n", {}},
      {"rounded gradient", "Go\r\n 4 \r\n 5 \r\n 16711680 \r\n 0 \r\n 65535 \r\n 2 \r\n1\r\n2\r\n30\r\n80\r\n\r\n", {}},
      {"picture", "Pic\r\n 1 \r\n 3 \r\n 255 \r\n 0 \r\n 0 \r\n 1 \r\n0\r\n0\r\n20\r\n40\r\n\\images\\face.bmp\r\n", {}},
      {"shape from picture", "\r\n 7 \r\n 1 \r\n 255 \r\n 0 \r\n 0 \r\n 0 \r\n0\r\n0\r\n20\r\n40\r\n\\images\\face.bmp\r\n",
       {}},
      {"missing picture, resized", "Gone\r\n 3 \r\n 0 \r\n 8421504 \r\n 255 \r\n 0 \r\n 0 \r\n5\r\n5\r\n26\r\n70\r\n\\images\\no.bmp\r\n",
       {false, skin::Geometry::place_first, false, false, true, false, true}},
      {"broken off", "Half\r\n 2 \r\n 4 \r\n 255 \r\n", {}},
      {"short record", "People\r\nShort\r\n 5 \r\n 6 \r\n 32768 \r\n 0 \r\n 255 \r\n 3 \r\n", skin::short_button_form},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Host host;
    auto before = make_button(host, 50, 22, "old");
    auto after = make_button(host, 50, 22, "old");
    {
      skin::ItemReader in{std::string(c.record)};
      DrawnAtEachValue b(*before);
      skin::apply_button_record(in, b, c.form, dir.path(), nullptr);
    }
    const uint64_t draws = controls::nxButtons_H::draws();
    {
      skin::ItemReader in{std::string(c.record)};
      skin::ButtonBinding b(*after);
      skin::apply_button_record(in, b, c.form, dir.path(), nullptr);
    }
    EXPECT_EQ(controls::nxButtons_H::draws() - draws, 1u);
    EXPECT_FALSE(after->DrawingDelayed());
    EXPECT_FALSE(after->window_region().isEmpty());
    EXPECT_EQ(shown(*after), shown(*before));
    EXPECT_EQ(after->window_region(), before->window_region());
    EXPECT_EQ(after->ButtonShape(), before->ButtonShape());
    EXPECT_EQ(after->Width(), before->Width());
  }
  controls::nxButtons_H::set_screen_size_probe({});
}

}  // namespace
