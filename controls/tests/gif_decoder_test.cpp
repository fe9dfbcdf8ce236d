// GIF reading, composition and encoding over files made by ImageMagick and
// gifsicle, and hand-built odd or damaged ones.
#include <gtest/gtest.h>

#include <QImage>
#include <random>

#include "controls/gif/gif_compose.h"
#include "controls/gif/gif_decoder.h"
#include "controls/gif/gif_encoder.h"
#include "controls/tests/gif_builder.h"
#include "controls/tests/gif_test_support.h"
#include "testing/temp_folder.h"

using namespace controls::gif;
using gif_test::Builder;

namespace {

// Checks run through two helpers: one parses bytes, allocates the pixel strip and decodes into it,
// and the other reads one frame's colour indices back out of that strip. Parsing comes first
// because the strip is sized from the frames it finds; when it finds none, the strip and decoding
// steps are skipped and the returned data has no pixels. Parser tests call ParseGif directly,
// since they need only counts and frame fields. Round-trip tests feed the output of EncodeFrame
// back through the same decode path and compare indices. Frame numbers passed to the library count
// from 1, while the frames vector counts from 0.
GifData decode_all(const std::vector<uint8_t>& bytes, int* frames_out = nullptr) {
  GifData gif;
  int n = ParseGif(bytes, gif);
  if (frames_out) *frames_out = n;
  if (n > 0 && create_strip(gif, n)) DecodeFrames(bytes, gif, 1, n);
  return gif;
}

// Frames lie side by side in one shared strip, so framePosition is the column where frame n
// starts. The result runs row by row without padding, the same layout as the pixel lists given to
// Builder, so the two compare directly.
std::vector<uint8_t> indices_of(const GifData& gif, int n) {
  const FrameInfo& f = gif.frames[n - 1];
  std::vector<uint8_t> out;
  for (int y = 0; y < f.frameHeight; ++y)
    for (int x = 0; x < f.frameWidth; ++x) out.push_back(gif.strip.at(f.framePosition + x, y));
  return out;
}

// One generated file and what parsing it must give. Delays are in milliseconds, while the tools'
// options take hundredths of a second, so "-delay 10" is expected as 100. An empty or short delays
// or disposals list leaves the remaining frames unchecked.
struct Made {
  std::string name;
  std::string command;  // {cv} is ImageMagick's convert, {out} the file
  int frames;
  std::vector<int> delays;
  std::vector<int> disposals;
  int loops;
};

// GoogleTest finds this overload by argument type and prints the short name in failure messages
// instead of a dump of the structure.
void PrintTo(const Made& m, std::ostream* os) { *os << m.name; }

// GoogleTest builds a new fixture for each parameter, so each file gets its own folder and the
// a.gif of one command can't meet the a.gif of another.
class MadeGifs : public ::testing::TestWithParam<Made> {
 protected:
  testing_support::TempFolder folder;
  // Fills in the placeholders and runs the command through the shell. An empty path means that the
  // command failed, which the caller must check.
  std::filesystem::path make(const Made& m) {
    auto out = folder.path() / (m.name + ".gif");
    std::string cmd = m.command;
    for (auto [key, value] : {std::pair<std::string, std::string>{"{cv}", gif_test::convert_tool()},
                              {"{out}", out.string()},
                              {"{dir}", folder.path().string()}}) {
      // The search restarts at the beginning after each replacement, so a placeholder may occur
      // several times, but no value may contain its own key or the loop would not end.
      for (size_t p; (p = cmd.find(key)) != std::string::npos;) cmd.replace(p, key.size(), value);
    }
    if (!gif_test::run(cmd + " 2>/dev/null")) return {};
    return out;
  }
  // ImageMagick's RGBA of a file read frame by frame, each w x h.
  std::vector<uint8_t> magick_rgba(const std::filesystem::path& file, const std::string& options) {
    auto raw = folder.path() / "raw.rgba";
    // The options stand between input and output because ImageMagick applies its operators to
    // images already read. The raw file is overwritten by the next call, so its bytes are returned
    // rather than its path.
    std::string cmd = gif_test::convert_tool() + " '" + file.string() + "' " + options + " rgba:'" +
                      raw.string() + "'";
    if (!gif_test::run(cmd)) return {};
    return gif_test::read_bytes(raw);
  }
};

// The canvas is 12x10, set by the first frame. The third frame is transparent but for two blue
// points, which land at (2,7) and (5,8) once its offset of +1+6 is added; its other pixels must
// let the canvas show through. The red patch before it and the green one after it make the
// background and previous disposals visible in the composed result.
const std::string kFourDisposals =
    "{cv} -dispose none -delay 10 -size 12x10 xc:yellow "
    "-dispose background -delay 20 \\( -size 5x4 xc:red -repage +3+2 \\) "
    "-dispose previous -delay 30 \\( -size 6x3 xc:none -fill blue -draw 'point 1,1' -draw 'point "
    "4,2' -repage +1+6 \\) "
    "-dispose none -delay 0 \\( -size 4x4 xc:green -repage +8+0 \\) -loop 3 {out}";

// Works from the parts to the whole: parsed fields, then single frames, then composed frames, then
// re-encoding. The fatal size and count assertions come before the indexing that depends on them.
// A missing gifsicle skips all the parameters, including those made by ImageMagick alone.
TEST_P(MadeGifs, FramesDelaysIndicesAndCompositionMatchImageMagick) {
  const Made& m = GetParam();
  if (!gif_test::have_tool("gifsicle")) GTEST_SKIP() << "gifsicle is not installed";
  auto file = make(m);
  ASSERT_FALSE(file.empty()) << "could not make " << m.name;
  auto bytes = gif_test::read_bytes(file);
  int frames = 0;
  GifData gif = decode_all(bytes, &frames);
  ASSERT_EQ(frames, m.frames);
  EXPECT_EQ(gif.info.loops, m.loops);
  for (int i = 0; i < frames; ++i) {
    if (i < int(m.delays.size())) {
      EXPECT_EQ(gif.frames[i].frameDelay, m.delays[i]) << "frame " << i + 1;
    }
    if (i < int(m.disposals.size())) {
      EXPECT_EQ(gif.frames[i].disposal, m.disposals[i]) << "frame " << i + 1;
    }
  }

  // Each frame alone, as ImageMagick reads it, against our indices
  // through the frame's own table.
  for (int n = 1; n <= frames; ++n) {
    const FrameInfo& f = gif.frames[n - 1];
    // ImageMagick's bracketed frame selector counts from 0, hence n - 1. A failed run gives an
    // empty vector, which the size assertion below catches before any pixel is indexed.
    auto theirs = magick_rgba(file.string() + "[" + std::to_string(n - 1) + "]", "");
    ASSERT_EQ(theirs.size(), size_t(f.frameWidth) * f.frameHeight * 4) << "frame " << n;
    QImage ours = frame_image(gif, n);
    for (int y = 0; y < f.frameHeight; ++y) {
      for (int x = 0; x < f.frameWidth; ++x) {
        const uint8_t* t = &theirs[(size_t(y) * f.frameWidth + x) * 4];
        QRgb o = ours.pixel(x, y);
        // The colour beneath a fully transparent pixel carries no meaning and may differ between
        // the two readers, so only alpha is compared there.
        if (t[3] == 0) {
          ASSERT_EQ(qAlpha(o), 0) << "frame " << n << " at " << x << "," << y;
          continue;
        }
        ASSERT_EQ(qAlpha(o), 255) << "frame " << n << " at " << x << "," << y;
        ASSERT_EQ(qRed(o), t[0]) << "frame " << n << " at " << x << "," << y;
        ASSERT_EQ(qGreen(o), t[1]);
        ASSERT_EQ(qBlue(o), t[2]);
      }
    }
  }

  // Composition against ImageMagick's coalesced frames.
  auto coalesced = magick_rgba(file, "-coalesce");
  const int cw = gif.info.canvasWidth, ch = gif.info.canvasHeight;
  // Coalescing makes each frame as large as the canvas, so the frames follow one another in equal
  // blocks of cw * ch * 4 bytes.
  ASSERT_EQ(coalesced.size(), size_t(cw) * ch * 4 * frames);
  auto ours = coalesce(gif);
  for (int n = 0; n < frames; ++n) {
    for (int y = 0; y < ch; ++y) {
      for (int x = 0; x < cw; ++x) {
        // On the 12x10 canvas, n = 1, y = 2, x = 3 gives ((1 * 10 + 2) * 12 + 3) * 4 = byte 588.
        const uint8_t* t = &coalesced[((size_t(n) * ch + y) * cw + x) * 4];
        QRgb o = ours[n].pixel(x, y);
        if (t[3] == 0) {
          ASSERT_EQ(qAlpha(o), 0) << "frame " << n + 1 << " at " << x << "," << y;
        } else {
          ASSERT_EQ(qRgba(t[0], t[1], t[2], t[3]), o)
              << "frame " << n + 1 << " at " << x << "," << y;
        }
      }
    }
  }

  // Every frame written by the encoder reads back with the same indices
  // and table.
  for (int n = 1; n <= frames; ++n) {
    // The encoded file holds one frame, and its table comes back as table 0 even when the source
    // frame used a local one. Only the first t.count entries are compared, because the encoder
    // writes 256 entries whatever the source had.
    auto encoded = EncodeFrame(gif, n);
    ASSERT_FALSE(encoded.empty());
    GifData again = decode_all(encoded);
    ASSERT_EQ(again.frame_count(), 1);
    EXPECT_EQ(indices_of(again, 1), indices_of(gif, n)) << "frame " << n;
    const ColorTable& t = gif.colorTables[gif.frames[n - 1].colorTableIndex];
    for (int i = 0; i < t.count; ++i) EXPECT_EQ(again.colorTables[0].entries[i], t.entries[i]);
    EXPECT_EQ(again.frames[0].hasTransparency, gif.frames[n - 1].hasTransparency);
  }
}

// The expected loop count is the number stored in the file: ImageMagick's "-loop 3" is expected as
// 2, gifsicle's "--loopcount=7" as 7, and a file without a loop block as 0. 65535 is the largest
// value the 16-bit field holds. The name becomes part of the test name as well as the file name,
// so it must keep to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, MadeGifs,
    ::testing::Values(
        Made{"four_disposals", kFourDisposals, 4, {100, 200, 300, 0}, {1, 2, 3, 1}, 2},
        Made{"interlaced",
             "{cv} -size 9x21 gradient:red-blue -colors 16 {dir}/a.gif && "
             "{cv} -size 9x21 plasma:fractal -seed 4 -colors 64 {dir}/b.gif && "
             "gifsicle --interlace --loopcount=7 -d 5 {dir}/a.gif {dir}/b.gif > {out}",
             2,
             {50, 50},
             {},
             7},
        Made{"local_tables_transparent",
             "{cv} -size 16x8 xc:none -fill '#102030' -draw 'rectangle 0,0 7,7' {dir}/a.gif && "
             "{cv} -size 6x6 plasma:fractal -seed 9 -colors 200 {dir}/b.gif && "
             "gifsicle --loopcount=65535 -d 2 {dir}/a.gif --disposal=background -d 3 "
             "--position=5,1 {dir}/b.gif "
             "--disposal=previous {dir}/a.gif > {out}",
             3,
             {20, 30, 30},
             {0, 2, 3},
             65535},
        Made{
            "no_loop_block", "{cv} -size 7x3 xc:white -size 7x3 xc:black {out}", 2, {0, 0}, {}, 0}),
    [](const auto& info) { return info.param.name; });

