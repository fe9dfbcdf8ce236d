// The readers of the operator's, play-options, search, letter-jump, chart,
// Decades, queue and genre skins over plain fake controls: where each
// value of each file goes, the optional groups at the files' ends, and
// where a short or damaged file stops its reader.
#include <gtest/gtest.h>

#include "player/skin/tests/skin_reader_fakes.h"
#include "player/skin/tests/skin_reading_cases.h"
#include "player/skin/tests/skin_screen_files.h"
#include "testing/temp_folder.h"

namespace {

namespace sr = player::skin_readers;
using namespace skin_testing;
using skin_fakes::Screens;
namespace fs = std::filesystem;
using Steps = std::vector<std::string>;

using skin_reading::first_lines;
using skin_reading::Reading;
using skin_reading::with_line;

// Counts line ends and not lines, so text after the last line end would not be counted. A "\r\n"
// counts once. The tests use it to pin a file's full length before cutting it, since a cut at a
// fixed line means something only for that layout.
int line_count(const std::string& text) { return int(std::count(text.begin(), text.end(), '\n')); }

// Builds a file record, not a fake control, whose values differ from one another and from record
// to record, so that swapped fields or a record applied to the wrong button show. For example
// numbered(3) has caption "C3", style 13, colours 103, 203 and 303, top 13, left 23, height 33 and
// width 43. The shape stays 0 unless a test changes it, as the shape affects the order of the
// reader's steps.
Button numbered(int i, const std::string& picture = "") {
  Button b;
  b.caption = "C" + std::to_string(i);
  b.shape = 0;
  b.style = 10 + i;
  b.back = 100 + i, b.fore = 200 + i, b.gradient = 300 + i, b.mode = 2;
  b.top = float(10 + i), b.left = float(20 + i), b.height = float(30 + i), b.width = float(40 + i);
  b.picture = picture;
  return b;
}

// The values stand in the record's field order: back, fore, top, left, height, width, font, size.
// So label_n(2) has colours 1002 and 2002, place 102, 202, size 32 by 302, and "Font 2" at "10".
// The font size is text, as the file holds it.
Label label_n(int i) {
  return Label{1000 + i, 2000 + i, float(100 + i), float(200 + i), float(30 + i), float(300 + i),
               "Font " + std::to_string(i), std::to_string(8 + i)};
}

// Checks that a record was applied whole. Pass false for caption where the reader must leave the
// button's own caption. The picture name is not compared, because what becomes of it depends on
// whether the file exists; tests that care look at it themselves.
void expect_button(const skin_fakes::Button& b, const Button& want, bool caption = true) {
  if (caption) {
    EXPECT_EQ(b.caption, want.caption);
  }
  EXPECT_EQ(b.shape, want.shape);
  EXPECT_EQ(b.style, want.style);
  EXPECT_EQ(b.back, want.back);
  EXPECT_EQ(b.fore, want.fore);
  EXPECT_EQ(b.gradient, want.gradient);
  EXPECT_EQ(b.mode, want.mode);
  EXPECT_EQ(b.top, want.top);
  EXPECT_EQ(b.left, want.left);
  EXPECT_EQ(b.height, want.height);
  EXPECT_EQ(b.width, want.width);
  // Expected whether or not the record's picture was found, so it also serves as the sign that the
  // reader got through this button.
  EXPECT_EQ(b.picture_size, 3);
}

void expect_label(const skin_fakes::Label& l, const Label& want) {
  EXPECT_EQ(l.back, want.back);
  EXPECT_EQ(l.fore, want.fore);
  EXPECT_EQ(l.top, want.top);
  EXPECT_EQ(l.left, want.left);
  EXPECT_EQ(l.height, want.height);
  EXPECT_EQ(l.width, want.width);
  EXPECT_EQ(l.font, want.font);
  // The record keeps the size as text and the fake as a number, so "8" has to be converted before
  // the two can be compared.
  EXPECT_EQ(l.size, std::stof(want.size));
}

// For controls that take a place but not a full label record, such as covers, panels and bars.
// Colours are left out, so a test that needs them unchanged has to check that itself.
void expect_place(const skin_fakes::Label& l, const Label& want) {
  EXPECT_EQ(l.top, want.top);
  EXPECT_EQ(l.left, want.left);
  EXPECT_EQ(l.height, want.height);
  EXPECT_EQ(l.width, want.width);
}

// Looks at the log and not at the values, so a setter call that happened to write the starting
// value would still count as a touch.
bool untouched(const skin_fakes::Label& l) { return l.log.empty(); }
bool untouched(const skin_fakes::Button& b) { return b.log.empty(); }

class ScreenReaders : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = tmp.path() / "skin";
    fs::create_directories(folder / "images");
    // These two pictures can be found under the skin folder. Names such as gone.bmp, missing.bmp
    // and spin.bmp are not written, so records that use them take the reader's path for a missing
    // picture.
    tmp.write("skin/images/play.bmp", "BM");
    tmp.write("skin/images/back.bmp", "BM");
  }
  testing_support::TempFolder tmp;
  fs::path folder;
  // The test framework builds a new fixture for each test, so these controls start untouched.
  // Tests that read several files in a loop make their own Screens per pass, as values left from
  // one pass would hide what the next one failed to set.
  Screens s;
};

// ---- options.ini and pin_screen.ini ----------------------------------------

TEST_F(ScreenReaders, OptionsTabsKeepTheirCaptionsAndAllEightPagesTakeTheFirstPagesRecord) {
  OptionsIni o;
  for (int i = 0; i < 8; ++i) o.tabs[size_t(i)] = numbered(i);
  o.commands = {numbered(8), numbered(9)};
  o.back = numbered(10, "\\images\\back.bmp");
  o.page = Label{0x102030, 0x405060, 40, 5, 600, 1000};
  o.version = label_n(1);
  // Gives the tabs captions that differ from the records' "C0" to "C7", so that a reader which
  // wrongly applied the captions would be caught.
  for (auto& t : s.option_tabs) t.caption = "General Settings";
  Reading run(o.write(), folder);
  auto t = s.options_targets();

  ASSERT_TRUE(sr::read_options_ini(run.r, t)) << run.in.fault();

  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    expect_button(s.option_tabs[size_t(i)], o.tabs[size_t(i)], false);
    EXPECT_EQ(s.option_tabs[size_t(i)].caption, "General Settings");
  }
  expect_button(s.option_commands[0], o.commands[0]);
  expect_button(s.option_commands[1], o.commands[1]);
  expect_button(s.options_back, o.back);
  EXPECT_EQ(s.options_back.picture, "back.bmp");
  // The file holds one page record; checking the eight pages against it shows that the reader does
  // not stop at the first.
  for (const auto& p : s.option_pages) {
    EXPECT_EQ(p.back, 0x102030);
    EXPECT_EQ(p.fore, 0x405060);
    expect_place(p, o.page);
  }
  expect_label(s.version, o.version);
  // Shows that the reader took the file's last value too: a record read one item short would leave
  // something behind even if the controls looked right.
  EXPECT_TRUE(run.in.at_end());
}

