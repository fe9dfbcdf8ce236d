// skin.ini: the 38 lines the writer prints, a write then a read keeping
// the table and the track count, the pictures the reader shows, and files
// that break off or hold values the box cannot take.
#include <gtest/gtest.h>

#include <QImage>
#include <fstream>
#include <sstream>

#include "files/skin_ini.h"
#include "skin/value_writer.h"
#include "tests/editor_fixture.h"

namespace restyler {
namespace {

namespace ui = platform::ui;
namespace fs = std::filesystem;
using testing::EditorFixture;

// Opened as binary so that line ends arrive as written; the carriage return is then removed by
// hand. A final line end adds no empty line, and a file that is absent gives an empty list.
std::vector<std::string> lines_of(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::vector<std::string> out;
  std::string l;
  while (std::getline(in, l)) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    out.push_back(l);
  }
  return out;
}

// A picture of one colour; the tests tell pictures apart by width.
void picture(const fs::path& file, int w) {
  // The folder is made first because QImage::save does not create one.
  fs::create_directories(file.parent_path());
  QImage img(w, 4, QImage::Format_RGB32);
  img.fill(0xff224466);
  // A fatal assertion leaves only this helper. The calling test is marked as failed but runs on.
  ASSERT_TRUE(img.save(QString::fromStdString(file.string()), "BMP")) << file;
}

struct SkinIni : ::testing::Test {
  EditorFixture fx;
  Restyler* app = nullptr;
  fs::path dir;
  void SetUp() override {
    app = &fx.start(ui::vbCancel);
    app->form4.Combo3.set_Text("Blue");
    dir = fx.skin_dir("Blue");
    // These tests call the skin.ini functions directly, without save_skin, which is what creates
    // the folder in a full save.
    fs::create_directories(dir / "images");
  }
  fs::path file() const { return dir / "skin.ini"; }
  // A skin.ini written value by value: the names of entries 0 to 14 and
  // the track count, cut off after `values` values when given.
  void write(const std::array<std::string, 15>& names, const std::string& tracks, int values = 38) {
    // Two heading lines, 14 pairs of caption and name, and four closing pairs make 2 + 28 + 8 = 38
    // values. The name of entry i is value 4 + 2 * i counted from one, up to entry 13.
    std::vector<std::string> v = {"Corvane Skins File V2.4", std::string(22, '-')};
    for (int i = 0; i < 14; ++i) v.insert(v.end(), {"caption", names[size_t(i)]});
    // Entries 12 and 13 are written a second time here, while entry 14 appears only in this
    // closing part.
    v.insert(v.end(), {"Album Frame", names[12], "Player Contols", names[13], "Logo", names[14],
                       "Number of tracks shown", tracks});
    skin::ValueWriter w;
    // Stops at whichever is smaller, the wanted count or the list. With 0 the file is still saved,
    // but holds nothing.
    for (int i = 0; i < values && i < int(v.size()); ++i) w.text(v[size_t(i)]);
    ASSERT_TRUE(w.save(file()));
  }
  int shown_track_lines() const {
    int n = 0;
    for (int i = 0; i < 13; ++i) {
      // A track line consists of two labels that must be shown and hidden together, so the count
      // can rest on Label1 alone.
      EXPECT_EQ(app->form1.Label1[i].Visible(), app->form1.Label3[i].Visible()) << i;
      n += app->form1.Label1[i].Visible();
    }
    return n;
  }
};

TEST_F(SkinIni, WritesThirtyEightLinesWithTheSwappedCaptionsOfEntriesNineAndTen) {
  // A different name for each entry tells which one a line came from, including entry 15, which
  // must not appear.
  for (int i = 0; i < 16; ++i) app->st.skin_image_table[size_t(i)] = "\\images\\p" + std::to_string(i) + ".bmp";
  app->form4.Combo1.set_ListIndex(4);
  ASSERT_TRUE(save_skin_ini(*app, file()));
  auto l = lines_of(file());
  ASSERT_EQ(l.size(), 38u);
  EXPECT_EQ(l[0], "Corvane Skins File V2.4");
  EXPECT_EQ(l[1], std::string(22, '-'));
  EXPECT_EQ(l[2], "Album View");
  // Caption i stands at index 2 + 2 * i and its picture right after it: entry 9 at 20 and 21,
  // entry 10 at 22 and 23. The caption "NULL" is printed as plain text.
  EXPECT_EQ(l[20], "Track Listing");
  EXPECT_EQ(l[21], "\\images\\p9.bmp");
  EXPECT_EQ(l[22], "NULL");
  EXPECT_EQ(l[23], "\\images\\p10.bmp");
  EXPECT_EQ(l[28], "Player Image");
  EXPECT_EQ(l[29], "\\images\\p13.bmp");
  // Entry 12 already stood at index 27 within the pairs and is printed again here under its own
  // heading.
  EXPECT_EQ(l[30], "Album Frame");
  EXPECT_EQ(l[31], "\\images\\p12.bmp");
  EXPECT_EQ(l[32], "Player Contols");
  EXPECT_EQ(l[34], "Logo");
  EXPECT_EQ(l[35], "\\images\\p14.bmp");
  EXPECT_EQ(l[36], "Number of tracks shown");
  // Entry 15 is never printed.
  for (const auto& line : l) EXPECT_EQ(line.find("p15"), std::string::npos);
}

TEST_F(SkinIni, AWriteThenAReadKeepsEntriesZeroToFourteenAndTheTrackCount) {
  for (int i = 0; i < 15; ++i) {
    app->st.skin_image_table[size_t(i)] = "\\images\\p" + std::to_string(i) + ".bmp";
    // The width is 20 plus the entry's number, so a width of 31 below can only be the picture of
    // entry 11.
    picture(dir / "images" / ("p" + std::to_string(i) + ".bmp"), 20 + i);
  }
  // The picture file of entry 3 stays on disk. Only its name is gone, so nothing may be shown for
  // it.
  app->st.skin_image_table[3].clear();
  app->st.skin_image_table[15] = "\\images\\kept.gif";
  app->form4.Combo1.set_ListIndex(4);  // " 5"
  ASSERT_TRUE(save_skin_ini(*app, file()));
  const auto saved = app->st.skin_image_table;
  // Entry 15 is left alone, because the file does not carry it and the read must not touch it.
  // With these fourteen and more values overwritten, equality below can only come from the file.
  for (int i = 0; i < 15; ++i) app->st.skin_image_table[size_t(i)] = "stale";
  app->form4.Combo1.set_ListIndex(12);

  ASSERT_TRUE(load_skin_ini(*app, file()));

  EXPECT_EQ(app->st.skin_image_table, saved);
  EXPECT_EQ(app->form4.Combo1.Text(), " 5");
  EXPECT_EQ(shown_track_lines(), 5);
  EXPECT_FALSE(app->form1.Label1[5].Visible());
  // Where each picture shows.
  auto& f = app->form1;
  auto& v = app->form5;
  EXPECT_EQ(f.Picture().width(), 20);
  EXPECT_EQ(v.Image1[0].Picture().width(), 20);
  // Entry 0 is the form's own background and not a panel's picture. Entry 11 likewise shows only
  // on form5.
  EXPECT_TRUE(f.Picture1[0].Picture().isNull());
  EXPECT_EQ(f.Picture1[1].Picture().width(), 21);
  EXPECT_TRUE(f.Picture1[3].Picture().isNull());  // its entry is empty
  EXPECT_EQ(f.Picture1[10].Picture().width(), 30);
  EXPECT_EQ(v.Image1[11].Picture().width(), 31);
  EXPECT_TRUE(f.Picture1[11].Picture().isNull());
  EXPECT_EQ(v.Image2.Picture().width(), 32);
  // One name serves all the slots: the picture of entry 12 is repeated in each Image1 of form1.
  for (int i = 0; i < kDesignedSlots; ++i) EXPECT_EQ(f.Image1[i].Picture().width(), 32) << i;
  EXPECT_EQ(v.Image3.Picture().width(), 33);
  EXPECT_EQ(f.Picture2[1].Picture().width(), 33);
  EXPECT_EQ(v.Image4.Picture().width(), 34);
  EXPECT_EQ(f.Picture2[2].Picture().width(), 34);
}

TEST_F(SkinIni, TrackCountShowsThatManyLines) {
  struct Case {
    const char* value;
    int shown;
    const char* box;
  } cases[] = {{"13", 13, " 13"}, {" 5", 5, " 5"}, {"1", 1, " 1"}, {"0", 0, ""},
               {"", 0, ""},       {"many", 0, ""}, {"7 tracks", 7, " 7"}};
  for (const auto& c : cases) {
    // Sets the box to " 3", a value that no case expects, so a box left unchanged would be
    // noticed.
    app->form4.Combo1.set_ListIndex(2);
    write({}, c.value);
    load_skin_ini(*app, file());
    EXPECT_EQ(shown_track_lines(), c.shown) << c.value;
    EXPECT_EQ(app->form4.Combo1.Text(), c.box) << c.value;
  }
}

TEST_F(SkinIni, AnEmptyOrMissingPictureEmptiesOrKeepsTheEntryButNotThePicture) {
  QImage before(7, 7, QImage::Format_RGB32);
  // A 7 by 7 picture stands for what an earlier skin showed; its width below tells whether the
  // load replaced it.
  app->form1.Picture1[2].set_Picture(before);
  app->form1.Picture1[4].set_Picture(before);
  std::array<std::string, 15> names;
  // Entry 2 stays empty while entry 4 names a file that does not exist. The first clears its entry
  // and the second is stored as written, yet both leave the picture shown before.
  names[4] = "\\images\\absent.bmp";
  write(names, "13");
  load_skin_ini(*app, file());
  EXPECT_EQ(app->st.skin_image_table[2], "");
  EXPECT_EQ(app->st.skin_image_table[4], "\\images\\absent.bmp");
  EXPECT_EQ(app->form1.Picture1[2].Picture().width(), 7);
  EXPECT_EQ(app->form1.Picture1[4].Picture().width(), 7);
}

TEST_F(SkinIni, TheLaterLinesOfEntriesTwelveAndThirteenWinOverTheirPairs) {
  // Built by hand because write() puts the same name in both places, which could not show which
  // one counts.
  skin::ValueWriter w;
  w.text("h").text("h");
  for (int i = 0; i < 14; ++i) w.text("c").text(i == 12 ? "\\pair12" : i == 13 ? "\\pair13" : "");
  w.text("Album Frame").text("\\late12").text("Player Contols").text("\\late13").text("Logo").text("");
  w.text("Number of tracks shown").text("3");
  ASSERT_TRUE(w.save(file()));
  load_skin_ini(*app, file());
  EXPECT_EQ(app->st.skin_image_table[12], "\\late12");
  EXPECT_EQ(app->st.skin_image_table[13], "\\late13");
}

// A file that breaks off keeps what it gave and gives the later entries
// nothing: neither the last name read nor anything of an earlier skin.
TEST_F(SkinIni, AFileThatBreaksOffKeepsTheEntriesBeforeAndLeavesTheRest) {
  struct Case {
    int values;      // values the file holds
    int last_entry;  // the last entry it sets (-1: none)
    bool tracks;     // the track count is set
  } cases[] = {{0, -1, false}, {3, -1, false}, {4, 0, false}, {11, 3, false}, {31, 13, false},
               {36, 14, false}, {37, 14, false}, {38, 14, true}};
  std::array<std::string, 15> names;
  for (int i = 0; i < 15; ++i) names[size_t(i)] = "\\n" + std::to_string(i);
  for (const auto& c : cases) {
    app->st.skin_image_table.fill("old");
    app->form4.Combo1.set_ListIndex(1);  // " 2"
    // All 13 lines are shown first, so a count of 13 afterwards means that the load left them
    // alone.
    for (int i = 0; i < 13; ++i) app->form1.Label1[i].set_Visible(true), app->form1.Label3[i].set_Visible(true);
    write(names, "9", c.values);
    // Even a file without a single value counts as loaded; false is kept for a file that is not
    // there.
    EXPECT_TRUE(load_skin_ini(*app, file()));
    for (int i = 0; i < 15; ++i)
      EXPECT_EQ(app->st.skin_image_table[size_t(i)], i <= c.last_entry ? names[size_t(i)] : "old")
          << c.values << " values, entry " << i;
    EXPECT_EQ(app->form4.Combo1.Text(), c.tracks ? " 9" : " 2") << c.values;
    EXPECT_EQ(shown_track_lines(), c.tracks ? 9 : 13) << c.values;
  }
}

TEST_F(SkinIni, MissingFileKeepsTheTableAndStillShowsTheFixedPictures) {
  app->st.skin_image_table.fill("old");
  // Four widths for four targets, so a picture put in the wrong place is told apart from one not
  // loaded.
  picture(dir / "images" / "player.bmp", 41);
  picture(dir / "images" / "menu.bmp", 42);
  picture(dir / "images" / "slider_back.bmp", 43);
  picture(dir / "images" / "progress_slider_back.bmp", 44);
  ASSERT_FALSE(fs::exists(file()));
  // The result is false, yet the load may not stop there: the pictures of fixed names do not
  // depend on skin.ini.
  EXPECT_FALSE(load_skin_ini(*app, file()));
  for (const auto& e : app->st.skin_image_table) EXPECT_EQ(e, "old");
  EXPECT_EQ(app->form5.Image3.Picture().width(), 41);
  EXPECT_EQ(app->form5.Image6.Picture().width(), 42);
  EXPECT_EQ(app->form1.Picture6.Picture().width(), 43);
  EXPECT_EQ(app->form1.Picture18.Picture().width(), 44);
}

TEST_F(SkinIni, PlayerPictureOfFixedNameWinsOnTheThumbnailButNotOnTheBar) {
  picture(dir / "images" / "controls.bmp", 15);
  picture(dir / "images" / "player.bmp", 41);
  std::array<std::string, 15> names;
  // Entry 13 feeds both the thumbnail and the bar. Its picture is 15 wide and player.bmp is 41, so
  // the widths tell which of them won in each place.
  names[13] = "\\images\\controls.bmp";
  write(names, "13");
  load_skin_ini(*app, file());
  EXPECT_EQ(app->form5.Image3.Picture().width(), 41);
  EXPECT_EQ(app->form1.Picture2[1].Picture().width(), 15);
}

TEST_F(SkinIni, ANameThatCannotBeWrittenKeepsTheOldFile) {
  write({}, "4");
  const auto before = lines_of(file());
  // Each value takes one line, so a line break within a name would shift all the values after it.
  // The save has to refuse before it touches the file.
  app->st.skin_image_table[1] = "two\nlines";
  EXPECT_FALSE(save_skin_ini(*app, file()));
  EXPECT_EQ(lines_of(file()), before);
}

}  // namespace
}  // namespace restyler