TEST(GifParse, SignatureInAnyCaseOtherVersionsAndShortFilesRefused) {
  struct Case {
    std::string sig;
    int frames;
  } cases[] = {{"GIF89a", 1}, {"gif89A", 1}, {"GIF87A", 1}, {"GIF88a", 0}, {"PNG89a", 0}};
  for (const auto& c : cases) {
    Builder b(c.sig);
    b.image(0, 0, 4, 4, std::vector<uint8_t>(16, 1));
    GifData gif;
    EXPECT_EQ(ParseGif(b.done(), gif), c.frames) << c.sig;
  }
  // Five bytes end inside the six-byte signature, and the empty input has nothing to compare; both
  // must give 0 frames.
  GifData gif;
  EXPECT_EQ(ParseGif({'G', 'I', 'F', '8', '9'}, gif), 0);
  EXPECT_EQ(ParseGif({}, gif), 0);
}

// A graphic control extension applies to the next image only, and a comment between the two does
// not separate them.
TEST(GifParse, ExtensionsPairWithTheirImage) {
  Builder b;
  b.netscape("netscape2.0", 4);
  b.gce(1, 99);
  b.gce(2, 7, 1);  // only the second applies
  b.comment("between");
  b.image(0, 0, 4, 4, std::vector<uint8_t>(16, 0));
  b.gce(3, 5);
  b.b.push_back(0);  // stray zero bytes between blocks are skipped
  b.b.push_back(0);
  // The local table of 2 bits has 4 entries and becomes table 1, after the global table at 0. The
  // image's right edge, 100 + 50 = 150, widens the canvas beyond the logical screen.
  b.image(100, 0, 50, 2, std::vector<uint8_t>(100, 1), 2);
  b.gce(6, 0);  // disposal 6 reads as 0
  b.image(0, 0, 1, 1, {0});
  b.image(0, 0, 1, 1, {1});  // no extension: delay 0, disposal 0
  GifData gif;
  ASSERT_EQ(ParseGif(b.done(), gif), 4);
  EXPECT_EQ(gif.info.loops, 4);
  EXPECT_EQ(gif.frames[0].frameDelay, 70);
  EXPECT_EQ(gif.frames[0].disposal, 2);
  EXPECT_EQ(gif.frames[0].hasTransparency, 1);
  EXPECT_EQ(gif.frames[0].transparentIndex, 1);
  EXPECT_EQ(gif.frames[1].disposal, 3);
  EXPECT_EQ(gif.frames[1].colorTableIndex, 1);
  EXPECT_EQ(gif.colorTables[1].count, 4);
  EXPECT_EQ(gif.frames[2].disposal, 0);
  EXPECT_EQ(gif.frames[3].frameDelay, 0);
  EXPECT_EQ(gif.frames[3].hasTransparency, 0);
  EXPECT_EQ(gif.info.canvasWidth, 150);  // the logical screen said 4
}

