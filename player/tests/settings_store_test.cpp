// The option controls as the settings store: loading, saving, the
// reactions a load sets off, and the two small files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iostream>
#include <random>

#include "platform/files/binary_file.h"
#include "platform/runtime/runtime.h"
#include "player/settings/settings_file.h"
#include "player/settings/small_files.h"
#include "player/tests/player_fixture.h"

namespace {

using player::SettingsFile;
using player_testing::PlayerFixture;
using player_testing::default_settings;

// A player whose start-up lists exist (as after start-up) with defaults loaded.
player::Form1& started(PlayerFixture& f, const SettingsFile& defaults = default_settings()) { return f.start_with(defaults); }

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t e = text.find("\r\n", pos);
    out.push_back(text.substr(pos, e - pos));
    pos = e + 2;
  }
  return out;
}

mode_t mode_of(const std::filesystem::path& p) {
  struct stat st {};
  ::stat(p.c_str(), &st);
  return st.st_mode & 07777;
}

TEST(SettingsStore, SaveThenLoadRestoresEveryOptionControl) {
  PlayerFixture f;
  f.dir.write("skins/Blue/a.cov", "");
  f.dir.write("skins/Blue/b.cov", "");
  f.dir.write("skins/Red/a.cov", "");
  std::filesystem::create_directories(f.dir.path() / "attract, pics");
  SettingsFile d = default_settings();
  d.skins = {"Blue", "Red"};
  d.current_skin = "Blue";
  auto& w = started(f, d);

  // Set every control away from the defaults, a selected index of -1 included.
  w.Check8[0].set_Value(1);
  w.Text1.set_Text("folder.jpg");
  w.Check7.set_Value(1);
  w.Text14[0].set_Text("12, and more");
  w.File6.set_ListIndex(1);
  w.Check9.set_Value(1);
  w.Slider1.set_Value(-3000);
  w.Slider3.set_Value(-60);
  w.Check10.set_Value(2);
  w.Check12.set_Value(1);
  w.Check13.set_Value(1);
  w.Combo7.set_ListIndex(5);
  for (int i = 0; i < 13; ++i) w.Check17[i].set_Value(i % 2);
  w.Check8[1].set_Value(1);
  w.Check20.set_Value(1);
  w.Combo8.set_ListIndex(1);
  w.Check21.set_Value(1);
  w.Text16.set_Text("7.5");
  w.Check24[1].set_Value(0);
  for (int i = 0; i < 10; ++i) w.Check22[i].set_Value((i + 1) % 3);
  for (int i = 0; i < 11; ++i) w.Check26[i].set_Value(i % 3);
  w.Check23[3].set_Value(1);
  w.Check18[1].set_Value(1);
  w.Check27.set_Value(0);
  w.Text11.set_Text("\"/srv/bye.sh\", now");
  w.Check15[1].set_Value(1);
  w.Text8[0].set_Text("400");
  w.Check31.set_Value(1);
  w.Combo12.set_ListIndex(-1);
  w.Check32.set_Value(1);
  w.Combo13.set_ListIndex(10);
  w.Combo14.set_ListIndex(2);
  w.Slider2[1].set_Value(77);
  w.Slider2[0].set_Value(55);
  w.Combo15.set_ListIndex(14);
  w.Option3[1].set_Value(true);
  w.Check19.set_Value(1);
  w.Dir2.set_Path((f.dir.path() / "attract, pics").string());
  w.Check36.set_Value(1);
  w.Combo5.set_ListIndex(9);
  w.Text15.set_Text("/srv/jingles/");
  w.Option1[3].set_Value(true);
  w.Check35.set_Value(1);
  w.Combo17.set_ListIndex(1);
  w.Check8[2].set_Value(1);
  w.Text13[0].set_Text("123");

  w.save_settings();
  SettingsFile saved = w.collect_settings();
  EXPECT_EQ(w.Text13[0].Text(), "");
  ASSERT_TRUE(f.player->state.admin_pin.matches("123"));
  std::string ini = f.dir.read("corvane.ini");
  EXPECT_EQ(ini.find("123\r\n"), std::string::npos) << "no PIN in the clear";
  EXPECT_EQ(lines_of(ini).size(), 2u + 182u);

  // A fresh player loading that file gets every value back.
  PlayerFixture g;
  g.dir.write("skins/Blue/a.cov", "");
  g.dir.write("skins/Blue/b.cov", "");
  g.dir.write("skins/Red/a.cov", "");
  std::filesystem::create_directories(g.dir.path() / "attract, pics");
  g.dir.write("corvane.ini", ini);
  auto& v = started(g);
  SettingsFile loaded = v.collect_settings();
  // The attract folder named in the file is the first player's, which still exists.
  // Compared as file lines, so a difference names its line.
  auto want = lines_of(player::write_settings(saved)), got = lines_of(player::write_settings(loaded));
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << "line " << i + 1;
  EXPECT_TRUE(g.player->state.admin_pin.matches("123"));
  EXPECT_EQ(v.Text11.Text(), "\"/srv/bye.sh\", now");
  EXPECT_EQ(v.Combo12.ListIndex(), -1);
  EXPECT_EQ(v.nxButtons_H1[7].Caption(), "Random ON");
  EXPECT_TRUE(g.player->state.random_mode);
  EXPECT_EQ(g.player->state.monitor_index, 2);
  EXPECT_EQ(v.Label11[0].Caption(), "CREDITS:  0");
  EXPECT_TRUE(g.message_boxes().empty());
}