TEST_F(ScreenReaders, OptionsEndingAfterTheTabsStylesOnlyTheTabs) {
  OptionsIni o;
  for (int i = 0; i < 8; ++i) o.tabs[size_t(i)] = numbered(i);
  // Each tab takes 12 lines, so 8 * 12 = 96 lines end exactly after the last tab. The reader then
  // fails on the first value of the commands, with the tabs already applied in full.
  Reading run(first_lines(o.write().contents(), 8 * 12), folder);
  auto t = s.options_targets();

  EXPECT_FALSE(sr::read_options_ini(run.r, t));

  for (const auto& tab : s.option_tabs) EXPECT_EQ(tab.picture_size, 3);
  EXPECT_TRUE(untouched(s.option_commands[0]));
  EXPECT_TRUE(untouched(s.options_back));
  EXPECT_TRUE(untouched(s.option_pages[0]));
  EXPECT_TRUE(untouched(s.version));
}

TEST_F(ScreenReaders, OptionsTextWhereANumberStandsStopsTheReaderAtThatValue) {
  // Line 1 is tab 0's caption, 2 its shape, 4 its back colour, 9 its Top;
  // line 13 is tab 1's caption and 14 its shape.
  struct Case {
    int line;
    std::string text;
    int tabs_styled;  // tabs applied whole before the fault
  } cases[] = {
      {1, "Play, Now", 0},  // " Now" stands where the shape should
      {4, "red", 0},
      {9, "top", 0},
      {14, "round", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Screens fresh;
    OptionsIni o;
    for (int i = 0; i < 8; ++i) o.tabs[size_t(i)] = numbered(i);
    Reading run(with_line(o.write().contents(), c.line, c.text), folder);
    // The window's reading takes text as 0; this file does not.
    auto t = fresh.options_targets();

    EXPECT_FALSE(sr::read_options_ini(run.r, t));

    EXPECT_NE(run.in.fault().find("line " + std::to_string(c.line)), std::string::npos) << run.in.fault();
    for (int i = 0; i < c.tabs_styled; ++i) expect_button(fresh.option_tabs[size_t(i)], o.tabs[size_t(i)], false);
    // The tab with the fault may have taken some values before it, so it is not expected to be
    // untouched, just not finished. The tab after it must not have been started.
    EXPECT_NE(fresh.option_tabs[size_t(c.tabs_styled)].picture_size, 3);
    EXPECT_TRUE(untouched(fresh.option_tabs[size_t(c.tabs_styled) + 1]));
    EXPECT_TRUE(untouched(fresh.option_commands[0]));
    EXPECT_TRUE(untouched(fresh.version));
  }
}

TEST_F(ScreenReaders, OptionsPictureThatIsThereButIsNoPictureStopsTheReader) {
  OptionsIni o;
  o.commands[0].picture = "\\images\\play.bmp";
  Reading run(o.write(), folder);
  // Makes the picture check fail for play.bmp although the file exists. A missing picture lets the
  // reader go on, as the spin.ini test shows, but one that is there and does not load stops it.
  run.r.loads_as_picture = [](const fs::path& f) { return f.filename() != "play.bmp"; };
  auto t = s.options_targets();

  EXPECT_FALSE(sr::read_options_ini(run.r, t));

  EXPECT_EQ(s.option_tabs[7].picture_size, 3);
  // The caption comes before the picture in the record and is already applied when the reader
  // stops. "B" is the caption a default record holds.
  EXPECT_EQ(s.option_commands[0].caption, "B");
  EXPECT_TRUE(untouched(s.option_commands[1]));
  EXPECT_TRUE(untouched(s.version));
}

TEST_F(ScreenReaders, PinPadTakesItsPlaceDisplayAndKeysAndKeepsItsBackgroundForAnEmptyLine) {
  // An empty name, a name with no file behind it, and the name of images/play.bmp written in other
  // letter case. The last must be found, so the lookup may not depend on case even where the file
  // system does.
  for (std::string background : {"", "\\images\\missing.bmp", "\\IMAGES\\PLAY.bmp"}) {
    SCOPED_TRACE(background);
    Screens fresh;
    PinScreenIni p;
    p.background = background;
    p.display = label_n(3);
    for (int i = 0; i < 10; ++i) p.keys[size_t(i)] = numbered(i);
    Reading run(p.write(), folder);
    auto t = fresh.pin_targets();

    ASSERT_TRUE(sr::read_pin_screen_ini(run.r, t)) << run.in.fault();

    // The callback may run just for the picture that was found. In the other two cases the screen
    // keeps its background and the reader still succeeds.
    EXPECT_EQ(fresh.pad_background.has_value(), background == "\\IMAGES\\PLAY.bmp");
    expect_place(fresh.pad, p.pad);
    expect_label(fresh.pad_display, p.display);
    for (int i = 0; i < 10; ++i) expect_button(fresh.pad_keys[size_t(i)], p.keys[size_t(i)]);
    EXPECT_TRUE(run.in.at_end());
  }
}

// ---- play_options.ini and spin.ini -------------------------------------------

TEST_F(ScreenReaders, PlayOptionsLabelsKeepPlacesOfMinusOneOrLessAndTheScreenIsPlaced) {
  PlayOptionsIni p;
  for (int i = 0; i < 4; ++i) p.lines[size_t(i)] = label_n(i);
  for (int i = 0; i < 5; ++i) p.buttons[size_t(i)] = numbered(i);
  for (int i = 0; i < 3; ++i) p.prices[size_t(i)] = label_n(10 + i);
  // A place value of -1 or less means "keep what the control has". Two labels are used, one with
  // its position and one with its size set so, which shows that the values are judged one by one
  // and not as a block.
  p.prices[1].top = -1, p.prices[1].left = -1;
  p.lines[2].height = -5, p.lines[2].width = -1;
  p.background = "";
  Reading run(p.write(), folder);
  auto t = s.play_options_targets();

  ASSERT_TRUE(sr::read_play_options_ini(run.r, t)) << run.in.fault();

  expect_place(s.po_cover, p.cover);
  expect_label(s.po_lines[0], p.lines[0]);
  // -100 is the fake's starting value, so neither the -5 nor the -1 of the record was written. The
  // top of the same label is an ordinary value and is taken.
  EXPECT_EQ(s.po_lines[2].height, -100);
  EXPECT_EQ(s.po_lines[2].width, -100);
  EXPECT_EQ(s.po_lines[2].top, p.lines[2].top);
  for (int i = 0; i < 5; ++i) expect_button(s.po_buttons[size_t(i)], p.buttons[size_t(i)]);
  // Place kept, size, colours and font taken.
  EXPECT_EQ(s.po_prices[1].top, -100);
  EXPECT_EQ(s.po_prices[1].left, -100);
  EXPECT_EQ(s.po_prices[1].height, p.prices[1].height);
  EXPECT_EQ(s.po_prices[1].back, p.prices[1].back);
  EXPECT_EQ(s.po_prices[1].font, p.prices[1].font);
  expect_label(s.po_prices[2], p.prices[2]);
  EXPECT_FALSE(s.po_background);
  expect_place(s.po_screen, p.screen);
}

TEST_F(ScreenReaders, SpinTabWithAMissingPictureLosesItsPictureAndTakesTheRest) {
  SpinIni sp;
  sp.tab = numbered(5, "\\images\\spin.bmp");
  // An old picture is put on the button first, so the test can see that it is cleared. Without
  // this line an empty result would not show whether the tab can lose a picture it already had.
  s.spin_tab.picture = "old.bmp";
  Reading run(sp.write(), folder);

  ASSERT_TRUE(sr::read_spin_ini(run.r, s.spin_tab));

  expect_button(s.spin_tab, sp.tab);
  EXPECT_EQ(s.spin_tab.picture, "");
  // The first "shape 0" is the reader's own step before it sets size and picture; the last is the
  // shape from the record, which numbered() leaves at 0. The record's shape has to come after the
  // picture, and the refresh after everything.
  EXPECT_EQ(s.spin_tab.steps(), (Steps{"shape 0", "height", "picture", "shape 0", "refresh"}));
}

// ---- search_choice.ini, search_res.ini, search_tab.ini ------------------------

TEST_F(ScreenReaders, SearchChoiceAsTheEditorWritesItGivesWhatItsFirst44ItemsGive) {
  SearchChoiceIni c;
  c.background = "\\images\\play.bmp";
  for (int i = 0; i < 3; ++i) c.types[size_t(i)] = numbered(i);
  c.editor_button = numbered(9);
  const std::string whole = c.write().contents();
  // Holds the layout still for the cut below: the background, the screen's place and the three
  // type buttons fill 44 lines, and the other 21 must have no effect.
  ASSERT_EQ(line_count(whole), 65);
  Screens cut;
  for (auto* run_on : {&s, &cut}) {
    Reading run(run_on == &s ? whole : first_lines(whole, 44), folder);
    auto t = run_on->search_choice_targets();
    ASSERT_TRUE(sr::read_search_choice_ini(run.r, t)) << run.in.fault();
  }
  for (auto* on : {&s, &cut}) {
    EXPECT_EQ(on->choice_background->filename(), "play.bmp");
    expect_place(on->choice_screen, c.screen);
    for (int i = 0; i < 3; ++i) expect_button(on->search_types[size_t(i)], c.types[size_t(i)]);
  }
}

TEST_F(ScreenReaders, SearchResultsStyleEveryRowLabelButtonAndCoverPlace) {
  SearchResIni res;
  res.background = "\\images\\missing.bmp";
  for (int i = 0; i < 7; ++i) {
    res.numbers[size_t(i)] = label_n(i);
    res.artists[size_t(i)] = label_n(10 + i);
    res.titles[size_t(i)] = label_n(20 + i);
    res.fourth[size_t(i)] = label_n(30 + i);
    // The colours 77 and 88 are in the file but must not reach the cover; the check for -1 below
    // depends on their being different from the fake's start.
    res.covers[size_t(i)] = Label{77, 88, float(50 + i * 70), 10, 60, 60};
  }
  res.count = label_n(40);
  for (int i = 0; i < 5; ++i) res.actions[size_t(i)] = numbered(i);
  res.paging = {numbered(5), numbered(6)};
  res.back = numbered(7);
  const std::string text = res.write().contents();
  // The sum is 1 for the background, 28 row labels of 8 lines, 8 for the count, eight buttons of
  // 13 and seven covers of 6: 1 + 224 + 8 + 104 + 42 = 379.
  ASSERT_EQ(line_count(text), 379);
  Reading run(text, folder);
  auto t = s.search_res_targets();

  ASSERT_TRUE(sr::read_search_res_ini(run.r, t)) << run.in.fault();

  EXPECT_FALSE(s.results_background);  // the screen keeps its picture
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    expect_label(s.res_numbers[size_t(i)], res.numbers[size_t(i)]);
    expect_label(s.res_artists[size_t(i)], res.artists[size_t(i)]);
    expect_label(s.res_titles[size_t(i)], res.titles[size_t(i)]);
    expect_label(s.res_fourth[size_t(i)], res.fourth[size_t(i)]);
    expect_place(s.res_covers[size_t(i)], res.covers[size_t(i)]);
    EXPECT_EQ(s.res_covers[size_t(i)].back, -1);  // a picture takes no colours
  }
  expect_label(s.res_count, res.count);
  for (int i = 0; i < 5; ++i) expect_button(s.res_actions[size_t(i)], res.actions[size_t(i)]);
  expect_button(s.res_paging[1], res.paging[1]);
  expect_button(s.res_back, res.back);
  EXPECT_TRUE(run.in.at_end());
}

