// Start-up: the skin lists from the player's settings file, the question
// and its two answers, and the skin chooser.
#include <gtest/gtest.h>

#include "files/skin_files.h"
#include "tests/editor_fixture.h"

namespace restyler {
namespace {

namespace ui = platform::ui;
using testing::EditorFixture;

// Starts the editor over a temporary program folder, with OK or Cancel scripted for its question,
// and compares the lists, captions, visible windows and files that result. The ThreeSkins tests
// work on skins that the editor itself saved, each marked by the caption of its first menu button,
// so that caption tells which skin was loaded. The remaining tests write a settings file of their
// own, or none, before the start, since the lists are filled during start-up.
std::vector<std::string> entries(const ui::ComboBox& c) {
  std::vector<std::string> v;
  for (int i = 0; i < c.ListCount(); ++i) v.push_back(c.List(i));
  return v;
}
std::vector<std::string> entries(const ui::ListBox& c) {
  std::vector<std::string> v;
  for (int i = 0; i < c.ListCount(); ++i) v.push_back(c.List(i));
  return v;
}

// Writes a skin whose first menu button reads caption.
void make_skin(EditorFixture& fx, const std::string& name, const std::string& caption) {
  // Cancel gives a blank start, so no skin is loaded before this one is named and saved. The
  // ASSERT below leaves just this helper when it fails; the calling test's SetUp goes on.
  auto& app = fx.start(ui::vbCancel);
  app.form4.Combo3.set_Text(name);
  app.form1.nxButtons_H1[0].set_Caption(caption);
  ASSERT_TRUE(save_skin(app).failed.empty());
}

struct ThreeSkins : ::testing::Test {
  EditorFixture fx;
  void SetUp() override {
    make_skin(fx, "Blue", "Blue menu");
    make_skin(fx, "Night", "Night menu");
    make_skin(fx, "Retro", "Retro menu");
    fx.dir.write("Skins/Night/first.cov", testing::cover_layout_text(0, 3));
    // The settings come after the three saves, which need none. Night is neither first nor last in
    // the list, so a start that simply took an end of the list would be noticed.
    fx.write_settings({"Blue", "Night", "Retro"}, "Night");
    // Each make_skin call started an editor and so recorded a question; the tests expect to see
    // their own start's alone.
    fx.responder->clear();
  }
};

TEST_F(ThreeSkins, OkLoadsTheCurrentSkinAndShowsTheWindows) {
  auto& app = fx.start(ui::vbOK);
  const std::vector<std::string> skins = {"Blue", "Night", "Retro"};
  EXPECT_EQ(entries(app.form4.Combo3), skins);
  EXPECT_EQ(entries(app.form3.List1), skins);
  EXPECT_EQ(app.form4.Combo3.Text(), "Night");
  EXPECT_EQ(app.form3.List1.ListIndex(), -1);

  ASSERT_EQ(fx.responder->calls().size(), 1u);
  const auto& q = fx.responder->calls()[0];
  EXPECT_EQ(q.title, "Load Current Skin");
  EXPECT_EQ(q.text, "Do you want to Load Current Skin ? (Cancel Starts Blank)");
  // The low three bits of the style hold the button set; masking leaves the icon and default
  // button unchecked.
  EXPECT_EQ(q.style & 7, ui::vbOKCancel);

  EXPECT_EQ(app.form1.nxButtons_H1[0].Caption(), "Night menu");
  EXPECT_TRUE(app.form1.Picture1[0].Visible());
  for (ui::Form* f : {static_cast<ui::Form*>(&app.form1), static_cast<ui::Form*>(&app.form2),
                      static_cast<ui::Form*>(&app.form4), static_cast<ui::Form*>(&app.form5),
                      static_cast<ui::Form*>(&app.form6)})
    EXPECT_TRUE(f->Visible()) << f->Caption();
  EXPECT_FALSE(app.form3.Visible());
  // The first cover layout of the current skin is in force.
  EXPECT_EQ(app.st.cover_count, 3);
  EXPECT_TRUE(app.form1.Label9[3].Visible());
  EXPECT_FALSE(app.form1.Label9[4].Visible());
}

TEST_F(ThreeSkins, CancelListsTheSkinsButReadsNoSkinFile) {
  auto& app = fx.start(ui::vbCancel);
  EXPECT_EQ(entries(app.form3.List1), (std::vector<std::string>{"Blue", "Night", "Retro"}));
  EXPECT_EQ(app.form4.Combo3.Text(), "Night");
  // The name is filled in from the settings, yet the caption shows that the skin's own files were
  // not read.
  EXPECT_NE(app.form1.nxButtons_H1[0].Caption(), "Night menu");
  EXPECT_TRUE(app.form3.Visible());
  EXPECT_TRUE(app.form1.Visible());
  EXPECT_FALSE(app.form4.Visible());
  EXPECT_FALSE(app.form6.Visible());
  EXPECT_FALSE(app.form2.Visible());
  // Cover layout and lists come before the question.
  EXPECT_EQ(app.st.cover_count, 3);
  EXPECT_EQ(app.form4.Combo4.ListCount(), 13);
  EXPECT_EQ(app.form4.Combo4.List(0), " 1");
}

TEST_F(ThreeSkins, AChooserClickLoadsThatSkinAndShowsTheWindows) {
  auto& app = fx.start(ui::vbCancel);
  app.form3.List1.user_select(2);
  EXPECT_EQ(app.form4.Combo3.Text(), "Retro");
  EXPECT_EQ(app.form1.nxButtons_H1[0].Caption(), "Retro menu");
  for (ui::Form* f : {static_cast<ui::Form*>(&app.form1), static_cast<ui::Form*>(&app.form2),
                      static_cast<ui::Form*>(&app.form4), static_cast<ui::Form*>(&app.form5),
                      static_cast<ui::Form*>(&app.form6)})
    EXPECT_TRUE(f->Visible()) << f->Caption();
  EXPECT_FALSE(app.form3.Visible());
  // The cover list shows the chosen skin; the layout read at start-up stays.
  EXPECT_EQ(std::filesystem::path(app.form4.File1.Path()).filename(), "Retro");
  EXPECT_EQ(app.st.cover_count, 3);
}

TEST_F(ThreeSkins, TheLoadedSkinListLoadsWithoutShowingAnything) {
  auto& app = fx.start(ui::vbCancel);
  app.form4.Combo3.user_select(0);
  EXPECT_EQ(app.form1.nxButtons_H1[0].Caption(), "Blue menu");
  EXPECT_FALSE(app.form4.Visible());
  EXPECT_EQ(std::filesystem::path(app.form4.File1.Path()).filename(), "Blue");
}

TEST(Startup, ClosingThePreviewEndsTheProgram) {
  EditorFixture fx;
  fx.write_settings({"Blue"}, "Blue");
  auto& app = fx.start(ui::vbCancel);
  app.form1.Unload(ui::vbFormControlMenu);
  EXPECT_TRUE(fx.ended);
}

TEST(Startup, HidingAllScreensLeavesTheGenreBar) {
  EditorFixture fx;
  auto& app = fx.start(ui::vbCancel);
  // Shown first, so that the last check can tell a bar left alone from one that was hidden all
  // along.
  app.form1.Picture12[0].set_Visible(true);
  hide_all_screens(app);
  for (int i = 0; i < screen_count; ++i) EXPECT_FALSE(app.form1.Picture1[i].Visible()) << i;
  EXPECT_TRUE(app.form1.Picture12[0].Visible());
}

// The settings file as the player may leave it.
struct SkinListCase {
  const char* what;
  std::string file_name, contents;
  std::vector<std::string> listed;
  // The name expected in the box of Combo3. The start is answered with Cancel, so no skin of that
  // name is read or needs to exist.
  std::string loaded;
};

std::string lines(std::initializer_list<const char*> l) {
  std::string s;
  for (auto x : l) s += std::string(x) + "\r\n";
  return s;
}

TEST(ReadSkinList, SettingsFilesOfEveryShape) {
  // Ten values precede the count, which is value 11. The names follow, then six values that are
  // skipped, then the current skin: value 18 with no names, value 20 with two.
  const std::string head = lines({"a", "b", "1", "2", "3", "4", "c", "d", "5", "6"});
  // A file that stops early still gives the names it has, and the last of them stands in for the
  // current skin: with A, B, x it is B, not x. Names differing in case alone count as one, in the
  // first spelling. A count that cannot be read acts as zero, so the current skin is again value
  // 18; 2.5 rounds to 2.
  const std::vector<SkinListCase> cases = {
      {"three skins", "corvane.ini", testing::settings_text({"A", "B", "C"}, "B"), {"A", "B", "C"}, "B"},
      {"only the shipped defaults", "corvane.def", testing::settings_text({"A"}, "A"), {"A"}, "A"},
      {"no skins: the current skin is value 18", "corvane.ini", testing::settings_text({}, "Solo"), {}, "Solo"},
      {"ends inside the names", "corvane.ini", head + lines({" 4 ", "A", "B"}), {"A", "B"}, "B"},
      {"ends before the current skin", "corvane.ini", head + lines({" 2 ", "A", "B", "x"}), {"A", "B"}, "B"},
      {"a name twice", "corvane.ini", testing::settings_text({"A", "a", "B"}, "B"), {"A", "B"}, "B"},
      {"a count that is no number", "corvane.ini", head + lines({"many", "x", "1", "2", "3", "4", "5", "A"}),
       {}, "A"},
      // The count read as the player reads it: rounded half to even, and
      // only in the integer line's form.
      {"a count with a fraction", "corvane.ini", head + lines({" 2.5 ", "A", "B", "x", "1", "2", "3", "4", "5", "C"}),
       {"A", "B"}, "C"},
      {"a count in hex", "corvane.ini", head + lines({"&H2", "x", "1", "2", "3", "4", "5", "A"}), {}, "A"},
  };
  for (const auto& c : cases) {
    // A new folder for each case, so that no settings file of an earlier one is found.
    EditorFixture fx;
    fx.dir.write(c.file_name, c.contents);
    auto& app = fx.start(ui::vbCancel);
    EXPECT_EQ(entries(app.form4.Combo3), c.listed) << c.what;
    EXPECT_EQ(entries(app.form3.List1), c.listed) << c.what;
    EXPECT_EQ(app.form4.Combo3.Text(), c.loaded) << c.what;
  }
}

TEST_F(ThreeSkins, StartRemovesWhatKilledSavesLeftAndNothingElse) {
  struct Left {
    const char* file;
    bool removed;
  } left[] = {
      {"Skins/Night/.menu.ini.0a1b2c3d.tmp", true},
      {"Skins/Blue/.first.cov.00000000.tmp", true},
      {"Skins/Retro/images/.play.bmp.deadbeef.tmp", true},
      {"Skins/Retro/images/deeper/.stop.png.12345678.tmp", true},
      {".BUTTONS.INI.ffffffff.tmp", true},
      {".corvane.ini.0a1b2c3d.tmp", false},  // the player's own
      {".Records.rec.0a1b2c3d.tmp", false},
      {"Skins/Night/.notes.txt.0a1b2c3d.tmp", false},  // no file the editor writes
      {"Skins/Night/menu.ini.0a1b2c3d.tmp", false},    // not a name of the writer's pattern
  };
  // Planted before the start, because that is when the tidying runs. To be removed, a name needs
  // the leading dot, a file name the editor writes, eight hex digits and .tmp; the rows marked
  // false each miss one of these or belong to the player.
  for (const auto& l : left) fx.dir.write(l.file, "half");
  const auto menu_before = fx.dir.read("Skins/Night/menu.ini");
  fx.start(ui::vbCancel);
  for (const auto& l : left) EXPECT_EQ(!std::filesystem::exists(fx.dir.path() / l.file), l.removed) << l.file;
  EXPECT_EQ(fx.dir.read("Skins/Night/menu.ini"), menu_before);
}

TEST(ReadSkinList, NoSettingsFileLeavesBothListsEmpty) {
  EditorFixture fx;
  auto& app = fx.start(ui::vbCancel);
  EXPECT_EQ(app.form4.Combo3.ListCount(), 0);
  EXPECT_EQ(app.form4.Combo3.Text(), "");
  EXPECT_TRUE(app.form3.Visible());
}

TEST(ReadSkinList, NothingIsWrittenToTheSettingsFile) {
  EditorFixture fx;
  fx.write_settings({"A", "B"}, "B");
  // Read before the start, so a write during start-up would show as well as one made by the save.
  const auto before = fx.dir.read("corvane.ini");
  auto& app = fx.start(ui::vbOK);
  app.form4.Combo3.set_Text("New");
  save_skin(app);
  EXPECT_EQ(fx.dir.read("corvane.ini"), before);
  // The skin saved under a new name joins the list, in this run only.
  EXPECT_EQ(app.form4.Combo3.ListCount(), 3);
}

}  // namespace
}  // namespace restyler
