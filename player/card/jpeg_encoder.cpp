#include "player/card/jpeg_encoder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>

#if defined(__SSE2__)
#include <emmintrin.h>
#include <xmmintrin.h>
#endif

namespace player {

namespace {

// T.81 Tables K.1 and K.2, in row order.
constexpr uint16_t kLuminance[64] = {
    16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
    14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
    18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
    49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
constexpr uint16_t kChrominance[64] = {
    17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99,
    24, 26, 56, 99, 99, 99, 99, 99, 47, 66, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};

// s[k] = 1 / (a[k] * sqrt(8)), a[0] = 1, a[k] = sqrt(2) cos(k pi / 16): the
// scaling that the AAN transform leaves, folded into the divisors.
constexpr double kScale[8] = {0.353553390593273, 0.25489778955208,  0.270598050073098, 0.300672443467523,
                              0.353553390593273, 0.449988111568207, 0.653281482438186, 1.28145772387074};

[[noreturn]] void subscript_out_of_range() { throw JpegError(9, "Subscript out of range"); }

int category(int v) {
  if (v < 0) v = -v;
  return v ? 32 - __builtin_clz(unsigned(v)) : 0;
}

int round8(int v) { return (v + 7) / 8 * 8; }
int ceil_div(long a, long b) { return int((a + b - 1) / b); }

void put16(std::vector<uint8_t>& o, int v) {
  o.push_back(uint8_t(v >> 8));
  o.push_back(uint8_t(v));
}
void marker(std::vector<uint8_t>& o, uint8_t m) {
  o.push_back(0xFF);
  o.push_back(m);
}

}  // namespace

cJpeg::cJpeg() {
  // T.81 Figure A.6: the diagonals, alternately up-right and down-left.
  int z = 0;
  for (int s = 0; s < 15; ++s) {
    if (s % 2 == 0) {
      for (int r = std::min(s, 7); r >= 0 && s - r < 8; --r) zigzag_[r * 8 + (s - r)] = uint8_t(z++);
    } else {
      for (int r = std::max(0, s - 7); r <= s && r < 8; ++r) zigzag_[r * 8 + (s - r)] = uint8_t(z++);
    }
  }
  for (int u = 0; u < 8; ++u)
    for (int v = 0; v < 8; ++v) tzigzag_[v * 8 + u] = zigzag_[u * 8 + v];
  SetSamplingFrequencies(2, 2, 1, 1, 1, 1);
  quality_ = 0;
  set_Quality(75);
}

void cJpeg::set_Quality(int q) {
  if (q < 1 || q > 100) return;
  quality_ = q;
  build_tables();
}

void cJpeg::build_tables() {
  double S = quality_ < 50 ? std::nearbyint(5000.0 / quality_) : 200.0 - 2.0 * quality_;
  for (int pos = 0; pos < 64; ++pos) {
    const uint16_t base[2] = {kLuminance[pos], kChrominance[pos]};
    for (int t = 0; t < 2; ++t) {
      // Half to even, as the rounding of the whole encoder.
      double v = std::nearbyint((base[t] * S + 50.0) / 100.0);
      if (v <= 0) v = 1;
      if (v > 255) v = 255;
      qt_[t][zigzag_[pos]] = uint16_t(v);
    }
  }
  BuildDivisors(0);
  BuildDivisors(1);
}

void cJpeg::BuildDivisors(int table) {
  const long limit = P_ == 12 ? 65535 : 255;
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c) {
      int z = zigzag_[r * 8 + c];
      uint16_t q = qt_[table][z];
      if (q < 1 || q > limit) throw JpegError(1, "Bad Quantization Table");
      divisors_[table][z] = float(kScale[r] * kScale[c] / q);
      tdivisors_[table][c * 8 + r] = divisors_[table][z];
    }
}

void cJpeg::SetSamplingFrequencies(int H1, int V1, int H2, int V2, int H3, int V3) {
  auto ok = [](int f) { return f >= 1 && f <= 4; };
  if (!ok(H1) || !ok(V1)) throw JpegError(1, "Invalid Sampling Value");
  const bool grey = H2 == 0 && V2 == 0 && H3 == 0 && V3 == 0;
  if (!grey && (!ok(H2) || !ok(V2) || !ok(H3) || !ok(V3))) throw JpegError(1, "Invalid Sampling Value");
  auto component = [](int id, int h, int v, int tq) {
    Component c;
    c.Ci = id, c.H = h, c.V = v, c.Tq = tq;
    return c;
  };
  comps_.clear();
  if (grey) {
    comps_.push_back(component(1, 1, 1, 0));
  } else {
    comps_.push_back(component(1, H1, V1, 0));
    comps_.push_back(component(2, H2, V2, 1));
    comps_.push_back(component(3, H3, V3, 1));
  }
  Hmax_ = Vmax_ = 1;
  for (auto& c : comps_) {
    Hmax_ = std::max(Hmax_, c.H);
    Vmax_ = std::max(Vmax_, c.V);
  }
}

void cJpeg::set_Comment(const std::string& text) {
  if (text.size() > 65533) throw JpegError(1, "Illegal Comment Length");
  comment_ = text;
}

// ---- sampling, transform, quantisation --------------------------------------

namespace {

typedef float v8f __attribute__((vector_size(32)));
typedef int32_t v8i __attribute__((vector_size(32)));

// Pixels as bytes: a row start, and where red, green and blue lie in a pixel.
struct PixelLayout {
  int step, r, g, b;
};

}  // namespace

struct cJpeg::Source {
  const uint8_t* base = nullptr;
  qsizetype bytes_per_line = 0;
  PixelLayout layout{3, 0, 1, 2};
  int width = 0, height = 0;
  const uint8_t* row(int y) const { return base + qsizetype(y) * bytes_per_line; }
};

// The sums of red, green and blue over each fx by fy box of pixels (those
// inside the picture), made once for all components of one factor.
struct cJpeg::Boxes {
  int fx = 1, fy = 1, w = 0, h = 0;
  std::vector<uint16_t> sum;  // r, g, b a box, boxes row by row

