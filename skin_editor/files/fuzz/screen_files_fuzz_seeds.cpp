// Writes the fuzz corpus's seeds: each screen file whole, as the writer
// prints it over fakes dressed with values of their own, behind the byte
// that picks its layout.
#include <filesystem>
#include <fstream>
#include <string>

#include "files/fuzz/fake_screen.h"

namespace fs = std::filesystem;
namespace layouts = restyler::layouts;

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const fs::path corpus = argv[1];
  fs::create_directories(corpus);
  const auto& all = layouts::screen_layouts();
  for (size_t i = 0; i < all.size(); ++i) {
    screen_fuzz::FakeScreen screen;
    int k = 1;
    for (const auto& r : all[i].records) {
      ++k;
      if (r.kind == layouts::Record::button) {
        auto& b = screen.button(r.control, r.index);
        b.set_Caption("Key " + std::to_string(k));
        b.set_ButtonShape(k % 9);
        b.set_BackColor(-2147483633 + k);
        b.set_Top(float(k) + .5f);
        b.set_Width(float(k * 3));
        screen.picture_name(r.names, r.name_index) = k % 2 ? "\\images\\play.bmp" : "";
      } else if (r.kind == layouts::Record::background) {
        screen.background(r.control) = "\\images\\play.bmp";
      } else if (r.kind != layouts::Record::version && r.kind != layouts::Record::tail) {
        auto& c = screen.control(r.control, r.index);
        c.set_Top(float(k) * .25f);
        c.set_FontName(k % 2 ? "Arial" : "MS Sans Serif");
        c.set_FontSize(8.25f);
      }
    }
    skin::ValueWriter out;
    layouts::write_layout(all[i], out, screen);
    std::ofstream(corpus / ("seed_" + all[i].file), std::ios::binary) << char(i) << out.contents();
  }
  return 0;
}
