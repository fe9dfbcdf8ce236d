/*
 * Gives the card's tests their pictures, their measure of likeness and a way to look inside a
 * JPEG. photo() and drawing() make the sources; djpeg() decodes a file by running the outside tool
 * through temporary files beside it, and psnr() compares the result with the source. cjpeg() makes
 * the rival file from the same pixels by way of write_pnm(). segments() reads the marker structure
 * without decoding. Failures come back as empty or false values, so the callers must check them
 * before comparing.
 */
#include "player/card/tests/jpeg_tools.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

namespace card_testing {

namespace fs = std::filesystem;

// The shell's own lookup decides, with its output thrown away: status 0 means that the name was
// found.
bool have_tool(const char* name) {
  return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

// A file that cannot be opened gives an empty list, the same as an empty file.
std::vector<uint8_t> read_bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

namespace {
std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A binary PPM (P6) or PGM (P5) with maxval 255.
QImage read_pnm(const fs::path& p) {
  std::string b = slurp(p);
  std::istringstream in(b);
  std::string magic;
  int w = 0, h = 0, maxval = 0;
  in >> magic >> w >> h >> maxval;
  // Exactly one whitespace byte ends the header. Skipping more would be wrong, as the first pixel
  // may have the value of a space or a newline.
  in.get();
  if ((magic != "P6" && magic != "P5") || w <= 0 || h <= 0 || maxval != 255) return {};
  const int ch = magic == "P6" ? 3 : 1;
  size_t at = size_t(in.tellg());
  // The size is checked before the raw pointer is used, so a file cut short gives a null image.
  // The product starts as size_t to keep a large picture from overflowing int.
  if (b.size() < at + size_t(w) * h * ch) return {};
  QImage img(w, h, QImage::Format_RGB32);
  const uint8_t* px = reinterpret_cast<const uint8_t*>(b.data()) + at;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x, px += ch) img.setPixel(x, y, ch == 3 ? qRgb(px[0], px[1], px[2]) : qRgb(px[0], px[0], px[0]));
  return img;
}
}  // namespace

Decoded djpeg(const fs::path& jpeg) {
  Decoded d;
  fs::path out = jpeg.string() + ".pnm", err = jpeg.string() + ".err";
  std::string cmd = "djpeg -pnm -outfile '" + out.string() + "' '" + jpeg.string() + "' 2>'" + err.string() + "'";
  int rc = std::system(cmd.c_str());
  d.errors = slurp(err);
  // Any text on the error stream counts as failure even with status 0, because djpeg warns there
  // about damaged data and still writes a picture.
  if (rc == 0 && d.errors.empty()) d.image = read_pnm(out);
  else if (d.errors.empty()) d.errors = "djpeg failed";
  fs::remove(out);
  fs::remove(err);
  return d;
}

bool write_pnm(const QImage& picture, bool grey, const fs::path& out) {
  // Converting first gives one pixel format to read, and both encoders then start from the same
  // 8-bit colours.
  QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
  std::ofstream f(out, std::ios::binary);
  f << (grey ? "P5\n" : "P6\n") << rgb.width() << ' ' << rgb.height() << "\n255\n";
  for (int y = 0; y < rgb.height(); ++y)
    for (int x = 0; x < rgb.width(); ++x) {
      QRgb c = rgb.pixel(x, y);
      if (grey) {
        // The luminance as the encoder forms it.
        f.put(char(std::lround(0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c))));
      } else {
        f.put(char(qRed(c)));
        f.put(char(qGreen(c)));
        f.put(char(qBlue(c)));
      }
    }
  return bool(f);
}

bool cjpeg(const QImage& picture, int quality, bool grey, const fs::path& out) {
  fs::path src = out.string() + (grey ? ".pgm" : ".ppm");
  if (!write_pnm(picture, grey, src)) return false;
  // The options match the encoder's side: baseline tables with entries up to 255, and colour at
  // half size both ways. A grey source needs no sampling.
  std::string cmd = "cjpeg -quality " + std::to_string(quality) + " -baseline " +
                    (grey ? "" : "-sample 2x2,1x1,1x1 ") + "-outfile '" + out.string() + "' '" + src.string() +
                    "' 2>/dev/null";
  int rc = std::system(cmd.c_str());
  fs::remove(src);
  return rc == 0;
}

