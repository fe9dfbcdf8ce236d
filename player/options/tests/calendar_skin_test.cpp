// The calendar day files (the frame's editor and the daily check) and the
// skin list with its preview, under a fixed clock.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <algorithm>

#include "platform/runtime/clock.h"
#include "platform/runtime/runtime.h"
#include "player/options/calendar_days.h"
#include "player/settings/settings_file.h"
#include "player/tests/player_fixture.h"

namespace {

using player::SettingsFile;
using player_testing::PlayerFixture;
using player_testing::default_settings;

// Installs its own clock member as the platform's clock and puts null back when it goes. The tests
// declare it before PlayerFixture, so the player starts under the fixed date and is torn down
// before the clock is removed.
struct ClockInstalled {
  platform::FixedClock clock;
  explicit ClockInstalled(platform::DateTime t) : clock(t) { platform::set_clock(&clock); }
  ~ClockInstalled() { platform::set_clock(nullptr); }
};

// Two days running. The tests write a day file for the first of them and none for the second, so
// the second stands for an ordinary day after a holiday.
constexpr platform::DateTime kChristmas{2026, 12, 25, 9, 0, 0};
constexpr platform::DateTime kBoxingDay{2026, 12, 26, 9, 0, 0};

player::Form1& started(PlayerFixture& f, SettingsFile d = default_settings()) { return f.start_with(d); }

// The program folder's relative name of a day file ("CALENDER/...").
std::string day_file(const platform::DateTime& day) {
  // The name starts with a backslash, which substr(1) drops so that the path is relative to the
  // fixture's folder: "\CALENDER\x.DAT" becomes "CALENDER/x.DAT". An empty name would throw here.
  std::string n = player::calendar_file_name(day).substr(1);
  std::replace(n.begin(), n.end(), '\\', '/');
  return n;
}

// Counts whole, exact matches. A log line must therefore be given in full below, as a part of it
// would count as 0.
long count_of(const std::vector<std::string>& v, const std::string& s) { return std::count(v.begin(), v.end(), s); }

// A skin's resolution.ini, as the skin editor writes it.
std::string size_text(int w, int h) { return std::to_string(w) + " x " + std::to_string(h); }
// The width is on the fourth line and the height on the fifth, after three heading lines, each
// ended by CR LF.
std::string resolution_ini(int w, int h) {
  return "Corvane Skins File V2\r\n----------------------\r\nResolution\r\n" + std::to_string(w) + "\r\n" +
         std::to_string(h) + "\r\n";
}

// Follows apply_calendar over two days: the holiday's values come in once, then the chosen skin
// returns when the date moves to a day without a file.
TEST(CalendarDays, HolidaySkinOnItsDayAndTheChosenSkinTheNextDay) {
  ClockInstalled clock(kChristmas);
  PlayerFixture f;
  f.dir.write("skins/Blue/a.cov", "");
  f.dir.write("skins/Xmas/snow.cov", "");
  // The attract folder has to exist, as apply_calendar passes over one that does not. The comma in
  // its name checks that the reader does not split a value there.
  std::filesystem::create_directories(f.dir.path() / "pics, xmas");
  const std::string attract = (f.dir.path() / "pics, xmas").string();
  // The values go in the order of the day file: attract folder, holiday skin, LED sign path,
  // jingles path, database path. The last three arrive in Text18[0] to Text18[2].
  f.dir.write(day_file(kChristmas), player::write_calendar_day({attract, "Xmas", "sign, a", "jingles", "db"}));
  SettingsFile d = default_settings();
  d.skins = {"Blue", "Xmas"};
  d.current_skin = "Blue";
  auto& w = started(f, d);
  auto& st = f.player->state;
  // Taken after start-up, so that a skin load made while starting is not counted. The checks below
  // look at the growth from here: 1 after the holiday, still 1 on the repeat, 2 after the next
  // day.
  long loads = count_of(f.rec.calls, "load_skin");

  w.apply_calendar();
  EXPECT_EQ(st.current_skin, "Xmas");
  EXPECT_EQ(count_of(f.rec.calls, "load_skin"), loads + 1);
  EXPECT_EQ(w.Dir2.Path(), attract);  // a comma in a path is kept whole
  EXPECT_EQ(w.Text18[0].Text(), "sign, a");
  EXPECT_EQ(w.Text18[2].Text(), "db");
  // A skin change leaves the page marked as not drawn, so what was laid out under the old skin is
  // not taken as current.
  EXPECT_FALSE(st.page_drawn);
  w.apply_calendar();  // the same day again: nothing more
  EXPECT_EQ(count_of(f.rec.calls, "load_skin"), loads + 1);

  // Moves the clock that is already installed, so the player sees the new date without a restart.
  // The day has no file: the skin goes back to Blue and the sign path empties.
  clock.clock.set(kBoxingDay);
  w.apply_calendar();
  EXPECT_EQ(st.current_skin, "Blue");
  EXPECT_EQ(count_of(f.rec.calls, "load_skin"), loads + 2);
  EXPECT_EQ(w.Text18[0].Text(), "");
  EXPECT_EQ(w.Dir2.Path(), attract);  // the day's folder stays
}

// A day file can outlive the folder and skin it names. Each bad value is passed over by itself
// with one log line, and the folder and skin in use stay as they were.
TEST(CalendarDays, AFolderOrSkinThatIsNotThereIsSkippedAndLogged) {
  ClockInstalled clock(kChristmas);
  PlayerFixture f;
  f.dir.write("skins/Blue/a.cov", "");
  f.dir.write(day_file(kChristmas), player::write_calendar_day({"/no/such/folder", "Gone", "", "", ""}));
  SettingsFile d = default_settings();
  d.skins = {"Blue"};
  d.current_skin = "Blue";
  auto& w = started(f, d);
  // Read after start-up, since the starting folder is whatever the player set up; the check is
  // that it does not change.
  const std::string dir_before = w.Dir2.Path();
  long loads = count_of(f.rec.calls, "load_skin");
  w.apply_calendar();
  EXPECT_EQ(f.player->state.current_skin, "Blue");
  EXPECT_EQ(count_of(f.rec.calls, "load_skin"), loads);
  EXPECT_EQ(w.Dir2.Path(), dir_before);
  auto log = f.log_texts();
  EXPECT_EQ(count_of(log, "Calendar attract folder not found: /no/such/folder"), 1);
  EXPECT_EQ(count_of(log, "Calendar skin not found: Gone"), 1);
}

// The day's skin laid out for more than the screen would hide the options screen's commands: it is logged and left off,
// and no box holds up the patrons' screens.
TEST(CalendarDays, AHolidaySkinLargerThanTheScreenIsLeftOff) {
  // The date is fixed before start-up, and the day's skin is in both the settings list and the
  // skins folder, so its size is the one ground left for refusing it.
  ClockInstalled clock(kChristmas);
  PlayerFixture f;
  f.dir.write("skins/Blue/a.cov", "");
  f.dir.write("skins/Xmas/snow.cov", "");
  // The size is read at run time so that the skin is too large on any display: a screen of 800 x
  // 600 gives a skin of 1024 x 768. primaryScreen() needs a running QGuiApplication.
  const QSize screen = QGuiApplication::primaryScreen()->size();
  const int w_big = screen.width() + 224, h_big = screen.height() + 168;
  f.dir.write("skins/Xmas/resolution.ini", resolution_ini(w_big, h_big));
  f.dir.write(day_file(kChristmas), player::write_calendar_day({"", "Xmas", "", "", ""}));
  SettingsFile d = default_settings();
  d.skins = {"Blue", "Xmas"};
  d.current_skin = "Blue";
  auto& w = started(f, d);
  long loads = count_of(f.rec.calls, "load_skin");
  // Drops what start-up may have shown, so the empty list below speaks for apply_calendar alone.
  f.responder->clear();
  w.apply_calendar();
  EXPECT_EQ(f.player->state.current_skin, "Blue");
  EXPECT_EQ(count_of(f.rec.calls, "load_skin"), loads);
  EXPECT_TRUE(f.message_boxes().empty());
  EXPECT_EQ(count_of(f.log_texts(), "Skin Xmas (" + size_text(w_big, h_big) + ") refused: the screen is " +
                                        size_text(screen.width(), screen.height())),
            1);
}

// No clock is fixed here, because the frame works on the day picked in Calendar1 and not on
// today's date.
TEST(CalendarDays, TheFrameLoadsAndSavesThePickedDay) {
  PlayerFixture f;
  SettingsFile d = default_settings();
  d.skins = {"Blue", "Xmas"};
  auto& w = started(f, d);
  std::filesystem::create_directories(f.dir.path() / "attract");
  const std::string attract = (f.dir.path() / "attract").string();

  w.Calendar1.set_Value(kChristmas);
  w.Dir2.set_Path(attract);
  w.Combo1[1].set_Text("Xmas");
  w.Text18[0].set_Text("first");
  // Saves the controls under the date held by Calendar1; the folder comes from Dir2, the skin from
  // Combo1[1] and the three paths from Text18.
  w.Command1_Click();
  w.Text18[0].set_Text("C:\\sign, second");
  w.Command1_Click();  // the second save replaces the first
  // Each value sits on the line after its label. An empty value still takes up its line, which
  // keeps the later values in their places when the file is read by position.
  EXPECT_EQ(f.dir.read(day_file(kChristmas)),
            "Attract Mode Path\r\n" + attract + "\r\nHoliday Skin\r\nXmas\r\nLED Sign Path\r\nC:\\sign, second\r\n"
            "Jingles Path\r\n\r\nDatabase Path\r\n\r\n");

  // Another day without a file: the paths empty, the folder and skin stay.
  w.Calendar1.set_Value(kBoxingDay);
  w.Calendar1_Click();
  EXPECT_EQ(w.Frame4[11].Caption(), "Calendar Settings For: " + platform::short_date_text(kBoxingDay));
  EXPECT_EQ(w.Text18[0].Text(), "");
  EXPECT_EQ(w.Dir2.Path(), attract);
  EXPECT_EQ(w.Combo1[1].Text(), "Xmas");

  // Changes the skin and leaves the sign path empty, so the values seen after the next click must
  // have come from the Christmas file and not from what was left in the controls.
  w.Text18[0].set_Text("");
  w.Combo1[1].set_Text("Blue");
  w.Calendar1.set_Value(kChristmas);
  w.Calendar1_Click();
  EXPECT_EQ(w.Text18[0].Text(), "C:\\sign, second");
  EXPECT_EQ(w.Combo1[1].Text(), "Xmas");
}

// The daily check and the frame's editor must read a day file alike, or staff would see other
// values than those in force. One hand-written file goes through both and the results are
// compared.
TEST(CalendarDays, TheFrameShowsWhatTheDailyCheckApplies) {
  ClockInstalled clock(kChristmas);
  PlayerFixture f;
  f.dir.write("skins/Xmas/snow.cov", "");
  std::filesystem::create_directories(f.dir.path() / "pics, xmas");
  const std::string attract = (f.dir.path() / "pics, xmas").string();
  // Written by hand, with quotes round the values that hold a comma.
  f.dir.write(day_file(kChristmas), "Attract Mode Path\r\n\"" + attract +
                                        "\"\r\nHoliday Skin\r\n\"Xmas\"\r\nLED Sign Path\r\n\"C:\\sign, a\"\r\n"
                                        "Jingles Path\r\n /j \r\nDatabase Path\r\n\"db\r\n");
  // Xmas is in the list as well as on disk, so the daily check can apply it and the holiday
  // chooser can show it.
  SettingsFile d = default_settings();
  d.skins = {"Blue", "Xmas"};
  auto& w = started(f, d);

  w.apply_calendar();
  // Copied at once, because the frame fills the same Dir2 and Text18 controls that the daily check
  // has just set.
  const std::vector<std::string> applied{f.player->state.current_skin, w.Dir2.Path(), w.Text18[0].Text(),
                                         w.Text18[1].Text(), w.Text18[2].Text()};
  // Emptied so that Calendar1_Click has to fill them again; otherwise the daily check's values
  // would still be there and the comparison would prove nothing.
  for (int i = 0; i < 3; ++i) w.Text18[i].set_Text("");
  w.Combo1[1].set_Text("");
  w.Calendar1.set_Value(kChristmas);
  w.Calendar1_Click();
  const std::vector<std::string> shown{w.Combo1[1].Text(), w.Dir2.Path(), w.Text18[0].Text(), w.Text18[1].Text(),
                                       w.Text18[2].Text()};

  // A pair of quotes is taken off and spaces at the ends are trimmed, so " /j " gives "/j". A
  // quote without its partner is part of the value: "db keeps its opening quote.
  EXPECT_EQ(applied, (std::vector<std::string>{"Xmas", attract, "C:\\sign, a", "/j", "\"db"}));
  EXPECT_EQ(shown, applied);
}

// The text stops after the second label. The folder is read, and the skin and every value after it
// come out empty instead of failing.
TEST(CalendarDays, ShortFileReadsAsEmptyValues) {
  auto d = player::read_calendar_day("Attract Mode Path\r\n/pics\r\nHoliday Skin\r\n");
  EXPECT_EQ(d.attract_folder, "/pics");
  EXPECT_EQ(d.holiday_skin, "");
  EXPECT_EQ(d.database_path, "");
  // The slashes of the short date become hyphens, since a slash would split the file name into
  // folders.
  EXPECT_EQ(player::calendar_file_name({2026, 3, 7}), "\\CALENDER\\" + platform::replace_all(platform::short_date_text({2026, 3, 7}), "/", "-") + ".DAT");
}

TEST(SkinList, UpdateCountsTheFoldersAndKeepsTheChosenSkin) {
  PlayerFixture f;
  for (const char* s : {"Blue", "Red", "Green"}) f.dir.write(std::string("skins/") + s + "/a.cov", "");
  SettingsFile d = default_settings();
  d.skins = {"Blue", "Red", "Green"};
  d.current_skin = "Red";
  auto& w = started(f, d);
  f.responder->clear();
  // With the options screen showing, the count is told in a message box; the start-up test below
  // gets it as a notice instead.
  w.Picture1[player::options_screen].set_Visible(true);

  std::filesystem::remove_all(f.dir.path() / "skins/Red");
  std::filesystem::remove_all(f.dir.path() / "skins/Green");
  w.nxButtons_H3_Click(0);
  // The number is the difference between the old and the new list: 3 skins before, 1 folder now,
  // so 2 removed.
  EXPECT_EQ(f.message_boxes(), std::vector<std::string>{" 2 Skins Removed..."});
  EXPECT_EQ(w.Combo1[0].Text(), "Red");  // its folder is gone, the choice stays
  EXPECT_EQ(w.Combo1[0].ListCount(), 1);
  EXPECT_EQ(w.Combo1[1].ListCount(), 3);  // the holiday list is not touched

  f.responder->clear();
  f.dir.write("skins/Gold/a.cov", "");
  w.nxButtons_H3_Click(0);
  EXPECT_EQ(f.message_boxes(), std::vector<std::string>{" 1 Skins Added..."});

  f.responder->clear();
  // One folder goes and one comes, so the count stays at 2 and no box is shown, although the list
  // itself now holds Teal in place of Gold.
  std::filesystem::remove_all(f.dir.path() / "skins/Gold");
  f.dir.write("skins/Teal/a.cov", "");
  w.nxButtons_H3_Click(0);
  EXPECT_TRUE(f.message_boxes().empty());
  // Stops the test here on a wrong count, before List(1) is asked for an entry that may not exist.
  ASSERT_EQ(w.Combo1[0].ListCount(), 2);
  EXPECT_EQ(w.Combo1[0].List(1), "Teal");
}

TEST(SkinList, AtStartUpTheCountIsANoticeThatHoldsNothingUp) {
  PlayerFixture f;
  // Three folders against one skin in the settings, which makes the 2 added in the notice below.
  for (const char* s : {"Blue", "Red", "Green"}) f.dir.write(std::string("skins/") + s + "/a.cov", "");
  SettingsFile d = default_settings();
  d.skins = {"Blue"};
  d.current_skin = "Blue";
  d.check27 = 1;  // "Update Skins On Load"
  auto& w = started(f, d);
  EXPECT_TRUE(f.message_boxes().empty());
  EXPECT_EQ(f.responder->notices(), std::vector<std::string>{" 2 Skins Added..."});
  EXPECT_EQ(w.Combo1[0].ListCount(), 3);
  EXPECT_EQ(w.Combo1[0].Text(), "Blue");
}

TEST(SkinList, PickShowsPreviewAndResolutionAndLoadSkinApplies) {
  PlayerFixture f;
  f.dir.write("skins/Blue/a.cov", "");
  f.dir.write("skins/Blue/resolution.ini", "Corvane Skins File V2\r\n----------------------\r\nResolution\r\n1280\r\n1024\r\n");
  // Any readable picture will do, as the check is just that Image8 holds one. Plain gets no
  // picture, to show that the preview is emptied again.
  QImage preview(40, 30, QImage::Format_RGB32);
  preview.fill(Qt::red);
  preview.save(QString::fromStdString((f.dir.path() / "skins/Blue/preview.jpg").string()));
  f.dir.write("skins/Plain/a.cov", "");
  SettingsFile d = default_settings();
  d.skins = {"Blue", "Plain"};
  d.current_skin = "Plain";
  // Full screen, on a display that takes the skin's size.
  d.check6 = 1;
  auto& w = started(f, d);
  auto& st = f.player->state;
  long loads = count_of(f.rec.calls, "load_skin");

  // Setting the index is enough to run the chooser's pick code. The entries follow the order of
  // the settings list: 0 is Blue, 1 is Plain.
  w.Combo1[0].set_ListIndex(0);
  EXPECT_FALSE(w.Image8.Picture().isNull());
  EXPECT_EQ(w.Label19[4].Caption(), "Resolution:  1280 x  1024");
  EXPECT_EQ(st.current_skin, "Plain");  // picking does not apply
  EXPECT_EQ(count_of(f.rec.calls, "load_skin"), loads);

  // The two parts of the preview differ here: the picture is cleared, but the size label keeps the
  // text of the skin picked before.
  w.Combo1[0].set_ListIndex(1);  // no preview, no resolution.ini
  EXPECT_TRUE(w.Image8.Picture().isNull());
  EXPECT_EQ(w.Label19[4].Caption(), "Resolution:  1280 x  1024");

  w.Combo1[0].set_ListIndex(0);
  // "Load Skin" does nothing until the settings are loaded. The same click is made on both sides
  // of the flag, so the flag alone accounts for the change.
  st.settings_loaded = false;
  w.nxButtons_H3_Click(1);
  EXPECT_EQ(st.current_skin, "Plain");
  st.settings_loaded = true;
  w.nxButtons_H3_Click(1);
  EXPECT_EQ(st.current_skin, "Blue");
  EXPECT_EQ(count_of(f.rec.calls, "load_skin"), loads + 1);
  EXPECT_FALSE(st.page_drawn);
  // The albums start again from page 1 after a new skin, together with the page being marked for
  // drawing.
  EXPECT_EQ(st.album_page_start[0], 1);
}

// A skin laid out for more than the screen shows would cut off the options
// screen's commands: where the display cannot take its size, the chooser
// refuses it, says both sizes and keeps the skin in use.

TEST(SkinList, ASkinLargerThanTheScreenIsRefusedWhereTheDisplayCannotTakeItsSize) {
  const QSize screen = QGuiApplication::primaryScreen()->size();
  struct Case {
    const char* name;
    int more_w, more_h;  // the chosen skin's size beyond the screen's
    bool full_screen;    // "Full Screen Mode..."
    bool switch_made;    // the display takes the skin's size
    bool by_save;        // "Save Settings" rather than "Load Skin"
    // The outcome expected: true when Big becomes the skin in use, false when Small stays.
    bool loaded;
  };
  // A skin passes if it fits the screen or if the display switches to its size in full screen. The
  // first case has a willing display but is windowed, so it is refused; the third shows that too
  // much height alone is enough.
  const Case cases[] = {
      {"windowed, larger", 224, 168, false, true, false, false},
      {"full screen, no such mode", 224, 168, true, false, false, false},
      {"full screen, taller only, by Save", 0, 168, true, false, true, false},
      {"full screen, the display switches", 224, 168, true, true, false, true},
      {"the screen's own size", 0, 0, false, false, false, true},
      {"smaller", -160, -120, false, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerFixture f;
    const int w_big = screen.width() + c.more_w, h_big = screen.height() + c.more_h;
    f.dir.write("skins/Small/a.cov", "");
    // Small is exactly the screen's size, so it fits on any display and is a valid skin to fall
    // back on.
    f.dir.write("skins/Small/resolution.ini", resolution_ini(screen.width(), screen.height()));
    f.dir.write("skins/Big/a.cov", "");
    f.dir.write("skins/Big/resolution.ini", resolution_ini(w_big, h_big));
    SettingsFile d = default_settings();
    d.skins = {"Big", "Small"};
    d.current_skin = "Small";
    d.check6 = c.full_screen ? 1 : 0;
    auto& w = started(f, d);
    auto& st = f.player->state;
    int switches = 0;
    // Replaced after start-up, so switches counts just the requests made by the button below.
    f.player->services.change_display_mode = [&](int, int) {
      ++switches;
      return c.switch_made;
    };
    const long loads = count_of(f.rec.calls, "load_skin");
    f.responder->clear();
    // Puts the name in the chooser without loading it; the load comes from whichever button the
    // case presses, and both must apply the same size check.
    w.Combo1[0].set_Text("Big");
    if (c.by_save) w.nxButtons_H23_Click(0);
    else w.nxButtons_H3_Click(1);
    EXPECT_EQ(st.current_skin, c.loaded ? "Big" : "Small");
    EXPECT_EQ(count_of(f.rec.calls, "load_skin"), loads + (c.loaded ? 1 : 0));
    if (c.loaded) {
      EXPECT_TRUE(f.message_boxes().empty());
      continue;
    }
    // A refused skin leads to one request to the display in full screen and to none in a window,
    // where the mode is not to be touched.
    EXPECT_EQ(switches, c.full_screen ? 1 : 0);
    ASSERT_EQ(f.message_boxes().size(), 1u);
    const std::string told = f.message_boxes()[0], big = size_text(w_big, h_big),
                      real = size_text(screen.width(), screen.height());
    EXPECT_NE(told.find("Big"), std::string::npos) << told;
    EXPECT_NE(told.find(big), std::string::npos) << told;
    EXPECT_NE(told.find(real), std::string::npos) << told;
    // The chooser is set back to the skin in use, so a later save does not try the refused one
    // again.
    EXPECT_EQ(w.Combo1[0].Text(), "Small");
    EXPECT_EQ(count_of(f.log_texts(), "Skin Big (" + big + ") refused: the screen is " + real), 1);
    // A skin refused for its size does not stop the save: the settings are written with Small. A
    // name without a folder, in the next test, stops it.
    if (c.by_save) {
      SettingsFile saved;
      ASSERT_EQ(player::parse_settings(f.dir.read("corvane.ini"), saved), player::ParseResult::Ok);
      EXPECT_EQ(saved.current_skin.value_or(""), "Small");
    }
  }
}

// The skin in the chooser is the one "Save Settings" keeps: a skin typed or
// picked but not loaded is applied first; a name without a folder is
// refused, and nothing is saved.
TEST(SkinList, SaveSettingsAppliesAndKeepsTheChosenSkin) {
  struct Case {
    const char* chosen;
    const char* kept;
    int loads;
  };
  // Blue differs from the skin in use and costs one load. Plain is already in use, so it is saved
  // without loading again. Gone has no folder, so Plain stays.
  for (const Case c : {Case{"Blue", "Blue", 1}, Case{"Plain", "Plain", 0}, Case{"Gone", "Plain", 0}}) {
    SCOPED_TRACE(c.chosen);
    PlayerFixture f;
    f.dir.write("skins/Blue/a.cov", "");
    f.dir.write("skins/Plain/a.cov", "");
    SettingsFile d = default_settings();
    d.skins = {"Blue", "Plain"};
    d.current_skin = "Plain";
    auto& w = started(f, d);
    const long loads = count_of(f.rec.calls, "load_skin");
    w.Combo1[0].set_Text(c.chosen);
    w.nxButtons_H23_Click(0);
    EXPECT_EQ(f.player->state.current_skin, c.kept);
    EXPECT_EQ(count_of(f.rec.calls, "load_skin"), loads + c.loads);
    if (std::string(c.chosen) == "Gone") {
      EXPECT_EQ(f.message_boxes().size(), 1u);
      // The settings file must not exist at all, which also shows that starting the player does
      // not write it.
      EXPECT_FALSE(std::filesystem::exists(f.dir.path() / "corvane.ini"));
      continue;
    }
    SettingsFile saved;
    // Reads the saved file back through the player's own parser. A failed parse ends the test, as
    // the skin name would then mean nothing.
    ASSERT_EQ(player::parse_settings(f.dir.read("corvane.ini"), saved), player::ParseResult::Ok);
    EXPECT_EQ(saved.current_skin.value_or(""), c.kept);
  }
}

}  // namespace