TEST_F(ScreenReaders, SearchTabsOverrideTabIniForTheFirstThreeResultTabsOnly) {
  TabIni tab;
  for (int i = 0; i < 5; ++i) tab.tabs[size_t(i)] = numbered(i);
  SearchTabIni st;
  // Numbers from 20 on keep these records apart from those of tab.ini, so tab 1 reads "C1" after
  // the first file and "C21" after the second. Just the middle one has a picture.
  for (int i = 0; i < 3; ++i) st.tabs[size_t(i)] = numbered(20 + i, i == 1 ? "\\images\\play.bmp" : "");
  {
    Reading run(tab.write(), folder);
    ASSERT_TRUE(sr::read_tab_ini(run.r, s.tab_targets()));
  }
  {
    Reading run(st.write(), folder);
    // Has to run after tab.ini, since that file writes the same result tabs and would put its own
    // captions and styles back.
    ASSERT_TRUE(sr::read_search_tab_ini(run.r, s.search_tab_targets())) << run.in.fault();
  }
  for (int i = 0; i < 3; ++i) {
    expect_button(s.result_tabs[size_t(i)], st.tabs[size_t(i)]);
    // The album tabs share their tab.ini records with the result tabs but are not among the
    // targets of the second file, so they keep the first file's captions.
    EXPECT_EQ(s.album_tabs[size_t(i)].caption, tab.tabs[size_t(i)].caption);
  }
  EXPECT_EQ(s.result_tabs[1].picture, "play.bmp");
  for (int i = 3; i < 5; ++i) {
    EXPECT_EQ(s.result_tabs[size_t(i)].caption, tab.tabs[size_t(i)].caption);
    EXPECT_EQ(s.result_tabs[size_t(i)].style, tab.tabs[size_t(i)].style);
    // tab.ini gives the tabs a caption and a style but no place, and search_tab.ini does not reach
    // tabs 3 and 4, so their top is still the starting value.
    EXPECT_EQ(s.result_tabs[size_t(i)].top, -100);
  }
}

// ---- jumptoletter.ini and jumptoletter2.ini ----------------------------------

