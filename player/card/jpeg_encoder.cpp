#include "player/card/jpeg_encoder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>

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

int cJpeg::SampleHDC(DeviceContext lHDC, int lWidth, int lHeight, int lSrcLeft, int lSrcTop) {
  P_ = 8;
  Y_ = lHeight;
  X_ = lWidth;
  // Nothing to draw from, or a surface without pixels: no bitmap can be made.
  if (!lHDC || lHDC->isNull() || lWidth <= 0 || lHeight <= 0) return 1;
  const QImage source = lHDC->copy(lSrcLeft, lSrcTop, lWidth, lHeight).convertToFormat(QImage::Format_RGB888);
  if (source.isNull()) return 1;

  std::vector<Component> next = comps_;
  QImage plane;
  int plane_w = -1, plane_h = -1;
  std::vector<float> samples;
  float block[64];
  for (size_t n = 0; n < next.size(); ++n) {
    Component& c = next[n];
    c.Ci = int(n) + 1;
    c.cw = ceil_div(long(X_) * c.H, Hmax_);
    c.ch = ceil_div(long(Y_) * c.V, Vmax_);
    c.W8 = round8(c.cw);
    c.H8 = round8(c.ch);
    if (c.cw != plane_w || c.ch != plane_h) {
      // One area-averaging stretch by the platform for a subsampled plane;
      // planes of one size are drawn once.
      plane = (c.cw == X_ && c.ch == Y_)
                  ? source
                  : source.scaled(c.cw, c.ch, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                        .convertToFormat(QImage::Format_RGB888);
      if (plane.isNull()) return 1;
      plane_w = c.cw;
      plane_h = c.ch;
    }
    // The samples, level-shifted, with the last column and row repeated out
    // to whole blocks.
    float kr, kg, kb, add;
    const int kind = next.size() == 1 ? 0 : int(n);
    if (kind == 0) kr = 0.299f, kg = 0.587f, kb = 0.114f, add = -128.0f;
    else if (kind == 1) kr = -0.16874f, kg = -0.33126f, kb = 0.5f, add = 0.0f;
    else kr = 0.5f, kg = -0.41869f, kb = -0.08131f, add = 0.0f;
    samples.resize(size_t(c.W8) * c.H8);
    for (int y = 0; y < c.H8; ++y) {
      const uint8_t* row = plane.constScanLine(std::min(y, c.ch - 1));
      float* dst = samples.data() + size_t(y) * c.W8;
      for (int x = 0; x < c.cw; ++x) {
        const uint8_t* px = row + 3 * x;
        dst[x] = kr * px[0] + kg * px[1] + kb * px[2] + add;
      }
      for (int x = c.cw; x < c.W8; ++x) dst[x] = dst[c.cw - 1];
    }
    const int bw = c.blocks_wide(), bh = c.blocks_high();
    c.coef.resize(size_t(bw) * bh * 64);
    int16_t* out = c.coef.data();
    for (int by = 0; by < bh; ++by)
      for (int bx = 0; bx < bw; ++bx, out += 64) {
        for (int r = 0; r < 8; ++r)
          std::memcpy(block + r * 8, samples.data() + size_t(by * 8 + r) * c.W8 + bx * 8, 8 * sizeof(float));
        ForwardDCT(block);
        QuantizeBlock(block, c.Tq, out);
      }
  }
  comps_ = std::move(next);
  return 0;
}

void cJpeg::ForwardDCT(float* d) const {
  // Arai, Agui and Nakajima: columns, then rows; outputs scaled by
  // a[u] a[v] 8, which the divisors take out again.
  auto line = [](float* p, int step) {
    float t0 = p[0] + p[7 * step], t7 = p[0] - p[7 * step];
    float t1 = p[step] + p[6 * step], t6 = p[step] - p[6 * step];
    float t2 = p[2 * step] + p[5 * step], t5 = p[2 * step] - p[5 * step];
    float t3 = p[3 * step] + p[4 * step], t4 = p[3 * step] - p[4 * step];
    float e10 = t0 + t3, e13 = t0 - t3, e11 = t1 + t2, e12 = t1 - t2;
    p[0] = e10 + e11;
    p[4 * step] = e10 - e11;
    float z1 = float((e12 + e13) * 0.707106781186548);
    p[2 * step] = e13 + z1;
    p[6 * step] = e13 - z1;
    float o10 = t4 + t5, o11 = t5 + t6, o12 = t6 + t7;
    float z5 = float((o10 - o12) * 0.382683432365091);
    float z2 = float(0.541196100146196 * o10 + z5);
    float z4 = float(1.30656296487638 * o12 + z5);
    float z3 = float(o11 * 0.707106781186548);
    float z11 = t7 + z3, z13 = t7 - z3;
    p[5 * step] = z13 + z2;
    p[3 * step] = z13 - z2;
    p[step] = z11 + z4;
    p[7 * step] = z11 - z4;
  };
  for (int c = 0; c < 8; ++c) line(d + c, 8);
  for (int r = 0; r < 8; ++r) line(d + r * 8, 1);
}

void cJpeg::QuantizeBlock(const float* block, int table, int16_t* out) const {
  const float* div = divisors_[table].data();
  for (int pos = 0; pos < 64; ++pos) {
    int z = zigzag_[pos];
    long v = std::lrint(block[pos] * div[z]);
    out[z] = int16_t(std::clamp(v, -32768L, 32767L));
  }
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
  for (size_t b = 0; b < c.coef.size(); b += 64) {
    const int16_t* blk = c.coef.data() + b;
    int run = 0;
    for (int k = 1; k < 64; ++k) {
      if (blk[k] == 0) {
        ++run;
        continue;
      }
      for (; run > 15; run -= 16) ++freq[0xF0];
      ++freq[run * 16 + category(blk[k])];
      run = 0;
    }
    if (run > 0) ++freq[0x00];
  }
  freq[0x00] += dummies;
}

void cJpeg::GenerateHuffmanTable(std::array<long, 257> freq, HuffmanTable& t) {
  // T.81 Annex K.2; symbol 256 holds back the code of all ones.
  std::array<int, 257> codesize{}, others;
  others.fill(-1);
  freq[256] = 1;
  for (;;) {
    int c1 = -1, c2 = -1;
    long v = LONG_MAX;
    for (int i = 0; i <= 256; ++i)
      if (freq[i] && freq[i] <= v) v = freq[i], c1 = i;
    v = LONG_MAX;
    for (int i = 0; i <= 256; ++i)
      if (freq[i] && freq[i] <= v && i != c1) v = freq[i], c2 = i;
    if (c2 < 0) break;
    freq[c1] += freq[c2];
    freq[c2] = 0;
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

namespace {
void put_bits(std::vector<uint8_t>& o, uint32_t& acc, int& n, uint32_t value, int len) {
  acc = (acc << len) | (value & ((1u << len) - 1));
  n += len;
  while (n >= 8) {
    uint8_t byte = uint8_t(acc >> (n - 8));
    o.push_back(byte);
    if (byte == 0xFF) o.push_back(0x00);
    n -= 8;
  }
  acc &= (1u << n) - 1;
}
}  // namespace

void cJpeg::EncodeBlock(BitWriter& w, const int16_t* blk, int& pred, const HuffmanTable& dc,
                        const HuffmanTable& ac) const {
  auto& o = *w.out;
  auto put_symbol = [&](const HuffmanTable& t, int symbol) {
    if (t.size[symbol] == 0) subscript_out_of_range();  // counted and coded must agree
    put_bits(o, w.acc, w.n, t.code[symbol], t.size[symbol]);
  };
  int diff = blk[0] - pred;
  pred = blk[0];
  int nbits = category(diff);
  put_symbol(dc, nbits);
  if (nbits) put_bits(o, w.acc, w.n, uint32_t(diff < 0 ? diff - 1 : diff), nbits);
  int run = 0;
  for (int k = 1; k < 64; ++k) {
    int v = blk[k];
    if (v == 0) {
      ++run;
      continue;
    }
    for (; run > 15; run -= 16) put_symbol(ac, 0xF0);
    nbits = category(v);
    put_symbol(ac, run * 16 + nbits);
    put_bits(o, w.acc, w.n, uint32_t(v < 0 ? v - 1 : v), nbits);
    run = 0;
  }
  if (run > 0) put_symbol(ac, 0x00);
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
  BitWriter w{&o};
  int pred = 0;
  for (size_t b = 0; b < c.coef.size(); b += 64) EncodeBlock(w, c.coef.data() + b, pred, dc_[slot], ac_[slot]);
  if (w.n > 0) put_bits(o, w.acc, w.n, 0xFF, 8 - w.n);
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
  BitWriter w{&o};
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
              EncodeBlock(w, blk, pred[g], dc_[slot], ac_[slot]);
            } else {
              EncodeBlock(w, c.coef.data() + (size_t(by) * bw + bx) * 64, pred[g], dc_[slot], ac_[slot]);
            }
          }
      }
  if (w.n > 0) put_bits(o, w.acc, w.n, 0xFF, 8 - w.n);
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
