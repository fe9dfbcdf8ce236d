// A window of one button of every style and shape, at rest (left) and
// hovered (right), shown on a real X display and captured from the screen,
// so the masks, frames and faces are checked as the window system shows
// them. Needs DISPLAY (CI runs under Xvfb); skips without one. The capture
// is written to button_screenshot.png in the working folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <cstdlib>
#include <memory>
#include <set>
#include <vector>

#include "controls/tests/button_test_support.h"
#include "platform/ui/testing/scripted_responder.h"
#include "testing/display.h"

using namespace button_test;
using namespace controls;

namespace {

constexpr int kCellW = 64, kCellH = 32, kButtonW = 58, kButtonH = 24, kGridGap = 40, kTop = 10;
const int32_t kBackground = rgb(24, 28, 48);

QImage disc_picture() {
  QImage img(kButtonW, kButtonH, QImage::Format_RGB32);
  img.fill(QColor(255, 0, 255));
  QPainter p(&img);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(230, 160, 40));
  p.drawEllipse(QRect(2, 1, kButtonW - 4, kButtonH - 2));
  return img;
}

TEST(ButtonScreenshot, EveryStyleAndShapeAtRestAndHovered) {
  if (!testing_support::x_display() || QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "no X display";
  Host host;
  host.set_BackColor(kBackground);
  host.set_BorderStyle(0);
  std::set<const nxButtons_H*> hovered;
  nxButtons_H::set_pointer_probe([&](const nxButtons_H& b) { return hovered.count(&b) > 0; });
  std::vector<std::unique_ptr<nxButtons_H>> buttons;
  const QImage picture = disc_picture();
  for (int half = 0; half < 2; ++half) {
    for (int style = 0; style < 8; ++style) {
      for (int shape = 0; shape < 9; ++shape) {
        auto b = std::make_unique<nxButtons_H>(&host, "");
        b->AmbientBackColor(kBackground);
        b->Move(static_cast<float>(half * (9 * kCellW + kGridGap) + shape * kCellW + 4),
                static_cast<float>(kTop + style * kCellH), kButtonW, kButtonH);
        b->set_Caption(std::to_string(style) + "/" + std::to_string(shape));
        b->set_ForeColor(kWhite);
        b->set_BackColor(rgb(60, 100, 160));
        b->set_HoverBackColor(rgb(90, 140, 210));
        b->set_HoverForeColor(rgb(255, 230, 120));
        b->set_ButtonStyle(style);
        if (shape == 4 || shape == 5) {
          b->set_GradientColor(rgb(20, 40, 90));
          b->set_GradientMode(3);
        }
        if (shape >= 7) b->set_Picture(picture);
        b->set_ButtonShape(shape);
        if (half == 1) {
          hovered.insert(b.get());
          b->HandleMouseMove(0, 0, 5, 5);
        }
        buttons.push_back(std::move(b));
      }
    }
  }
  const int width = 2 * 9 * kCellW + kGridGap + 10, height = kTop + 8 * kCellH + 10;
  host.Move(0, 0, static_cast<float>(width * 15), static_cast<float>(height * 15));
  host.Show();
  for (int i = 0; i < 20; ++i) QApplication::processEvents();
  QWidget* window = host.client_widget()->window();
  const QPoint origin = host.client_widget()->mapToGlobal(QPoint(0, 0));
  const QImage shot = QGuiApplication::primaryScreen()
                          ->grabWindow(0, origin.x(), origin.y(), width, height)
                          .toImage()
                          .convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(shot.isNull());
  ASSERT_TRUE(window->isVisible());
  shot.save("button_screenshot.png");

  // Each button shows its own composed face where its region is, and the
  // window background shows through outside a round outline.
  int checked = 0;
  for (auto& b : buttons) {
    const QPoint at = b->widget()->pos();
    const QImage& face = b->window_image();
    const QPoint mid(face.width() / 2, 2);  // the top edge, clear of the caption
    if (b->window_region().contains(mid)) {
      EXPECT_EQ(px(shot, at.x() + mid.x(), at.y() + mid.y()), px(face, mid.x(), mid.y()))
          << "style " << b->ButtonStyle() << " shape " << b->ButtonShape();
      ++checked;
    }
    if (b->ButtonShape() >= 4 && b->ButtonShape() <= 6) {
      EXPECT_EQ(px(shot, at.x(), at.y()), kBackground) << "corner of a round button";
    }
  }
  EXPECT_GT(checked, 100);
  // Hovered style-2 rectangles show their orange ring; resting ones do not.
  const QPoint rest = buttons[2 * 9]->widget()->pos(), hot = buttons[72 + 2 * 9]->widget()->pos();
  EXPECT_EQ(px(shot, hot.x() + 2, hot.y() + 12), rgb(255, 203, 107));
  EXPECT_NE(px(shot, rest.x() + 2, rest.y() + 12), rgb(255, 203, 107));
  nxButtons_H::set_pointer_probe({});
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // This one test needs the real window system rather than offscreen.
  if (testing_support::x_display()) setenv("QT_QPA_PLATFORM", "xcb", 1);
  platform::ui::testing::ensure_scripted_application();
  return RUN_ALL_TESTS();
}
