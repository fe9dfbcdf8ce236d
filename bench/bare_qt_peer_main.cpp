// The bare Qt peer of the player's start-up as a whole process: the plain
// way a Qt Widgets program shows pictures. Each picture named on the
// command line is loaded with QPixmap(path) into a label of one
// full-screen window captioned "Bare Qt Peer", the labels side by side.
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle("Bare Qt Peer");
  auto* grid = new QGridLayout(&window);
  constexpr int kColumns = 8;
  for (int i = 1; i < argc; ++i) {
    const QPixmap pixmap(QString::fromLocal8Bit(argv[i]));
    // A picture that did not load would leave the peer with less to do.
    if (pixmap.isNull()) return 2;
    auto* label = new QLabel(&window);
    label->setPixmap(pixmap);
    // Each label takes its share of the screen and shows what of its
    // picture fits there: the window stays the screen's size.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    grid->addWidget(label, (i - 1) / kColumns, (i - 1) % kColumns);
  }
  // Without a window manager nothing else gives the window the screen.
  window.setGeometry(QGuiApplication::primaryScreen()->geometry());
  window.showFullScreen();
  return app.exec();
}