// "Restore to previous" on the first frame has no earlier picture to return to, so it is read as
// 0.
TEST(GifParse, FirstFrameDisposalPreviousAndOddLoopBlocks) {
  Builder b;
  b.netscape("NETSCAPE2.0", 9, 5);  // first sub-block not 3 bytes: no loop count
  b.gce(3, 1);
  b.image(0, 0, 2, 2, {0, 1, 1, 0});
  GifData gif;
  ASSERT_EQ(ParseGif(b.done(), gif), 1);
  EXPECT_EQ(gif.frames[0].disposal, 0);
  EXPECT_EQ(gif.info.loops, 0);
}

// The first image is readable on its own, yet the result is 0 and not 1: a frame without any table
// discards those already found.
TEST(GifParse, NoColourTableAnywhereGivesNoFrames) {
  Builder b("GIF89a", 4, 4, 0);
  b.image(0, 0, 2, 2, {0, 1, 1, 0}, 1);  // local table: fine
  b.image(0, 0, 2, 2, {0, 1, 1, 0});     // none at all: the whole file is refused
  GifData gif;
  EXPECT_EQ(ParseGif(b.done(), gif), 0);
}

TEST(GifParse, AStrayByteEndsTheWalkWithTheFramesSoFar) {
  Builder b;
  b.image(0, 0, 2, 2, {0, 1, 1, 0});
  // 0x55 introduces no GIF block. Unlike the stray zero bytes skipped elsewhere, it stops the
  // walk, so the good image after it is not counted.
  b.b.push_back(0x55);
  b.image(0, 0, 2, 2, {0, 1, 1, 0});
  GifData gif;
  EXPECT_EQ(ParseGif(b.done(), gif), 1);
}