TEST_F(ScreenReaders, AlphabetBarButtonWithoutItsPictureTakesItsRecordsSizeAfterTheShape) {
  JumpToLetterIni j;
  j.background = "\\images\\play.bmp";
  // Letter 3 has a picture that exists and the others one that does not, which puts both paths
  // into a single file.
  for (int i = 0; i < 26; ++i) j.letters[size_t(i)] = numbered(i, i == 3 ? "\\images\\play.bmp" : "\\images\\gone.bmp");
  j.letters[0].shape = 7;
  j.others = {numbered(26), numbered(27)};
  Reading run(j.write(), folder);
  auto t = s.alphabet_targets();

  ASSERT_TRUE(sr::read_jumptoletter_ini(run.r, t)) << run.in.fault();

  EXPECT_EQ(s.alphabet_background->filename(), "play.bmp");
  expect_place(s.alphabet_bar, j.bar);
  // With the picture missing and shape 7, the size is set a second time after the shape, so the
  // record's size of 30 by 40 is what remains. Letter 3 found its picture and goes straight from
  // the shape to the refresh.
  EXPECT_EQ(s.alphabet_letters[0].steps(), (Steps{"shape 0", "height", "picture", "shape 7", "height", "refresh"}));
  EXPECT_EQ(s.alphabet_letters[0].height, 30);
  EXPECT_EQ(s.alphabet_letters[0].width, 40);
  EXPECT_EQ(s.alphabet_letters[3].steps(), (Steps{"shape 0", "height", "picture", "shape 0", "refresh"}));
  for (int i = 0; i < 26; ++i) EXPECT_EQ(s.alphabet_letters[size_t(i)].caption, "C" + std::to_string(i));
  expect_button(s.alphabet_others[1], j.others[1]);
  EXPECT_TRUE(run.in.at_end());
}

TEST_F(ScreenReaders, LetterBarTakesAll27RecordsInThePlainOrder) {
  JumpToLetter2Ini j;
  for (int i = 0; i < 27; ++i) j.letters[size_t(i)] = numbered(i, "\\images\\gone.bmp");
  Reading run(j.write(), folder);
  std::vector<skin::SkinButton*> bar;
  // The loop takes references, so the list points at the fixture's buttons; the reader gets this
  // list in place of a targets struct.
  for (auto& b : s.letter_bar) bar.push_back(&b);

  ASSERT_TRUE(sr::read_jumptoletter2_ini(run.r, bar)) << run.in.fault();

  for (int i = 0; i < 27; ++i) expect_button(s.letter_bar[size_t(i)], j.letters[size_t(i)]);
  // The picture is missing here too, yet with shape 0 no second height follows the last shape. The
  // last button is checked, so an order that changed along the bar would show.
  EXPECT_EQ(s.letter_bar[26].steps(), (Steps{"shape 0", "height", "picture", "shape 0", "refresh"}));
  EXPECT_TRUE(run.in.at_end());
}

// ---- top20.ini and history.ini ----------------------------------------------

TEST_F(ScreenReaders, Top20OfItsOlderLengthLeavesTheRowTextsAndTheFullLengthSetsThem) {
  Top20Ini t20;
  t20.pages = {numbered(0), numbered(1)};
  for (int i = 0; i < 10; ++i) {
    t20.covers[size_t(i)] = Label{5, 6, float(10 + i * 60), 20, 55, 55};
    t20.positions[size_t(i)] = label_n(i);
    t20.artists[size_t(i)] = label_n(20 + i);
    t20.titles[size_t(i)] = label_n(40 + i);
    t20.counts[size_t(i)] = label_n(60 + i);
  }
  t20.back = numbered(2);
  t20.queue = {numbered(3), numbered(4), numbered(5)};
  const std::string whole = t20.write().contents();
  // The pages, covers, positions, back and queue buttons take 24 + 60 + 80 + 48 = 212 lines. The
  // thirty row texts of 8 lines add 240, which gives 452.
  ASSERT_EQ(line_count(whole), 452);

  struct Case {
    int lines;
    bool ok, rows;
  };
  for (const Case c : {Case{212, true, false}, Case{452, true, true}, Case{300, false, false}}) {
    SCOPED_TRACE(c.lines);
    Screens fresh;
    Reading run(first_lines(whole, c.lines), folder);
    auto t = fresh.top20_targets();

    EXPECT_EQ(sr::read_top20_ini(run.r, t), c.ok) << run.in.fault();

    expect_button(fresh.top_pages[1], t20.pages[1]);
    expect_place(fresh.top_covers[9], t20.covers[9]);
    EXPECT_EQ(fresh.top_covers[9].back, -1);
    expect_label(fresh.top_positions[9], t20.positions[9]);
    expect_button(fresh.top_back, t20.back);
    expect_button(fresh.top_queue[2], t20.queue[2]);
    if (c.rows) {
      expect_label(fresh.top_artists[0], t20.artists[0]);
      expect_label(fresh.top_titles[5], t20.titles[5]);
      expect_label(fresh.top_counts[9], t20.counts[9]);
    } else {
      // Covers the short file and the cut one. In the cut file some row texts may have been set
      // before the end was met, so the labels checked here are ones that lie beyond it.
      EXPECT_TRUE(untouched(fresh.top_counts[9]));
      EXPECT_TRUE(untouched(fresh.top_titles[1]));
    }
  }
}

TEST_F(ScreenReaders, Top20CoverColoursChangeNothing) {
  Top20Ini a, b;
  // The two files differ in the cover colours and in nothing else, so any difference between the
  // logs would come from them.
  for (int i = 0; i < 10; ++i) b.covers[size_t(i)].back = 999, b.covers[size_t(i)].fore = -7;
  Screens sa, sb;
  for (auto [file, on] : {std::pair{&a, &sa}, std::pair{&b, &sb}}) {
    Reading run(file->write(), folder);
    auto t = on->top20_targets();
    ASSERT_TRUE(sr::read_top20_ini(run.r, t));
  }
  // Comparing the logs is stricter than comparing fields: it also catches a colour that was set
  // and then put back.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(sa.top_covers[size_t(i)].log, sb.top_covers[size_t(i)].log);
}

TEST_F(ScreenReaders, HistoryFrameForeColourAlsoColoursTheTextsInsideButNotTheEntryNumber) {
  HistoryIni h;
  for (int i = 0; i < 4; ++i) h.paging[size_t(i)] = numbered(i);
  h.back = numbered(4);
  for (int i = 0; i < 9; ++i) {
    // Frame i gets the fore colour 600 + i, which no other record of this file uses for the same
    // row, so the colour found on the inner texts can have come just from their frame.
    h.frames[size_t(i)] = Label{500 + i, 600 + i, float(i * 60), 10, 55, 900};
    h.numbers[size_t(i)] = label_n(i);
  }
  h.total = label_n(20);
  Reading run(h.write(), folder);
  auto t = s.history_targets();

  ASSERT_TRUE(sr::read_history_ini(run.r, t)) << run.in.fault();

  for (int i = 0; i < 4; ++i) expect_button(s.history_paging[size_t(i)], h.paging[size_t(i)]);
  expect_button(s.history_back, h.back);
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(s.history_frames[size_t(i)].back, 500 + i);
    EXPECT_EQ(s.history_frames[size_t(i)].fore, 600 + i);
    expect_place(s.history_frames[size_t(i)], h.frames[size_t(i)]);
    for (const auto& text : s.history_texts[size_t(i)]) {
      // The six texts have no record of their own. They take the fore colour of the frame and
      // nothing else: their back colour and place are still the fake's starting values.
      EXPECT_EQ(text.fore, 600 + i);
      EXPECT_EQ(text.back, -1);
      EXPECT_EQ(text.top, -100);
    }
    // The entry number has its own record, so its fore colour must be that of label_n(i), 2000 +
    // i, and not the frame's 600 + i.
    expect_label(s.history_numbers[size_t(i)], h.numbers[size_t(i)]);
  }
  expect_label(s.history_total, h.total);
  EXPECT_TRUE(run.in.at_end());
}