  Boxes(const Source& src, int fx_, int fy_) : fx(fx_), fy(fy_) {
    w = (src.width + fx - 1) / fx;
    h = (src.height + fy - 1) / fy;
    sum.assign(size_t(w) * h * 3, 0);
    const PixelLayout& l = src.layout;
    if (l.step == 3 && l.r == 0) add_rows<3, 0, 1, 2>(src);
    else if (l.step == 3) add_rows<3, 2, 1, 0>(src);
    else add_rows<4, 2, 1, 0>(src);
  }

  template <int Step, int R, int G, int B>
  void add_rows(const Source& src) {
    // Whole pairs by a loop of their own: the usual factor.
    const int pairs = fx == 2 ? src.width / 2 : 0;
    for (int y = 0; y < src.height; ++y) {
      const uint8_t* px = src.row(y);
      uint16_t* o = sum.data() + size_t(y / fy) * w * 3;
      for (int k = 0; k < pairs; ++k, px += 2 * Step, o += 3) {
        o[0] = uint16_t(o[0] + px[R] + px[Step + R]);
        o[1] = uint16_t(o[1] + px[G] + px[Step + G]);
        o[2] = uint16_t(o[2] + px[B] + px[Step + B]);
      }
      for (int x = pairs * 2; x < src.width; ++x, px += Step) {
        uint16_t* b = sum.data() + (size_t(y / fy) * w + size_t(x / fx)) * 3;
        b[0] = uint16_t(b[0] + px[R]);
        b[1] = uint16_t(b[1] + px[G]);
        b[2] = uint16_t(b[2] + px[B]);
      }
    }
  }
};

namespace {

// A colour's weights, one table a primary: a sample is three look-ups and
// two additions (the level shift is in the red table).
struct Weights {
  float r[256], g[256], b[256];
  Weights(float kr, float kg, float kb, float add) {
    for (int i = 0; i < 256; ++i) r[i] = kr * float(i) + add, g[i] = kg * float(i), b[i] = kb * float(i);
  }
};

template <int Step, int R, int G, int B>
void weigh_row(const uint8_t* px, int n, const Weights& w, float* out) {
  for (int x = 0; x < n; ++x, px += Step) out[x] = w.r[px[R]] + w.g[px[G]] + w.b[px[B]];
}

// One row of a component's samples from the pixels.
void weigh(const PixelLayout& l, const uint8_t* px, int n, const Weights& w, float* out) {
  if (l.step == 3 && l.r == 0) weigh_row<3, 0, 1, 2>(px, n, w, out);
  else if (l.step == 3) weigh_row<3, 2, 1, 0>(px, n, w, out);
  else weigh_row<4, 2, 1, 0>(px, n, w, out);
}

// Arai, Agui and Nakajima over eight lines at once: element k of every
// vector is one line. Outputs are scaled by a[u] 8 for each pass, which the
// divisors take out again.
inline void aan(v8f* p) {
  v8f t0 = p[0] + p[7], t7 = p[0] - p[7];
  v8f t1 = p[1] + p[6], t6 = p[1] - p[6];
  v8f t2 = p[2] + p[5], t5 = p[2] - p[5];
  v8f t3 = p[3] + p[4], t4 = p[3] - p[4];
  v8f e10 = t0 + t3, e13 = t0 - t3, e11 = t1 + t2, e12 = t1 - t2;
  p[0] = e10 + e11;
  p[4] = e10 - e11;
  v8f z1 = (e12 + e13) * 0.707106781f;
  p[2] = e13 + z1;
  p[6] = e13 - z1;
  v8f o10 = t4 + t5, o11 = t5 + t6, o12 = t6 + t7;
  v8f z5 = (o10 - o12) * 0.382683433f;
  v8f z2 = 0.541196100f * o10 + z5;
  v8f z4 = 1.306562965f * o12 + z5;
  v8f z3 = o11 * 0.707106781f;
  v8f z11 = t7 + z3, z13 = t7 - z3;
  p[5] = z13 + z2;
  p[3] = z13 - z2;
  p[1] = z11 + z4;
  p[7] = z11 - z4;
}

inline void transpose(v8f* m) {
#if defined(__SSE2__)
  // Four 4 by 4 quarters, each turned in registers; the two off the
  // diagonal change places.
  float* f = reinterpret_cast<float*>(m);
  __m128 q[4][4];
  for (int part = 0; part < 4; ++part) {
    const int r0 = (part / 2) * 4, c0 = (part % 2) * 4;
    for (int k = 0; k < 4; ++k) q[part][k] = _mm_loadu_ps(f + (r0 + k) * 8 + c0);
    _MM_TRANSPOSE4_PS(q[part][0], q[part][1], q[part][2], q[part][3]);
  }
  for (int part = 0; part < 4; ++part) {
    const int r0 = (part % 2) * 4, c0 = (part / 2) * 4;
    for (int k = 0; k < 4; ++k) _mm_storeu_ps(f + (r0 + k) * 8 + c0, q[part][k]);
  }
  return;
#endif
  alignas(32) float a[64], b[64];
  std::memcpy(a, m, sizeof a);
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c) b[c * 8 + r] = a[r * 8 + c];
  std::memcpy(m, b, sizeof b);
}

}  // namespace

