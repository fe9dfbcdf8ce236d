// A whole skin: the 33 files "Save Skin" writes, read back by a new editor
// at its start-up (every value the same, and saved again byte for byte the
// same) and by the player's skin loader (every file it reads taken without
// a fault, and the buttons and labels it shares with the editor equal).
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "files/skin_files.h"
#include "files/tests/screen_elements.h"
#include "player/form1.h"
#include "player/skin/skin_loader.h"
#include "player/tests/player_fixture.h"
#include "skin/value_writer.h"
#include "tests/editor_fixture.h"

namespace {

namespace ui = platform::ui;
namespace fs = std::filesystem;
using restyler::Restyler;
using restyler::testing::EditorFixture;
using restyler::testing::Elements;

// These names serve as keys for screen_elements_of and are not opened as paths here. Both the
// saving and the reading side walk them in this order.
const char* const kScreenFiles[] = {"genre.ini",        "genre_bar.ini",     "search_choice.ini",
                                    "queue.ini",        "play_options.ini",  "pin_screen.ini",
                                    "decades_year.ini", "decades_month.ini", "decades_selector.ini"};

// The editor's controls that the player's readers of the bars, navigation,
// tabs and track list fill, by the name of the player's control.
struct Shared {
  // The pointers lead into the editor's form, so a Shared may be used only while that editor
  // exists.
  std::vector<std::pair<std::string, controls::nxButtons_H*>> buttons;
  std::vector<std::pair<std::string, ui::Control*>> labels;
};

// Pairs editor controls with the names the player has for them, which often differ: the editor's
// nxButtons_H3 is the player's nxButtons_H5. The text form "name(index)" must match what the
// player test builds, because the two sides meet only through these strings.
Shared shared_of(Restyler& app) {
  auto& f = app.form1;
  Shared s;
  auto button = [&](std::string name, int i, controls::nxButtons_H& b) {
    s.buttons.push_back({name + "(" + std::to_string(i) + ")", &b});
  };
  auto label = [&](std::string name, int i, ui::Control& c) {
    s.labels.push_back({name + "(" + std::to_string(i) + ")", &c});
  };
  for (int i = 0; i < 9; ++i) button("nxButtons_H1", i, f.nxButtons_H1[i]);
  for (int i = 0; i < 5; ++i) button("nxButtons_H2", i, f.nxButtons_H2[i]);
  for (int i = 0; i < 3; ++i) button("nxButtons_H5", i, f.nxButtons_H3[i]);
  for (int i = 0; i < 5; ++i) button("nxButtons_H27", i, f.nxButtons_H4[i]);
  s.labels.push_back({"Label14", &f.Label5});
  for (int i = 0; i < 2; ++i) button("nxButtons_H20", i, f.nxButtons_H8[i]);
  // Two editor arrays share one player array: nxButtons_H12 fills indexes 0 to 4 and nxButtons_H10
  // follows at 5 and 6.
  for (int i = 0; i < 2; ++i) button("nxButtons_H31", 5 + i, f.nxButtons_H10[i]);
  for (int i = 0; i < 5; ++i) button("nxButtons_H31", i, f.nxButtons_H12[i]);
  // A single control in the editor, but element 3 of an array in the player.
  button("nxButtons_H18", 3, f.nxButtons_H11);
  for (int i = 0; i < 3; ++i) label("Label4", i, f.Label2[i]);
  for (int i = 0; i < 13; ++i) label("Label63", i, f.Label1[i]);
  for (int i = 0; i < 13; ++i) label("Label54", i, f.Label3[i]);
  return s;
}

// Works on the common button interface, so the editor's ButtonRecord and the player's
// ButtonBinding give texts that can be compared directly. A property left out here is not checked
// between the two programs.
std::string button_look(skin::SkinButton& b) {
  using restyler::testing::num;
  return b.Caption() + "|" + num(b.ButtonShape()) + "|" + num(b.ButtonStyle()) + "|" + num(b.BackColor()) + "|" +
         num(b.ForeColor()) + "|" + num(b.GradientColor()) + "|" + num(b.GradientMode()) + "|" + num(b.Top()) + "," +
         num(b.Left()) + "," + num(b.Height()) + "," + num(b.Width());
}
// The label's counterpart, with the font added. The caption is left out, so labels may differ in
// their text without failing the test.
std::string label_look(skin::SkinLabel& l) {
  using restyler::testing::num;
  return num(l.BackColor()) + "|" + num(l.ForeColor()) + "|" + num(l.Top()) + "," + num(l.Left()) + "," +
         num(l.Height()) + "," + num(l.Width()) + "|" + l.FontName() + "|" + num(l.FontSize());
}

// Holds the looks as plain text, so they outlast the editor they were taken from and can be
// compared with another editor or with the player.
struct WholeSkin : ::testing::Test {
  std::vector<std::string> screen_looks;
  std::map<std::string, std::string> shared_looks;

