// libFuzzer target of the editor's screen-file readers: the first byte
// picks the file, the rest is its text, read over fake controls with a
// skin folder holding one picture. Whatever the reader took, the writer
// must print so that reading and writing it again gives the same text.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "files/fuzz/fake_screen.h"

namespace {

namespace fs = std::filesystem;
namespace layouts = restyler::layouts;

const fs::path& skin_folder() {
  static const fs::path folder = [] {
    fs::path d = fs::temp_directory_path() / ("screen_fuzz_" + std::to_string(getpid()));
    fs::create_directories(d / "images");
    std::ofstream(d / "images" / "play.bmp") << "BM";
    return d;
  }();
  return folder;
}

std::string read_then_write(const layouts::Layout& layout, const std::string& text, bool& refused) {
  skin::ItemReader in(text);
  screen_fuzz::FakeScreen screen;
  layouts::read_layout(layout, in, screen, skin_folder());
  skin::ValueWriter out;
  layouts::write_layout(layout, out, screen);
  refused = out.refused();
  return out.contents();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const auto& all = layouts::screen_layouts();
  const auto& layout = all[data[0] % all.size()];
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  bool refused = false;
  // The first pass may drop what the line format cannot carry (a text's
  // closing blanks); from then on a written file reads back as written.
  const std::string once = read_then_write(layout, text, refused);
  // A text the files cannot hold (a double quote inside) is refused by the
  // writer, which then saves nothing: no further pass to compare.
  if (refused) return 0;
  const std::string twice = read_then_write(layout, once, refused);
  if (refused) return 0;
  const std::string thrice = read_then_write(layout, twice, refused);
  if (refused || thrice != twice) {
    std::fprintf(stderr, "%s: a written file does not read back as written\n", layout.file.c_str());
    __builtin_trap();
  }
  return 0;
}