TEST(SettingsStore, CreditModeInTheFileStartsTheCoinProgramOnceBeforeTheSkin) {
  PlayerFixture f;
  SettingsFile d = default_settings();
  d.check7 = 1;
  auto& w = started(f, d);
  EXPECT_EQ(f.rec.started, std::vector<std::string>{"\\coinwatch.exe"});
  // It was started while the settings were read, so before the skin loaded.
  auto log = f.log_texts();
  EXPECT_EQ(w.Label11[0].Caption(), "CREDITS:  0");
  w.load_settings();  // a reload with credit mode already on starts nothing
  EXPECT_EQ(f.rec.started.size(), 1u);
  w.Check7.set_Value(0);
  EXPECT_EQ(w.Label11[0].Caption(), "FREEPLAY");
  w.Check7.set_Value(1);
  EXPECT_EQ(f.rec.started.size(), 2u);
}

TEST(SettingsStore, ASecondLoadListsEachSkinOnce) {
  PlayerFixture f;
  SettingsFile d = default_settings();
  d.skins = {"Blue", "Red"};
  auto& w = started(f, d);
  w.load_settings();
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(w.Combo1[i].ListCount(), 2);
    EXPECT_EQ(w.Combo1[i].List(0), "Blue");
    EXPECT_EQ(w.Combo1[i].List(1), "Red");
  }
}

TEST(SettingsStore, TheEighthOptionsPageKeepsEditsNotYetSaved) {
  PlayerFixture f;
  SettingsFile ini = default_settings();
  ini.text11 = "as saved";
  auto& w = started(f);
  f.dir.write("corvane.ini", player::write_settings(ini));
  w.Text11.set_Text("typed, not saved");
  w.nxButtons_H21[7].raise_Click();
  EXPECT_TRUE(w.Picture23[7].Visible());
  EXPECT_FALSE(w.Picture23[0].Visible());
  EXPECT_EQ(w.Text11.Text(), "typed, not saved");
}

TEST(SettingsStore, NoSkinNamesLeavesTheChoosersEmpty) {
  PlayerFixture f;
  auto& w = started(f);
  EXPECT_EQ(w.Combo1[0].ListCount(), 0);
  EXPECT_EQ(w.Combo1[1].ListCount(), 0);
}

TEST(SettingsStore, DefaultsPointTheAttractFolderAtTheProgramFolder) {
  PlayerFixture f;
  auto& w = started(f);  // the defaults name C:\Attract\, which is ignored
  EXPECT_EQ(std::filesystem::path(w.Dir2.Path()), f.dir.path());
  EXPECT_TRUE(f.message_boxes().empty());
}

TEST(SettingsStore, LayoutIndexOfMinusOneSelectsTheFirstLayout) {
  PlayerFixture f;
  f.dir.write("skins/Blue/wide.cov", "");
  f.dir.write("skins/Blue/narrow.cov", "");
  SettingsFile d = default_settings();
  d.skins = {"Blue"};
  d.current_skin = "Blue";
  d.file6_index = -1;
  auto& w = started(f, d);
  EXPECT_EQ(w.File6.ListIndex(), 0);
  EXPECT_EQ(w.File6.FileName(), "narrow.cov");
}

TEST(SettingsStore, TheSkinsFolderIsFoundWhateverItsLetterCase) {
  // The skin editor makes "Skins" where a program folder has none yet.
  PlayerFixture f;
  f.dir.write("Skins/Blue/wide.cov", "");
  SettingsFile d = default_settings();
  d.skins = {"Blue"};
  d.current_skin = "Blue";
  auto& w = started(f, d);
  EXPECT_EQ(f.player->state.current_skin, "Blue");
  EXPECT_EQ(w.File6.FileName(), "wide.cov");
}