int cJpeg::SampleHDC(DeviceContext lHDC, int lWidth, int lHeight, int lSrcLeft, int lSrcTop) {
  P_ = 8;
  Y_ = lHeight;
  X_ = lWidth;
  // Nothing to draw from, or a surface without pixels: no bitmap can be made.
  if (!lHDC || lHDC->isNull() || lWidth <= 0 || lHeight <= 0) return 1;

  // The pixels are read where they are when the rectangle lies inside the
  // surface in a byte layout known here; otherwise from a converted copy
  // (which also gives black outside the surface).
  QImage copy;
  Source src;
  src.width = lWidth;
  src.height = lHeight;
  const bool inside = lSrcLeft >= 0 && lSrcTop >= 0 && lWidth <= lHDC->width() - lSrcLeft &&
                      lHeight <= lHDC->height() - lSrcTop;
  const QImage::Format f = lHDC->format();
  PixelLayout layout{0, 0, 0, 0};
  if (f == QImage::Format_RGB888) layout = {3, 0, 1, 2};
  else if (f == QImage::Format_BGR888) layout = {3, 2, 1, 0};
  else if (f == QImage::Format_RGB32 && Q_BYTE_ORDER == Q_LITTLE_ENDIAN) layout = {4, 2, 1, 0};
  if (inside && layout.step) {
    src.layout = layout;
    src.bytes_per_line = lHDC->bytesPerLine();
    src.base = lHDC->constBits() + qsizetype(lSrcTop) * src.bytes_per_line + qsizetype(lSrcLeft) * layout.step;
  } else {
    copy = lHDC->copy(lSrcLeft, lSrcTop, lWidth, lHeight).convertToFormat(QImage::Format_RGB888);
    if (copy.isNull()) return 1;
    src.layout = {3, 0, 1, 2};
    src.bytes_per_line = copy.bytesPerLine();
    src.base = copy.constBits();
  }

  std::vector<Component> next;
  std::vector<Boxes> boxes;
  next.reserve(comps_.size());
  for (size_t n = 0; n < comps_.size(); ++n) {
    Component c;
    c.Ci = int(n) + 1;
    c.H = comps_[n].H;
    c.V = comps_[n].V;
    c.Tq = comps_[n].Tq;
    c.cw = ceil_div(long(X_) * c.H, Hmax_);
    c.ch = ceil_div(long(Y_) * c.V, Vmax_);
    c.W8 = round8(c.cw);
    c.H8 = round8(c.ch);
    if (c.H == Hmax_ && c.V == Vmax_) {
      SampleComponent(src, nullptr, c);
    } else if (Hmax_ % c.H == 0 && Vmax_ % c.V == 0) {
      // Each sample is the mean of the whole pixels it covers.
      const int fx = Hmax_ / c.H, fy = Vmax_ / c.V;
      auto found = std::find_if(boxes.begin(), boxes.end(), [&](const Boxes& b) { return b.fx == fx && b.fy == fy; });
      if (found == boxes.end()) found = boxes.insert(boxes.end(), Boxes(src, fx, fy));
      SampleComponent(src, &*found, c);
    } else {
      // A factor that is no whole fraction of the largest: one
      // area-averaging stretch by the platform.
      QImage whole = copy.isNull() ? lHDC->copy(lSrcLeft, lSrcTop, lWidth, lHeight) : copy;
      QImage plane = whole.scaled(c.cw, c.ch, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                         .convertToFormat(QImage::Format_RGB888);
      if (plane.isNull()) return 1;
      Source s;
      s.base = plane.constBits();
      s.bytes_per_line = plane.bytesPerLine();
      s.width = c.cw;
      s.height = c.ch;
      SampleComponent(s, nullptr, c);
    }
    next.push_back(std::move(c));
  }
  comps_ = std::move(next);
  return 0;
}

void cJpeg::SampleComponent(const Source& src, const Boxes* boxes, Component& c) const {
  // The colour's weights by the component's place: grey, else Y, Cb, Cr.
  float kr, kg, kb, add;
  const int kind = comps_.size() == 1 ? 0 : c.Ci - 1;
  if (kind == 0) kr = 0.299f, kg = 0.587f, kb = 0.114f, add = -128.0f;
  else if (kind == 1) kr = -0.16874f, kg = -0.33126f, kb = 0.5f, add = 0.0f;
  else kr = 0.5f, kg = -0.41869f, kb = -0.08131f, add = 0.0f;
  const Weights weights(kr, kg, kb, add);

  const int bw = c.blocks_wide(), bh = c.blocks_high();
  c.coef.assign(size_t(bw) * bh * 64, 0);
  c.nz.assign(size_t(bw) * bh, 0);
  const size_t stride = size_t(c.W8);
  // Eight sample rows a block row; the last column and row are repeated
  // out to whole blocks.
  std::vector<float> strip(stride * 8 + 8);
  auto sample_row = [&](int y, float* out) {
    if (!boxes) {
      weigh(src.layout, src.row(y), c.cw, weights, out);
    } else {
      // The weights are linear: the mean's colour is the colours' mean.
      const int rows = std::min(src.height - y * boxes->fy, boxes->fy);
      const uint16_t* s = boxes->sum.data() + size_t(y) * boxes->w * 3;
      for (int x = 0; x < c.cw; ++x, s += 3) {
        const int cols = std::min(src.width - x * boxes->fx, boxes->fx);
        out[x] = (kr * s[0] + kg * s[1] + kb * s[2]) / float(rows * cols) + add;
      }
    }
    for (int x = c.cw; x < c.W8; ++x) out[x] = out[c.cw - 1];
  };
  int16_t* out = c.coef.data();
  uint64_t* nz = c.nz.data();
  for (int by = 0; by < bh; ++by) {
    for (int r = 0; r < 8; ++r) {
      const int y = by * 8 + r;
      float* dst = strip.data() + size_t(r) * stride;
      if (y < c.ch) sample_row(y, dst);
      else std::memcpy(dst, dst - stride, stride * sizeof(float));
    }
    for (int bx = 0; bx < bw; ++bx, out += 64, ++nz)
      TransformBlock(strip.data() + size_t(bx) * 8, stride, c.Tq, out, *nz);
  }
}

void cJpeg::TransformBlock(const float* rows, size_t stride, int table, int16_t* out, uint64_t& nz) const {
  v8f m[8];
  for (int r = 0; r < 8; ++r) std::memcpy(&m[r], rows + size_t(r) * stride, sizeof(v8f));
  aan(m);  // the columns
  transpose(m);
  aan(m);  // the rows; m[v] now holds column v of every row
  // Rounded half to even by the float unit itself: adding and taking away
  // 1.5 * 2^23 leaves the nearest whole number (coefficients stay far
  // below 2^22).
  const v8f magic = {12582912.0f, 12582912.0f, 12582912.0f, 12582912.0f,
                     12582912.0f, 12582912.0f, 12582912.0f, 12582912.0f};
  const v8i lo = {-32768, -32768, -32768, -32768, -32768, -32768, -32768, -32768};
  const v8i hi = {32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767};
  const float* div = tdivisors_[table].data();
  alignas(32) int32_t t[64];
  for (int v = 0; v < 8; ++v) {
    v8f d;
    std::memcpy(&d, div + v * 8, sizeof d);
    v8f q = (m[v] * d + magic) - magic;
    v8i iq = __builtin_convertvector(q, v8i);
    iq = iq < lo ? lo : iq;
    iq = iq > hi ? hi : iq;
    std::memcpy(t + v * 8, &iq, sizeof iq);
  }
  for (int k = 0; k < 64; ++k) out[tzigzag_[size_t(k)]] = int16_t(t[k]);
  uint64_t bits = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  for (int k = 0; k < 64; k += 16) {
    __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + k));
    __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + k + 8));
    __m128i eq = _mm_packs_epi16(_mm_cmpeq_epi16(a, zero), _mm_cmpeq_epi16(b, zero));
    bits |= uint64_t(uint16_t(~_mm_movemask_epi8(eq))) << k;
  }