// Every cut of a three-frame file: no crash, no read past the end, the
// frames complete before the cut stand, and the pixels decoded so far are
// those of the whole file.
TEST(GifDamage, EveryCutKeepsTheDecodedFrames) {
  // The three images cover a plain frame, an interlaced one with a local table, and one offset
  // inside the canvas, so cuts fall within different kinds of block.
  Builder b;
  std::vector<uint8_t> pixels(36);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i % 2);
  b.gce(0, 3);
  b.image(0, 0, 6, 6, pixels);
  b.image(0, 0, 6, 6, pixels, 3, true);
  b.image(1, 1, 3, 3, {1, 0, 1, 0, 1, 0, 1, 0, 1});
  auto whole = b.done();
  GifData full = decode_all(whole);
  ASSERT_EQ(full.frame_count(), 3);
  int previous = 0;
  for (size_t cut = 0; cut < whole.size(); ++cut) {
    // The copy holds just the bytes before the cut, so reading further leaves the buffer instead
    // of quietly finding the rest of the file.
    std::vector<uint8_t> part(whole.begin(), whole.begin() + cut);
    GifData gif = decode_all(part);
    ASSERT_LE(gif.frame_count(), 3);
    // A longer piece may never yield fewer frames than a shorter one.
    ASSERT_GE(gif.frame_count(), previous) << "cut " << cut;
    previous = gif.frame_count();
    // The last counted frame is left out because the cut may lie within its pixel data, leaving it
    // partly decoded.
    for (int n = 1; n < gif.frame_count(); ++n)
      ASSERT_EQ(indices_of(gif, n), indices_of(full, n)) << "cut " << cut;
  }
}