// A value that fails is logged and skipped: the defaults are not read in
// its place, so credit mode, say, stays as the file has it.
TEST(SettingsStore, OneBadValueKeepsTheRestAndShowsNoMessage) {
  PlayerFixture f;
  f.dir.write("skins/Blue/a.cov", "");
  SettingsFile d = default_settings();
  d.skins = {"Blue"};
  d.current_skin = "Blue";
  auto& w = started(f, d);
  EXPECT_EQ(f.player->state.current_skin, "Blue");

  SettingsFile ini = default_settings();
  ini.skins = {"Gone"};
  ini.current_skin = "Gone";          // a skin folder that no longer exists
  ini.attract_folder = "/no/such/folder";
  ini.combo13_index = 40;             // beyond the list
  ini.slider1 = -9000;                // beyond the slider
  ini.check9 = 1;
  ini.check7 = 1;                     // credit mode, off in the defaults
  ini.text11 = "kept";
  f.dir.write("corvane.ini", player::write_settings(ini));
  std::string dir_before = w.Dir2.Path();
  int combo13_before = w.Combo13.ListIndex();
  int slider1_before = w.Slider1.Value();
  w.load_settings();
  EXPECT_TRUE(f.message_boxes().empty());
  EXPECT_EQ(f.player->state.current_skin, "Blue");
  EXPECT_EQ(w.Dir2.Path(), dir_before);
  EXPECT_EQ(w.Combo13.ListIndex(), combo13_before);
  EXPECT_EQ(w.Slider1.Value(), slider1_before);
  EXPECT_EQ(w.Check9.Value(), 1);
  EXPECT_EQ(w.Check7.Value(), 1);
  EXPECT_EQ(w.Label11[0].Caption(), "CREDITS:  0");
  EXPECT_EQ(w.Text11.Text(), "kept");
  EXPECT_EQ(w.Combo1[0].List(0), "Gone");
  // One line for each value skipped (N = 1), and no fall-back to the defaults.
  auto log = f.log_texts();
  for (int line : {1 + 18, 1 + 140, 1 + 155, 1 + 30})
    EXPECT_NE(std::find(log.begin(), log.end(), "Settings value on line " + platform::number_text((long long)line) + " not used"),
              log.end())
        << line;
  EXPECT_EQ(std::find(log.begin(), log.end(), "INI File was not the correct version, loading the defaults..."),
            log.end());
}

TEST(SettingsStore, ASkinNameThatCannotBeLoadedIsSavedAsItWasRead) {
  // Its folder may be on a share that is not mounted yet: the next save
  // must not erase the name, with or without another skin in use.
  for (bool other_in_use : {false, true}) {
    PlayerFixture f;
    SettingsFile d = default_settings();
    if (other_in_use) {
      f.dir.write("skins/Blue/a.cov", "");
      d.skins = {"Blue"};
      d.current_skin = "Blue";
    }
    auto& w = started(f, d);
    SettingsFile ini = default_settings();
    ini.skins = {"Gone"};
    ini.current_skin = "Gone";
    f.dir.write("corvane.ini", player::write_settings(ini));
    w.load_settings();
    EXPECT_EQ(f.player->state.current_skin, other_in_use ? "Blue" : "") << other_in_use;
    w.save_settings();
    SettingsFile saved;
    player::parse_settings(f.dir.read("corvane.ini"), saved);
    ASSERT_TRUE(saved.current_skin) << other_in_use;
    EXPECT_EQ(*saved.current_skin, "Gone") << other_in_use;
  }
}

// corvane.ini holds the PIN digests and the shutdown command run through
// a shell: it is the owner's alone whatever the umask and its old mode.
TEST(SettingsStore, TheSettingsFileIsTheOwnersAloneWhateverItsOldMode) {
  PlayerFixture f;
  auto& w = started(f);
  const mode_t old_mask = ::umask(0);
  std::filesystem::remove(f.dir.path() / "corvane.ini");
  w.save_settings();
  EXPECT_EQ(mode_of(f.dir.path() / "corvane.ini"), 0600u);
  ::chmod((f.dir.path() / "corvane.ini").c_str(), 0644);
  w.save_settings();
  EXPECT_EQ(mode_of(f.dir.path() / "corvane.ini"), 0600u);
  ::umask(old_mask);
}

// terminal.ini says where paid requests go, queue.dat what a restart gives
// back, queue.upl names the queue's files: each is the owner's alone
// whatever the umask and the mode it had, as another local user could
// otherwise steer paid requests.
TEST(SettingsStore, TheFilesThatSteerPaidRequestsAreTheOwnersAloneWhateverTheUmask) {
  PlayerFixture f;
  auto& w = started(f);
  w.List1.AddItem("music/a.mp3");
  w.List2.AddItem("");
  struct Case {
    const char* file;
    std::function<void()> write;
  } cases[] = {
      {"terminal.ini", [&] { w.nxButtons_H23_Click(0); }},  // "Save Settings"
      {"queue.dat", [&] { w.save_queue(); }},
      {"queue.upl", [&] { w.export_queue_upl("queue.upl"); }},
  };
  const mode_t old_mask = ::umask(0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const auto p = f.dir.path() / c.file;
    std::filesystem::remove(p);
    c.write();
    EXPECT_EQ(mode_of(p), 0600u) << "made new";
    ASSERT_EQ(::chmod(p.c_str(), 0666), 0);
    c.write();
    EXPECT_EQ(mode_of(p), 0600u) << "made 0666 before";
  }
  ::umask(old_mask);
}

