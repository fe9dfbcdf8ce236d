#include "platform/ui/pictures.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QScreen>

#include "platform/files/paths.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/core.h"
#include "platform/ui/form.h"

namespace platform::ui {

QImage LoadPicture(const std::string& path) {
  if (path.empty()) return {};
  QImageReader reader(QString::fromStdString(path));
  reader.setDecideFormatFromContent(true);
  QImage img = reader.read();
  return img;
}

bool SavePicture(const QImage& picture, const std::string& path) {
  if (picture.isNull()) return false;
  std::string ext = platform::lcase(platform::extension_of(path));
  const char* format = "BMP";
  if (ext == "png") format = "PNG";
  else if (ext == "jpg" || ext == "jpeg") format = "JPG";
  // Written beside the target and renamed over it, so a failed save leaves the old file.
  std::string tmp = path + ".tmp-save";
  QImage out = picture.hasAlphaChannel() && std::string(format) != "PNG"
                   ? picture.convertToFormat(QImage::Format_RGB32) : picture;
  if (!out.save(QString::fromStdString(tmp), format)) {
    std::remove(tmp.c_str());
    return false;
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    std::remove(tmp.c_str());
    return false;
  }
  return true;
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