// Nothing is asserted about the results, since a changed byte may still leave a valid file. The
// test passes if parsing, decoding, drawing, encoding and composing all return for whatever frames
// were found.
TEST(GifDamage, ChangedBytesNeverCrash) {
  Builder b;
  std::vector<uint8_t> pixels(64);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i % 2);
  b.gce(2, 3, 0);
  b.image(0, 0, 8, 8, pixels, 0, true);
  b.image(2, 2, 4, 4, std::vector<uint8_t>(16, 1), 1);
  auto whole = b.done();
  for (size_t at = 0; at < whole.size(); ++at) {
    // 0x2C is the image separator and 0x00 ends a chain of sub-blocks, so these values can create
    // or cut off blocks as well as alter sizes and codes.
    for (uint8_t value : {0x00, 0xFF, 0x0C, 0x2C}) {
      auto bad = whole;
      bad[at] = value;
      GifData gif = decode_all(bad);
      for (int n = 1; n <= gif.frame_count(); ++n) {
        (void)frame_image(gif, n);
        (void)EncodeFrame(gif, n);
      }
      (void)coalesce(gif);
    }
  }
}

TEST(GifDecode, InterlacedRowsComeOutInOrder) {
  // Rows given in interlaced file order 0,8,4,2,6,1,3,5,7,9 for 10 rows.
  const int order[] = {0, 8, 4, 2, 6, 1, 3, 5, 7, 9};
  // Each pixel's value is the number of the row it belongs to, so after decoding, row y must
  // contain y. The 16-entry table has room for all ten numbers.
  std::vector<uint8_t> pixels;
  for (int r : order)
    for (int x = 0; x < 3; ++x) pixels.push_back(static_cast<uint8_t>(r));
  Builder b("GIF89a", 3, 10, 4);
  b.image(0, 0, 3, 10, pixels, 0, true);
  GifData gif = decode_all(b.done());
  ASSERT_EQ(gif.frame_count(), 1);
  for (int y = 0; y < 10; ++y) EXPECT_EQ(gif.strip.at(1, y), y);
}