TEST_F(ScreenReaders, HistoryCaptionLinesAreDroppedWhateverTheyHoldUnlessTheyHoldAComma) {
  HistoryIni h;
  const std::string text = h.write().contents();
  Screens plain, odd, comma;
  struct Case {
    Screens* on;
    std::string line;
  };
  for (const auto& c : {Case{&plain, "History Buttons B"}, Case{&odd, ""}, Case{&comma, "History, Buttons"}}) {
    Reading run(with_line(text, 1, c.line), folder);
    auto t = c.on->history_targets();
    // The result is not checked: in the comma case the values arrive one item late, so the reader
    // may well stop at a value of the wrong kind. The comparison below concerns what it did up to
    // there.
    sr::read_history_ini(run.r, t);
  }
  // An empty line still counts as one item, so dropping it keeps the rest in step in the same way
  // as dropping a line of text.
  EXPECT_EQ(plain.history_paging[0].log, odd.history_paging[0].log);
  EXPECT_EQ(plain.history_total.log, odd.history_total.log);
  // One item late: the caption line's second half becomes the caption.
  EXPECT_EQ(comma.history_paging[0].caption, "Buttons");
  EXPECT_NE(plain.history_paging[0].log, comma.history_paging[0].log);
}

// ---- decades2.ini, decades_year.ini, decades_month.ini ------------------------

TEST_F(ScreenReaders, DecadesChartPlacesRowsAndSetsEachChartPictureInItsCoversLowerLeftCorner) {
  Decades2Ini d;
  for (int i = 0; i < 4; ++i) d.steps[size_t(i)] = numbered(i);
  for (int i = 0; i < 10; ++i) {
    d.rows[size_t(i)] = label_n(i);
    d.covers[size_t(i)] = Label{0, 0, float(100 * i), 20, 90, 90};
    d.titles[size_t(i)] = label_n(20 + i);
  }
  d.captions = {label_n(40), label_n(41)};
  d.captions[1].font = "Year Font";
  // Cover 0 gets large, uneven numbers so that the corner sum has one possible reading; the other
  // covers are squares of 90.
  d.covers[0] = Label{0, 0, 1000, 500, 1200, 900};
  d.back = numbered(9, "\\images\\play.bmp");
  // Has to come before the reader runs, because the picture's own height goes into its new top and
  // the starting value of -100 would give a wrong place.
  for (auto& p : s.chart_pictures) p.height = 300, p.width = 250;
  const std::string text = d.write().contents();
  ASSERT_EQ(line_count(text), 291);
  Reading run(text, folder);
  auto t = s.decades2_targets();

  ASSERT_TRUE(sr::read_decades2_ini(run.r, t)) << run.in.fault();

  for (int i = 0; i < 4; ++i) expect_button(s.chart_steps[size_t(i)], d.steps[size_t(i)]);
  for (int i = 0; i < 10; ++i) {
    expect_label(s.chart_rows[size_t(i)], d.rows[size_t(i)]);
    expect_place(s.chart_covers[size_t(i)], d.covers[size_t(i)]);
    expect_label(s.chart_titles[size_t(i)], d.titles[size_t(i)]);
    EXPECT_EQ(s.chart_pictures[size_t(i)].height, 300);
  }
  // The picture's lower edge is put on the cover's: 1000 + 1200 - 300 = 1900, with the cover's
  // left of 500. For cover 3 the same sum gives 300 + 90 - 300 = 90, although the picture is
  // taller than the cover and so sticks out above it.
  EXPECT_EQ(s.chart_pictures[0].top, 1900);
  EXPECT_EQ(s.chart_pictures[0].left, 500);
  EXPECT_EQ(s.chart_pictures[3].top, 300 + 90 - 300);
  EXPECT_EQ(s.chart_pictures[3].left, 20);
  EXPECT_EQ(s.chart_captions[1].font, "Year Font");
  expect_button(s.chart_back, d.back);
  // The editor's trailing label record is not read.
  EXPECT_FALSE(run.in.at_end());
}

TEST_F(ScreenReaders, DecadesChartButtonsKeepTheirShapeUntilTheEndAndTakeTheirSizeAgainWithoutAPicture) {
  Decades2Ini d;
  d.steps[0] = numbered(0, "\\images\\gone.bmp");
  d.steps[0].shape = 8;
  d.steps[1] = numbered(1, "\\images\\play.bmp");
  d.steps[1].shape = 3;
  Reading run(d.write(), folder);
  auto t = s.decades2_targets();

  ASSERT_TRUE(sr::read_decades2_ini(run.r, t));

  // Here the reader does not set shape 0 first, as it does for the letter bars; the button keeps
  // its shape until the record's own comes. Without a picture the height follows once more after
  // the shape, and with one it does not.
  EXPECT_EQ(s.chart_steps[0].steps(), (Steps{"height", "picture", "shape 8", "height", "refresh"}));
  EXPECT_EQ(s.chart_steps[1].steps(), (Steps{"height", "picture", "shape 3", "refresh"}));
  EXPECT_EQ(s.chart_steps[0].height, 30);
  EXPECT_EQ(s.chart_steps[0].width, 40);
}

TEST_F(ScreenReaders, DecadesChartVersionHeaderIsReadUnchecked) {
  Decades2Ini d;
  for (int i = 0; i < 10; ++i) d.titles[size_t(i)] = label_n(i);
  // Holds the result of the default header, which the runs below are measured against.
  Screens one;
  {
    Reading run(d.write(), folder);
    auto t = one.decades2_targets();
    ASSERT_TRUE(sr::read_decades2_ini(run.r, t));
  }
  for (auto header : {std::pair<std::string, std::string>{"INI Version", "2"}, {"Anything", "at all"}}) {
    Screens other;
    // Changes the two header lines in the same file object, so the rest of the file stays equal.
    // The second pair is plain text with no version in it, and the reader must still succeed with
    // identical calls.
    d.header[0] = header.first, d.header[1] = header.second;
    Reading run(d.write(), folder);
    auto t = other.decades2_targets();
    ASSERT_TRUE(sr::read_decades2_ini(run.r, t));
    EXPECT_EQ(other.chart_titles[9].log, one.chart_titles[9].log);
    EXPECT_EQ(other.chart_back.log, one.chart_back.log);
  }
}

