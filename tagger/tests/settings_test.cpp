// stampwell.ini: read when the window opens, written when it closes.
#include "tagger/settings_file.h"

#include "platform/files/line_file.h"

#include "tagger_fixture.h"

namespace tagger_test {
namespace {

using namespace platform::ui;

// Builds settings texts of eight CRLF lines and checks them against the window in both directions:
// a text placed in the program folder before open() must show in the controls, and Unload() must
// write the controls back. After two heading lines come three True/False lines for Option1[0] to
// Option1[2], then three numbers for Check1 to Check3. Check4 has no line.
std::string ini(const std::string& l3, const std::string& l4, const std::string& l5, const std::string& l6,
                const std::string& l7, const std::string& l8) {
  return "Stamp Well INI File.\r\nsecond line\r\n" + l3 + "\r\n" + l4 + "\r\n" + l5 + "\r\n" + l6 + "\r\n" + l7 +
         "\r\n" + l8 + "\r\n";
}

// Gives -1 when no option is set. The scan goes on after a hit so that a second selected option is
// reported and not hidden by the first.
int selected_pattern(tagger::Form1& f) {
  int n = -1;
  for (int i = 0; i < 3; ++i)
    if (f.Option1[i].Value()) {
      EXPECT_EQ(n, -1) << "two patterns selected";
      n = i;
    }
  return n;
}

TEST_F(TaggerTest, FirstStartHasItsFirstStatesAndClosingWritesThem) {
  auto& f = open();
  EXPECT_EQ(selected_pattern(f), 0);
  EXPECT_EQ(f.Check1.Value(), vbChecked);
  EXPECT_EQ(f.Check2.Value(), vbUnchecked);
  EXPECT_EQ(f.Check3.Value(), vbUnchecked);
  EXPECT_EQ(f.Check4.Value(), vbUnchecked);
  ASSERT_TRUE(f.Unload());
  const std::string text = home_.read("stampwell.ini");
  EXPECT_EQ(text, tagger::tagger_settings_text(tagger::TaggerSettings{}));
  EXPECT_EQ(text.substr(0, 22), "Stamp Well INI File.\r\n");
  // Numbers are written with a blank on both sides, here 1 for auto-save and 0 for the other two.
  EXPECT_NE(text.find("\r\nTrue\r\nFalse\r\nFalse\r\n 1 \r\n 0 \r\n 0 \r\n"), std::string::npos);
  EXPECT_EQ(platform::split_lines(text).size(), 8u);
}

TEST_F(TaggerTest, SettingsComeBackNextRunButNotTheTrackOption) {
  {
    auto& f = open();
    f.Option1[2].set_Value(true);
    f.Check1.set_Value(vbUnchecked);
    f.Check2.set_Value(vbChecked);
    f.Check3.set_Value(vbChecked);
    f.Check4.set_Value(vbChecked);
    ASSERT_TRUE(f.Unload());
  }
  // This replaces the first window, so the reference in the block above must not be used past it.
  auto& f = open();
  EXPECT_EQ(selected_pattern(f), 2);
  EXPECT_EQ(f.Check1.Value(), vbUnchecked);
  EXPECT_EQ(f.Check2.Value(), vbChecked);
  EXPECT_EQ(f.Check3.Value(), vbChecked);
  EXPECT_EQ(f.Check4.Value(), vbUnchecked);
}

TEST_F(TaggerTest, SettingsFilesAsTheyMayBeFound) {
  struct Case {
    const char* what;
    std::string text;
    int pattern, auto_save, measure, trim;
  };
  // Numbers are read with or without blanks. In the unreadable case "maybe" and an empty line
  // leave the first pattern selected, "yes" leaves auto-save at 1 and "7" leaves measure at 0,
  // while the last line still sets trim to 1.
  const Case cases[] = {
      {"second pattern", ini("False", "True", "False", "1", "0", "1"), 1, 1, 0, 1},
      {"no pattern at all", ini("False", "False", "False", " 0 ", " 1 ", " 0 "), -1, 0, 1, 0},
      {"two lines true: the later wins", ini("True", "False", "True", "0", "0", "0"), 2, 0, 0, 0},
      {"cut short after the patterns", "Stamp Well INI File.\r\nx\r\nFalse\r\nTrue", 1, 1, 0, 0},
      {"unreadable values keep the first states", ini("maybe", "", "False", "yes", "7", "1"), 0, 1, 0, 1},
      {"empty file", "", 0, 1, 0, 0},
      {"LF line ends", "a\nb\nFalse\nFalse\nTrue\n0\n1\n1\n", 2, 0, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    home_.write("stampwell.ini", c.text);
    auto& f = open();
    EXPECT_EQ(selected_pattern(f), c.pattern);
    EXPECT_EQ(f.Check1.Value(), c.auto_save);
    EXPECT_EQ(f.Check2.Value(), c.measure);
    EXPECT_EQ(f.Check3.Value(), c.trim);
  }
}

TEST_F(TaggerTest, NoPatternSelectedIsWrittenBackAsItIs) {
  home_.write("stampwell.ini", ini("False", "False", "False", "0", "0", "0"));
  auto& f = open();
  const auto file = media("Some Band - First Song.avi");
  browse(media_);
  pick(file.filename().string());
  // The file name has an artist and a title to take, but with no pattern selected both fields stay
  // empty.
  f.Command1.raise_Click();
  EXPECT_EQ(f.Text2.Text(), "");
  EXPECT_EQ(f.Text3.Text(), "");
  ASSERT_TRUE(f.Unload());
  EXPECT_NE(home_.read("stampwell.ini").find("\r\nFalse\r\nFalse\r\nFalse\r\n 0 \r\n"), std::string::npos);
}

}  // namespace
}  // namespace tagger_test
