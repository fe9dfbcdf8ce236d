#include "platform/ui/pictures.h"

#include <sys/stat.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QScreen>

#include "platform/files/binary_file.h"
#include "platform/files/paths.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/core.h"
#include "platform/ui/form.h"

namespace platform::ui {

QImage LoadPicture(const std::string& path) { return LoadPicture(path, QSize()); }

namespace {

// libjpeg's fast paths decode at 1/2, 1/4 and 1/8; other eighths, and Qt's
// rescaling to the exact size asked, cost about as much as a whole decode.
// Qt's reader picks the eighth from the size asked, so the size is asked
// rounded down, which leads it to that eighth (a pixel at most to rescale).
QSize jpeg_decode_size(QSize whole, QSize shown) {
  for (int eighths : {1, 2, 4}) {
    const QSize s(whole.width() * eighths / 8, whole.height() * eighths / 8);
    if (s.width() >= shown.width() && s.height() >= shown.height()) return s;
  }
  return whole;
}

}  // namespace

QImage LoadPicture(const std::string& path, QSize shown) {
  if (path.empty()) return {};
  QImageReader reader(QString::fromStdString(path));
  reader.setDecideFormatFromContent(true);
  if (!shown.isEmpty() && reader.format() == "jpeg") {
    const QSize whole = reader.size();
    const QSize decoded = whole.isValid() ? jpeg_decode_size(whole, shown) : whole;
    if (decoded != whole) reader.setScaledSize(decoded);
  }
  return reader.read();
}

std::optional<std::string> picture_file_bytes(const QImage& picture, const std::string& path) {
  if (picture.isNull()) return std::nullopt;
  std::string ext = platform::lcase(platform::extension_of(path));
  const char* format = "BMP";
  if (ext == "png") format = "PNG";
  else if (ext == "jpg" || ext == "jpeg") format = "JPG";
  QImage out = picture.hasAlphaChannel() && std::string(format) != "PNG"
                   ? picture.convertToFormat(QImage::Format_RGB32) : picture;
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly) || !out.save(&buffer, format)) return std::nullopt;
  return std::string(bytes.constData(), size_t(bytes.size()));
}

bool SavePicture(const QImage& picture, const std::string& path) {
  auto bytes = picture_file_bytes(picture, path);
  // The one writer: a failed save leaves the old file, and the new one is
  // never open to another user's writes.
  return bytes && platform::write_file_atomic(path, *bytes);
}

namespace {
QImage render_widget(QWidget* w) {
  if (!w) return {};
  w->ensurePolished();
  QSize size = w->size().expandedTo(QSize(1, 1));
  QImage img(size, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  w->render(&img, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
  return img;
}
}  // namespace

QSize paint_limit() {
  QSize most(2048, 2048);
  if (const QScreen* s = QGuiApplication::primaryScreen()) most = most.expandedTo(s->virtualSize());
  return most;
}

QImage render_to_image(const Form& form) { return render_widget(form.window()); }
QImage render_to_image(const Control& control) { return render_widget(control.widget()); }

}  // namespace platform::ui