std::vector<Segment> segments(const std::vector<uint8_t>& f) {
  std::vector<Segment> out;
  size_t i = 0;
  while (i + 1 < f.size()) {
    if (f[i] != 0xFF) break;
    uint8_t m = f[i + 1];
    // The start and end markers stand alone with no length after them; reading one would take the
    // next marker for a size.
    if (m == 0xD8 || m == 0xD9) {
      out.push_back({m, {f[i], f[i + 1]}});
      i += 2;
      if (m == 0xD9) break;
      continue;
    }
    if (i + 3 >= f.size()) break;
    // The length counts its own two bytes but not the marker: a length of 16 makes a segment of 18
    // bytes. One that runs past the end stops the walk, and the list then lacks the end marker.
    size_t len = size_t(f[i + 2]) << 8 | f[i + 3];
    if (i + 2 + len > f.size()) break;
    out.push_back({m, std::vector<uint8_t>(f.begin() + long(i), f.begin() + long(i + 2 + len))});
    i += 2 + len;
    if (m == 0xDA) {
      // Past the entropy-coded data to the next marker that is not stuffing.
      while (i + 1 < f.size() && !(f[i] == 0xFF && f[i + 1] != 0x00)) ++i;
    }
  }
  return out;
}

double psnr(const QImage& a, const QImage& b, bool grey) {
  if (a.size() != b.size()) return 0;
  double sum = 0;
  long n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      if (grey) {
        double lp = 0.299 * qRed(p) + 0.587 * qGreen(p) + 0.114 * qBlue(p);
        // The source is rounded to whole grey levels as the encoder does, and red alone is read
        // from the decoded picture, where the three channels are equal.
        double d = std::lround(lp) - qRed(q);
        sum += d * d;
        ++n;
      } else {
        int d[3] = {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)};
        for (int k : d) sum += double(k) * k;
        n += 3;
      }
    }
  // Equal pictures have no error to divide by, so they get 99. Otherwise a mean square error of
  // 65.025 gives 10 * log10(1000) = 30 dB.
  if (sum == 0) return 99;
  return 10 * std::log10(255.0 * 255.0 / (sum / n));
}

QImage photo(int w, int h, unsigned seed) {
  QImage img(w, h, QImage::Format_RGB32);
  std::mt19937 rng(seed);
  std::normal_distribution<double> grain(0, 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      double u = double(x) / std::max(1, w), v = double(y) / std::max(1, h);
      // The generator is seeded, so a test sees the same picture on every run. Separate statements
      // keep the order of the grain draws fixed.
      double r = 128 + 90 * std::sin(6.0 * u + 2.0 * v) + grain(rng);
      double g = 110 + 70 * std::cos(4.0 * v - 3.0 * u * v) + grain(rng);
      double b = 100 + 80 * std::sin(9.0 * u * v + 1.0) + grain(rng);
      // A soft disc, as a face or a lamp in a picture.
      double dx = u - 0.6, dy = v - 0.4, disc = std::exp(-(dx * dx + dy * dy) * 30);
      r += 80 * disc, g += 60 * disc, b += 20 * disc;
      // Red can reach 128 + 90 + 80 = 298 before grain; unclamped, qRgb would keep the low byte
      // and turn it into 42.
      auto c = [](double t) { return int(std::clamp(t, 0.0, 255.0)); };
      img.setPixel(x, y, qRgb(c(r), c(g), c(b)));
    }
  return img;
}

QImage drawing(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(QColor(250, 248, 240));
  QPainter g(&img);
  g.setRenderHint(QPainter::Antialiasing, false);
  g.fillRect(QRect(w / 10, h / 10, w / 3, h / 3), QColor(200, 30, 30));
  g.fillRect(QRect(w / 2, h / 2, w / 3, h / 4), QColor(20, 60, 180));
  g.setPen(QPen(Qt::black, 1));
  // The step is at least 4: for widths below 20, w / 20 is 0 and the loop would not end.
  for (int i = 0; i < w; i += std::max(4, w / 20)) g.drawLine(i, 0, w - i, h);
  g.setPen(QPen(QColor(0, 120, 0), 3));
  g.drawEllipse(QRect(w / 3, h / 4, w / 3, h / 2));
  QFont f;
  f.setPixelSize(std::max(6, h / 8));
  g.setFont(f);
  g.setPen(Qt::black);
  g.drawText(QRect(0, h * 3 / 4, w, h / 4), Qt::AlignCenter, "NOW PLAYING 1987");
  return img;
}

}  // namespace card_testing