  // Every control of the screen files and the shared buttons and labels
  // dressed with values of their own, then "Save Skin".
  void save_dressed(Restyler& app) {
    for (const char* file : kScreenFiles) {
      auto e = restyler::testing::screen_elements_of(app, file);
      restyler::testing::dress(e, 1);
      // Taken after dressing and before saving, so these are the values the files have to bring
      // back.
      auto l = restyler::testing::looks(e);
      screen_looks.insert(screen_looks.end(), l.begin(), l.end());
    }
    Elements shared;
    // The call for a button wants a string as well, which this test has no use for.
    std::string unused_name;
    const Shared s = shared_of(app);
    for (auto& [name, b] : s.buttons) shared.button(name, *b, unused_name);
    for (auto& [name, c] : s.labels) shared.label(name, *c);
    restyler::testing::dress(shared, 3);
    // The looks are read from the controls after dressing instead of from the values asked for, so
    // what is compared is what the controls really hold when the skin is saved.
    for (auto& [name, b] : s.buttons) {
      restyler::ButtonRecord r(*b);
      shared_looks[name] = button_look(r);
    }
    for (auto& [name, c] : s.labels) {
      restyler::ControlRecord r(*c);
      shared_looks[name] = label_look(r);
    }
    const auto report = restyler::save_skin(app);
    // A failure here leaves only this helper, so the tests check the number of files again before
    // they rely on them.
    ASSERT_TRUE(report.failed.empty());
    ASSERT_EQ(report.written.size(), 33u);
  }
};

TEST_F(WholeSkin, TheEditorReadsBackEveryFileAndSavesTheSameBytes) {
  EditorFixture fx;
  auto& first = fx.start(ui::vbCancel);
  first.form4.Combo3.set_Text("Whole");
  save_dressed(first);

  // Names the dressed skin as the one to load, so the new editor's OK start reads it before the
  // looks are taken.
  fx.write_settings({"Whole"}, "Whole");
  auto& second = fx.start(ui::vbOK);
  std::vector<std::string> got;
  for (const char* file : kScreenFiles) {
    auto l = restyler::testing::looks(restyler::testing::screen_elements_of(second, file));
    got.insert(got.end(), l.begin(), l.end());
  }
  // Both lists were gathered file by file in the order of kScreenFiles, so equal positions stand
  // for the same control.
  EXPECT_EQ(got, screen_looks);
  // The choice sequence reads the same files; all 33 are there.
  EXPECT_EQ(restyler::load_skin(second, restyler::ReadingSequence::choice).read.size(), 33u);

  // A second folder keeps the first save intact, so the bytes of both can be laid side by side.
  second.form4.Combo3.set_Text("Again");
  ASSERT_TRUE(restyler::save_skin(second).failed.empty());
  const auto whole = EditorFixture::files_of(fx.skin_dir("Whole"));
  const auto again = EditorFixture::files_of(fx.skin_dir("Again"));
  ASSERT_EQ(whole.size(), 33u);
  ASSERT_EQ(again.size(), 33u);
  for (size_t i = 0; i < whole.size(); ++i) {
    EXPECT_EQ(whole[i].first, again[i].first);
    EXPECT_EQ(whole[i].second, again[i].second) << whole[i].first;
  }
}

TEST_F(WholeSkin, ThePlayerTakesEveryFileItReadsWithoutAFaultAndShowsWhatTheEditorSaved) {
  // The files are held in memory as name and bytes, so the editor and its folder can be gone
  // before the player is set up.
  std::vector<std::pair<std::string, std::string>> files;
  {
    EditorFixture fx;
    auto& editor = fx.start(ui::vbCancel);
    editor.form4.Combo3.set_Text("Whole");
    save_dressed(editor);
    files = EditorFixture::files_of(fx.skin_dir("Whole"));
  }
  ASSERT_EQ(files.size(), 33u);

  player_testing::PlayerFixture pf;
  const fs::path d = pf.dir.path() / "skins" / "Whole";
  fs::create_directories(d);
  // Binary mode keeps the line ends as the editor wrote them. The stream is a temporary and closes
  // at the end of the statement, so each file is complete before the player reads it.
  for (const auto& [name, bytes] : files) std::ofstream(d / name, std::ios::binary) << bytes;
  // The hook is cleared before the player is made. The load under test is the direct call below,
  // which comes after the files and current_skin are in place.
  pf.adjust_hooks = [](player::NeighbourHooks& h) { h.load_skin = nullptr; };
  auto& p = pf.make();
  p.st.current_skin = "Whole";

  p.load_skin();

  // Each of the player's readers finds its file in the folder.
  for (const auto& entry : player::skin_reader_table()) {
    // The reader's name goes through skin_file instead of being joined to the folder, as the
    // spelling on disk may differ. The result can be empty, so it is tested before it is used.
    auto file = skin::skin_file(d, entry.file);
    EXPECT_TRUE(file && fs::exists(*file)) << entry.file;
  }
  // No reader finds a fault in what the editor wrote.
  for (const auto& l : pf.log_texts()) EXPECT_EQ(l.find(" is corrupt"), std::string::npos) << l;

  std::map<std::string, std::string> got;
  auto button = [&](const std::string& name, controls::nxButtons_H& b) {
    skin::ButtonBinding r(b);
    got[name] = button_look(r);
  };
  auto label = [&](const std::string& name, ui::Control& c) {
    skin::ControlBinding r(c);
    got[name] = label_look(r);
  };
  auto at = [](const char* name, int i) { return std::string(name) + "(" + std::to_string(i) + ")"; };
  // Takes the indexes the player really has. Extra ones do no harm, because the last loop walks
  // only the editor's names.
  for (int i : p.nxButtons_H1.indexes()) button(at("nxButtons_H1", i), p.nxButtons_H1[i]);
  for (int i = 0; i < 5; ++i) button(at("nxButtons_H2", i), p.nxButtons_H2[i]);
  for (int i = 0; i < 3; ++i) button(at("nxButtons_H5", i), p.nxButtons_H5[i]);
  for (int i = 0; i < 5; ++i) button(at("nxButtons_H27", i), p.nxButtons_H27[i]);
  label("Label14", p.Label14);
  for (int i = 0; i < 2; ++i) button(at("nxButtons_H20", i), p.nxButtons_H20[i]);
  // All seven at once: the five from the editor's nxButtons_H12 and the two from its
  // nxButtons_H10.
  for (int i = 0; i < 7; ++i) button(at("nxButtons_H31", i), p.nxButtons_H31[i]);
  button(at("nxButtons_H18", 3), p.nxButtons_H18[3]);
  for (int i = 0; i < 3; ++i) label(at("Label4", i), p.Label4[i]);
  for (int i = 0; i < 13; ++i) label(at("Label63", i), p.Label63[i]);
  for (int i = 0; i < 13; ++i) label(at("Label54", i), p.Label54[i]);
  for (const auto& [name, look] : shared_looks) {
    // Reading got[name] for an unknown name would add an empty look, so a control that was never
    // gathered is caught here and named.
    ASSERT_TRUE(got.count(name)) << name;
    EXPECT_EQ(got[name], look) << name;
  }
}

}  // namespace
