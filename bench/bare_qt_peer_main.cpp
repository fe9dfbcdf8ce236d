// The bare Qt peer of the player's start-up as a whole process: it decodes
// the pictures named on its command line and shows them, tiled, on one
// full-screen window captioned "Bare Qt Peer".
#include <QApplication>
#include <QImageReader>
#include <QPainter>
#include <QWidget>
#include <vector>

namespace {

class Wall : public QWidget {
 public:
  std::vector<QImage> images;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const int n = int(images.size()), cols = 8;
    if (n == 0) return;
    const int w = width() / cols, h = height() / ((n + cols - 1) / cols);
    for (int i = 0; i < n; ++i) p.drawImage(QRect(i % cols * w, i / cols * h, w, h), images[size_t(i)]);
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  Wall wall;
  wall.setWindowTitle("Bare Qt Peer");
  for (int i = 1; i < argc; ++i) {
    QImageReader reader(QString::fromLocal8Bit(argv[i]));
    reader.setDecideFormatFromContent(true);
    wall.images.push_back(reader.read());
    if (wall.images.back().isNull()) return 2;
  }
  wall.showFullScreen();
  return app.exec();
}