TEST_F(ScreenReaders, YearPickerOptionalGroupsAt733And737AndItsPanelOnlySized) {
  DecadesYearIni y;
  y.background = "\\images\\play.bmp";
  for (int i = 0; i < 57; ++i) y.years[size_t(i)] = numbered(i);
  y.years[17].caption = "1999";
  for (int i = 0; i < 6; ++i) y.decades[size_t(i)] = label_n(i);
  y.panel = Label{0, 0, 500, 500, 3000, 4000};
  y.back = numbered(60);
  const std::string whole = y.write().contents();
  // The background and 57 years of 12 lines make 685, six decade labels of 8 bring it to 733, the
  // panel's 4 lines to 737 and the back button's 12 to 749. Each of the last three totals is a
  // valid end of the file.
  ASSERT_EQ(line_count(whole), 749);

  for (int lines : {733, 737, 749}) {
    SCOPED_TRACE(lines);
    Screens fresh;
    Reading run(first_lines(whole, lines), folder);
    auto t = fresh.year_targets();

    ASSERT_TRUE(sr::read_decades_year_ini(run.r, t)) << run.in.fault();

    EXPECT_EQ(fresh.year_background->filename(), "play.bmp");
    for (int i = 0; i < 57; ++i) expect_button(fresh.years[size_t(i)], y.years[size_t(i)]);
    EXPECT_EQ(fresh.years[17].caption, "1999");
    expect_label(fresh.decade_labels[5], y.decades[5]);
    // The file does give the panel a position of 500, 500, but the reader is to use just its size,
    // so top and left stay at -100 for each length. The month picker's panel takes all four
    // values.
    EXPECT_EQ(fresh.year_panel.top, -100);
    EXPECT_EQ(fresh.year_panel.left, -100);
    EXPECT_EQ(fresh.year_panel.height, lines >= 737 ? 3000 : -100);
    EXPECT_EQ(fresh.year_panel.width, lines >= 737 ? 4000 : -100);
    if (lines == 749) expect_button(fresh.year_back, y.back);
    else EXPECT_TRUE(untouched(fresh.year_back));
  }
}

TEST_F(ScreenReaders, YearButtonWithoutItsPictureEndsAtItsRecordsSizeWhateverItsShape) {
  DecadesYearIni y;
  y.years[0] = numbered(0, "\\images\\gone.bmp");
  y.years[0].shape = 7;
  Reading run(y.write(), folder);
  auto t = s.year_targets();

  ASSERT_TRUE(sr::read_decades_year_ini(run.r, t));

  // The year buttons follow the same order as the chart's step buttons: no shape 0 at the start,
  // and the size again after the shape when there is no picture. The values 30 and 40 below are
  // those of numbered(0).
  EXPECT_EQ(s.years[0].steps(), (Steps{"height", "picture", "shape 7", "height", "refresh"}));
  EXPECT_EQ(s.years[0].height, 30);
  EXPECT_EQ(s.years[0].width, 40);
}

TEST_F(ScreenReaders, MonthPickerIsPlacedAndSizedByItsFile) {
  DecadesMonthIni m;
  for (int i = 0; i < 12; ++i) m.months[size_t(i)] = numbered(i);
  m.panel = Label{0, 0, 500, 500, 3000, 4000};
  m.back = numbered(12);
  const std::string text = m.write().contents();
  // 1 background line, twelve months of 12 lines, 4 for the panel and 12 for the back button: 1 +
  // 144 + 4 + 12 = 161.
  ASSERT_EQ(line_count(text), 161);
  Reading run(text, folder);
  auto t = s.month_targets();

  ASSERT_TRUE(sr::read_decades_month_ini(run.r, t)) << run.in.fault();

  EXPECT_FALSE(s.month_background);
  for (int i = 0; i < 12; ++i) expect_button(s.months[size_t(i)], m.months[size_t(i)]);
  expect_place(s.month_panel, m.panel);
  expect_button(s.month_back, m.back);
}

// ---- queue.ini ----------------------------------------------------------------

TEST_F(ScreenReaders, QueueTakesEveryGroupWithTheCountLineBeforeTheCoversAndTheCaptionsAfterTheNumbers) {
  QueueIni q;
  q.scroll = {numbered(0), numbered(1)};
  for (int i = 0; i < 7; ++i) q.actions[size_t(i)] = numbered(2 + i);
  q.back = numbered(9);
  q.count = label_n(0);
  for (int i = 0; i < 5; ++i) {
    q.covers[size_t(i)] = Label{0, 0, float(60 + i * 100), 10, 90, 90};
    q.artists[size_t(i)] = label_n(10 + i);
    q.titles[size_t(i)] = label_n(20 + i);
    q.albums[size_t(i)] = label_n(30 + i);
    q.times[size_t(i)] = label_n(40 + i);
  }
  for (int i = 0; i < 4; ++i) q.numbers[size_t(i)] = label_n(50 + i);
  q.captions = {label_n(60), label_n(61)};
  const std::string text = q.write().contents();
  // Ten buttons of 12 lines, the count's 8, five covers of 4, four numbers, two captions and
  // twenty row labels of 8: 120 + 8 + 20 + 32 + 16 + 160 = 356.
  ASSERT_EQ(line_count(text), 356);
  // Two more values are added after a complete file. The reader must succeed and leave them, which
  // the at_end() check at the bottom confirms.
  Reading run(text + "99\r\n98\r\n", folder);
  auto t = s.queue_targets();

  ASSERT_TRUE(sr::read_queue_ini(run.r, t)) << run.in.fault();

  expect_button(s.queue_scroll[1], q.scroll[1]);
  for (int i = 0; i < 7; ++i) expect_button(s.queue_actions[size_t(i)], q.actions[size_t(i)]);
  expect_button(s.queue_back, q.back);
  expect_label(s.queue_count, q.count);
  for (int i = 0; i < 5; ++i) {
    expect_place(s.queue_covers[size_t(i)], q.covers[size_t(i)]);
    expect_label(s.queue_artists[size_t(i)], q.artists[size_t(i)]);
    expect_label(s.queue_titles[size_t(i)], q.titles[size_t(i)]);
    expect_label(s.queue_albums[size_t(i)], q.albums[size_t(i)]);
    expect_label(s.queue_times[size_t(i)], q.times[size_t(i)]);
  }
  for (int i = 0; i < 4; ++i) expect_label(s.queue_numbers[size_t(i)], q.numbers[size_t(i)]);
  expect_label(s.queue_captions[0], q.captions[0]);
  expect_label(s.queue_captions[1], q.captions[1]);
  // The lines after the last value are not read.
  EXPECT_FALSE(run.in.at_end());
}

// ---- genre.ini and genre_bar.ini ----------------------------------------------

