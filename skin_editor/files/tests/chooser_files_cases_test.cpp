// What the genre, genre bar, search choice, queue, play options, PIN pad
// and decades chooser files do beyond their values: the styles they carry
// or pass over, backgrounds shown on the panel and its thumbnail, button
// pictures found or lost, the places they guard or set whatever they are,
// the PIN pad of a skin without its file, and the year buttons' shapes.
#include <gtest/gtest.h>

#include <QImage>
#include <fstream>

#include "files/decades_choosers_ini.h"
#include "files/genre_ini.h"
#include "files/pin_screen_ini.h"
#include "files/play_options_ini.h"
#include "files/queue_ini.h"
#include "files/record_bindings.h"
#include "files/search_choice_ini.h"
#include "files/skin_files.h"
#include "platform/ui/pictures.h"
#include "files/tests/skin_file_tests.h"
#include "tests/editor_fixture.h"

namespace restyler {
namespace {

namespace ui = platform::ui;
namespace fs = std::filesystem;
using testing::EditorFixture;
using testing::lines_of;

using testing::write_lines;

// Most cases here follow one pattern: save the current state to get a full set of lines, change a
// few of them, set the controls to something else, then load and see which values came from the
// file.
struct ChooserFileCases : testing::OnSkin {
  // The table's answer is dereferenced unchecked, so the name must be one of the pairs'.
  const SkinFilePair& pair(const std::string& file) { return *skin_file_pair(file); }
  // Also leaves the file in the skin's folder. The lines returned count from 0, so line n of the
  // file is lines[n - 1].
  std::vector<std::string> saved(const std::string& file) {
    EXPECT_TRUE(pair(file).save(*app, dir / file)) << file;
    return lines_of(dir / file);
  }
  // The ASSERT ends only this helper; the calling test goes on after a failed load.
  void load(const std::string& file, const std::vector<std::string>& lines) {
    write_lines(dir / file, lines);
    ASSERT_TRUE(pair(file).load(*app, dir / file)) << file;
  }
  // The tests tell pictures apart by their width alone, so each file that must be recognised needs
  // a width of its own.
  QImage picture(const std::string& name, int width) {
    EXPECT_TRUE(testing::write_picture(dir / "images" / name, width));
    return ui::LoadPicture((dir / "images" / name).string());
  }
};

// Three different styles are in play: 3 in the files of the saved skin, 2 put into genre.ini by
// hand, and 0 in the box before loading. Ending at 3 shows that neither the edited line nor the
// box's earlier value won.
TEST_F(ChooserFileCases, GenreIniCarriesTheNavigationStyleButLeavesItToNavIni) {
  app->form4.Combo2.set_ListIndex(3);
  ASSERT_TRUE(save_skin(*app).failed.empty());
  auto genre = lines_of(dir / "genre.ini");
  EXPECT_EQ(genre[0], " 3 ");
  genre[0] = " 2 ";
  write_lines(dir / "genre.ini", genre);
  app->form4.Combo2.set_ListIndex(0);

  load_skin(*app, ReadingSequence::choice);

  EXPECT_EQ(app->form4.Combo2.ListIndex(), 3);
  // Saving again prints the box's 3, so the edited 2 does not survive in genre.ini either.
  EXPECT_EQ(saved("genre.ini")[0], " 3 ");
}

// Positions 0 and 1 are taken and -1, 2 and 7 leave the box as it was. A fraction is rounded
// first: 1.4 selects 1. Each value passed over is tried with a box position it must keep, given in
// before.
TEST_F(ChooserFileCases, GenreBarIniSetsTheGenreStyleAndPassesOverOneTheBoxDoesNotHold) {
  app->form4.Combo5.set_ListIndex(1);
  auto lines = saved("genre_bar.ini");
  EXPECT_EQ(lines[0], " 1 ");
  struct Case {
    const char* in_file;
    int before, after;
  } cases[] = {{" 1 ", 0, 1}, {" 0 ", 1, 0}, {" 2 ", 1, 1}, {"-1 ", 0, 0}, {" 7 ", 1, 1}, {" 1.4 ", 0, 1}};
  for (const auto& c : cases) {
    app->form4.Combo5.set_ListIndex(c.before);
    f().nxButtons_H39[9].set_Caption("before");
    lines[0] = c.in_file;
    lines[6 + 13 * 9] = "Back";  // nxButtons_H39(9)'s Caption
    load("genre_bar.ini", lines);
    EXPECT_EQ(app->form4.Combo5.ListIndex(), c.after) << c.in_file;
    // The rest of the file is read all the same.
    EXPECT_EQ(f().nxButtons_H39[9].Caption(), "Back") << c.in_file;
  }
}

// A screen whose file names its background: the panel and its thumbnail.
struct Background {
  const char* file;
  // Counted from 1, as in the file.
  int line;
  // The accessors take the app as an argument because the table below is built before any test has
  // one.
  std::function<std::string&(Restyler&)> name;
  std::function<ui::PictureBox&(Restyler&)> panel;
  std::function<ui::Image&(Restyler&)> thumbnail;
};

const Background kBackgrounds[] = {
    {"genre.ini", 2, [](Restyler& a) -> std::string& { return a.st.backgrounds.background_genre; },
     [](Restyler& a) -> ui::PictureBox& { return a.form1.Picture1[genre_screen]; },
     [](Restyler& a) -> ui::Image& { return a.form5.Image8; }},
    {"search_choice.ini", 1, [](Restyler& a) -> std::string& { return a.st.backgrounds.background_search_choice; },
     [](Restyler& a) -> ui::PictureBox& { return a.form1.Picture1[search_choice_screen]; },
     [](Restyler& a) -> ui::Image& { return a.form5.Image1[12]; }},
    {"play_options.ini", 121, [](Restyler& a) -> std::string& { return a.st.backgrounds.background_play_options; },
     [](Restyler& a) -> ui::PictureBox& { return a.form1.Picture1[play_options_screen]; },
     [](Restyler& a) -> ui::Image& { return a.form5.Image9; }},
    {"pin_screen.ini", 1, [](Restyler& a) -> std::string& { return a.st.backgrounds.background_pin_screen; },
     [](Restyler& a) -> ui::PictureBox& { return a.form1.Picture1[pin_screen]; },
     [](Restyler& a) -> ui::Image& { return a.form5.Image10; }},
    {"decades_year.ini", 1, [](Restyler& a) -> std::string& { return a.st.backgrounds.background_decades_year; },
     [](Restyler& a) -> ui::PictureBox& { return a.form1.Picture1[decades_year_screen]; },
     [](Restyler& a) -> ui::Image& { return a.form5.Image11; }},
    {"decades_selector.ini", 1,
     [](Restyler& a) -> std::string& { return a.st.backgrounds.background_decades_selector; },
     [](Restyler& a) -> ui::PictureBox& { return a.form1.Picture1[decades_chart_screen]; },
     [](Restyler& a) -> ui::Image& { return a.form5.Image12; }},
    {"decades_month.ini", 1, [](Restyler& a) -> std::string& { return a.st.backgrounds.background_decades_month; },
     [](Restyler& a) -> ui::PictureBox& { return a.form1.Picture1[decades_month_screen]; },
     [](Restyler& a) -> ui::Image& { return a.form5.Image13; }},
};

// Width 31 means the new picture was shown and width 5 that the old one stayed. The names that
// must change nothing are an empty one, a missing file, a file that holds text, a path that climbs
// out of the skin's folder, and one without the leading backslash although that file exists.
TEST_F(ChooserFileCases, ABackgroundThatIsThereShowsOnThePanelAndItsThumbnailAndAnyOtherNameLeavesBoth) {
  const QImage old = picture("old.bmp", 5);
  picture("screen.bmp", 31);
  picture("not a picture.bmp", 1);
  // Overwrites the picture with text, so the file is found by name but cannot be loaded as a
  // picture.
  std::ofstream(dir / "images" / "not a picture.bmp", std::ios::trunc) << "text";
  for (const auto& b : kBackgrounds) {
    auto lines = saved(b.file);
    struct Case {
      const char* name;
      int width;
    } cases[] = {{"\\images\\screen.bmp", 31},
                 {"", 5},
                 {"\\images\\gone.jpg", 5},
                 {"\\images\\not a picture.bmp", 5},
                 {"\\..\\Blue\\images\\screen.bmp", 5},
                 {"images\\screen.bmp", 5}};
    for (const auto& c : cases) {
      // Both are reset in every round; otherwise the picture shown by the first case would still
      // be there in the later ones.
      b.panel(*app).set_Picture(old);
      b.thumbnail(*app).set_Picture(old);
      lines[size_t(b.line - 1)] = c.name;
      load(b.file, lines);
      EXPECT_EQ(b.panel(*app).Picture().width(), c.width) << b.file << " " << c.name;
      EXPECT_EQ(b.thumbnail(*app).Picture().width(), c.width) << b.file << " " << c.name;
      // The name is kept for the next save whatever it found.
      EXPECT_EQ(b.name(*app), c.name) << b.file;
    }
  }
}

// Unlike a panel, which keeps its old picture, a button whose record names nothing usable ends
// with no picture at all. The name is still kept for the next save, and PictureSize goes from 1 to
// 3 whether or not a picture was found.
TEST_F(ChooserFileCases, AButtonTakesThePictureItsRecordNamesAndLosesOneItCannotFind) {
  struct Case {
    const char* file;
    int line;  // of the picture name
    std::function<Button&(Restyler&)> button;
    std::function<std::string&(Restyler&)> entry;
  } cases[] = {
      {"genre.ini", 263, [](Restyler& a) -> Button& { return a.form1.nxButtons_H46[0]; },
       [](Restyler& a) -> std::string& { return a.st.names.image_names_H46[0]; }},
      {"genre_bar.ini", 135, [](Restyler& a) -> Button& { return a.form1.nxButtons_H39[9]; },
       [](Restyler& a) -> std::string& { return a.st.names.image_names_H39[9]; }},
      {"search_choice.ini", 65, [](Restyler& a) -> Button& { return a.form1.nxButtons_H14; },
       [](Restyler& a) -> std::string& { return a.st.names.image_names_H14; }},
      {"queue.ini", 48, [](Restyler& a) -> Button& { return a.form1.nxButtons_H37[1]; },
       [](Restyler& a) -> std::string& { return a.st.names.image_names_H37[1]; }},
      {"play_options.ini", 96, [](Restyler& a) -> Button& { return a.form1.nxButtons_H41[4]; },
       [](Restyler& a) -> std::string& { return a.st.names.image_names_H41[4]; }},
      {"pin_screen.ini", 133, [](Restyler& a) -> Button& { return a.form1.nxButtons_H43[9]; },
       [](Restyler& a) -> std::string& { return a.st.names.image_names_H43[9]; }},
      {"decades_year.ini", 685, [](Restyler& a) -> Button& { return a.form1.nxButtons_H44[56]; },
       [](Restyler& a) -> std::string& { return a.st.names.image_names_H44[56]; }},
      {"decades_selector.ini", 90, [](Restyler& a) -> Button& { return a.form1.nxButtons_H15; },
       [](Restyler& a) -> std::string& { return a.st.names.image_names_H15; }},
      {"decades_month.ini", 161, [](Restyler& a) -> Button& { return a.form1.nxButtons_H47; },
       [](Restyler& a) -> std::string& { return a.st.names.image_names_H47; }},
  };
  const QImage old = picture("old.bmp", 5);
  picture("key.bmp", 23);
  for (const auto& c : cases) {
    auto lines = saved(c.file);
    struct Name {
      const char* name;
      int width;  // 0: no picture
    } names[] = {{"\\images\\key.bmp", 23}, {"", 0}, {"\\images\\gone.bmp", 0}, {"\\..\\..\\images\\key.bmp", 0}};
    for (const auto& n : names) {
      auto& b = c.button(*app);
      b.set_Picture(old);
      b.set_PictureSize(1);
      lines[size_t(c.line - 1)] = n.name;
      load(c.file, lines);
      EXPECT_EQ(b.Picture().image.isNull() ? 0 : b.Picture().image.width(), n.width) << c.file << " " << n.name;
      EXPECT_EQ(c.entry(*app), n.name) << c.file;
      EXPECT_EQ(b.PictureSize(), 3) << c.file;
    }
  }
}

TEST_F(ChooserFileCases, QueueLabelPlacesAreSetWhateverTheyAreAndPlayOptionsLabelsPassOverMinusOneOrLess) {
  auto& queue_label = f().Label23[0];
  auto queue = saved("queue.ini");
  queue[197 + 2 - 1] = "-5 ";  // Label23(0)'s Top
  load("queue.ini", queue);
  EXPECT_EQ(ControlRecord(queue_label).Top(), -5);

  auto play = saved("play_options.ini");
  struct Case {
    const char* left;
    float left_after;
  } cases[] = {{"-1 ", 77}, {"-1.5 ", 77}, {"-300 ", 77}, {"-0.5 ", -0.5f}, {" 0 ", 0}, {" 12.5 ", 12.5f}};
  for (const auto& c : cases) {
    auto& price = f().Label34[1];
    ControlRecord(price).set_Left(77);
    // Left and Height start from values that are not in the edited lines, so 77 means passed over
    // and 19 means read. Height is applied in every case, which shows that a guarded Left does not
    // stop the record.
    ControlRecord(price).set_Height(88);
    play[108 - 1] = c.left;
    play[109 - 1] = " 19 ";
    play[0] = "-3 ";       // the cover box's Top: not guarded
    play[37 + 7 - 1] = "-4 ";  // nxButtons_H41(0)'s Top: not guarded
    load("play_options.ini", play);
    EXPECT_EQ(ControlRecord(price).Left(), c.left_after) << c.left;
    EXPECT_EQ(ControlRecord(price).Height(), 19) << c.left;
    EXPECT_EQ(ControlRecord(f().Picture4).Top(), -3);
    EXPECT_EQ(ButtonRecord(f().nxButtons_H41[0]).Top(), -4);
  }
}

TEST_F(ChooserFileCases, PlayOptionsOfOneHundredAndTwentyLinesLeaveTheBackgroundAndThePanel) {
  app->st.backgrounds.background_play_options = "\\images\\kept.jpg";
  auto& panel = f().Picture1[play_options_screen];
  panel.Move(1, 2, 300, 400);
  auto lines = saved("play_options.ini");
  lines.resize(120);
  // Changing the last remaining line proves that the reader got all the way to the end of the
  // shortened file.
  lines[120 - 1] = " 31 ";  // Label34(2)'s FontSize
  app->st.backgrounds.background_play_options = "\\images\\own.jpg";
  panel.Move(5, 6, 70, 80);
  load("play_options.ini", lines);
  EXPECT_EQ(f().Label34[2].FontSize(), 31);
  EXPECT_EQ(app->st.backgrounds.background_play_options, "\\images\\own.jpg");
  EXPECT_EQ(ControlRecord(panel).Top(), 6);
  EXPECT_EQ(ControlRecord(panel).Width(), 70);
}

// When the file is missing, the pad loses its background, thumbnail and key pictures together with
// their names, but keeps the place, captions and font of the skin shown before.
TEST_F(ChooserFileCases, ASkinWithoutPinScreenIniLeavesThePadWithoutPicturesAndTheNextSaveWritesNone) {
  // A skin whose pad has a background and key pictures.
  picture("pad.bmp", 40);
  picture("key.bmp", 23);
  app->st.backgrounds.background_pin_screen = "\\images\\pad.bmp";
  for (auto& name : app->st.names.image_names_H43) name = "\\images\\key.bmp";
  f().Picture1[pin_screen].Move(11, 12, 130, 140);
  f().nxButtons_H43[4].set_Caption("Five");
  f().Label38.set_FontName("Arial");
  saved("pin_screen.ini");
  ASSERT_TRUE(load_pin_screen_ini(*app, dir / "pin_screen.ini"));
  // These must hold first: if no picture had been shown, finding none after the second load would
  // prove nothing.
  ASSERT_EQ(f().Picture1[pin_screen].Picture().width(), 40);
  ASSERT_EQ(app->form5.Image10.Picture().width(), 40);
  ASSERT_EQ(f().nxButtons_H43[4].Picture().image.width(), 23);

  // Another skin, without the file.
  fs::create_directories(fx.skin_dir("Plain"));
  // The folder exists but holds no files, so the load below meets the pad's reader with its file
  // missing.
  app->form4.Combo3.set_Text("Plain");
  load_skin(*app, ReadingSequence::choice);

  EXPECT_EQ(app->st.backgrounds.background_pin_screen, "");
  for (const auto& name : app->st.names.image_names_H43) EXPECT_EQ(name, "");
  EXPECT_TRUE(f().Picture1[pin_screen].Picture().isNull());
  EXPECT_TRUE(app->form5.Image10.Picture().isNull());
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(f().nxButtons_H43[i].Picture().image.isNull()) << i;
  // The rest of the pad is the previous skin's.
  EXPECT_EQ(ControlRecord(f().Picture1[pin_screen]).Width(), 130);
  EXPECT_EQ(f().nxButtons_H43[4].Caption(), "Five");
  EXPECT_EQ(f().Label38.FontName(), "Arial");

  // Points the saved helper at the new skin's folder, so the lines checked are those the next save
  // of that skin would write.
  dir = fx.skin_dir("Plain");
  const auto lines = saved("pin_screen.ini");
  for (int line = 1; line <= 133; line += line == 1 ? 24 : 12) EXPECT_EQ(lines[size_t(line - 1)], "") << line;
  EXPECT_EQ(lines[1], " 12 ");
}

TEST_F(ChooserFileCases, APinScreenIniOfThirteenLinesSetsThePadAndItsLabelAndLeavesTheKeys) {
  f().Picture1[pin_screen].Move(1, 2, 3, 4);
  f().Label38.set_BackColor(0x0000FF);
  f().nxButtons_H43[0].set_Caption("ENTER");
  auto lines = saved("pin_screen.ini");
  lines.resize(13);
  f().Picture1[pin_screen].Move(9, 9, 9, 9);
  f().Label38.set_BackColor(0);
  f().nxButtons_H43[0].set_Caption("own");
  load("pin_screen.ini", lines);
  EXPECT_EQ(ControlRecord(f().Picture1[pin_screen]).Height(), 4);
  EXPECT_EQ(f().Label38.BackColor(), 0x0000FF);
  EXPECT_EQ(f().nxButtons_H43[0].Caption(), "own");
}

// Shape 7 stays 7 only when the record's picture is found. Each round starts with a picture and
// shape 8 in place, so a reader that set the shape before replacing the picture would work from
// the previous skin's picture.
TEST_F(ChooserFileCases, AYearOrMonthButtonTakesItsShapeAfterItsPictureAndWithoutOneEndsWithItsRecordsSize) {
  picture("round.bmp", 40);
  struct Case {
    const char* file;
    int first;  // the record's first line
    std::function<Button&(Restyler&)> button;
  } buttons[] = {
      {"decades_year.ini", 2 + 12 * 10, [](Restyler& a) -> Button& { return a.form1.nxButtons_H44[10]; }},
      {"decades_year.ini", 738, [](Restyler& a) -> Button& { return a.form1.nxButtons_H45; }},
      {"decades_month.ini", 2 + 12 * 3, [](Restyler& a) -> Button& { return a.form1.nxButtons_H48[3]; }},
  };
  struct Shape {
    const char* shape;
    const char* picture;
    int shape_after;    // -1: the control's own rule for a shape without picture
    bool with_picture;  // otherwise it ends with its record's size
  } shapes[] = {{" 3 ", "", 3, false},
                {" 7 ", "", -1, false},
                {" 8 ", "\\images\\gone.bmp", -1, false},
                {" 7 ", "\\images\\round.bmp", 7, true}};
  for (const auto& c : buttons) {
    auto lines = saved(c.file);
    for (const auto& s : shapes) {
      auto& b = c.button(*app);
      b.set_Picture(ui::LoadPicture((dir / "images" / "round.bmp").string()));
      b.set_ButtonShape(8);
      lines[size_t(c.first)] = s.shape;
      lines[size_t(c.first + 6)] = " 33 ";   // Height
      lines[size_t(c.first + 7)] = " 90 ";   // Width
      lines[size_t(c.first + 8)] = " 4 ";    // Top
      lines[size_t(c.first + 9)] = " 6 ";    // Left
      lines[size_t(c.first + 10)] = s.picture;
      load(c.file, lines);
      ButtonRecord r(b);
      if (s.shape_after >= 0) {
        EXPECT_EQ(b.ButtonShape(), s.shape_after) << c.file << s.shape << s.picture;
      }
      EXPECT_EQ(!b.Picture().image.isNull(), s.with_picture) << c.file << s.shape;
      // The size is compared only without a picture. Top and Left must come from the record in
      // both cases.
      if (!s.with_picture) {
        EXPECT_EQ(r.Height(), 33) << c.file << s.shape << s.picture;
        EXPECT_EQ(r.Width(), 90) << c.file << s.shape << s.picture;
      }
      EXPECT_EQ(r.Top(), 4);
      EXPECT_EQ(r.Left(), 6);
    }
  }
}

TEST_F(ChooserFileCases, TheDecadeChoiceButtonsCaptionLineIsDroppedAndTheChartBoxesCarryNoColours) {
  f().nxButtons_H15.set_Caption("Decade");
  for (int i = 0; i < 6; ++i) f().Picture16[i].set_BackColor(0x00AA00 + i);
  auto lines = saved("decades_selector.ini");
  ASSERT_EQ(lines[77], "Decade Choice Buttons Decade");
  lines[77] = "Decade Choice Buttons Edited";
  load("decades_selector.ini", lines);
  EXPECT_EQ(f().nxButtons_H15.Caption(), "Decade");
  lines[78] = "Edited";
  // The boxes had other colours when the file was saved, so finding this one after the load shows
  // that no colour came back from it.
  for (int i = 0; i < 6; ++i) f().Picture16[i].set_BackColor(0x0000BB);
  load("decades_selector.ini", lines);
  EXPECT_EQ(f().nxButtons_H15.Caption(), "Edited");
  for (int i = 0; i < 6; ++i) EXPECT_EQ(f().Picture16[i].BackColor(), 0x0000BB) << i;
}

// The panel's place belongs to this file alone: moving the panel leaves main.ini the same line for
// line. An existing file whose name differs from the writer's only in case is replaced, and no
// second one appears beside it.
TEST_F(ChooserFileCases, SearchChoiceIsItsOwnPanelsPlaceAndSaveSkinReplacesTheFileUnderItsSpelling) {
  app->form4.Combo3.set_Text("Blue");
  ASSERT_TRUE(save_skin(*app).failed.empty());
  const auto main_before = lines_of(dir / "main.ini");
  // An older file under the reader's spelling.
  fs::remove(dir / "search_Choice.ini");
  // One line is enough to tell old from new: the 65 lines found after the save can only come from
  // a whole replacement.
  write_lines(dir / "search_choice.ini", {"\\images\\old.jpg"});
  f().Picture1[search_choice_screen].Move(21, 22, 230, 240);

  ASSERT_TRUE(save_skin(*app).failed.empty());

  // The two spellings name two separate files only where the file system tells case apart.
  EXPECT_FALSE(fs::exists(dir / "search_Choice.ini"));
  const auto lines = lines_of(dir / "search_choice.ini");
  ASSERT_EQ(int(lines.size()), 65);
  // The place is written as Top, Left, Height, Width, while Move takes Left, Top, Width, Height:
  // Move(21, 22, 230, 240) gives 22, 21, 240, 230.
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.begin() + 5),
            (std::vector<std::string>{" 22 ", " 21 ", " 240 ", " 230 "}));
  EXPECT_EQ(lines_of(dir / "main.ini"), main_before);
  // Shrinks the panel first, so a Height of 240 afterwards must have been read from the replaced
  // file.
  f().Picture1[search_choice_screen].Move(0, 0, 10, 10);
  load_skin(*app, ReadingSequence::choice);
  EXPECT_EQ(ControlRecord(f().Picture1[search_choice_screen]).Height(), 240);
}

}  // namespace
}  // namespace restyler