#else
  for (int k = 0; k < 64; ++k) bits |= uint64_t(out[k] != 0) << k;
#endif
  nz = bits;
}

// ---- Huffman tables -----------------------------------------------------------

std::vector<std::vector<int>> cJpeg::scan_groups() const {
  std::vector<std::vector<int>> groups;
  std::vector<int> g;
  int sum = 0;
  for (int i = 0; i < int(comps_.size()); ++i) {
    int blocks = comps_[i].H * comps_[i].V;
    if (!g.empty() && (sum + blocks > 10 || g.size() >= 3)) {
      groups.push_back(g);
      g.clear();
      sum = 0;
    }
    g.push_back(i);
    sum += blocks;
  }
  if (!g.empty()) groups.push_back(g);
  return groups;
}

// The blocks an interleaved scan codes for comp beyond its own grid.
long cJpeg::dummy_blocks(const std::vector<int>& group, int comp) const {
  if (group.size() < 2) return 0;
  const Component& c = comps_[comp];
  long mcux = ceil_div(X_, 8L * Hmax_), mcuy = ceil_div(Y_, 8L * Vmax_);
  return mcux * c.H * mcuy * c.V - long(c.blocks_wide()) * c.blocks_high();
}

void cJpeg::CountDCSymbols(const Component& c, std::array<long, 257>& freq) const {
  int pred = 0;
  for (size_t b = 0; b < c.coef.size(); b += 64) {
    ++freq[category(c.coef[b] - pred)];
    pred = c.coef[b];
  }
}