TEST_F(ScreenReaders, GenreScreenOptionalGroupsAt250And289) {
  GenreIni g;
  g.background = "\\images\\play.bmp";
  for (int i = 0; i < 28; ++i) g.genres[size_t(i)] = label_n(i);
  g.next_page = numbered(0);
  g.back = numbered(1);
  for (int i = 0; i < 3; ++i) g.artist_buttons[size_t(i)] = numbered(2 + i);
  g.previous_page = numbered(5);
  const std::string whole = g.write().contents();
  // Two lines and 28 genres of 8 make 226, the next and back buttons bring it to 250, the three
  // artist buttons of 13 lines to 289 and the previous button to 301.
  ASSERT_EQ(line_count(whole), 301);

  for (int lines : {250, 289, 301}) {
    SCOPED_TRACE(lines);
    Screens fresh;
    Reading run(first_lines(whole, lines), folder);
    auto t = fresh.genre_targets();

    ASSERT_TRUE(sr::read_genre_ini(run.r, t)) << run.in.fault();

    EXPECT_EQ(fresh.genre_background->filename(), "play.bmp");
    for (int i = 0; i < 28; ++i) expect_label(fresh.genres[size_t(i)], g.genres[size_t(i)]);
    expect_button(fresh.genre_next, g.next_page);
    expect_button(fresh.genre_back, g.back);
    // The optional groups come as wholes in a fixed order, so a file with the previous button must
    // also have the artist buttons. The last artist button is checked where the group is present
    // and the first where it is absent.
    if (lines >= 289) expect_button(fresh.artist_buttons[2], g.artist_buttons[2]);
    else EXPECT_TRUE(untouched(fresh.artist_buttons[0]));
    if (lines == 301) expect_button(fresh.genre_previous, g.previous_page);
    else EXPECT_TRUE(untouched(fresh.genre_previous));
  }
}

TEST_F(ScreenReaders, GenreScreenFirstValueIsDroppedWhateverItHolds) {
  GenreIni g;
  Screens zero, three;
  // Reads the same file twice with just the first value changed. Equal logs on the last genre and
  // on the last button show that the value neither has an effect nor shifts what follows.
  for (auto [style, on] : {std::pair{"0", &zero}, std::pair{"3", &three}}) {
    g.style = style;
    Reading run(g.write(), folder);
    auto t = on->genre_targets();
    ASSERT_TRUE(sr::read_genre_ini(run.r, t));
  }
  EXPECT_EQ(zero.genres[27].log, three.genres[27].log);
  EXPECT_EQ(zero.genre_previous.log, three.genre_previous.log);
}

TEST_F(ScreenReaders, GenreBarModeIsKeptAsWrittenAndTheGenreButtonsKeepTheirNames) {
  struct Case {
    const char* mode;
    std::optional<int> passed;
  };
  // An empty line counts as 0, blanks around a number are ignored, and numbers other than 0 and 1
  // pass through. A fraction is cut and not rounded, so "1.5" gives 1, and a number beyond the int
  // range becomes the largest int. Text makes no call, so the optional stays empty, but the reader
  // goes on.
  for (const Case c : {Case{"0", 0}, Case{"", 0}, Case{"1", 1}, Case{" 1 ", 1}, Case{"2", 2}, Case{"-1", -1},
                       Case{"Genre Bar", std::nullopt}, Case{"1.5", 1}, Case{"0.5", 0}, Case{"1E+40", 2147483647}}) {
    SCOPED_TRACE(c.mode);
    Screens fresh;
    GenreBarIni gb;
    gb.mode = c.mode;
    for (int i = 0; i < 10; ++i) gb.buttons[size_t(i)] = numbered(i);
    gb.buttons[4].caption = "Rock";
    gb.buttons[9].caption = "CLOSE";
    // Stands for names the buttons already have. Button 4's record says "Rock", so a reader that
    // applied its caption would fail the test.
    for (auto& b : fresh.genre_bar_buttons) b.caption = "Blues";
    Reading run(gb.write(), folder);
    auto t = fresh.genre_bar_targets();

    ASSERT_TRUE(sr::read_genre_bar_ini(run.r, t)) << run.in.fault();

    EXPECT_EQ(fresh.genre_mode, c.passed);
    expect_place(fresh.genre_bar, gb.bar);
    for (int i = 0; i < 10; ++i) {
      expect_button(fresh.genre_bar_buttons[size_t(i)], gb.buttons[size_t(i)], false);
      // Buttons 1 to 7 keep the names they had; 0, 8 and 9 take the caption from the file. The
      // other values of the record apply to all ten.
      EXPECT_EQ(fresh.genre_bar_buttons[size_t(i)].caption, i >= 1 && i <= 7 ? "Blues" : gb.buttons[size_t(i)].caption);
    }
    EXPECT_EQ(fresh.genre_bar_buttons[9].caption, "CLOSE");
    EXPECT_TRUE(run.in.at_end());
  }
}

TEST_F(ScreenReaders, ABackgroundNameOutsideTheSkinFolderIsRefusedAndFindsNothing) {
  // The file really exists one level above the skin folder, where the name would lead. An empty
  // result therefore comes from the refusal and not from a missing file.
  tmp.write("secret.bmp", "BM");
  GenreIni g;
  g.background = "\\..\\secret.bmp";
  Reading run(g.write(), folder);
  auto t = s.genre_targets();

  ASSERT_TRUE(sr::read_genre_ini(run.r, t));

  EXPECT_FALSE(s.genre_background);
  // The name is noted exactly as the file wrote it, and the reader still succeeds: a refused
  // background is handled like one that was not found.
  EXPECT_EQ(run.r.refused, (std::vector<std::string>{"\\..\\secret.bmp"}));
}

// ---- short and damaged files ----------------------------------------------------