TEST(GifEncode, OnePixelFrameIsByteExact) {
  Builder b("GIF89a", 1, 1, 4);
  b.image(0, 0, 1, 1, {5});
  GifData gif = decode_all(b.done());
  auto out = EncodeFrame(gif, 1);
  // 781 is the 13-byte header and screen descriptor plus 256 * 3 table bytes. Then come 10 bytes
  // of image descriptor and 1 of minimum code size, a sub-block of 1 + 4 bytes, and finally the
  // terminator and trailer: 799 in all.
  ASSERT_EQ(out.size(), 781u + 11 + 5 + 2);
  EXPECT_EQ(std::string(out.begin(), out.begin() + 6), "GIF89a");
  // The high bit announces a global table and the low three bits hold 7, meaning 2^(7+1) = 256
  // entries.
  EXPECT_EQ(out[10], 0x87);
  EXPECT_EQ(out[781], 0x2C);
  EXPECT_EQ(out[791], 8);
  std::vector<uint8_t> data(out.begin() + 792, out.end());
  // The four data bytes hold three 9-bit codes, lowest bits first: 256 (clear), 5 (the pixel) and
  // 257 (end). These 27 bits round up to 4 bytes.
  EXPECT_EQ(data, (std::vector<uint8_t>{4, 0x00, 0x0B, 0x04, 0x04, 0x00, 0x3B}));
  // The 16-colour table fills bytes 13..60; the rest of the 256 are zero.
  EXPECT_EQ(out[13], 0);
  // Entry 15 starts at byte 58, and its red value 15 * 40 = 600 wraps to 88 in a byte.
  EXPECT_EQ(out[13 + 3 * 15], static_cast<uint8_t>(15 * 40));
  for (int i = 61; i < 781; ++i) ASSERT_EQ(out[i], 0) << i;
}

TEST(GifEncode, TransparentFrameHasItsExtensionBeforeTheImage) {
  Builder b;
  b.gce(0, 0, 1);
  b.image(0, 0, 2, 1, {0, 1});
  GifData gif = decode_all(b.done());
  auto out = EncodeFrame(gif, 1);
  // The extension's flag byte 1 means transparency with disposal 0; two delay bytes, the
  // transparent index 1 and the terminator follow. Its 8 bytes move the image separator from 781
  // to 789.
  EXPECT_EQ((std::vector<uint8_t>(out.begin() + 781, out.begin() + 789)),
            (std::vector<uint8_t>{0x21, 0xF9, 4, 1, 0, 0, 1, 0}));
  EXPECT_EQ(out[789], 0x2C);
}

// Noise fills the code table (clear codes at 12 bits); one colour grows
// long strings without filling it; both read back the same, and the
// sub-blocks hold 254 bytes but the last.
TEST(GifEncode, LargeFramesRoundTripAndBlocksAreWellFormed) {
  // A fixed seed gives the same noise on every run, so a failure can be repeated.
  std::mt19937 rng(7);
  struct Case {
    int w, h;
    bool noise;
  } cases[] = {{200, 150, true}, {100, 50, false}, {1, 300, true}};
  for (const auto& c : cases) {
    std::vector<uint8_t> pixels(size_t(c.w) * c.h, 3);
    if (c.noise)
      for (auto& p : pixels) p = static_cast<uint8_t>(rng() % 256);
    Builder b("GIF89a", c.w, c.h, 8);
    b.image(0, 0, c.w, c.h, pixels);
    GifData gif = decode_all(b.done());
    // Confirms that the built file decodes correctly first, so that a later mismatch points at the
    // encoder.
    ASSERT_EQ(indices_of(gif, 1), pixels);
    auto out = EncodeFrame(gif, 1);
    GifData again = decode_all(out);
    ASSERT_EQ(again.frame_count(), 1);
    EXPECT_EQ(indices_of(again, 1), pixels) << c.w << "x" << c.h;
    // 792 is the first sub-block's length byte, after 781 + 10 + 1 bytes. Each step passes the
    // length byte and its data until the zero terminator; only the trailer may follow that, hence
    // p + 2.
    size_t p = 792;
    std::vector<int> lengths;
    while (p < out.size() && out[p] != 0) {
      lengths.push_back(out[p]);
      p += out[p] + 1;
    }
    ASSERT_EQ(p + 2, out.size());
    for (size_t i = 0; i + 1 < lengths.size(); ++i) ASSERT_EQ(lengths[i], 254);
  }
}