void cJpeg::CountDCSymbolsInterleaved(const std::vector<int>& group, int comp, std::array<long, 257>& freq) const {
  const Component& c = comps_[comp];
  const int mcux = ceil_div(X_, 8L * Hmax_), mcuy = ceil_div(Y_, 8L * Vmax_);
  const int bw = c.blocks_wide(), bh = c.blocks_high();
  int pred = 0;
  for (int my = 0; my < mcuy; ++my)
    for (int mx = 0; mx < mcux; ++mx)
      for (int v = 0; v < c.V; ++v)
        for (int h = 0; h < c.H; ++h) {
          int bx = mx * c.H + h, by = my * c.V + v;
          if (bx >= bw || by >= bh) {
            ++freq[0];
            continue;
          }
          int dc = c.coef[(size_t(by) * bw + bx) * 64];
          ++freq[category(dc - pred)];
          pred = dc;
        }
  (void)group;
}

void cJpeg::CountACSymbols(const Component& c, long dummies, std::array<long, 257>& freq) const {
  const int16_t* blk = c.coef.data();
  for (size_t b = 0; b < c.nz.size(); ++b, blk += 64) {
    // Only the non-zero coefficients are visited; the gaps between them are the runs.
    uint64_t m = c.nz[b] & ~uint64_t(1);
    int last = 0;
    while (m) {
      const int k = __builtin_ctzll(m);
      m &= m - 1;
      int run = k - last - 1;
      for (; run > 15; run -= 16) ++freq[0xF0];
      ++freq[run * 16 + category(blk[k])];
      last = k;
    }
    if (last != 63) ++freq[0x00];
  }
  freq[0x00] += dummies;
}

