// The item reader and the value writer: what each form of value reads back
// as, where a reader stops, and the confined, case-blind skin file names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "skin/item_reader.h"
#include "skin/value_writer.h"
#include "testing/temp_folder.h"

namespace {

using skin::ItemReader;
using skin::ValueWriter;

// Collects items until the first failed read. The end of the file and a fault look the same here,
// so a case that stopped early would show up as missing items.
std::vector<std::string> all_items(std::string content) {
  ItemReader in(std::move(content));
  std::vector<std::string> out;
  std::string s;
  while (in.text(s)) out.push_back(s);
  return out;
}

// A line end closes an item and does not open another: "\r\n\r\nz\r\n" gives three items, not
// four. Blanks outside quotes are dropped at both ends, blanks inside them are kept.
TEST(ItemReader, SplitsItemsAtCommasAndLineEnds) {
  struct Case {
    const char* content;
    std::vector<std::string> items;
  } cases[] = {
      {"Play\r\nStop\r\n", {"Play", "Stop"}},
      {"Play, Now\r\n7\r\n", {"Play", "Now", "7"}},          // a comma splits a caption
      {"\"Play, Now\"\r\n7\r\n", {"Play, Now", "7"}},        // quotes keep it whole
      {"   lead\r\n", {"lead"}},                             // leading blanks are lost
      {"\"   lead\"\r\n", {"   lead"}},
      {"\r\n\r\nz\r\n", {"", "", "z"}},                      // empty lines are empty items
      {"trail   \r\n", {"trail"}},
      {"a\nb\n", {"a", "b"}},                                // LF-only lines
      {"last", {"last"}},                                    // no end on the last line
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(all_items(c.content), c.items) << c.content;
}

// Covers the default strict rule, with set_val_numbers left off. "10 pt" and "1.2.3" begin with a
// number but are not one as a whole, so they are faults.
TEST(ItemReader, ConvertsNumbersStrictly) {
  struct Case {
    const char* item;
    bool ok;
    double value;
  } cases[] = {
      {" 7 ", true, 7},
      {"-1 ", true, -1},
      {" -2147483633 ", true, -2147483633.0},
      {" .5 ", true, 0.5},
      {"-.5", true, -0.5},
      {" 157.5 ", true, 157.5},
      {"", true, 0},  // an empty value counts as 0
      {"1E3", true, 1000},
      {"&HFF", true, 255},
      {"Now", false, 0},
      {"10 pt", false, 0},
      {"1.2.3", false, 0},
      {"-", false, 0},
  };
  for (const auto& c : cases) {
    // The added line end makes the "" case an empty line, which reads as 0; without it the file
    // would have no value and the read would fail.
    ItemReader in(std::string(c.item) + "\r\n");
    // A value that none of the cases expects, so a read that reports success without storing
    // anything is caught.
    double v = -99;
    EXPECT_EQ(in.number(v), c.ok) << c.item;
    EXPECT_EQ(in.ok(), c.ok) << c.item;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(v, c.value) << c.item;
    }
  }
}

// The out-of-range value has to come last, since it stops the reader for good. 40000 is a proper
// number and fails only because it is above what int16_t holds.
TEST(ItemReader, RoundsHalvesToEvenAndRefusesOutOfRange) {
  ItemReader in(" 2.5 \r\n 3.5 \r\n-2147483633\r\n 40000 \r\n");
  int16_t a, b;
  int32_t colour;
  ASSERT_TRUE(in.int16(a));
  ASSERT_TRUE(in.int16(b));
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 4);
  ASSERT_TRUE(in.int32(colour));
  // -2147483633 is -2147483648 + 15, so its bits are 0x80000000 plus 0xF.
  EXPECT_EQ(static_cast<uint32_t>(colour), 0x8000000Fu);  // the button-face system colour
  int16_t big;
  EXPECT_FALSE(in.int16(big));
  EXPECT_FALSE(in.ok());
}

