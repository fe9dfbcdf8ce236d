// demo_art cover <out.jpg> <artist> <album> <seed>
//   draws a 500 x 500 album cover: a gradient, a few shapes and the names.
// demo_art side-tag <media> <artist> <title> <album> <genre> <year> <track> <seconds>
//   writes "<media>.tag" with the same writer the tag editor uses.
// demo_art karaoke <out.cdg> <script>
//   writes CD+G graphics from a lyrics script (cdg_writer.h gives its form).
// demo_art rating <out.png> <rating>
//   draws the now-playing rating picture of a rating from -3 to 3: three
//   marks, as many of them lit (green up, red down) as the rating is far
//   from 0.
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "demo_tools/cdg_writer.h"
#include "records/tag_side_file.h"

#include <fstream>
#include <iterator>

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: demo_art cover <out.jpg> <artist> <album> <seed>\n"
               "       demo_art side-tag <media> <artist> <title> <album> <genre> <year> <track> <seconds>\n"
               "       demo_art karaoke <out.cdg> <script>\n"
               "       demo_art rating <out.png> <rating from -3 to 3>\n");
  // 2 marks a wrong command line, while a failed read or write returns 1.
  return 2;
}

int draw_cover(const char* out, const QString& artist, const QString& album, unsigned seed) {
  constexpr int kSize = 500;
  // Every random choice below draws from this one generator, so adding, removing or moving a pick
  // changes all that is drawn after it.
  std::mt19937 rng(seed);
  // Both ends are included: pick(0, 359) can give 0 and 359.
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };

  QImage img(kSize, kSize, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);

  const int hue = pick(0, 359);
  QLinearGradient bg(0, 0, kSize, kSize);
  bg.setColorAt(0, QColor::fromHsv(hue, 170, 235));
  // The remainder keeps the hue on the colour circle: 350 + 40 becomes 30.
  bg.setColorAt(1, QColor::fromHsv((hue + 40) % 360, 220, 70));
  p.fillRect(img.rect(), bg);

  // One of three motifs, so the covers of a page differ at a glance.
  switch (seed % 3) {
    case 0:
      for (int i = 0; i < 7; ++i) {
        int r = pick(40, 180);
        QRadialGradient g(pick(0, kSize), pick(0, kSize), r);
        g.setColorAt(0, QColor::fromHsv((hue + 180) % 360, 120, 255, 170));
        // The same colour at alpha 0, reached at radius r where the ellipse ends, so each disc
        // fades out with no visible rim.
        g.setColorAt(1, QColor::fromHsv((hue + 180) % 360, 120, 255, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(g.center(), r, r);
      }
      break;
    case 1:
      p.setPen(QPen(QColor::fromHsv((hue + 120) % 360, 90, 255, 150), 10));
      for (int i = 0; i < 9; ++i) {
        int y = 40 + i * 45;
        // Base heights run from 40 to 400 in steps of 45; the right end strays further than the
        // left, which gives the lines their differing slopes.
        p.drawLine(0, y + pick(-20, 20), kSize, y + pick(-60, 60));
      }
      break;
    default: {
      p.setPen(Qt::NoPen);
      for (int i = 0; i < 5; ++i) {
        QPainterPath path;
        int x = pick(0, kSize), y = pick(0, kSize), s = pick(60, 200);
        // The tip lies s above the centre and the base s / 2 below it: s = 100 makes a triangle
        // 200 wide and 150 high.
        path.moveTo(x, y - s);
        path.lineTo(x + s, y + s / 2);
        path.lineTo(x - s, y + s / 2);
        path.closeSubpath();
        // An offset of 60 to 300 keeps the hue at least 60 degrees from the gradient's starting
        // hue, either way round the circle.
        p.setBrush(QColor::fromHsv((hue + pick(60, 300)) % 360, 160, 230, 140));
        p.drawPath(path);
      }
    }
  }

  // The names on a dark band near the foot, as on a real sleeve.
  p.fillRect(QRect(0, kSize - 150, kSize, 120), QColor(0, 0, 0, 140));
  p.setPen(Qt::white);
  QFont f("DejaVu Sans");
  f.setBold(true);
  f.setPixelSize(44);
  p.setFont(f);
  // The font has to be set before this, because fontMetrics measures the painter's current font.
  // The text is shortened to 460 pixels, the width of its rectangle.
  p.drawText(QRect(20, kSize - 150, kSize - 40, 65), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
             p.fontMetrics().elidedText(album, Qt::ElideRight, kSize - 40));
  f.setBold(false);
  f.setPixelSize(30);
  p.setFont(f);
  p.setPen(QColor(230, 230, 230));
  p.drawText(QRect(20, kSize - 85, kSize - 40, 50), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
             p.fontMetrics().elidedText(artist, Qt::ElideRight, kSize - 40));
  p.end();

  if (!img.save(QString::fromLocal8Bit(out), "JPG", 88)) {
    std::fprintf(stderr, "demo_art: cannot write %s\n", out);
    return 1;
  }
  return 0;
}

int draw_rating(const char* out, int rating) {
  constexpr int kWidth = 120, kHeight = 36, kMark = 28;
  QImage img(kWidth, kHeight, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // A rating of 0 counts as up but lights nothing, so it shows three empty upward marks.
  const bool up = rating >= 0;
  for (int i = 0; i < 3; ++i) {
    // The marks start at x = 8, 44 and 80, the last ending at 108 of the 120 pixels; top is 4.
    const double x = 8 + i * (kMark + 8), top = (kHeight - kMark) / 2.0;
    QPainterPath mark;
    if (up) {
      mark.moveTo(x + kMark / 2.0, top);
      mark.lineTo(x + kMark, top + kMark);
      mark.lineTo(x, top + kMark);
    } else {
      mark.moveTo(x, top);
      mark.lineTo(x + kMark, top);
      mark.lineTo(x + kMark / 2.0, top + kMark);
    }
    mark.closeSubpath();
    // Lit marks fill from the left: -2 lights the first two.
    const bool lit = i < std::abs(rating);
    p.setPen(QPen(lit ? QColor(250, 250, 250) : QColor(150, 150, 160), 2));
    p.setBrush(lit ? (up ? QColor(60, 200, 90) : QColor(220, 60, 60)) : QColor(0, 0, 0, 0));
    p.drawPath(mark);
  }
  p.end();
  if (!img.save(QString::fromLocal8Bit(out), "PNG")) {
    std::fprintf(stderr, "demo_art: cannot write %s\n", out);
    return 1;
  }
  return 0;
}

int write_karaoke(const char* out, const char* script_file) {
  std::ifstream in(script_file, std::ios::binary);
  // The extra parentheses stop this from being parsed as a function declaration.
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  demo_tools::KaraokeScript script;
  // The open check is needed because an unopened file yields empty text, which read_script accepts
  // as an empty script.
  if (!in.is_open() || !demo_tools::read_script(text, script)) {
    std::fprintf(stderr, "demo_art: cannot read the script %s\n", script_file);
    return 1;
  }
  const std::string bytes = demo_tools::write_cdg(script);
  // Written beside the target and renamed, so no half file is left.
  const std::string temp = std::string(out) + ".part";
  std::ofstream f(temp, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), std::streamsize(bytes.size()));
  // Closing flushes what is still buffered, so the test below also catches a write that fails only
  // at this point.
  f.close();
  // The rename is tried only after a good write; if either fails, the temporary file is removed
  // and the target is not replaced.
  if (!f || std::rename(temp.c_str(), out) != 0) {
    std::remove(temp.c_str());
    std::fprintf(stderr, "demo_art: cannot write %s\n", out);
    return 1;
  }
  return 0;
}

// Expects eight arguments, from the media path in a[0] to the seconds in a[7]; main checks the
// count before calling.
int write_tag(char** a) {
  records::SideFileTag tag;
  tag.artist = a[1];
  tag.title = a[2];
  tag.album = a[3];
  tag.genre = a[4];
  tag.year = a[5];
  tag.track = a[6];
  // strtol gives 0 for text that doesn't start with a number.
  tag.duration = records::duration_text(std::strtol(a[7], nullptr, 10));
  std::string side = records::side_file_name(a[0]);
  if (!records::write_side_file(side, tag)) {
    std::fprintf(stderr, "demo_art: cannot write %s\n", side.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  std::string what = argv[1];
  // Handled before the QGuiApplication is made, since writing a tag draws nothing.
  if (what == "side-tag") return argc == 10 ? write_tag(argv + 2) : usage();
  long rating = 0;
  if (what == "rating") {
    char* end = nullptr;
    if (argc == 4) rating = std::strtol(argv[3], &end, 10);
    // The count is tested first because end is still null unless argc is 4. Text left after the
    // number, as in "2x", is refused.
    if (argc != 4 || *end != '\0' || rating < -3 || rating > 3) return usage();
  } else if (what == "karaoke") {
    if (argc != 4) return usage();
  } else if (what != "cover" || argc != 6) {
    return usage();
  }
  // Must be set before the application is constructed, which is when Qt chooses its platform
  // plugin; offscreen needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (what == "rating") return draw_rating(argv[2], int(rating));
  if (what == "karaoke") return write_karaoke(argv[2], argv[3]);
  // A seed that isn't a number becomes 0, which selects the motif of discs.
  return draw_cover(argv[2], QString::fromUtf8(argv[3]), QString::fromUtf8(argv[4]),
                    static_cast<unsigned>(std::strtoul(argv[5], nullptr, 10)));
}