TEST_F(ScreenReaders, ShortAndDamagedFilesStopTheirReaderAndKeepWhatCameBefore) {
  using Read = bool (*)(sr::Reading&, Screens&);
  using Check = void (*)(Screens&);
  struct Case {
    const char* file;
    std::string text;
    int cut_at;    // the file ends after this many lines
    int bad_line;  // a number too large for its property
    // Plain function pointers, so the lambdas in the table cannot capture; they get their controls
    // through the Screens argument, which lets a case run on more than one set.
    Read read;
    Check kept;     // applied before the fault
    Check not_yet;  // not reached
  };
  // The files come from default records, so the checks look for default values such as the font
  // "DejaVu Sans", or for picture_size 3, and none of them needs a record prepared beforehand.
  const std::vector<Case> cases = {
      {"options.ini", OptionsIni{}.write().contents(), 100, 12 * 11 + 3,
       [](sr::Reading& r, Screens& s) { auto t = s.options_targets(); return sr::read_options_ini(r, t); },
       [](Screens& s) { EXPECT_EQ(s.option_tabs[7].picture_size, 3); },
       [](Screens& s) { EXPECT_TRUE(untouched(s.option_pages[1])); }},
      {"pin_screen.ini", PinScreenIni{}.write().contents(), 20, 1 + 4 + 8 + 12 + 4,
       [](sr::Reading& r, Screens& s) { auto t = s.pin_targets(); return sr::read_pin_screen_ini(r, t); },
       [](Screens& s) { EXPECT_EQ(s.pad_display.font, "DejaVu Sans"); },
       [](Screens& s) { EXPECT_TRUE(untouched(s.pad_keys[9])); }},
      {"play_options.ini", PlayOptionsIni{}.write().contents(), 121, 4 + 32 + 4,
       [](sr::Reading& r, Screens& s) { auto t = s.play_options_targets(); return sr::read_play_options_ini(r, t); },
       [](Screens& s) { EXPECT_EQ(s.po_lines[3].font, "DejaVu Sans"); },
       [](Screens& s) { EXPECT_TRUE(untouched(s.po_screen)); }},
      {"spin.ini", SpinIni{}.write().contents(), 11, 9,
       [](sr::Reading& r, Screens& s) { return sr::read_spin_ini(r, s.spin_tab); },
       [](Screens& s) { EXPECT_EQ(s.spin_tab.caption, "B"); },
       [](Screens& s) { EXPECT_EQ(s.spin_tab.picture_size, -1); }},
      {"search_choice.ini", SearchChoiceIni{}.write().contents(), 30, 5,
       [](sr::Reading& r, Screens& s) { auto t = s.search_choice_targets(); return sr::read_search_choice_ini(r, t); },
       [](Screens& s) { EXPECT_EQ(s.choice_screen.top, 60); },
       [](Screens& s) { EXPECT_TRUE(untouched(s.search_types[2])); }},
      {"search_res.ini", SearchResIni{}.write().contents(), 350, 1 + 8 * 28 + 1,
       [](sr::Reading& r, Screens& s) { auto t = s.search_res_targets(); return sr::read_search_res_ini(r, t); },
       [](Screens& s) { EXPECT_EQ(s.res_fourth[6].font, "DejaVu Sans"); },
       [](Screens& s) { EXPECT_TRUE(untouched(s.res_covers[6])); }},
      {"search_tab.ini", SearchTabIni{}.write().contents(), 26, 13 + 5,
       [](sr::Reading& r, Screens& s) { return sr::read_search_tab_ini(r, s.search_tab_targets()); },
       [](Screens& s) { EXPECT_EQ(s.result_tabs[0].picture_size, 3); },
       [](Screens& s) { EXPECT_TRUE(untouched(s.result_tabs[2])); }},
      {"jumptoletter.ini", JumpToLetterIni{}.write().contents(), 356, 5 + 13 * 10 + 4,
       [](sr::Reading& r, Screens& s) { auto t = s.alphabet_targets(); return sr::read_jumptoletter_ini(r, t); },
       [](Screens& s) { EXPECT_EQ(s.alphabet_letters[9].picture_size, 3); },
       [](Screens& s) { EXPECT_TRUE(untouched(s.alphabet_others[1])); }},
      {"jumptoletter2.ini", JumpToLetter2Ini{}.write().contents(), 338, 13 * 3 + 4,
       [](sr::Reading& r, Screens& s) {
         // Built inside the lambda from the Screens it was given, so that the pointers belong to
         // the controls that the checks look at.
         std::vector<skin::SkinButton*> bar;
         for (auto& b : s.letter_bar) bar.push_back(&b);
         return sr::read_jumptoletter2_ini(r, bar);
       },
       [](Screens& s) { EXPECT_EQ(s.letter_bar[2].picture_size, 3); },
       [](Screens& s) { EXPECT_TRUE(untouched(s.letter_bar[26])); }},
      {"top20.ini", Top20Ini{}.write().contents(), 400, 24 + 60 + 3,
       [](sr::Reading& r, Screens& s) { auto t = s.top20_targets(); return sr::read_top20_ini(r, t); },
       [](Screens& s) { EXPECT_EQ(s.top_covers[9].top, 1); },
       [](Screens& s) { EXPECT_TRUE(untouched(s.top_counts[9])); }},
      {"history.ini", HistoryIni{}.write().contents(), 150, 65 + 6 * 4 + 1,
       [](sr::Reading& r, Screens& s) { auto t = s.history_targets(); return sr::read_history_ini(r, t); },
       [](Screens& s) { EXPECT_EQ(s.history_frames[3].width, 100); },
       [](Screens& s) { EXPECT_TRUE(untouched(s.history_total)); }},
      {"decades2.ini", Decades2Ini{}.write().contents(), 200, 2 + 13 * 4 + 8 * 12 + 1,
       [](sr::Reading& r, Screens& s) { auto t = s.decades2_targets(); return sr::read_decades2_ini(r, t); },
       [](Screens& s) { EXPECT_EQ(s.chart_captions[1].font, "DejaVu Sans"); },
       [](Screens& s) { EXPECT_TRUE(untouched(s.chart_back)); }},
      {"decades_year.ini", DecadesYearIni{}.write().contents(), 700, 1 + 12 * 57 + 3,
       [](sr::Reading& r, Screens& s) { auto t = s.year_targets(); return sr::read_decades_year_ini(r, t); },
       [](Screens& s) { EXPECT_EQ(s.years[56].picture_size, 3); },
       [](Screens& s) { EXPECT_TRUE(untouched(s.decade_labels[5])); }},
      {"decades_month.ini", DecadesMonthIni{}.write().contents(), 147, 1 + 12 * 12 + 3,
       [](sr::Reading& r, Screens& s) { auto t = s.month_targets(); return sr::read_decades_month_ini(r, t); },
       [](Screens& s) { EXPECT_EQ(s.months[11].picture_size, 3); },
       [](Screens& s) { EXPECT_TRUE(untouched(s.month_back)); }},
      {"queue.ini", QueueIni{}.write().contents(), 300, 120 + 8 + 4 * 5 + 1,
       [](sr::Reading& r, Screens& s) { auto t = s.queue_targets(); return sr::read_queue_ini(r, t); },
       [](Screens& s) { EXPECT_EQ(s.queue_count.font, "DejaVu Sans"); },
       [](Screens& s) { EXPECT_TRUE(untouched(s.queue_times[4])); }},
      {"genre.ini", GenreIni{}.write().contents(), 235, 2 + 8 * 28 + 4,
       [](sr::Reading& r, Screens& s) { auto t = s.genre_targets(); return sr::read_genre_ini(r, t); },
       [](Screens& s) { EXPECT_EQ(s.genres[27].font, "DejaVu Sans"); },
       [](Screens& s) { EXPECT_TRUE(untouched(s.genre_back)); }},
      {"genre_bar.ini", GenreBarIni{}.write().contents(), 100, 5 + 13 * 2 + 5,
       [](sr::Reading& r, Screens& s) { auto t = s.genre_bar_targets(); return sr::read_genre_bar_ini(r, t); },
       [](Screens& s) { EXPECT_EQ(s.genre_bar.width, 1024); },
       [](Screens& s) { EXPECT_TRUE(untouched(s.genre_bar_buttons[9])); }},
  };
  skin_reading::expect_stops_where_damaged(cases, folder);
}

}  // namespace