// Text without a number gives 0 here instead of a fault. "8,5" gives 8 and the 5 goes with it,
// where an item read would have left the 5 as the next value.
TEST(ItemReader, FontSizeTakesTheLeadingNumberOfTheWholeLine) {
  struct Case {
    const char* line;
    float size;
  } cases[] = {
      {"10 pt", 10}, {" 9.75 ", 9.75f}, {"", 0}, {"pt", 0}, {"8,5", 8}, {" .5 ", 0.5f},
  };
  for (const auto& c : cases) {
    ItemReader in(std::string(c.line) + "\r\nnext\r\n");
    float v = -1;
    ASSERT_TRUE(in.font_size(v)) << c.line;
    EXPECT_FLOAT_EQ(v, c.size) << c.line;
    std::string after;
    ASSERT_TRUE(in.text(after));
    EXPECT_EQ(after, "next") << "a font size line is consumed whole: " << c.line;
  }
}

// The second line holds a good 5, so the second number call fails only because the reader has
// already stopped.
TEST(ItemReader, StopsAtTheFirstFaultAndStaysStopped) {
  ItemReader in("Now\r\n 5 \r\n");
  double v = 0;
  EXPECT_FALSE(in.number(v));
  EXPECT_NE(in.fault().find("line 1"), std::string::npos) << in.fault();
  EXPECT_FALSE(in.number(v)) << "values after a fault are out of step and never read";
  std::string s;
  EXPECT_FALSE(in.text(s));

  ItemReader end(" 1 \r\n");
  ASSERT_TRUE(end.number(v));
  // Reaching the end is no fault in itself; the next read is what fails.
  EXPECT_TRUE(end.at_end());
  float f;
  EXPECT_FALSE(end.single(f));
  // font_size returns at its ok() check here, so the message tested below was set by the single
  // call before it.
  EXPECT_FALSE(end.font_size(f));
  EXPECT_NE(end.fault().find("ends early"), std::string::npos) << end.fault();
}

// The bounds are tried from both sides: -499999 passes and 500001 fails against kMostPlace, while
// 4001 and -4001 both fail against kMostFontSize.
TEST(ItemReader, ImplausibleSizesFontsAndNulBytesAreDamage) {
  // Each file holds one good value, then the damaged one, then a value that
  // must never be reached; the fault names the damaged value's line. "@"
  // stands for a NUL byte.
  enum Kind { place, font, text };
  struct Case {
    const char* damaged;
    Kind kind;
    bool ok;
  } cases[] = {
      {" 162.3263 ", place, true},
      {"-499999 ", place, true},
      {" 99999999999.3263 ", place, false},  // a width blown up past any screen
      {"-99999999999 ", place, false},
      {" 500001 ", place, false},
      {" 1E+30 ", place, false},
      {" 10.06675 ", font, true},
      {" 1006675 ", font, false},  // a font size with its point lost
      {" 4001 ", font, false},
      {"-4001 ", font, false},
      {"Opt@ion 5", text, false},
      {" 16@", place, false},
      {" 10@.5 ", font, false},
      {"#", text, false},  // "#" stands for a 5 MB line
      {"#", font, false},
  };
  for (const auto& c : cases) {
    std::string damaged = c.damaged;
    // The swap is done on the std::string, because a NUL inside the literal would have ended the
    // text when it was copied from a const char*.
    std::replace(damaged.begin(), damaged.end(), '@', '\0');
    // 5 << 20 is 5242880 bytes, far past the 4096 of kLongestValue.
    if (damaged == "#") damaged = std::string(5 << 20, 'x');
    ItemReader in("Play\r\n" + damaged + "\r\n 7 \r\n");
    std::string s;
    ASSERT_TRUE(in.text(s));
    float f = 0;
    // Each kind goes to the reader function for that sort of value. text and font_size each make
    // their own NUL and length checks, so both are given such lines.
    bool read = c.kind == place ? in.single(f) : c.kind == font ? in.font_size(f) : in.text(s);
    EXPECT_EQ(read, c.ok) << c.damaged;
    double next = 0;
    EXPECT_EQ(in.number(next), c.ok) << "a reader stops at the damaged value: " << c.damaged;
    if (!c.ok) {
      EXPECT_NE(in.fault().find("line 2"), std::string::npos) << in.fault();
    }
  }
}

