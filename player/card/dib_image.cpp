/*
 * Keeps a picture as a platform image together with a depth and colour table of its own, fills it
 * from other pictures or surfaces, paints it onto them and makes altered copies. Create sets size,
 * depth, table and a blank surface; CopyStdPicture and CopyHDC start there, put in the source's
 * colours where wanted, and then have fill_from convert the pixels against that table. Below 24
 * bits the table is held twice, in colours_ and inside the surface, so a change to one must be
 * carried to the other.
 */
#include "player/card/dib_image.h"

#include <QPainter>
#include <cmath>

namespace player {

namespace {

// Depths 4 and 8 share one format, so the depth cannot be read back from the surface; bit_count_
// holds it.
QImage::Format format_for(int bits) {
  switch (bits) {
    case 1: return QImage::Format_Mono;
    case 4:
    case 8: return QImage::Format_Indexed8;
    default: return QImage::Format_BGR888;
  }
}

QPainter::CompositionMode mode_for(int rop) {
  switch (rop) {
    case cImage::SRCPAINT: return QPainter::RasterOp_SourceOrDestination;
    case cImage::SRCAND: return QPainter::RasterOp_SourceAndDestination;
    case cImage::SRCINVERT: return QPainter::RasterOp_SourceXorDestination;
    case cImage::NOTSRCCOPY: return QPainter::RasterOp_NotSource;
    default: return QPainter::CompositionMode_Source;
  }
}

}  // namespace

int cImage::picture_bit_count(const QImage& p) {
  switch (p.format()) {
    case QImage::Format_Invalid: return 0;
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB: return 1;
    case QImage::Format_Indexed8: return p.colorCount() <= 16 ? 4 : 8;
    case QImage::Format_RGB16:
    case QImage::Format_RGB555:
    case QImage::Format_RGB444: return 16;
    default: return p.hasAlphaChannel() ? 32 : 24;
  }
}

// Rows are padded to four bytes: 10 pixels at 4 bits fill 5 bytes and give 8, at 24 bits 30 give
// 32. At 4 bits this is not the surface's own row length, since that keeps a byte a pixel.
int cImage::BytesPerScanLine() const {
  const int W = width_;
  switch (bit_count_) {
    case 1: return ((W - 1) / 8 + 4) & ~3;
    case 4: return ((W - 1) / 2 + 4) & ~3;
    case 8: return (W + 3) & ~3;
    default: return (3 * W + 3) & ~3;
  }
}

void cImage::DestroyImage() { surface_ = QImage(); }

bool cImage::Create(int lWidth, int lHeight, int16_t iBitCount) {
  // The old surface goes before any check, so a failed call leaves the image empty.
  DestroyImage();
  if (iBitCount != 1 && iBitCount != 4 && iBitCount != 8 && iBitCount != 24) return false;
  width_ = lWidth;
  height_ = lHeight;
  bit_count_ = iBitCount;
  colours_.clear();
  if (iBitCount < 24) {
    const int n = 1 << iBitCount;
    for (int i = 0; i < n; ++i) {
      // The ramp runs evenly from black to white: at 4 bits the step is 255 / 15 = 17, at 8 bits
      // each entry equals its index, which Greyscale relies on.
      int v = int(std::nearbyint(i * 255.0 / (n - 1)));
      colours_.push_back(qRgb(v, v, v));
    }
  }
  if (lWidth <= 0 || lHeight <= 0) return false;
  QImage s(lWidth, lHeight, format_for(iBitCount));
  if (s.isNull()) return false;
  if (iBitCount < 24) s.setColorTable(colours_);
  s.fill(0);
  surface_ = s;
  return true;
}

void cImage::fill_from(const QImage& picture) {
  QImage converted = bit_count_ == 24 ? picture.convertToFormat(QImage::Format_BGR888)
                                      : picture.convertToFormat(format_for(bit_count_), colours_);
  // A failed or differently sized conversion leaves the surface as it was, so it keeps agreeing
  // with width_ and height_.
  if (converted.size() != surface_.size()) return;
  surface_ = converted;
  if (bit_count_ < 24) surface_.setColorTable(colours_);
}

bool cImage::CopyStdPicture(const QImage& TheStdPicture, int16_t& iBitCount) {
  if (TheStdPicture.isNull()) return false;
  const bool own_depth = iBitCount == 0;
  if (own_depth) {
    int depth = picture_bit_count(TheStdPicture);
    iBitCount = int16_t(depth == 16 ? 24 : depth);
  }
  if (!Create(TheStdPicture.width(), TheStdPicture.height(), iBitCount)) return false;
  // The picture's colours must be in place before fill_from, which matches pixels to the table. A
  // depth asked for by the caller keeps the grey ramp instead.
  if (iBitCount < 24 && own_depth) {
    QVector<QRgb> table = TheStdPicture.colorTable();
    if (!table.isEmpty()) {
      for (int i = 0; i < table.size() && i < colours_.size(); ++i) colours_[i] = table[i] | 0xFF000000u;
      surface_.setColorTable(colours_);
    }
  }
  fill_from(TheStdPicture);
  return true;
}

bool cImage::CopyHDC(DeviceContext lHDC, int lWidth, int lHeight, int16_t iBitCount, int lSrcLeft, int lSrcTop) {
  if (!lHDC || lHDC->isNull()) return false;
  QVector<QRgb> table;
  if (iBitCount == 0) {
    table = lHDC->colorTable().mid(0, 256);
    const int n = int(table.size());
    // The smallest depth that holds the table: 12 colours give 4 bits, 200 give 8, and a surface
    // without a table gives 24.
    iBitCount = n == 0 ? 24 : n <= 2 ? 1 : n <= 16 ? 4 : 8;
  }
  if (!Create(lWidth, lHeight, iBitCount)) return false;
  if (!table.isEmpty() && iBitCount < 24) {
    for (int i = 0; i < table.size() && i < colours_.size(); ++i) colours_[i] = table[i] | 0xFF000000u;
    surface_.setColorTable(colours_);
  }
  fill_from(lHDC->copy(lSrcLeft, lSrcTop, lWidth, lHeight));
  return true;
}

bool cImage::CopyPalletHDC(DeviceContext lHDC) {
  if (!lHDC || lHDC->isNull()) return false;
  // Cutting the table to the entries this depth has keeps the loop below inside colours_. Pixel
  // indexes stay, so the same pixels show the new colours.
  const int room = bit_count_ >= 24 ? 256 : 1 << bit_count_;
  QVector<QRgb> table = lHDC->colorTable().mid(0, room);
  if (table.isEmpty()) return false;
  if (surface_.isNull() || bit_count_ >= 24) return false;  // an image without a table takes none
  for (int i = 0; i < table.size(); ++i) colours_[i] = table[i] | 0xFF000000u;
  surface_.setColorTable(colours_);
  return true;
}

QImage cImage::as_rgb() const { return surface_.convertToFormat(QImage::Format_RGB32); }

void cImage::PaintHDC(DeviceContext lHDC, int lDestLeft, int lDestTop, int eRop) {
  if (!lHDC || lHDC->isNull() || surface_.isNull()) return;
  const QImage::Format original = lHDC->format();
  const QVector<QRgb> table = lHDC->colorTable();
  // The raster operations need a 32-bit surface to work on.
  QImage work = lHDC->convertToFormat(QImage::Format_RGB32);
  {
    // The painter lives in a block of its own so that it has ended before work is converted back.
    QPainter g(&work);
    g.setCompositionMode(mode_for(eRop));
    g.drawImage(lDestLeft, lDestTop, as_rgb());
  }
  *lHDC = table.isEmpty() ? work.convertToFormat(original) : work.convertToFormat(original, table);
}

// A blank image of this depth and table; when Create fails the result is an empty image, not a
// null pointer, so callers test hDC().
std::unique_ptr<cImage> cImage::same_kind(int w, int h) const {
  auto out = std::make_unique<cImage>();
  if (!out->Create(w, h, int16_t(bit_count_))) return out;
  if (bit_count_ < 24) {
    out->colours_ = colours_;
    out->surface_.setColorTable(colours_);
  }
  return out;
}

std::unique_ptr<cImage> cImage::Greyscale() const {
  auto out = std::make_unique<cImage>();
  if (!out->Create(width_, height_, 8) || surface_.isNull()) return out;
  // The nearest grey of the ramp: the mean of the three channels, rounded.
  const QImage rgb = as_rgb();
  for (int y = 0; y < height_; ++y) {
    const QRgb* src = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    uint8_t* dst = out->surface_.scanLine(y);
    // Adding 1 before dividing by 3 rounds to nearest: a sum of 32 gives 11, a sum of 31 gives 10.
    for (int x = 0; x < width_; ++x) dst[x] = uint8_t((qRed(src[x]) + qGreen(src[x]) + qBlue(src[x]) + 1) / 3);
  }
  return out;
}

std::unique_ptr<cImage> cImage::Resample(int lWidth, int lHeight) const {
  auto out = same_kind(lWidth, lHeight);
  if (!out->hDC() || surface_.isNull()) return out;
  if (lWidth == width_ && lHeight == height_) {
    out->surface_ = surface_.copy();
    return out;
  }
  // Smoothing mixes neighbouring colours, which indexes cannot express, so it is done in RGB and
  // the result matched back to the table.
  out->fill_from(as_rgb().scaled(lWidth, lHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  return out;
}

// Takes the picture's pixels unconverted, so it must already be in this image's format, with
// indexes into the same table.
std::unique_ptr<cImage> cImage::from_transformed(const QImage& picture) const {
  auto out = same_kind(picture.width(), picture.height());
  if (out->hDC()) {
    out->surface_ = picture;
    if (bit_count_ < 24) out->surface_.setColorTable(colours_);
  }
  return out;
}

std::unique_ptr<cImage> cImage::Mirror(bool Vertical) const {
  if (surface_.isNull()) return same_kind(width_, height_);
  return from_transformed(surface_.mirrored(!Vertical, Vertical));
}

std::unique_ptr<cImage> cImage::Rotate(int Degrees) const {
  int d = Degrees % 360;
  // Brings negative angles into range: -90 becomes 270.
  if (d < 0) d += 360;
  if (d != 90 && d != 180 && d != 270) return nullptr;
  const int W = width_, H = height_;
  if (surface_.isNull()) return same_kind(d == 180 ? W : H, d == 180 ? H : W);
  QImage dst(d == 180 ? W : H, d == 180 ? H : W, surface_.format());
  if (bit_count_ < 24) dst.setColorTable(colours_);
  const bool indexed = bit_count_ < 24;
  for (int Y = 0; Y < dst.height(); ++Y)
    for (int X = 0; X < dst.width(); ++X) {
      // 90 turns the picture a quarter to the left, 270 to the right.
      int x = d == 90 ? W - 1 - Y : d == 180 ? W - 1 - X : Y;
      // With W = 3 and H = 2, a turn of 90 fills the top left from (2, 0), the source's top right;
      // 270 fills it from (0, 1), the bottom left.
      int y = d == 90 ? X : d == 180 ? H - 1 - Y : H - 1 - X;
      // Copying the index rather than the colour avoids a new match, which could pick another
      // entry of the same colour.
      if (indexed) dst.setPixel(X, Y, uint(surface_.pixelIndex(x, y)));
      else dst.setPixel(X, Y, surface_.pixel(x, y));
    }
  return from_transformed(dst);
}

}  // namespace player
