#pragma once
// Skins written for the skin loader's tests: a skin folder under the
// generated program folder, its files written value by value, and small
// pictures made here.
#include <QImage>
#include <filesystem>
#include <string>

#include "player/tests/player_fixture.h"
#include "skin/value_writer.h"

namespace skin_testing {

namespace fs = std::filesystem;

// The folder of skin `name` (made when missing).
inline fs::path skin_dir(player_testing::PlayerFixture& f, const std::string& name = "Blue") {
  fs::path d = f.dir.path() / "skins" / name;
  fs::create_directories(d / "images");
  return d;
}

inline void save(const fs::path& folder, const std::string& file, const skin::ValueWriter& w) {
  ASSERT_TRUE(w.save(folder / file)) << file;
}

// A plain picture of one colour; each test tells its pictures apart by size.
inline void picture(const fs::path& file, int w, int h, QRgb colour = 0xff336699) {
  fs::create_directories(file.parent_path());
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(colour);
  ASSERT_TRUE(img.save(QString::fromStdString(file.string()), "BMP")) << file;
}

// A one-frame 1 x 1 GIF.
inline void gif(const fs::path& file) {
  static const unsigned char bytes[] = {
      0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00, 0xFF, 0xFF,
      0xFF, 0x00, 0x00, 0x00, 0x21, 0xF9, 0x04, 0x01, 0x00, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00,
      0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};
  fs::create_directories(file.parent_path());
  FILE* out = fopen(file.string().c_str(), "wb");
  ASSERT_NE(out, nullptr);
  fwrite(bytes, 1, sizeof bytes, out);
  fclose(out);
}

// skin.ini with the given picture names (pairs 0 to 13, frame, player,
// logo) and row count text.
struct SkinIni {
  std::string names[17];
  std::string rows = "13";
  skin::ValueWriter write() const {
    skin::ValueWriter w;
    w.text("Corvane Skins File V2.4").text("----------------------");
    for (int i = 0; i < 14; ++i) w.text("Screen " + std::to_string(i)).text(names[i]);
    w.text("Album Frame").text(names[14]);
    w.text("Player Contols").text(names[15]);
    w.text("Logo").text(names[16]);
    w.text("Number of tracks shown").text(rows);
    return w;
  }
};

// A label record: colours, place, font.
inline void label_record(skin::ValueWriter& w, int32_t back, int32_t fore, float top, float left, float h,
                         float wd, const std::string& font, const std::string& size) {
  w.colour(back).colour(fore).single(top).single(left).single(h).single(wd).text(font).text(size);
}

}  // namespace skin_testing
