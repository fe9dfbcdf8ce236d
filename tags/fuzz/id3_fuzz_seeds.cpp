// Writes a few small, well-formed inputs into each fuzz target's corpus, so
// that a short run starts from real structures. Usage: id3_fuzz_seeds <out>
#include <filesystem>
#include <fstream>
#include <string>

#include "tags/tests/id3_fixtures.h"

using namespace id3_fixtures;

namespace {

// The corpus directory is made on demand and an existing seed of the same name is overwritten, so
// the program can be run again over an old corpus.
void put(const std::filesystem::path& out, const std::string& target, const std::string& name, const std::string& bytes_) {
  auto dir = out / ("corpus_" + target);
  std::filesystem::create_directories(dir);
  std::ofstream(dir / ("seed_" + name), std::ios::binary) << bytes_;
}

// The size counts itself and the four-character type besides the content, hence the 8: the four
// bytes "M4A " give a box size of 12.
std::string box(std::string_view type, std::string_view content) {
  return be32(static_cast<uint32_t>(content.size() + 8)) + std::string(type) + std::string(content);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  std::filesystem::path out = argv[1];
  std::string frame = mpeg_frame({0xFF, 0xFB, 0x90, 0x64}, 36) + xing("Xing", 3, 100, 41800);
  std::string v23 = tag(3, 0, frame23("TIT2", text0("T")) + frame23("COMM", bytes({1}) + "eng" + bytes({0xFF, 0xFE, 0, 0, 'c', 0})) +
                                  frame23("TRCK", text0("1/2")) + frame23("APIC", bytes({0}) + "image/png" + bytes({0, 3, 0}) + "x") +
                                  frame23("SYLT", bytes({0}) + "eng" + bytes({2, 1, 0}) + "a" + bytes({0}) + be32(1000)),
                        8);
  std::string body4 = frame24("TIT2", bytes({3}) + "t") + frame24("SEEK", be32(0), 0) + frame24("TPE1", text0("a"), 0x03);
  // Flags 0x50 announce an extended header (0x40) and a footer (0x10). The extended header takes 6
  // bytes, its four-byte size, a 1 and the update flag 0x40, so header and footer both state
  // body4.size() + 6; the footer's own bytes are not counted.
  std::string v24 = "ID3" + bytes({4, 0, 0x50}) + syncsafe(body4.size() + 6) + syncsafe(6) + bytes({1, 0x40}) + body4 +
                    footer24(0x10, body4.size() + 6);
  std::string v22 = tag(2, 0x80, frame22("TT2", text0("t")) + frame22("TCO", text0("(17)")));
  std::string v1 = id3v1("t", "a", "l", "2000", "c", 1, 17);
  for (const char* t : {"module", "v2_reader", "infotag", "mpeg"}) {
    // The ID3v1 block goes last because its readers look for it in the final 128 bytes of the
    // file.
    put(out, t, "v23", v23 + frame + v1);
    put(out, t, "v24", v24 + frame);
    put(out, t, "v22", v22 + frame);
  }
  put(out, "v1_reader", "v1", v1);
  put(out, "mpeg", "vbri", mpeg_frame({0xFF, 0xF3, 0x80, 0x40}, 36) + "VBRI" + std::string(6, '\0') + be32(1000) + be32(10));
  std::string data = box("data", be32(1) + be32(0) + "x");
  std::string ilst = box("ilst", box("\xA9nam", data) + box("trkn", box("data", be32(0) + be32(0) + bytes({0, 0, 0, 1, 0, 2}))));
  std::string hdlr = box("hdlr", std::string(4, '\0') + "mdirappl");
  put(out, "m4a", "tree", box("ftyp", "M4A ") + box("moov", box("udta", box("meta", std::string(4, '\0') + hdlr + ilst))));
  std::string w;
  // The length is given because the text holds a NUL, at which a plain C string would end. The
  // literal is split after \x00 since the digits of 2000 would otherwise be read as part of that
  // escape. The zero after each character makes the text UTF-16LE.
  for (char c : std::string("WM/Year\x0a\x00" "2000 128 kbps, 44 kHz, stereo SIGNATURE WM/TrackNumber", 60)) w += std::string{c, '\0'};
  put(out, "wma_text", "words", std::string(10, '\x30') + bytes({0x33, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11, 0xA6, 0xD9, 0, 0xAA, 0,
                                                                  0x62, 0xCE, 0x6C, 0x40, 0, 0, 0, 0, 0, 0, 0, 4, 0, 4, 0, 0, 0, 0,
                                                                  0, 0, 0, 'a', 0, 0, 0, 'b', 0, 0, 0, 0x40, 0xA4, 0xD0, 0xD2}) + w);
  put(out, "infotag", "wma", std::string(10, '\x30') + w);
  return 0;
}
