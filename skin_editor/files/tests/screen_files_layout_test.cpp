// The genre, genre bar, search choice, queue, play options, PIN pad and
// decades chooser files line by line as the player (or, for the chart
// selection, the editor alone) reads them: each file's expected lines are
// built here from its record layout, not by the writers, and a few lines
// are checked at the numbers where their records begin.
#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>

#include "files/skin_files.h"
#include "files/tests/screen_elements.h"
#include "tests/editor_fixture.h"

namespace restyler {
namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;
using testing::EditorFixture;
using testing::lines_of;

// The lines a file should hold, in the value forms of the skin files.
class Expected {
 public:
  std::vector<std::string> lines;

  // A number ends in a space and has a leading space where a minus sign would stand: 7 becomes " 7
  // " and -7 becomes "-7 ".
  Expected& whole(long long n) {
    lines.push_back((n < 0 ? "" : " ") + std::to_string(n) + " ");
    return *this;
  }
  // Seven significant digits without trailing zeros: 10.25 becomes " 10.25 " and 21 becomes " 21
  // ".
  Expected& single(float v) {
    std::ostringstream o;
    o << std::setprecision(7) << v;
    lines.push_back((v < 0 ? "" : " ") + o.str() + " ");
    return *this;
  }
  // Texts that would not read back whole stand in double quotes.
  Expected& text(const std::string& s) {
    // A comma anywhere, or a space or quote at the start, calls for quotes: "Play, now 1" is
    // quoted, while a picture name with a space in the middle is not. An empty text gives an empty
    // line.
    const bool quoted = s.find(',') != std::string::npos || (!s.empty() && (s[0] == ' ' || s[0] == '"'));
    lines.push_back(quoted ? "\"" + s + "\"" : s);
    return *this;
  }
  // Four lines, in the order Top, Left, Height, Width.
  Expected& place(ui::Control& c) {
    ControlRecord r(c);
    return single(r.Top()).single(r.Left()).single(r.Height()).single(r.Width());
  }
  // Eight lines: two colours, four for the place, the font name and its size. Top is therefore the
  // third line of a label record and Left the fourth.
  Expected& label(ui::Control& c) {
    whole(c.BackColor()).whole(c.ForeColor());
    place(c);
    return text(c.FontName()).single(c.FontSize());
  }
  // prefix: the group text of the caption line, none when null.
  Expected& button(Button& b, const std::string& name, const char* prefix = nullptr, bool size_first = false) {
    // With a prefix a record is 13 lines, without one 12; the caption is written again on its own
    // line either way.
    if (prefix) text(prefix + b.Caption());
    text(b.Caption()).whole(b.ButtonShape()).whole(b.ButtonStyle());
    whole(b.BackColor()).whole(b.ForeColor()).whole(b.GradientColor()).whole(b.GradientMode());
    ButtonRecord r(b);
    // The three decades files with year and month buttons aside, place comes first; size_first
    // swaps the pairs but not the length of the record.
    if (size_first) single(r.Height()).single(r.Width()).single(r.Top()).single(r.Left());
    else single(r.Top()).single(r.Left()).single(r.Height()).single(r.Width());
    return text(name);
  }
};

// Reads the controls as they are at the time of the call, so it has to run after they are dressed.
// An unknown file name gives no lines.
Expected expected_lines(Restyler& app, const std::string& file) {
  auto& f = app.form1;
  auto& n = app.st.names;
  auto& bg = app.st.backgrounds;
  Expected x;
  if (file == "genre.ini") {
    x.whole(app.form4.Combo2.ListIndex()).text(bg.background_genre);
    for (int i = 0; i < 28; ++i) x.label(f.Label20[i]);
    for (int i = 0; i < 2; ++i) x.button(f.nxButtons_H35[i], n.image_names_H35[size_t(i)]);
    for (int i = 0; i < 3; ++i) x.button(f.nxButtons_H46[i], n.image_names_H46[size_t(i)], "Genre Buttons ");
    // The third button of the group stands apart, after the nxButtons_H46 records.
    x.button(f.nxButtons_H35[2], n.image_names_H35[2]);
  } else if (file == "genre_bar.ini") {
    x.whole(app.form4.Combo5.ListIndex()).place(f.Picture12[0]);
    for (int i = 0; i < 10; ++i) x.button(f.nxButtons_H39[i], n.image_names_H39[size_t(i)], "Genre Bar Buttons ");
  } else if (file == "search_choice.ini") {
    x.text(bg.background_search_choice).place(f.Picture1[search_choice_screen]);
    for (int i = 0; i < 3; ++i) x.button(f.nxButtons_H25[i], n.image_names_H25[size_t(i)], "search Buttons ");
    x.label(f.Label39).button(f.nxButtons_H14, n.image_names_H14, "search Buttons ");
  } else if (file == "queue.ini") {
    for (int i = 0; i < 2; ++i) x.button(f.nxButtons_H18[i], n.image_names_H18[size_t(i)]);
    for (int i = 0; i < 8; ++i) x.button(f.nxButtons_H37[i], n.image_names_H37[size_t(i)]);
    x.label(f.Label13);
    for (int i = 0; i < 5; ++i) x.place(f.Picture10[i]);
    for (int i = 0; i < 4; ++i) x.label(f.Label21[i]);
    for (int i = 0; i < 2; ++i) x.label(f.Label22[i]);
    // The four groups follow one another whole: five labels of Label23, then five of Label24, and
    // so on.
    for (auto* g : {&f.Label23, &f.Label24, &f.Label25, &f.Label26})
      for (int i = 0; i < 5; ++i) x.label((*g)[i]);
  } else if (file == "play_options.ini") {
    x.place(f.Picture4);
    for (int j = 0; j < 4; ++j) x.label(f.Label33[j]);
    for (int i = 0; i < 5; ++i) x.button(f.nxButtons_H41[i], n.image_names_H41[size_t(i)]);
    for (int j = 0; j < 3; ++j) x.label(f.Label34[j]);
    x.text(bg.background_play_options).place(f.Picture1[play_options_screen]);
  } else if (file == "pin_screen.ini") {
    x.text(bg.background_pin_screen).place(f.Picture1[pin_screen]).label(f.Label38);
    for (int i = 0; i < 10; ++i) x.button(f.nxButtons_H43[i], n.image_names_H43[size_t(i)]);
  } else if (file == "decades_year.ini") {
    x.text(bg.background_decades_year);
    for (int i = 0; i < 57; ++i) x.button(f.nxButtons_H44[i], n.image_names_H44[size_t(i)], nullptr, true);
    for (int j = 0; j < 6; ++j) x.label(f.Label40[j]);
    x.place(f.Picture1[decades_year_screen]).button(f.nxButtons_H45, n.image_names_H45, nullptr, true);
  } else if (file == "decades_month.ini") {
    x.text(bg.background_decades_month);
    for (int i = 0; i < 12; ++i) x.button(f.nxButtons_H48[i], n.image_names_H48[size_t(i)], nullptr, true);
    x.place(f.Picture1[decades_month_screen]).button(f.nxButtons_H47, n.image_names_H47, nullptr, true);
  } else if (file == "decades_selector.ini") {
    x.text(bg.background_decades_selector).place(f.Picture1[decades_chart_screen]);
    for (int i = 0; i < 6; ++i) x.place(f.Picture16[i]);
    for (int j = 0; j < 6; ++j) x.label(f.Label43[j]);
    x.button(f.nxButtons_H15, n.image_names_H15, "Decade Choice Buttons ");
  }
  return x;
}

// Names added here need a branch in both screen_elements_of and expected_lines; without the
// second, the size check fails for a file that has lines.
const char* const kFiles[] = {"genre.ini",    "genre_bar.ini",    "search_choice.ini",
                              "queue.ini",    "play_options.ini", "pin_screen.ini",
                              "decades_year.ini", "decades_month.ini", "decades_selector.ini"};

// Each test gets an editor of its own, started on the skin Blue. fx owns the editor; app only
// points to it and is set in SetUp.
struct Layout : ::testing::Test {
  EditorFixture fx;
  Restyler* app = nullptr;
  fs::path dir;
  void SetUp() override {
    dir = fx.start_on_skin("Blue");
    app = fx.app.get();
  }
  // Saves one file through its registered writer and reads it back. A failed save is reported but
  // does not stop the test, as ASSERT cannot be used in a function that returns a value.
  std::vector<std::string> saved(const std::string& file) {
    EXPECT_TRUE(skin_file_pair(file)->save(*app, dir / file)) << file;
    return lines_of(dir / file);
  }
};

TEST_F(Layout, EveryFileHoldsItsRecordsLineByLine) {
  for (const std::string file : kFiles) {
    auto e = testing::screen_elements_of(*app, file);
    // Seed 1 brings in negative button colours, fractions and captions that need quotes.
    testing::dress(e, 1);
    // The navigation style is not among the elements, so it is set by hand; genre.ini must then
    // begin with " 3 ".
    app->form4.Combo2.set_ListIndex(3);
    const auto want = expected_lines(*app, file).lines;
    const auto got = saved(file);
    // Stops before the loop, which indexes got up to the length of want.
    ASSERT_EQ(got.size(), want.size()) << file;
    for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << file << " line " << i + 1;
  }
}

TEST_F(Layout, RecordsBeginAtTheLinesTheirFilesNumber) {
  auto& f = app->form1;
  auto& n = app->st.names;
  f.nxButtons_H35[0].set_Caption(">");
  f.nxButtons_H46[1].set_Caption("ARTISTS");
  const char* bar[] = {"Up", "G1", "G2", "G3", "G4", "G5", "G6", "G7", "Down", "Back"};
  for (int i = 0; i < 10; ++i) f.nxButtons_H39[i].set_Caption(bar[i]);
  const char* choices[] = {"TRACK", "ARTIST", "ALBUM"};
  for (int i = 0; i < 3; ++i) f.nxButtons_H25[i].set_Caption(choices[i]);
  f.nxButtons_H14.set_Caption("CANCEL");
  f.nxButtons_H37[3].set_Caption("Play Now");
  ControlRecord(f.Picture10[4]).set_Top(145);
  ControlRecord(f.Label25[2]).set_Top(293);
  f.nxButtons_H41[2].set_Caption("Add To Queue");
  ControlRecord(f.Label34[1]).set_Left(108);
  app->st.backgrounds.background_play_options = "\\images\\po.jpg";
  const char* keys[] = {"ENTER", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  for (int i = 0; i < 10; ++i) f.nxButtons_H43[i].set_Caption(keys[i]);
  f.nxButtons_H44[10].set_Caption("1960");
  ControlRecord(f.Label40[3]).set_BackColor(710);
  n.image_names_H45 = "\\images\\back.bmp";
  ControlRecord(f.Picture16[2]).set_Top(14);
  ControlRecord(f.Label43[5]).set_BackColor(70);
  f.nxButtons_H15.set_Caption("Pick");
  f.nxButtons_H48[11].set_Caption("December");
  // The space inside the name does not call for quotes, so the line is expected bare.
  n.image_names_H47 = "\\images\\month back.bmp";

  struct Case {
    const char* file;
    // Counted from 1, as the records are; the lookup below subtracts 1.
    int line;
    std::string text;
  } cases[] = {
      {"genre.ini", 227, ">"},
      {"genre.ini", 264, "Genre Buttons ARTISTS"},
      {"genre.ini", 265, "ARTISTS"},
      {"genre_bar.ini", 6, "Genre Bar Buttons Up"},
      {"genre_bar.ini", 7, "Up"},
      {"genre_bar.ini", 111, "Down"},
      {"genre_bar.ini", 124, "Back"},
      {"search_choice.ini", 7, "TRACK"},
      {"search_choice.ini", 20, "ARTIST"},
      {"search_choice.ini", 33, "ALBUM"},
      {"search_choice.ini", 53, "search Buttons CANCEL"},
      {"search_choice.ini", 54, "CANCEL"},
      {"queue.ini", 61, "Play Now"},
      {"queue.ini", 145, " 145 "},
      {"queue.ini", 293 + 2, " 293 "},
      {"play_options.ini", 61, "Add To Queue"},
      {"play_options.ini", 108, " 108 "},
      {"play_options.ini", 121, "\\images\\po.jpg"},
      {"pin_screen.ini", 14, "ENTER"},
      {"pin_screen.ini", 74, "5"},
      {"pin_screen.ini", 122, "9"},
      {"decades_year.ini", 122, "1960"},
      {"decades_year.ini", 710, " 710 "},
      {"decades_year.ini", 749, "\\images\\back.bmp"},
      {"decades_selector.ini", 14, " 14 "},
      {"decades_selector.ini", 70, " 70 "},
      {"decades_selector.ini", 78, "Decade Choice Buttons Pick"},
      {"decades_selector.ini", 79, "Pick"},
      {"decades_month.ini", 134, "December"},
      {"decades_month.ini", 161, "\\images\\month back.bmp"},
  };
  for (const auto& c : cases) {
    const auto lines = saved(c.file);
    // Guards the index below against a file that is too short.
    ASSERT_GE(int(lines.size()), c.line) << c.file;
    EXPECT_EQ(lines[size_t(c.line - 1)], c.text) << c.file << " line " << c.line;
  }
}

TEST_F(Layout, WithNoPictureChosenThePictureNameLinesAreEmpty) {
  struct Case {
    const char* file;
    int first, step, last;  // the picture-name lines of a button run
    std::vector<int> more;  // and of the other buttons and backgrounds
  } cases[] = {
      {"queue.ini", 12, 12, 120, {}},
      {"pin_screen.ini", 25, 12, 133, {1}},
      {"decades_year.ini", 13, 12, 685, {1, 749}},
      {"decades_month.ini", 13, 12, 145, {1, 161}},
  };
  for (const auto& c : cases) {
    const auto lines = saved(c.file);
    // An empty name still takes up its line; if it were left out, the records after it would move
    // up.
    for (int line = c.first; line <= c.last; line += c.step) EXPECT_EQ(lines[size_t(line - 1)], "") << c.file << " " << line;
    for (int line : c.more) EXPECT_EQ(lines[size_t(line - 1)], "") << c.file << " " << line;
  }
}

}  // namespace
}  // namespace restyler