void cJpeg::GenerateHuffmanTable(std::array<long, 257> freq, HuffmanTable& t) {
  // T.81 Annex K.2; symbol 256 holds back the code of all ones.
  std::array<int, 257> codesize{}, others;
  others.fill(-1);
  freq[256] = 1;
  // The symbols still in play, in increasing order, so that ties go to the
  // largest as in a walk over all 257.
  std::array<int, 257> live;
  int nlive = 0;
  for (int i = 0; i <= 256; ++i)
    if (freq[i]) live[nlive++] = i;
  for (;;) {
    int c1 = -1, c2 = -1;
    long v = LONG_MAX;
    for (int n = 0; n < nlive; ++n)
      if (freq[live[n]] <= v) v = freq[live[n]], c1 = live[n];
    v = LONG_MAX;
    for (int n = 0; n < nlive; ++n)
      if (freq[live[n]] <= v && live[n] != c1) v = freq[live[n]], c2 = live[n];
    if (c2 < 0) break;
    freq[c1] += freq[c2];
    freq[c2] = 0;
    int* gone = std::find(live.begin(), live.begin() + nlive, c2);
    std::copy(gone + 1, live.begin() + nlive, gone);
    --nlive;
    ++codesize[c1];
    while (others[c1] >= 0) c1 = others[c1], ++codesize[c1];
    others[c1] = c2;
    ++codesize[c2];
    while (others[c2] >= 0) c2 = others[c2], ++codesize[c2];
  }
  std::array<int, 258> bits{};
  int longest = 0;
  for (int i = 0; i <= 256; ++i)
    if (codesize[i]) ++bits[codesize[i]], longest = std::max(longest, codesize[i]);
  // Figure K.3: no code longer than 16 bits.
  for (int i = longest; i > 16; --i)
    while (bits[i] > 0) {
      int j = i - 2;
      while (bits[j] == 0) --j;
      bits[i] -= 2;
      bits[i - 1] += 1;
      bits[j + 1] += 2;
      bits[j] -= 1;
    }
  int i = 16;
  while (i > 0 && bits[i] == 0) --i;
  if (i > 0) --bits[i];
  t.bits.fill(0);
  for (int n = 1; n <= 16; ++n) t.bits[n] = uint8_t(bits[n]);
  t.huffval.clear();
  for (int len = 1; len <= longest; ++len)
    for (int s = 0; s < 256; ++s)
      if (codesize[s] == len) t.huffval.push_back(uint8_t(s));
}

void cJpeg::DeriveHuffmanCodes(HuffmanTable& t, int max_symbol) {
  auto bad = [] { throw JpegError(1, "Bad Huffman Table"); };
  int total = 0;
  for (int n = 1; n <= 16; ++n) total += t.bits[n];
  if (total > 256 || total == 0 || size_t(total) > t.huffval.size()) bad();
  std::array<bool, 256> seen{};
  t.code.fill(0);
  t.size.fill(0);
  long code = 0;
  int k = 0;
  for (int len = 1; len <= 16; ++len) {
    for (int n = 0; n < t.bits[len]; ++n, ++k) {
      int s = t.huffval[k];
      if (s > max_symbol || seen[s]) bad();
      seen[s] = true;
      t.code[s] = uint16_t(code++);
      t.size[s] = uint8_t(len);
    }
    if (code >= (1L << len)) bad();
    code <<= 1;
  }
}

void cJpeg::OptimizeHuffmanTables(size_t& estimate) {
  const auto groups = scan_groups();
  std::vector<const std::vector<int>*> group_of(comps_.size());
  for (auto& g : groups)
    for (int i : g) group_of[i] = &g;
  auto slot_of = [](int comp) { return comp == 0 ? 0 : 1; };
  unsigned long long bit_total = 0;
  for (int slot = 0; slot < 4; ++slot) {
    std::array<long, 257> dc{}, ac{};
    bool used = false;
    for (int i = 0; i < int(comps_.size()); ++i) {
      if (slot_of(i) != slot) continue;
      used = true;
      const auto& g = *group_of[i];
      if (g.size() == 1) CountDCSymbols(comps_[i], dc);
      else CountDCSymbolsInterleaved(g, i, dc);
      CountACSymbols(comps_[i], dummy_blocks(g, i), ac);
    }
    if (!used) continue;
    GenerateHuffmanTable(dc, dc_[slot]);
    DeriveHuffmanCodes(dc_[slot], P_ == 12 ? 15 : 11);
    GenerateHuffmanTable(ac, ac_[slot]);
    DeriveHuffmanCodes(ac_[slot], 255);
    for (int s = 0; s < 256; ++s) {
      bit_total += (unsigned long long)dc[s] * (dc_[slot].size[s] + s);
      bit_total += (unsigned long long)ac[s] * (ac_[slot].size[s] + (s & 15));
    }
  }
  estimate = size_t((bit_total + 7) / 8);
}

// ---- the file -------------------------------------------------------------------

void cJpeg::WriteJFIFHeader(std::vector<uint8_t>& o) const {
  static const uint8_t app0[] = {0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0x00, 0x01,
                                 0x01, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00};
  o.insert(o.end(), std::begin(app0), std::end(app0));
}

void cJpeg::WriteCommentSegment(std::vector<uint8_t>& o, const std::string& text) const {
  marker(o, 0xFE);
  put16(o, int(text.size()) + 2);
  o.insert(o.end(), text.begin(), text.end());
}

void cJpeg::WriteQuantizationTable(std::vector<uint8_t>& o, int table) const {
  marker(o, 0xDB);
  const bool wide = P_ == 12;
  if (!wide)
    for (uint16_t q : qt_[table])
      if (q > 255) throw JpegError(1, "Illegal precission in Quantization Table");
  put16(o, wide ? 2 + 1 + 128 : 2 + 1 + 64);
  o.push_back(uint8_t(table + (wide ? 0x10 : 0)));
  for (uint16_t q : qt_[table]) {
    if (wide) o.push_back(uint8_t(q >> 8));
    o.push_back(uint8_t(q));
  }
}