// The image is 80x40 throughout. Mode 0 keeps the scale and clips to the control; 1 fits it with
// one ratio, min(100/80, 200/40) = 1.25; 2 scales each axis by itself; 3 fits but never enlarges;
// 4 ignores the control's size. The unknown mode 9 gives the same result as 3.
TEST(GifCompose, StretchRule) {
  struct Case {
    int stretch, w, h;
    float rx, ry;
    int tw, th;
  } cases[] = {
      {0, 50, 500, 1, 1, 50, 40},
      {1, 200, 100, 2.5f, 2.5f, 200, 100},
      {1, 100, 200, 1.25f, 1.25f, 100, 50},
      {2, 160, 20, 2, 0.5f, 160, 20},
      {3, 200, 100, 1, 1, 80, 40},
      {3, 40, 100, 0.5f, 0.5f, 40, 20},
      {4, 5, 5, 1, 1, 80, 40},
      {9, 40, 100, 0.5f, 0.5f, 40, 20},
  };
  for (const auto& c : cases) {
    Scale s = ComputeScale(c.stretch, c.w, c.h, 80, 40);
    EXPECT_FLOAT_EQ(s.ratioX, c.rx) << c.stretch << " " << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(s.ratioY, c.ry) << c.stretch;
    EXPECT_EQ(s.width, c.tw) << c.stretch;
    EXPECT_EQ(s.height, c.th) << c.stretch;
  }
}

TEST(GifCompose, CanvasDecision) {
  // Builds frames from their fields alone, on a 10x10 canvas and without pixels, so the decision
  // must follow from disposal, transparency and size.
  auto plan =
      [](std::vector<std::tuple<int, int, int, int>> frames) {  // disposal, transparent, w, h
        GifData gif;
        gif.info.canvasWidth = 10;
        gif.info.canvasHeight = 10;
        for (auto [d, t, w, h] : frames) {
          FrameInfo f;
          f.disposal = static_cast<uint8_t>(d);
          f.hasTransparency = static_cast<uint8_t>(t);
          f.frameWidth = w;
          f.frameHeight = h;
          gif.frames.push_back(f);
        }
        return canvas_decision(gif, false);
      };
  EXPECT_FALSE(plan({{0, 1, 10, 10}}).canvas);                // one frame
  EXPECT_FALSE(plan({{2, 1, 10, 10}, {2, 0, 5, 5}}).canvas);  // all restore
  // The second frame draws over a first one that stays, so a canvas is needed; no mask is, because
  // the opaque first frame fills all 10x10. A first frame 5 wide leaves half the canvas uncovered,
  // which is why the last case needs a mask.
  auto p = plan({{1, 0, 10, 10}, {1, 1, 5, 5}});
  EXPECT_TRUE(p.canvas);
  EXPECT_FALSE(p.mask);
  EXPECT_TRUE(plan({{1, 1, 10, 10}, {1, 0, 5, 5}}).mask);  // first frame transparent
  EXPECT_TRUE(plan({{1, 0, 5, 10}, {1, 1, 5, 5}}).mask);   // smaller first frame
}

}  // namespace