// A number that is not negative gets a blank where the minus sign would stand, and no zero before
// the point. 1234567.8 comes out as 1234568, rounded to seven digits. empty() and text("") both
// write an empty line, and quotes appear only where a comma or a leading blank needs them.
TEST(ValueWriter, WritesEachKindInItsForm) {
  ValueWriter w;
  w.whole(2).whole(-1).colour(16777215).colour(static_cast<int32_t>(0x8000000Fu));
  w.single(120).single(157.5f).single(0.5f).single(-0.5f).single(1234567.8f).single(0);
  w.text("Play").empty().text("").text("Play, Now").text("  lead");
  EXPECT_FALSE(w.refused());
  EXPECT_EQ(w.contents(),
            " 2 \r\n-1 \r\n 16777215 \r\n-2147483633 \r\n"
            " 120 \r\n 157.5 \r\n .5 \r\n-.5 \r\n 1234568 \r\n 0 \r\n"
            "Play\r\n\r\n\r\n\"Play, Now\"\r\n\"  lead\"\r\n");
}

// A double quote after the first character is plain text, so 12" Mixes is accepted unquoted. The
// \xE9 bytes must come back unchanged.
TEST(ValueWriter, TextsReadBackWholeOrAreRefused) {
  for (std::string t : {"Play", "", "Play, Now", "  lead", ",", "\xE9t\xE9", "12\" Mixes", "say \"hi\"", "x\""}) {
    ValueWriter w;
    w.text(t);
    ASSERT_FALSE(w.refused()) << t;
    ItemReader in(w.contents());
    std::string back;
    ASSERT_TRUE(in.text(back));
    EXPECT_EQ(back, t);
    EXPECT_TRUE(in.at_end()) << t;
  }
  // These have no form that reads back whole. A comma or a leading blank calls for surrounding
  // quotes, but a quote inside the text would then end the item early; a quote in front would be
  // taken for the opening one.
  const std::pair<std::string, std::string> refused[] = {
      {"two\r\nlines", "a line break"},
      {"one\nline", "a line break"},
      {"\"quoted", "begins with a double quote"},
      {"x\"y, z", "both a comma and a double quote"},
      {" 12\" lead", "begins with a blank"},
  };
  for (const auto& [t, why] : refused) {
    ValueWriter w;
    // The last text would be refused as well, so this also checks that the first refusal is the
    // one reported and that the good text before it is not blamed.
    w.text("ok").text(t).text("\"second");
    EXPECT_TRUE(w.refused()) << t;
    EXPECT_EQ(w.refused_text(), t);
    EXPECT_NE(w.refusal().find(why), std::string::npos) << w.refusal();
  }
}

// The refusal happens in text, but it is save that reports it, returning false with the old
// contents still in place. A writer without refusals then replaces the file whole.
TEST(ValueWriter, RefusedTextKeepsTheOldFile) {
  testing_support::TempFolder dir;
  auto p = dir.write("menu.ini", "old\r\n");
  ValueWriter w;
  w.text("bad\nname");
  EXPECT_FALSE(w.save(p));
  EXPECT_EQ(dir.read("menu.ini"), "old\r\n");
  ValueWriter good;
  good.text("new");
  ASSERT_TRUE(good.save(p));
  EXPECT_EQ(dir.read("menu.ini"), "new\r\n");
}