void cJpeg::WriteFrameHeader(std::vector<uint8_t>& o) const {
  marker(o, 0xC0);
  put16(o, 8 + 3 * int(comps_.size()));
  o.push_back(uint8_t(P_));
  put16(o, Y_);
  put16(o, X_);
  o.push_back(uint8_t(comps_.size()));
  for (auto& c : comps_) {
    o.push_back(uint8_t(c.Ci));
    o.push_back(uint8_t(c.H * 16 + c.V));
    o.push_back(uint8_t(c.Tq));
  }
}

void cJpeg::WriteHuffmanTable(std::vector<uint8_t>& o, int cls, int slot) const {
  const HuffmanTable& t = cls == 0 ? dc_[slot] : ac_[slot];
  marker(o, 0xC4);
  put16(o, 19 + int(t.huffval.size()));
  o.push_back(uint8_t(cls * 0x10 + slot));
  o.insert(o.end(), t.bits.begin() + 1, t.bits.end());
  o.insert(o.end(), t.huffval.begin(), t.huffval.end());
}

// Bits into the file: 64 bits held, written four bytes at a time, a 0 byte
// stuffed behind every 0xFF. The buffer is grown before each block by
// more than a block can take, so no write passes its end.
struct cJpeg::BitWriter {
  std::vector<uint8_t>& o;
  size_t pos;
  uint64_t acc = 0;
  int n = 0;  // bits pending in acc, fewer than 32 between calls

  explicit BitWriter(std::vector<uint8_t>& out) : o(out), pos(out.size()) {}
  void room(size_t k) {
    if (pos + k > o.size()) o.resize(std::max(o.size() * 2, pos + k));
  }
  // len at most 32, bits holding nothing above it.
  void put(uint32_t bits, int len) {
    acc = (acc << len) | bits;
    n += len;
    if (n >= 32) {
      n -= 32;
      word(uint32_t(acc >> n));
    }
  }
  void byte(uint8_t b) {
    o[pos++] = b;
    if (b == 0xFF) o[pos++] = 0x00;
  }
  void word(uint32_t w) {
    // A byte of all ones anywhere: the slow road.
    const uint32_t inv = ~w;
    if ((inv - 0x01010101u) & ~inv & 0x80808080u) {
      for (int s = 24; s >= 0; s -= 8) byte(uint8_t(w >> s));
      return;
    }
    o[pos] = uint8_t(w >> 24);
    o[pos + 1] = uint8_t(w >> 16);
    o[pos + 2] = uint8_t(w >> 8);
    o[pos + 3] = uint8_t(w);
    pos += 4;
  }
  // Pads the last byte with ones and hands the buffer back at its length.
  void finish() {
    room(16);
    if (n % 8) put((1u << (8 - n % 8)) - 1, 8 - n % 8);
    while (n >= 8) {
      n -= 8;
      byte(uint8_t(acc >> n));
    }
    o.resize(pos);
  }
};

namespace {
// A block's worst case: every code 16 bits, every value 15, each byte stuffed.
constexpr size_t kBlockRoom = 2 * (64 * 31 / 8 + 8);
}  // namespace

void cJpeg::EncodeBlock(BitWriter& w, const int16_t* blk, uint64_t nz, int& pred, const HuffmanTable& dc,
                        const HuffmanTable& ac) const {
  w.room(kBlockRoom);
  // A symbol's code and the value's bits that follow it, in one write.
  auto put = [&](const HuffmanTable& t, int symbol, int value, int nbits) {
    const int size = t.size[symbol];
    if (size == 0) subscript_out_of_range();  // counted and coded must agree
    const uint32_t extra = uint32_t(value < 0 ? value - 1 : value) & ((1u << nbits) - 1);
    w.put((uint32_t(t.code[symbol]) << nbits) | extra, size + nbits);
  };
  const int diff = blk[0] - pred;
  pred = blk[0];
  put(dc, category(diff), diff, category(diff));
  uint64_t m = nz & ~uint64_t(1);
  int last = 0;
  while (m) {
    const int k = __builtin_ctzll(m);
    m &= m - 1;
    int run = k - last - 1;
    for (; run > 15; run -= 16) put(ac, 0xF0, 0, 0);
    const int v = blk[k], nbits = category(v);
    put(ac, run * 16 + nbits, v, nbits);
    last = k;
  }
  if (last != 63) put(ac, 0x00, 0, 0);
}