// With no last good copy: a file of an older version (a clean start of the
// layout that ends early) loads the defaults with the old message; one that
// cannot be read is said to be so.
TEST(SettingsStore, FileThatDoesNotFitOrCannotBeReadLoadsTheDefaultsWithTheMessage) {
  SettingsFile ini = default_settings();
  ini.text11 = "from the ini";
  auto lines = lines_of(player::write_settings(ini));
  lines.resize(170);  // ends before N + 180
  std::string cut;
  for (auto& l : lines) cut += l + "\r\n";
  struct Case {
    const char* name;
    // Damages the written corvane.ini; false when it cannot be done here.
    std::function<bool(const std::filesystem::path&)> damage;
    const char* told;
  } cases[] = {
      {"ends before its last line",
       [&](const std::filesystem::path& file) { return platform::write_file_atomic(file, cut); },
       "INI File was not the correct version, loading the defaults..."},
      {"there but cannot be read",
       [](const std::filesystem::path& file) {
         // Root reads any file, so it gets a link to a kernel setting that
         // no one may read instead.
         const std::filesystem::path write_only = "/sys/bus/pci/rescan";
         if (geteuid() != 0) {
           std::filesystem::permissions(file, std::filesystem::perms::none);
           return true;
         }
         if (!std::filesystem::is_regular_file(write_only)) return false;
         std::filesystem::remove(file);
         std::filesystem::create_symlink(write_only, file);
         return true;
       },
       "corvane.ini could not be used: the defaults are loaded, with credit mode and the PIN "
       "prompt kept on"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerFixture f;
    auto& w = started(f);
    const auto file = f.dir.write("corvane.ini", player::write_settings(ini));
    if (!c.damage(file)) {
      std::cout << "[  SKIPPED ] " << c.name << ": no file here that root cannot read\n";
      continue;
    }
    w.Text11.set_Text("changed");

    w.load_settings();

    // Shown without waiting for anyone, and logged.
    EXPECT_EQ(f.message_boxes(), std::vector<std::string>{});
    EXPECT_EQ(f.responder->notices(), std::vector<std::string>{c.told});
    EXPECT_EQ(f.log_texts().back(), c.told);
    EXPECT_EQ(w.Text11.Text(), "");  // the defaults' value
  }
}

TEST(SettingsStore, OlderFileWithoutTheLastBoxKeepsIt) {
  PlayerFixture f;
  auto& w = started(f);
  w.Check22[6].set_Value(2);
  auto lines = lines_of(player::write_settings(default_settings()));
  lines.resize(180);
  std::string older;
  for (auto& l : lines) older += l + "\r\n";
  f.dir.write("corvane.ini", older);
  w.load_settings();
  EXPECT_TRUE(f.message_boxes().empty());
  EXPECT_EQ(w.Check22[6].Value(), 2);
}

TEST(SettingsStore, ClearPinLineIsReplacedByItsDigestAtTheNextSave) {
  PlayerFixture f;
  SettingsFile d = default_settings();
  d.delegate_pin = "4711";
  auto& w = started(f, d);
  EXPECT_TRUE(f.player->state.delegate_pin.matches("4711"));
  EXPECT_FALSE(f.player->state.admin_pin.matches(""));
  w.save_settings();
  auto lines = lines_of(f.dir.read("corvane.ini"));
  const std::string& stored = lines[123 - 1];  // N = 0
  EXPECT_FALSE(stored.empty());
  EXPECT_NE(stored, "4711");
  EXPECT_EQ(stored.rfind("$y$", 0), 0u);
  EXPECT_EQ(lines[121 - 1], "");  // no admin PIN stays an empty line
}

// What a cabinet's operator saved: credit mode on, the PIN asked for, admin
// PIN 2468; the folder then holds corvane.ini, its last good copy and
// corvane.pin.
std::string save_guarded_settings(PlayerFixture& f) {
  auto& w = started(f);
  w.Check7.set_Value(1);
  w.Check13.set_Value(1);
  w.Text13[0].set_Text("2468");
  w.save_settings();
  return f.dir.read("corvane.ini");
}

// A start on a damaged settings file, the options then asked for as a
// patron would: the settings saved are in force and the PIN pad opens.
void expect_guarded_start(PlayerFixture& f, bool credit_mode) {
  f.player.reset();
  auto& w = f.start();
  EXPECT_EQ(w.Check7.Value(), credit_mode ? 1 : 0);
  EXPECT_EQ(w.Check13.Value(), 1);
  EXPECT_TRUE(f.player->state.admin_pin.matches("2468"));
  w.nxButtons_H1_Click(4);  // "Options"
  EXPECT_TRUE(w.Picture21.Visible()) << "the PIN pad";
  EXPECT_FALSE(w.Picture1[player::options_screen].Visible());
}

std::string with_line(const std::string& text, int line, const std::string& value) {
  return player::replace_line(text, line, value);
}

// A corvane.ini the layout cannot read at all, or one another user could
// write, is set aside under a name that says so, and the player starts from
// the last good copy, which takes its place.
TEST(SettingsStore, ADamagedSettingsFileGivesWayToTheLastGoodCopyAndThePinStillHolds) {
  std::string saved;  // each case's own, its digest salted afresh
  std::string random(6000, '\0');
  std::mt19937 rng(73);
  for (auto& c : random) c = char(rng() % 256);
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> damage;
    const char* aside;
  } cases[] = {
      {"random bytes", [&](const auto& p) { platform::write_file_atomic(p, random); }, "corvane.ini.damaged"},
      {"cut short", [&](const auto& p) { platform::write_file_atomic(p, saved.substr(0, saved.size() / 3)); },
       "corvane.ini.damaged"},
      {"writable by others, and changed since the player wrote it",
       [&](const auto& p) {
         std::ofstream(p, std::ios::binary) << with_line(saved, 32, "-900 ");
         ::chmod(p.c_str(), 0666);
       },
       "corvane.ini.refused"},
      {"a folder in its place",
       [](const auto& p) {
         std::filesystem::remove(p);
         std::filesystem::create_directory(p);
       },
       "corvane.ini.damaged"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerFixture f;
    saved = save_guarded_settings(f);
    const auto file = f.dir.path() / "corvane.ini";
    c.damage(file);
    const bool folder = std::filesystem::is_directory(file);
    const std::string damaged = folder ? "" : f.dir.read("corvane.ini");
    expect_guarded_start(f, true);
    EXPECT_EQ(f.dir.read("corvane.ini"), saved) << "the copy in its place";
    EXPECT_EQ(mode_of(file), 0600u);
    if (folder) EXPECT_TRUE(std::filesystem::is_directory(f.dir.path() / c.aside));
    else EXPECT_EQ(f.dir.read(c.aside), damaged) << "kept as it was";
    EXPECT_EQ(f.set_aside_lines("corvane.ini", c.aside), 1) << testing::PrintToString(f.log_texts());
    ASSERT_FALSE(f.responder->notices().empty());
    EXPECT_EQ(f.responder->notices().back().rfind("corvane.ini ", 0), 0u);
    EXPECT_NE(f.responder->notices().back().find("the settings last saved (corvane.ini.last-good) are used"),
              std::string::npos);
  }
}

// A folder restored with every file open to others' writes: what the
// player itself last wrote there (corvane.ini, its copy, corvane.pin) is
// taken as it is and closed to others' writes again, so the cabinet stays
// as the owner saved it, its PIN with it; nothing is set aside.
TEST(SettingsStore, FilesOthersCouldWriteThatHoldWhatThePlayerWroteAreTaken) {
  PlayerFixture f;
  const std::string saved = save_guarded_settings(f);
  for (const char* name : {"corvane.ini", "corvane.ini.last-good", "corvane.pin"})
    ASSERT_EQ(::chmod((f.dir.path() / name).c_str(), 0666), 0) << name;
  expect_guarded_start(f, true);
  EXPECT_EQ(f.dir.read("corvane.ini"), saved);
  for (const char* name : {"corvane.ini", "corvane.ini.last-good", "corvane.pin"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(mode_of(f.dir.path() / name) & 022, 0u);
    EXPECT_FALSE(std::filesystem::exists(f.dir.path() / (std::string(name) + ".refused")));
  }
  const auto log = testing::PrintToString(f.log_texts());
  EXPECT_NE(log.find("corvane.ini was writable by other users but holds what was last written to it: "
                     "taken, and made writable by its owner alone"),
            std::string::npos)
      << log;
}

// The owner's hand edits of corvane.ini are the owner's, whatever changed
// since the last save: credit mode, the PIN prompt and an emptied PIN line
// are taken as written; a line that does not read takes its value from the
// copy alone (" O " for "Allow duplicates in queue"), the owner's -900
// volume beside it kept; the file stays as written, and the options screen
// says which line and from where.
TEST(SettingsStore, TheOwnersEditsAreTakenLineByLine) {
  PlayerFixture f;
  save_guarded_settings(f);
  f.form().Check10.set_Value(1);  // "Allow duplicates in queue", off in the defaults
  f.form().save_settings();
  const std::string saved = f.dir.read("corvane.ini");
  const int n = 0;  // skins in the saved file
  {
    SCOPED_TRACE("credit mode off and the attract delay changed");
    const std::string edited = with_line(with_line(saved, n + 13, " 0 "), n + 15, "75");
    f.dir.write("corvane.ini", edited);
    f.player.reset();
    auto& w = f.start();
    EXPECT_EQ(w.Check7.Value(), 0);
    EXPECT_EQ(w.Text14[0].Text(), "75");
    EXPECT_EQ(w.Label11[0].Caption(), "FREEPLAY");
    EXPECT_EQ(f.dir.read("corvane.ini"), edited);
    EXPECT_EQ(f.dir.read("corvane.ini.last-good"), edited) << "the owner's file is the copy now";
    EXPECT_FALSE(std::filesystem::exists(f.dir.path() / "corvane.ini.damaged"));
  }
  {
    SCOPED_TRACE("the PIN prompt off and the admin PIN emptied");
    f.dir.write("corvane.ini",
                with_line(with_line(saved, n + 40, " 0 "), n + player::kAdminPinLine, ""));
    f.player.reset();
    auto& w = f.start();
    EXPECT_EQ(w.Check13.Value(), 0);
    EXPECT_TRUE(f.player->state.admin_pin.empty());
    w.nxButtons_H1_Click(4);  // "Options"
    EXPECT_TRUE(w.Picture1[player::options_screen].Visible());
  }
  {
    SCOPED_TRACE("one line that does not read");
    // The copy as saved again, the prompt and the PIN back.
    f.dir.write("corvane.ini", saved);
    f.player.reset();
    f.start();
    platform::write_file_atomic(f.dir.path() / "corvane.ini.last-good", saved,
                                platform::NewFileAccess::owner_only);
    const std::string edited = with_line(with_line(saved, n + 34, " O "), n + 32, "-900 ");
    f.dir.write("corvane.ini", edited);
    f.player.reset();
    auto& w = f.start();
    EXPECT_EQ(w.Slider3.Value(), -900);
    EXPECT_EQ(w.Check10.Value(), 1) << "the copy's value";
    EXPECT_EQ(w.Check7.Value(), 1);
    EXPECT_EQ(f.dir.read("corvane.ini"), edited) << "left as the owner wrote it";
    EXPECT_FALSE(std::filesystem::exists(f.dir.path() / "corvane.ini.damaged"));
    const std::string told =
        "corvane.ini: line 34 does not read, so its value comes from the settings last saved "
        "(corvane.ini.last-good)";
    auto log = f.log_texts();
    EXPECT_NE(std::find(log.begin(), log.end(), told), log.end()) << testing::PrintToString(log);
    // Told on the options screen, behind the PIN, not by a box over the patron screens.
    EXPECT_TRUE(f.message_boxes().empty());
    w.nxButtons_H1_Click(4);
    for (char d : std::string("2468")) w.nxButtons_H8_Click(d - '0');
    w.nxButtons_H8_Click(0);  // enter
    ASSERT_TRUE(w.Picture1[player::options_screen].Visible());
    ASSERT_TRUE(w.kept_file_notices.Visible());
    std::vector<std::string> shown;
    for (int i = 0; i < w.kept_file_notices.ListCount(); ++i)
      shown.push_back(w.kept_file_notices.List(i));
    EXPECT_NE(std::find(shown.begin(), shown.end(), told), shown.end())
        << testing::PrintToString(shown);
  }
  {
    SCOPED_TRACE("no copy: the line from the defaults");
    std::filesystem::remove(f.dir.path() / "corvane.ini.last-good");
    SettingsFile def = default_settings();
    def.check10 = 2;
    f.dir.write("corvane.def", player::write_settings(def));
    f.dir.write("corvane.ini", with_line(with_line(saved, n + 34, " O "), n + 32, "-900 "));
    f.player.reset();
    auto& w = f.start();
    EXPECT_EQ(w.Slider3.Value(), -900);
    EXPECT_EQ(w.Check10.Value(), 2) << "the defaults' value";
    EXPECT_EQ(w.Check7.Value(), 1);
    EXPECT_TRUE(f.player->state.admin_pin.matches("2468"));
    auto log = f.log_texts();
    EXPECT_NE(std::find(log.begin(), log.end(),
                        "corvane.ini: line 34 does not read, so its value comes from the defaults "
                        "(corvane.def)"),
              log.end())
        << testing::PrintToString(log);
  }
}

// With no last good copy the defaults come in, but the PIN the damaged
// file held is still asked for: corvane.pin keeps the records.
TEST(SettingsStore, WithNoGoodCopyTheDefaultsStillAskForThePinKept) {
  PlayerFixture f;
  save_guarded_settings(f);
  std::filesystem::remove(f.dir.path() / "corvane.ini.last-good");
  EXPECT_EQ(mode_of(f.dir.path() / "corvane.pin"), 0600u);
  EXPECT_EQ(f.dir.read("corvane.pin").find("2468"), std::string::npos) << "no PIN in the clear";
  f.dir.write("corvane.ini", "\x93\x11\xfe garbage\r\n");
  expect_guarded_start(f, true);
  ASSERT_FALSE(f.responder->notices().empty());
  EXPECT_EQ(f.responder->notices().back(), "corvane.ini is damaged: the defaults are loaded, with the PINs kept in corvane.pin");
  // corvane.pin open to others' writes and no longer what the player wrote:
  // not taken, and with nothing left to trust the cabinet stays closed
  // (plays sold, the PIN asked, none matching).
  f.dir.write("corvane.ini", "\x93\x11\xfe garbage\r\n");
  f.dir.write("corvane.pin", f.dir.read("corvane.pin") + "\r\n");
  ::chmod((f.dir.path() / "corvane.pin").c_str(), 0666);
  f.player.reset();
  auto& w = f.start();
  EXPECT_EQ(w.Check13.Value(), 1);
  EXPECT_EQ(w.Check7.Value(), 1);
  EXPECT_FALSE(f.player->state.admin_pin.matches("2468"));
  w.nxButtons_H1_Click(4);
  EXPECT_TRUE(w.Picture21.Visible()) << "the PIN pad";
  EXPECT_EQ(f.responder->notices().back(),
            "corvane.ini is damaged: the defaults are loaded, with credit mode and the PIN prompt "
            "kept on");
  auto log = f.log_texts();
  EXPECT_NE(std::find(log.begin(), log.end(),
                      "corvane.pin refused (writable by other users): set aside as corvane.pin.refused"),
            log.end())
      << testing::PrintToString(log);
}

// An installation from before corvane.pin and the last good copy were
// kept has its PINs only in corvane.ini: one damaged past reading whose PIN
// lines still hold records gives the defaults with those PINs asked for
// (kept in corvane.pin from then on, as digests); one with none of them
// left keeps credit mode and the PIN prompt on, no PIN matching.
TEST(SettingsStore, ADamagedFileFromBeforeTheCopiesStillAsksForThePinItHeld) {
  const struct Case {
    const char* what;
    std::string admin_line;  // as the damaged file holds it; empty: the digest saved
    bool asks;
  } cases[] = {
      {"the digest", "", true},
      {"a PIN typed in the clear", "2468", true},
      {"the PIN line damaged too", "2468 x", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerFixture f;
    std::string saved = save_guarded_settings(f);
    for (const char* name : {"corvane.ini.last-good", "corvane.pin"}) std::filesystem::remove(f.dir.path() / name);
    if (!c.admin_line.empty()) saved = with_line(saved, player::kAdminPinLine, c.admin_line);
    // A byte that is no text: the layout cannot read the file at all.
    f.dir.write("corvane.ini", with_line(saved, 15, std::string("5\0", 2)));
    if (c.asks) {
      expect_guarded_start(f, false);
      EXPECT_EQ(f.responder->notices().back(), "corvane.ini is damaged: the defaults are loaded, with the PINs the file still held");
      const std::string kept = f.dir.read("corvane.pin");
      EXPECT_EQ(kept.find("2468"), std::string::npos) << "no PIN in the clear";
      EXPECT_EQ(mode_of(f.dir.path() / "corvane.pin"), 0600u);
      // The next start, the damaged file set aside: the defaults still ask.
      expect_guarded_start(f, false);
    } else {
      f.player.reset();
      auto& w = f.start();
      EXPECT_EQ(w.Check13.Value(), 1);
      EXPECT_EQ(w.Check7.Value(), 1);
      EXPECT_FALSE(f.player->state.admin_pin.matches("2468"));
      EXPECT_FALSE(std::filesystem::exists(f.dir.path() / "corvane.pin"));
    }
  }
}

// The operator's way to set a PIN by hand, digits typed into its line, is
// taken though the file no longer matches its copy; the digest then
// replaces it in both.
TEST(SettingsStore, APinTypedIntoTheFileByHandIsTakenOverTheCopy) {
  PlayerFixture f;
  const std::string saved = save_guarded_settings(f);
  f.dir.write("corvane.ini", with_line(saved, player::kAdminPinLine, "1357"));
  f.player.reset();
  f.start();
  EXPECT_TRUE(f.player->state.admin_pin.matches("1357"));
  EXPECT_FALSE(std::filesystem::exists(f.dir.path() / "corvane.ini.damaged"));
  const std::string now = f.dir.read("corvane.ini");
  EXPECT_EQ(now.find("1357"), std::string::npos);
  EXPECT_EQ(f.dir.read("corvane.ini.last-good"), now);
  f.player.reset();
  f.start();
  EXPECT_TRUE(f.player->state.admin_pin.matches("1357"));
}

TEST(SettingsStore, LoadSetsOffTheReactionsOfTheControls) {
  PlayerFixture f;
  SettingsFile d = default_settings();
  d.check17[3] = 0;       // the queue menu button
  d.check17[8] = 0;       // the player bar
  d.check22_tabs[1] = 0;  // the video tabs
  d.check12 = 1;          // hide the mouse
  d.check13 = 1;          // PIN fields hidden
  d.check4 = 1;
  d.check26[6] = 0;       // no credit display
  auto& w = started(f, d);
  EXPECT_FALSE(w.nxButtons_H1[3].Visible());
  EXPECT_TRUE(w.nxButtons_H1[2].Visible());
  EXPECT_FALSE(w.Picture8.Visible());
  EXPECT_FALSE(w.nxButtons_H27[1].Visible());
  EXPECT_FALSE(w.nxButtons_H6[1].Visible());
  EXPECT_TRUE(w.nxButtons_H27[0].Visible());
  EXPECT_EQ(w.MousePointer(), platform::ui::vbCustom);
  EXPECT_FALSE(w.Text13[0].Visible());
  EXPECT_FALSE(w.Check5.Enabled());
  EXPECT_FALSE(w.Text1.Enabled());
  EXPECT_FALSE(w.Label11[0].Visible());
}

TEST(SmallFiles, PermissionsLoadSaveAndCorruptFile) {
  PlayerFixture f;
  auto& w = started(f);
  for (int i = 0; i < 10; ++i) w.Check28[i].set_Value(i % 3);
  w.save_permissions();
  EXPECT_EQ(f.dir.read("permissions.ini").substr(0, 15), " 0 \r\n 1 \r\n 2 \r\n");
  for (int i = 0; i < 10; ++i) w.Check28[i].set_Value(0);
  w.load_permissions();
  for (int i = 0; i < 10; ++i) EXPECT_EQ(w.Check28[i].Value(), i % 3) << i;

  // Nine lines: nine flags applied, the tenth kept, and the message.
  w.Check28[9].set_Value(2);
  std::string nine;
  for (int i = 0; i < 9; ++i) nine += " 1 \r\n";
  f.dir.write("permissions.ini", nine);
  w.load_permissions();
  for (int i = 0; i < 9; ++i) EXPECT_EQ(w.Check28[i].Value(), 1) << i;
  EXPECT_EQ(w.Check28[9].Value(), 2);
  EXPECT_EQ(f.message_boxes(), std::vector<std::string>{});
  EXPECT_EQ(f.responder->notices(), std::vector<std::string>{"Permissions INI is corrupt"});
  EXPECT_EQ(f.log_texts().back(), "Permissions INI is corrupt");
}

// Ten lines are used, however large the file: the rest is left unread and
// the log says so; a single huge line of the settings is cut, not held whole.
TEST(SettingsStore, HugeFilesAreReadOnlyAsFarAsTheirLayoutGoes) {
  PlayerFixture f;
  auto& w = started(f);
  std::string ten;
  for (int i = 0; i < 10; ++i) ten += " 2 \r\n";
  f.dir.write("permissions.ini", ten + std::string(8 << 20, 'x'));
  w.load_permissions();
  for (int i = 0; i < 10; ++i) EXPECT_EQ(w.Check28[i].Value(), 2) << i;
  EXPECT_EQ(f.log_texts().back(), "permissions.ini holds more than its layout uses: the rest was not read");

  f.dir.write("corvane.ini", std::string(8 << 20, '1') + "\r\n");
  w.load_settings();
  EXPECT_EQ(f.responder->notices().back(),
            "corvane.ini is damaged: the defaults are loaded, with credit mode and the PIN prompt "
            "kept on");
  EXPECT_EQ(f.log_texts().back(),
            "corvane.ini is damaged: set aside as corvane.ini.damaged; it holds more than its "
            "layout uses; the "
            "defaults are loaded, with credit mode and the PIN prompt kept on");
}

TEST(SmallFiles, TerminalConfigRoundTripAndBothFlags) {
  PlayerFixture f;
  auto& w = started(f);
  w.Text17.set_Text("\\\\jukebox\\share, two\\");
  w.Option2[0].set_Value(true);
  w.save_terminal_config();
  w.Text17.set_Text("");
  w.Option2[1].set_Value(true);
  w.load_terminal_config();
  EXPECT_EQ(w.Text17.Text(), "\\\\jukebox\\share, two\\");
  EXPECT_TRUE(w.Option2[0].Value());
  EXPECT_FALSE(w.Option2[1].Value());
  EXPECT_TRUE(w.Check9.Enabled());

  f.dir.write("terminal.ini", player::write_terminal("/srv/", true, true));
  w.load_terminal_config();
  EXPECT_FALSE(w.Option2[0].Value());
  EXPECT_TRUE(w.Option2[1].Value());
  EXPECT_FALSE(w.Check9.Enabled());

  PlayerFixture g;
  g.dir.write("terminal.ini", player::write_terminal("", false, false));
  auto& v = started(g);
  EXPECT_FALSE(v.Option2[0].Value());
  EXPECT_FALSE(v.Option2[1].Value());
}

}  // namespace