// Values have no names, so the reads must follow the order of the writes. at_end at the close
// shows that four writes made exactly four values.
TEST(ItemReader, OpensOnlyAnExistingFileAndReadsWhatTheWriterSaved) {
  testing_support::TempFolder dir;
  EXPECT_FALSE(ItemReader::open(dir.path() / "missing.ini"));
  ValueWriter w;
  w.text("Menu Button Play").single(157.5f).colour(static_cast<int32_t>(0x8000000Fu)).text("Tahoma");
  ASSERT_TRUE(w.save(dir.path() / "menu.ini"));
  auto in = ItemReader::open(dir.path() / "menu.ini");
  ASSERT_TRUE(in);
  std::string caption, font;
  float top;
  int32_t colour;
  ASSERT_TRUE(in->text(caption) && in->single(top) && in->int32(colour) && in->text(font));
  EXPECT_EQ(caption, "Menu Button Play");
  // An exact comparison works because 157.5 has an exact float form.
  EXPECT_EQ(top, 157.5f);
  EXPECT_EQ(colour, static_cast<int32_t>(0x8000000Fu));
  EXPECT_EQ(font, "Tahoma");
  EXPECT_TRUE(in->at_end());
}

// Both lookups return the spelling on disk, whatever case was asked for, so a save through the
// result lands on the existing file.
TEST(SkinNames, FilesMatchWithoutCaseAndKeepTheirSpelling) {
  testing_support::TempFolder dir;
  dir.write("Blue/search_Choice.ini", "x\r\n");
  auto folder = skin::skin_folder(dir.path(), "BLUE");
  ASSERT_TRUE(folder);
  EXPECT_EQ(folder->filename(), "Blue");
  auto file = skin::skin_file(*folder, "\\search_choice.ini");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->filename(), "search_Choice.ini");
  ValueWriter w;
  w.text("y");
  ASSERT_TRUE(w.save(*file));
  size_t count = 0;
  for (const auto& e : std::filesystem::directory_iterator(*folder)) (void)e, ++count;
  EXPECT_EQ(count, 1u) << "the existing file is replaced, not joined by a second spelling";
  EXPECT_EQ(dir.read("Blue/search_Choice.ini"), "y\r\n");

  // A file that does not exist yet still gets a path, in the spelling asked for, so that it can be
  // created.
  auto fresh = skin::skin_file(*folder, "\\menu.ini");
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh->filename(), "menu.ini");
}

TEST(SkinNames, NamesThatLeaveTheirFolderAreRefused) {
  testing_support::TempFolder dir;
  dir.write("Blue/Images/Play.bmp", "BM");
  // This file really exists beside the skin folder, so "\..\secret.bmp" below is turned down for
  // its path and not because nothing is there.
  dir.write("secret.bmp", "BM");
  // "Blue\Images" is a real folder too, yet it is refused: a skin name has to be one plain folder
  // name.
  for (const char* bad : {"", "..", "../Blue", "/etc", "Blue\\Images", "C:\\Skins"})
    EXPECT_FALSE(skin::skin_folder(dir.path(), bad)) << bad;
  auto folder = skin::skin_folder(dir.path(), "Blue");
  ASSERT_TRUE(folder);
  // skin_file gives a path even for an absent file, so an empty result here can only mean that the
  // name was refused.
  for (const char* bad : {"..\\secret.ini", "/etc/passwd", ""})
    EXPECT_FALSE(skin::skin_file(*folder, bad)) << bad;

  struct Case {
    const char* name;
    bool found;
  } cases[] = {
      {"\\images\\play.bmp", true},     // case-blind
      {"\\Images\\Play.bmp", true},
      {"images\\play.bmp", false},      // no leading "\": names no file
      {"", false},
      {"\\images\\missing.bmp", false},
      {"\\images", false},              // a folder is not a picture
      {"\\..\\secret.bmp", false},
      {"\\C:\\secret.bmp", false},
  };
  // picture_file gives the same empty result for a refused name, a folder and a missing file, so
  // the table tells them apart only by its cases.
  for (const auto& c : cases) EXPECT_EQ(skin::picture_file(*folder, c.name).has_value(), c.found) << c.name;
}

}  // namespace