void cJpeg::WriteScan(std::vector<uint8_t>& o, int comp) {
  const Component& c = comps_[comp];
  const int slot = comp == 0 ? 0 : 1;
  marker(o, 0xDA);
  put16(o, 8);
  o.push_back(1);
  o.push_back(uint8_t(c.Ci));
  o.push_back(uint8_t(slot * 16 + slot));
  o.push_back(0x00);
  o.push_back(0x3F);
  o.push_back(0x00);
  BitWriter w(o);
  int pred = 0;
  for (size_t b = 0; b < c.nz.size(); ++b) EncodeBlock(w, c.coef.data() + b * 64, c.nz[b], pred, dc_[slot], ac_[slot]);
  w.finish();
}

void cJpeg::WriteInterleavedScan(std::vector<uint8_t>& o, const std::vector<int>& group) {
  marker(o, 0xDA);
  put16(o, 6 + 2 * int(group.size()));
  o.push_back(uint8_t(group.size()));
  for (int i : group) {
    const int slot = i == 0 ? 0 : 1;
    o.push_back(uint8_t(comps_[i].Ci));
    o.push_back(uint8_t(slot * 16 + slot));
  }
  o.push_back(0x00);
  o.push_back(0x3F);
  o.push_back(0x00);
  BitWriter w(o);
  std::vector<int> pred(group.size(), 0);
  const int mcux = ceil_div(X_, 8L * Hmax_), mcuy = ceil_div(Y_, 8L * Vmax_);
  for (int my = 0; my < mcuy; ++my)
    for (int mx = 0; mx < mcux; ++mx)
      for (size_t g = 0; g < group.size(); ++g) {
        const int i = group[g];
        const Component& c = comps_[i];
        const int slot = i == 0 ? 0 : 1;
        const int bw = c.blocks_wide(), bh = c.blocks_high();
        for (int v = 0; v < c.V; ++v)
          for (int h = 0; h < c.H; ++h) {
            int bx = mx * c.H + h, by = my * c.V + v;
            if (bx >= bw || by >= bh) {
              // A dummy block: the last DC again, no AC.
              int16_t blk[64] = {};
              blk[0] = int16_t(pred[g]);
              EncodeBlock(w, blk, blk[0] ? 1 : 0, pred[g], dc_[slot], ac_[slot]);
            } else {
              const size_t b = size_t(by) * bw + bx;
              EncodeBlock(w, c.coef.data() + b * 64, c.nz[b], pred[g], dc_[slot], ac_[slot]);
            }
          }
      }
  w.finish();
}

void cJpeg::WriteScans(std::vector<uint8_t>& o) {
  for (const auto& g : scan_groups()) {
    if (g.size() == 1) WriteScan(o, g[0]);
    else WriteInterleavedScan(o, g);
  }
}

std::vector<uint8_t> cJpeg::encode() {
  if (comps_.empty()) subscript_out_of_range();
  for (auto& c : comps_)
    if (c.coef.empty()) subscript_out_of_range();  // nothing sampled
  size_t estimate = 0;
  OptimizeHuffmanTables(estimate);
  std::vector<uint8_t> o;
  // Reserved once from the estimate; a vector grows past it if it must.
  o.reserve(size_t(std::nearbyint(estimate * 1.3 + 1000 + comment_.size())) + 1);
  marker(o, 0xD8);
  WriteJFIFHeader(o);
  if (!comment_.empty()) WriteCommentSegment(o, comment_);
  WriteCommentSegment(o, kCredit);
  WriteQuantizationTable(o, 0);
  if (comps_.size() > 1) WriteQuantizationTable(o, 1);
  WriteFrameHeader(o);
  WriteHuffmanTable(o, 0, 0);
  WriteHuffmanTable(o, 1, 0);
  if (comps_.size() > 1) {
    WriteHuffmanTable(o, 0, 1);
    WriteHuffmanTable(o, 1, 1);
  }
  WriteScans(o);
  marker(o, 0xD9);
  return o;
}

int cJpeg::SaveFile(const std::string& FileName) {
  if (FileName.empty()) return 1;
  std::error_code ec;
  if (std::filesystem::symlink_status(FileName, ec).type() != std::filesystem::file_type::not_found) return 2;
  std::vector<uint8_t> bytes = encode();
  int fd = ::open(FileName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (errno == EEXIST) return 2;
    throw JpegError(75, std::string("Path/File access error: ") + std::strerror(errno));
  }
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      int err = errno;
      ::close(fd);
      ::unlink(FileName.c_str());
      throw JpegError(57, std::string("Device I/O error: ") + std::strerror(err));
    }
    done += size_t(n);
  }
  if (::close(fd) != 0) {
    int err = errno;
    ::unlink(FileName.c_str());
    throw JpegError(57, std::string("Device I/O error: ") + std::strerror(err));
  }
  return 0;
}

}  // namespace player
