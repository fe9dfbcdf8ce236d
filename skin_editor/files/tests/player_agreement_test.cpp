// A skin written by the editor's writers and loaded by the player's skin
// loader: the player's controls get the geometry, colours, fonts, pictures
// and sizes the editor's controls had.
#include <gtest/gtest.h>

#include <QImage>
#include <fstream>
#include <map>

#include "files/skin_files.h"
#include "player/form1.h"
#include "player/skin/skin_binding.h"
#include "player/tests/player_fixture.h"
#include "skin/value_writer.h"
#include "tests/editor_fixture.h"

namespace {

namespace ui = platform::ui;
namespace fs = std::filesystem;

// The four measures come first so that a Look can be built from geometry alone; the colours, font
// and size then stay zero or empty on both sides and compare equal. Equality is exact, floats
// included, so the values used here are whole numbers or binary fractions such as .5 and .25.
struct Look {
  float top, left, height, width;
  int32_t back = 0, fore = 0;
  std::string font{};
  float size = 0;
  bool operator==(const Look&) const = default;
};
// Google Test prints both sides of a failed EXPECT_EQ through this operator.
std::ostream& operator<<(std::ostream& o, const Look& l) {
  return o << l.top << "," << l.left << "," << l.height << "," << l.width << " " << l.back << "/" << l.fore << " "
           << l.font << " " << l.size;
}

// The width is what tells one picture from another, so the height and colour are the same for all.
// ASSERT_TRUE needs a void function, and a failure ends this helper but not the caller's loop.
void picture(const fs::path& file, int w) {
  fs::create_directories(file.parent_path());
  QImage img(w, 3, QImage::Format_RGB32);
  img.fill(0xff805030);
  ASSERT_TRUE(img.save(QString::fromStdString(file.string()), "BMP")) << file;
}

// What the editor wrote: its files, and the look of each control the
// player takes over, by the player control's name.
struct Written {
  // Pairs of file name and content, the content written out again byte for byte in the player's
  // skin folder.
  std::vector<std::pair<std::string, std::string>> files;
  std::vector<std::pair<std::string, Look>> looks;  // geometry only for bars and panels
  std::array<std::string, 16> table;
};

// The editor fixture lives only inside this function, so the result holds copies of files and
// values and no reference to a control. The checks are EXPECT and not ASSERT because the function
// returns a value.
Written write_with_the_editor() {
  Written w;
  restyler::testing::EditorFixture fx;
  auto& app = fx.start(ui::vbCancel);
  app.form4.Combo3.set_Text("Blue");
  auto& f = app.form1;
  // Bars and panels at places of their own, labels dressed.
  for (int i = 0; i < 8; ++i) f.Picture2[i].Move(float(i), float(3 * i) + 0.5f, float(40 + i), float(500 + i));
  // Each measure shifts with the index, so a panel loaded into its neighbour's place shows up as a
  // mismatch.
  for (int i = 0; i < 14; ++i) f.Picture1[i].Move(float(50 + i), float(7 * i), float(300 + i), float(700 - i));
  // k makes each label different. The high bit in the text colour makes it negative as a 32-bit
  // number, for example 0x80000005 for k = 5, so the sign has to survive the file too.
  auto dress = [](ui::Control& c, int k) {
    c.Move(float(k), float(k + 1), float(k + 20), float(k + 90));
    c.set_BackColor(0x102030 + k);
    c.set_ForeColor(0x80000000 | k);
    c.set_FontName(k % 2 ? "Arial" : "MS Sans Serif");
    c.set_FontSize(8.25f + float(k));
  };
  for (int i = 0; i < 5; ++i) dress(f.Label4[i], i);
  dress(f.Label27[0], 5);
  dress(f.Label27[1], 6);
  dress(f.Label41, 7);
  // PAUSED beside the window's labels: over them, the player moves it off.
  f.Label41.set_Left(40.0f);
  // Entry i names p<i>.bmp, which the test later creates 10 + i pixels wide; a width seen in the
  // player therefore tells which entry it came from.
  for (int i = 0; i < 15; ++i) app.st.skin_image_table[size_t(i)] = "\\images\\p" + std::to_string(i) + ".bmp";
  app.form4.Combo1.set_ListIndex(6);  // " 7"
  app.form4.Text1[0].set_Text("1024");
  app.form4.Text1[1].set_Text("768");
  for (const char* file : {"skin.ini", "main.ini", "resolution.ini"}) {
    auto path = skin::skin_file(fx.skin_dir("Blue"), file);
    fs::create_directories(fx.skin_dir("Blue"));
    EXPECT_TRUE(path && restyler::skin_file_pair(file)->save(app, *path)) << file;
  }
  w.files = restyler::testing::EditorFixture::files_of(fx.skin_dir("Blue"));
  w.table = app.st.skin_image_table;
  auto geometry = [](const ui::Control& c) { return Look{c.Top(), c.Left(), c.Height(), c.Width()}; };
  auto label = [](const ui::Control& c) {
    return Look{c.Top(), c.Left(), c.Height(), c.Width(), c.BackColor(), c.ForeColor(), c.FontName(), c.FontSize()};
  };
  // Keys are the player's names, and the pairing is not always by index: Label27(0) becomes
  // Label11(1) and Label27(1) becomes Label11(0).
  w.looks = {{"Picture19(0)", geometry(f.Picture2[0])}, {"Picture8", geometry(f.Picture2[1])},
             {"ucAniGIF1(0)", geometry(f.Picture2[2])}, {"Image13", geometry(f.Picture2[7])},
             {"genres", geometry(f.Picture1[13])},      {"Label11(1)", label(f.Label27[0])},
             {"Label11(0)", label(f.Label27[1])},       {"Label52", label(f.Label41)}};
  // Shifted by one: the editor's Picture1(1) is the player's Picture1(0), and so on up to 11 and
  // 10.
  for (int i = 1; i <= 11; ++i) w.looks.push_back({"Picture1(" + std::to_string(i - 1) + ")", geometry(f.Picture1[i])});
  for (int i = 0; i < 5; ++i) w.looks.push_back({"Label16(" + std::to_string(i) + ")", label(f.Label4[i])});
  return w;
}

TEST(PlayerAgreement, TheSkinTheEditorWritesLoadsIntoThePlayerWithTheSameValues) {
  const Written w = write_with_the_editor();
  // A failed save in the helper does not stop it, so the count is checked here before the player
  // is given the files.
  ASSERT_EQ(w.files.size(), 3u);

  player_testing::PlayerFixture f;
  const fs::path d = f.dir.path() / "skins" / "Blue";
  fs::create_directories(d);
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // player reads it; binary mode keeps the line ends as the editor wrote them.
  for (const auto& [name, bytes] : w.files) std::ofstream(d / name, std::ios::binary) << bytes;
  // The pictures the table names, each of its own width.
  for (int i = 0; i < 15; ++i) picture(d / "images" / ("p" + std::to_string(i) + ".bmp"), 10 + i);
  f.adjust_hooks = [](player::NeighbourHooks& h) { h.load_skin = nullptr; };
  auto& p = f.make();
  // Has to match the folder created above and be set before load_skin.
  p.st.current_skin = "Blue";

  p.load_skin();

  auto geometry = [](ui::Control& c) {
    player::ControlBinding b(c);
    return Look{b.Top(), b.Left(), b.Height(), b.Width()};
  };
  auto label = [](ui::Control& c) {
    player::ControlBinding b(c);
    return Look{b.Top(), b.Left(), b.Height(), b.Width(), b.BackColor(), b.ForeColor(), b.FontName(), b.FontSize()};
  };
  std::map<std::string, Look> got = {
      {"Picture19(0)", geometry(p.Picture19[0])}, {"Picture8", geometry(p.Picture8)},
      {"ucAniGIF1(0)", geometry(p.ucAniGIF1[0])}, {"Image13", geometry(p.Image13)},
      {"genres", geometry(p.Picture1[player::genres_screen])}, {"Label11(1)", label(p.Label11[1])},
      {"Label11(0)", label(p.Label11[0])},        {"Label52", label(p.Label52)}};
  for (int i = 0; i <= 10; ++i) got["Picture1(" + std::to_string(i) + ")"] = geometry(p.Picture1[i]);
  for (int i = 0; i < 5; ++i) got["Label16(" + std::to_string(i) + ")"] = label(p.Label16[i]);
  for (const auto& [name, look] : w.looks) {
    // Without this check got[name] would insert an empty Look for a missing name and report a
    // misleading difference.
    ASSERT_TRUE(got.count(name)) << name;
    EXPECT_EQ(got[name], look) << name;
  }

  // skin.ini: the window, the screens after it, the frames and the player bar.
  EXPECT_EQ(p.Picture().width(), 10);
  // Entry k of the table goes to screen k - 1, so k = 13 puts the picture 23 wide on Picture1(12).
  for (int k = 1; k <= 13; ++k) EXPECT_EQ(p.Picture1[k - 1].Picture().width(), 10 + k) << k;
  // Entry 12 (10 + 12 = 22) is used twice: on the screen Picture1(11) and on all twelve frames.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(p.Image18[i].Picture().width(), 22) << i;
  EXPECT_EQ(p.Picture8.Picture().width(), 23);
  EXPECT_EQ(p.st.tracks_per_page, 7);
  // List index 6 was the choice " 7", so labels 0 to 6 are shown and 7 to 12 hidden.
  for (int i = 0; i < 13; ++i) EXPECT_EQ(p.Label63[i].Visible(), i < 7) << i;

  // resolution.ini
  EXPECT_EQ(p.st.skin_width, 1024);
  EXPECT_EQ(p.st.skin_height, 768);

  // Nothing the player read stopped on a value.
  for (const auto& l : f.log_texts()) EXPECT_EQ(l.find(" is corrupt"), std::string::npos) << l;
}

}  // namespace
