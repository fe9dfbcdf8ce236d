// The now-playing card: the hidden window's card panel (background, cover,
// artist, title, album) drawn into its canvas and kept in the program folder
// as "\forum.bmp" and "\forum.jpg" after each logged play.
#include <QPainter>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/files/binary_file.h"
#include "platform/files/paths.h"
#include "platform/ui/pictures.h"
#include "player/card/dib_image.h"
#include "player/card/jpeg_encoder.h"
#include "player/card/now_playing_card.h"
#include "player/debug_log.h"
#include "player/side_windows.h"

namespace player {

namespace {

// The card's drawable area in pixels; the panel's edge lies around it.
constexpr int kCardWidth = 242, kCardHeight = 87;

}  // namespace

QImage default_card_background() {
  QImage bg(kCardWidth, kCardHeight, QImage::Format_RGB32);
  QPainter g(&bg);
  QLinearGradient shade(0, 0, 0, kCardHeight);
  shade.setColorAt(0, QColor(24, 40, 88));
  shade.setColorAt(1, QColor(6, 10, 28));
  g.fillRect(bg.rect(), shade);
  g.setPen(QColor(90, 120, 190));
  g.drawRect(bg.rect().adjusted(0, 0, -1, -1));
  return bg;
}

void Form2::lay_out_card() {
  // Twips as at 96 dots per inch, turned into this window's units.
  const double ux = units_per_pixel_x() / 15.0, uy = units_per_pixel_y() / 15.0;
  auto place = [&](ui::Control& c, double left, double top, double width, double height) {
    c.Move(float(left * ux), float(top * uy), float(width * ux), float(height * uy));
  };
  for (ui::PictureBox* panel : {&Picture1, &Picture2}) {
    panel->set_BorderStyle(ui::vbBorderFixedSingle);
    // The edge outside the drawable area: one pixel on each side here.
    place(*panel, 0, 0, (kCardWidth + 2) * 15, (kCardHeight + 2) * 15);
  }
  Picture1.set_Picture(default_card_background());
  Image1.set_Stretch(true);
  place(Image1, 150, 150, 1035, 1005);
  struct Caption {
    ui::Label& label;
    double top, height;
  };
  for (Caption c : {Caption{Label1, 180, 225}, Caption{Label2, 390, 405}, Caption{Label3, 870, 255}}) {
    place(c.label, 1440, c.top, 1935, c.height);
    c.label.set_Alignment(ui::vbCenter);
  }
  for (ui::Label* l : {&Label1, &Label2}) {
    l->set_BackStyle(ui::vbTransparent);
    l->set_ForeColor(0xFFFFFF);
  }
  Label3.set_BackStyle(ui::vbOpaque);
  Label3.set_ForeColor(0x404040);
  Label3.set_BackColor(0xC0C0C0);
}

QImage render_card(const ui::PictureBox& panel) {
  // The panel's client area with its children, without the edge.
  QImage whole = ui::render_to_image(panel);
  const QPoint at = panel.client_origin();
  QImage client = whole.copy(at.x(), at.y(), kCardWidth, kCardHeight);
  return client.convertToFormat(QImage::Format_RGB32);
}

void Form2::form_image() {
  // A failed card is logged once and leaves the player playing; the old
  // files stay whole, since each is written beside itself and renamed.
  std::string step = "draw";
  try {
    Picture2.set_AutoRedraw(true);
    Picture2.set_Picture(render_card(Picture1));
    Picture2.set_AutoRedraw(false);

    step = "forum.bmp";
    auto bmp = platform::resolve("\\forum.bmp");
    if (!bmp || !ui::SavePicture(Picture2.Picture(), bmp->string()))
      throw JpegError(75, "the bitmap could not be written");
    QImage saved = ui::LoadPicture(bmp->string());

    step = "image";
    cImage image;
    int16_t bits = 0;
    if (!image.CopyStdPicture(saved, bits)) throw JpegError(0, "the bitmap could not be read back");
    saved = QImage();

    step = "forum.jpg";
    card_jpeg = std::make_shared<cJpeg>();
    card_jpeg->set_Quality(75);
    card_jpeg->SetSamplingFrequencies(2, 2, 1, 1, 1, 1);
    if (card_jpeg->SampleHDC(image.hDC(), image.Width(), image.Height(), 0, 0) != 0)
      throw JpegError(0, "the picture could not be sampled");
    auto jpg = platform::resolve("\\forum.jpg");
    if (!jpg) throw JpegError(75, "no place for it");
    write_card_jpeg(*card_jpeg, jpg->string());
  } catch (const std::exception& e) {
    debug_log("Now playing card not written (" + step + "): " + e.what());
  }
}

void write_card_jpeg(cJpeg& jpeg, const std::string& target) {
  const std::vector<uint8_t> bytes = jpeg.encode();
  if (bytes.empty()) throw JpegError(0, "the picture could not be coded");
  if (!platform::write_file_atomic(target, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())))
    throw JpegError(75, "the file could not be put in place");
}

}  // namespace player
