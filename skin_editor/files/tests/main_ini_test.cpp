// main.ini and resolution.ini: the line counts, a write then a read
// keeping every bar, panel and label, the older main.ini without the pause
// sign, files that break off, and the preview sized from the design size.
#include <gtest/gtest.h>

#include <fstream>

#include "controls/window/twips.h"
#include "files/main_ini.h"
#include "skin/value_writer.h"
#include "tests/editor_fixture.h"

namespace restyler {
namespace {

namespace ui = platform::ui;
namespace fs = std::filesystem;
using testing::EditorFixture;

// A last line without a line end counts as well, and a file that cannot be opened gives 0.
int line_count(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  int n = 0;
  for (std::string l; std::getline(in, l);) ++n;
  return n;
}

struct Look {
  float top, left, height, width;
  int32_t back, fore;
  std::string font;
  float size;
  // Compares the floats exactly, so the dressing has to use values that survive being written as
  // text, such as halves and quarters.
  bool operator==(const Look&) const = default;
};
// Lets GoogleTest print both looks when a comparison fails.
std::ostream& operator<<(std::ostream& o, const Look& l) {
  return o << l.top << "," << l.left << "," << l.height << "," << l.width << " " << l.back << "/" << l.fore << " "
           << l.font << " " << l.size;
}
Look look_of(const ui::Control& c) {
  // The values must follow the member order of Look; as the first four are all floats, a swapped
  // pair would still compile.
  return {c.Top(), c.Left(), c.Height(), c.Width(), c.BackColor(), c.ForeColor(), c.FontName(), c.FontSize()};
}

struct MainIni : ::testing::Test {
  // Owns the application that app points to, so the pointer is good only while the fixture lives.
  EditorFixture fx;
  Restyler* app = nullptr;
  fs::path dir;
  void SetUp() override {
    app = &fx.start(ui::vbCancel);
    app->form4.Combo3.set_Text("Blue");
    dir = fx.skin_dir("Blue");
    // Some tests write here through a plain ofstream, which does not create folders.
    fs::create_directories(dir);
  }
  // Every control main.ini holds, in its file order.
  std::vector<ui::Control*> controls() {
    // The position in this list is the control number used by the tests: 0 to 21 are pictures with
    // four lines each, 22 to 29 labels with eight. That gives 22 * 4 + 8 * 8 = 152 lines.
    auto& f = app->form1;
    std::vector<ui::Control*> v;
    for (int i = 0; i < 8; ++i) v.push_back(&f.Picture2[i]);
    for (int i = 0; i < 14; ++i) v.push_back(&f.Picture1[i]);
    for (int i = 0; i < 5; ++i) v.push_back(&f.Label4[i]);
    for (int i = 0; i < 2; ++i) v.push_back(&f.Label27[i]);
    // Must stay last: a main.ini of 144 lines ends just before it, and the reader then leaves this
    // label alone.
    v.push_back(&f.Label41);
    return v;
  }
  // Gives control k a look of its own; labels (from 22) get colours and a font.
  void dress(int k, ui::Control& c, int seed) {
    // The arguments are left, top, width and height. Control 3 with seed 7 gets 10.5, 13, 13 and
    // 110.
    c.Move(float(k + seed) + 0.5f, float(2 * k + seed), float(10 + k), float(100 + k + seed));
    if (k >= 22) {
      c.set_BackColor(0x10000 * k + seed);
      // Stays negative for every label, as a colour with the top bit set is: control 22 gets
      // -2147483608.
      c.set_ForeColor(-2147483630 + k);
      c.set_FontName(seed ? "Arial" : "MS Sans Serif");
      // A seed other than 0 adds a quarter, so label 24 has size 12 with seed 0 and 12.25 with
      // seed 7.
      c.set_FontSize(float(8 + k % 5) + (seed ? 0.25f : 0));
    }
  }
};

TEST_F(MainIni, AWriteThenAReadKeepsEveryBarPanelAndLabel) {
  auto all = controls();
  for (size_t k = 0; k < all.size(); ++k) dress(int(k), *all[k], 0);
  std::vector<Look> saved;
  for (auto* c : all) saved.push_back(look_of(*c));
  ASSERT_TRUE(save_main_ini(*app, dir / "main.ini"));
  EXPECT_EQ(line_count(dir / "main.ini"), 152);
  // Moves the controls away from the saved looks, so a match after the load must come from the
  // file.
  for (size_t k = 0; k < all.size(); ++k) dress(int(k), *all[k], 7);

  ASSERT_TRUE(load_main_ini(*app, dir / "main.ini"));

  for (size_t k = 0; k < all.size(); ++k) EXPECT_EQ(look_of(*all[k]), saved[k]) << "control " << k;
}

TEST_F(MainIni, AFileThatEndsEarlyKeepsWhatItGaveAndLeavesTheRest) {
  auto all = controls();
  std::vector<Look> given, old;
  // The comma makes both calls the loop body, so each look is recorded straight after its control
  // is dressed.
  for (size_t k = 0; k < all.size(); ++k) dress(int(k), *all[k], 0), given.push_back(look_of(*all[k]));
  ASSERT_TRUE(save_main_ini(*app, dir / "full.ini"));
  for (size_t k = 0; k < all.size(); ++k) dress(int(k), *all[k], 7), old.push_back(look_of(*all[k]));
  std::ifstream in(dir / "full.ini", std::ios::binary);
  std::vector<std::string> lines;
  // Reading in binary leaves any carriage return on the line, so adding the newline restores the
  // original bytes.
  for (std::string l; std::getline(in, l);) lines.push_back(l + "\n");
  // Lines kept; controls given whole; whether the next one is given in part.
  struct Case {
    // For 144 lines: 88 belong to the pictures and 56 to seven labels, so 22 + 7 = 29 controls are
    // whole. With 10 lines two pictures are whole and the third has two of its four values.
    int lines, whole;
    bool partial;
  } cases[] = {{144, 29, false}, {150, 29, true}, {88, 22, false}, {90, 22, true},
               {10, 2, true},    {0, 0, false},   {152, 30, false}};
  for (const auto& c : cases) {
    // Without this the values loaded for the previous case would still be there.
    for (size_t k = 0; k < all.size(); ++k) dress(int(k), *all[k], 7);
    {
      // The inner block closes the file, and so flushes it, before the load.
      std::ofstream out(dir / "main.ini", std::ios::binary);
      for (int i = 0; i < c.lines; ++i) out << lines[size_t(i)];
    }
    ASSERT_TRUE(load_main_ini(*app, dir / "main.ini"));
    for (int k = 0; k < int(all.size()); ++k) {
      // This control has some values from the file and some of its own, so it equals neither look.
      if (c.partial && k == c.whole) continue;
      EXPECT_EQ(look_of(*all[size_t(k)]), k < c.whole ? given[size_t(k)] : old[size_t(k)])
          << c.lines << " lines, control " << k;
    }
  }
}

TEST_F(MainIni, FontLinesTakeTheNameWholeAndTheSizeFromItsLeadingNumber) {
  struct Case {
    const char* size;
    // What is read from the text beside it: blanks around a number are ignored, text after it is
    // dropped, and no number at all gives 0.
    float want;
  } cases[] = {{" 12 ", 12}, {"9.75", 9.75f}, {"10 pt", 10}, {"big", 0}};
  for (const auto& c : cases) {
    // Written by hand: the size line stands as a person would type it.
    std::string text;
    for (int i = 0; i < 22 * 4; ++i) text += " " + std::to_string(i) + " \r\n";
    // One label per round: two colours, four numbers for place and size, the font name, then the
    // size.
    for (int i = 0; i < 8; ++i) text += " 255 \r\n 0 \r\n 1 \r\n 2 \r\n 3 \r\n 4 \r\nMS Sans Serif\r\n" + std::string(c.size) + "\r\n";
    std::ofstream(dir / "main.ini", std::ios::binary) << text;
    load_main_ini(*app, dir / "main.ini");
    EXPECT_EQ(app->form1.Label4[0].FontName(), "MS Sans Serif");
    // Label41 is the last in the file, so getting its size also shows that "big" in the seven
    // labels before it did not stop the reader.
    EXPECT_EQ(app->form1.Label41.FontSize(), c.want) << c.size;
  }
}

TEST_F(MainIni, MissingFileChangesNothing) {
  app->form1.Picture2[3].Move(1, 2, 3, 4);
  EXPECT_FALSE(load_main_ini(*app, dir / "main.ini"));
  EXPECT_EQ(app->form1.Picture2[3].Width(), 3);
  EXPECT_EQ(app->form1.Picture2[3].Height(), 4);
}

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
struct ResolutionIni : MainIni {};

TEST_F(ResolutionIni, WritesFiveLinesAndReadsThemBackIntoTheBoxesAndThePreviewSize) {
  app->form4.Text1[0].set_Text("1024");
  app->form4.Text1[1].set_Text("768");
  ASSERT_TRUE(save_resolution_ini(*app, dir / "resolution.ini"));
  EXPECT_EQ(line_count(dir / "resolution.ini"), 5);
  // Other numbers in the boxes, so that the texts checked below can only come from the file.
  app->form4.Text1[0].set_Text("640");
  app->form4.Text1[1].set_Text("480");

  ASSERT_TRUE(load_resolution_ini(*app, dir / "resolution.ini"));

  EXPECT_EQ(app->form4.Text1[0].Text(), "1024");
  EXPECT_EQ(app->form4.Text1[1].Text(), "768");
  // The width is x plus 4 pixels, 1024 + 4 = 1028, converted to twips. The height is y converted
  // first, with 500 twips added afterwards.
  EXPECT_EQ(app->form1.Width(), float(controls::pixels_to_twips(1028, 0)));
  EXPECT_EQ(app->form1.Height(), float(controls::pixels_to_twips(768, 1) + 500));
}

TEST_F(ResolutionIni, TheSameXStillSetsTheWidthFromXPlusFour) {
  // The box already holds the x the file will give. The width must be set all the same, without
  // relying on the text having changed.
  app->form4.Text1[0].set_Text("800");
  app->form1.set_Width(1000);
  skin::ValueWriter w;
  // The x and y values are the fourth and fifth lines; the three before them can be any text here.
  w.text("a").text("b").text("c").text("800").text("600");
  ASSERT_TRUE(w.save(dir / "resolution.ini"));
  load_resolution_ini(*app, dir / "resolution.ini");
  EXPECT_EQ(app->form1.Width(), float(controls::pixels_to_twips(804, 0)));
}

TEST_F(ResolutionIni, MissingShortOrUnusableFilesLeaveWhatTheyCannotGive) {
  struct Case {
    // The lines of the file; an empty list means that no file is written at all.
    std::vector<std::string> values;
    const char *x, *y;
    // Whether each side of the preview is expected to move. The two are independent: 99999999999
    // is beyond a 32-bit integer, so its text reaches the box but the width stays, while 768 still
    // sets the height.
    bool width_set, height_set;
  } cases[] = {
      {{}, "640", "480", false, false},
      {{"a", "b", "c"}, "640", "480", false, false},
      {{"a", "b", "c", "1024"}, "1024", "480", true, false},
      {{"a", "b", "c", "", ""}, "", "", false, false},
      {{"a", "b", "c", "99999999999", "768"}, "99999999999", "768", false, true},
  };
  for (const auto& c : cases) {
    // Removes the previous case's file, which the case without values would otherwise load.
    fs::remove(dir / "resolution.ini");
    app->form4.Text1[0].set_Text("640");
    app->form4.Text1[1].set_Text("480");
    // 1000 and 2000 mark an untouched size; the checks below only ask whether they have changed.
    app->form1.set_Width(1000);
    app->form1.set_Height(2000);
    if (!c.values.empty()) {
      skin::ValueWriter w;
      for (const auto& v : c.values) w.text(v);
      ASSERT_TRUE(w.save(dir / "resolution.ini"));
    }
    // The load answers true as soon as there is a file, even one too short to give x or y.
    EXPECT_EQ(load_resolution_ini(*app, dir / "resolution.ini"), !c.values.empty());
    EXPECT_EQ(app->form4.Text1[0].Text(), c.x);
    EXPECT_EQ(app->form4.Text1[1].Text(), c.y);
    EXPECT_EQ(app->form1.Width() != 1000, c.width_set) << c.x;
    EXPECT_EQ(app->form1.Height() != 2000, c.height_set) << c.y;
  }
}

}  // namespace
}  // namespace restyler
