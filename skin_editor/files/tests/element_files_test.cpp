// The bar, navigation, sample, now-playing and track-list files as one
// table: each writer's line count, a write then a read keeping every
// property of every control the file holds, and files that break off or
// hold a bad number at any line: the reader keeps what it applied before
// and leaves everything after as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

#include "files/menu_player_ini.h"
#include "files/nav_tab_ini.h"
#include "files/now_playing_ini.h"
#include "files/record_bindings.h"
#include "files/skin_files.h"
#include "files/style_ini.h"
#include "files/tracklist_ini.h"
#include "platform/runtime/runtime.h"
#include "skin/value_writer.h"
#include "files/tests/skin_file_tests.h"
#include "tests/editor_fixture.h"

namespace restyler {
namespace {

namespace ui = platform::ui;
namespace fs = std::filesystem;
using testing::EditorFixture;

// One control (or value) a file holds: how the test dresses it with values
// of its own for a seed, and what of it the file carries.
struct Element {
  // Names the element in failure messages only; no check depends on it.
  std::string what;
  // Must give a different look for seeds 1 and 2, the two the tests use; the round-trip test stops
  // at an element that looks alike under both.
  std::function<void(int seed)> dress;
  // All comparisons go through this string, so a property left out of it is a property no test
  // here checks.
  std::function<std::string()> look;
};

using testing::num;

// Builds the list of elements for one file. The lambdas hold references to the controls and
// pointers to the picture names, so the application they come from must outlive the list, while
// the element's number and the flags are copied in.
class Elements {
 public:
  // Kept in the order the file stores the elements. The checks on files that break off treat
  // everything after the first unread entry as unread, so an entry out of place makes them fail.
  std::vector<Element> v;

  // A button record: caption, style values, place and size, picture name.
  // style_only: the short record (caption and style values alone).
  void button(const std::string& what, Button& b, std::string* name, bool style_only = false) {
    // The number goes into the values, so neighbouring buttons differ and a record read into the
    // wrong button shows up.
    const int k = next();
    v.push_back({what,
                 [&b, name, k, style_only](int seed) {
                   // Captions that only read back whole because they are quoted.
                   const std::string caption =
                       k % 4 == 1 ? "Play, now " + num(seed) : k % 4 == 2 ? "  spaced " + num(seed) : "B" + num(k * 10 + seed);
                   // With seed 1, button 1 gets "Play, now 1" with a comma, button 2 gets "
                   // spaced 1" with leading blanks, and button 3 gets the plain "B31".
                   b.set_Caption(caption);
                   // Neighbouring seeds always give different remainders: button 6 has shape 0 for
                   // seed 1 and shape 1 for seed 2.
                   b.set_ButtonShape((k + seed) % 7);
                   b.set_ButtonStyle((k + seed) % 8);
                   b.set_BackColor(0x010203 * k + seed);
                   // Seed 1 gives a colour with the top bit set, a negative number as int32_t, so
                   // the round trip has to keep the sign as well as plain RGB values.
                   b.set_ForeColor(seed == 1 ? int32_t(0x8000000F) : 0x203040 + k);
                   b.set_GradientColor(0x00FF0000 + k * 7 + seed);
                   b.set_GradientMode((k + seed) % 5);
                   // Has to come before the name is written: the callers that ask for the short
                   // record pass a null name.
                   if (style_only) return;
                   ButtonRecord r(b);
                   // The fractions used for places and sizes are halves and quarters, which a
                   // float holds exactly, so comparing the texts afterwards is not upset by
                   // rounding.
                   r.set_Height(20.5f + float(seed));
                   r.set_Width(40 + float(k + seed));
                   r.set_Top(3 * float(k) + float(seed) + .25f);
                   r.set_Left(5 * float(k) + 2 * float(seed));
                   *name = "\\images\\b" + num(k) + "_" + num(seed) + ".bmp";
                 },
                 [&b, name, style_only] {
                   std::string s = b.Caption() + "|" + num(b.ButtonShape()) + "|" + num(b.ButtonStyle()) + "|" +
                                   num(b.BackColor()) + "|" + num(b.ForeColor()) + "|" + num(b.GradientColor()) + "|" +
                                   num(b.GradientMode());
                   // Stops at the same point as the dressing, so place, size and the null name are
                   // not touched for a short record.
                   if (style_only) return s;
                   ButtonRecord r(b);
                   return s + "|" + num(r.Top()) + "," + num(r.Left()) + "," + num(r.Height()) + "," +
                          num(r.Width()) + "|" + *name;
                 }});
  }
  // One element per button rather than one for the group, so a stop can be pinned to a single
  // button. The names array needs at least count entries.
  void buttons(const std::string& what, Buttons& group, int count, std::string* names) {
    for (int i = 0; i < count; ++i) button(what + "(" + num(i) + ")", group[i], &names[i]);
  }
  // Colours and place and size; with font also the font's name and size.
  void box(const std::string& what, ui::Control& c, bool font = false) {
    const int k = next();
    v.push_back({what,
                 [&c, k, font](int seed) {
                   // The seed stays in the low byte and the element number above it: element 3
                   // with seed 1 gets 0x000301.
                   c.set_BackColor(0x000100 * k + seed);
                   // Here it is seed 2 that has the top bit set, the reverse of the buttons, so
                   // the read has to replace a negative colour with a plain one.
                   c.set_ForeColor(seed == 2 ? int32_t(0x80000012) : 0x123456 + k);
                   ControlRecord r(c);
                   r.set_Top(2 * float(k) + float(seed));
                   r.set_Left(float(k) + 10 * float(seed) + .5f);
                   r.set_Height(15 + float(seed));
                   r.set_Width(100 + float(k) - float(seed));
                   // Without the flag the font is neither set nor looked at, since such a box has
                   // no font in the file.
                   if (!font) return;
                   c.set_FontName(seed == 1 ? "Arial" : "Courier New");
                   // Quarter steps make sure the size is kept with its fraction: element 2 with
                   // seed 1 gets 9.5.
                   c.set_FontSize(8 + float(seed) + float(k % 3) * .25f);
                 },
                 [&c, font] {
                   ControlRecord r(c);
                   std::string s = num(c.BackColor()) + "|" + num(c.ForeColor()) + "|" + num(r.Top()) + "," +
                                   num(r.Left()) + "," + num(r.Height()) + "," + num(r.Width());
                   return font ? s + "|" + c.FontName() + "|" + num(c.FontSize()) : s;
                 }});
  }
  // A label is a box whose font is stored too, which makes eight properties instead of six.
  void label(const std::string& what, ui::Control& c) { box(what, c, true); }
  void labels(const std::string& what, Labels& group, int count) {
    for (int i = 0; i < count; ++i) label(what + "(" + num(i) + ")", group[i]);
  }
  // For controls of which the file holds place and size but no colours.
  void geometry(const std::string& what, ui::Control& c) {
    const int k = next();
    v.push_back({what,
                 [&c, k](int seed) {
                   ControlRecord r(c);
                   r.set_Top(float(k) + float(seed));
                   r.set_Left(2 * float(k) + float(seed) + .5f);
                   r.set_Height(30 + float(seed));
                   r.set_Width(60 + float(k + seed));
                 },
                 [&c] {
                   ControlRecord r(c);
                   return num(r.Top()) + "," + num(r.Left()) + "," + num(r.Height()) + "," + num(r.Width());
                 }});
  }
  // For controls of which the file holds only the two colours. Both change with the seed.
  void colours(const std::string& what, ui::Control& c) {
    const int k = next();
    v.push_back({what,
                 [&c, k](int seed) {
                   c.set_BackColor(0x00102030 + k + seed);
                   c.set_ForeColor(seed == 1 ? int32_t(0x8000000F) : 0x00FFFFFF - k);
                 },
                 [&c] { return num(c.BackColor()) + "|" + num(c.ForeColor()); }});
  }
  // Takes no element number, so the setter alone must make seeds 1 and 2 differ. The getter yields
  // an int, so setters should give whole numbers.
  void value(const std::string& what, std::function<void(int)> set, std::function<int()> get) {
    v.push_back({what, std::move(set), [get] { return num(get()); }});
  }
  // A picture name that stands by itself in the file, outside any button record. The string is
  // held by reference and must stay in place.
  void text(const std::string& what, std::string& name) {
    v.push_back({what, [&name](int seed) { name = "\\images\\frame" + num(seed) + ".bmp"; }, [&name] { return name; }});
  }

 private:
  int next() { return k_++; }
  // Starts at 1 because a factor of 0 would wipe out the products that tell elements apart. Each
  // list counts afresh, so building the list for a file again gives the same values.
  int k_ = 1;
};

// Each branch adds the elements in file order. A name that matches no branch gives an empty list,
// which the round-trip test rejects instead of passing with nothing compared.
Elements elements_of(Restyler& app, const std::string& file) {
  auto& f = app.form1;
  auto& n = app.st.names;
  auto& tools = app.form6;
  Elements e;
  if (file == "menu.ini") {
    // Only the height and width of this control are compared, as two separate values, because its
    // place is not among what the table expects from menu.ini.
    e.value("menu bar height", [&f](int s) { ControlRecord(f.Picture2[0]).set_Height(30 + float(s)); },
            [&f] { return int(ControlRecord(f.Picture2[0]).Height()); });
    e.value("menu bar width", [&f](int s) { ControlRecord(f.Picture2[0]).set_Width(600 + float(s)); },
            [&f] { return int(ControlRecord(f.Picture2[0]).Width()); });
    e.buttons("nxButtons_H1", f.nxButtons_H1, 9, n.image_names_H1.data());
  } else if (file == "player.ini") {
    // Seed 1 ticks the box and seed 2 clears it.
    e.value("Use Buttons for volume", [&app](int s) { app.form4.Check2.set_Value(s % 2); },
            [&app] { return app.form4.Check2.Value(); });
    e.buttons("nxButtons_H2", f.nxButtons_H2, 5, n.image_names_H2.data());
    e.geometry("Picture6", f.Picture6);
  } else if (file == "nav.ini") {
    e.value("navigation style", [&app](int s) { app.form4.Combo2.set_ListIndex(s + 1); },
            [&app] { return app.form4.Combo2.ListIndex(); });
    e.buttons("nxButtons_H3", f.nxButtons_H3, 3, n.image_names_H3.data());
    e.label("Label5", f.Label5);
    e.buttons("nxButtons_H4", f.nxButtons_H4, 5, n.image_names_H4.data());
    // Each box is followed by its own button, so the two groups alternate instead of standing one
    // after the other.
    for (int i = 0; i < 2; ++i) {
      e.box("Picture13(" + num(i) + ")", f.Picture13[i]);
      e.button("nxButtons_H5(" + num(i) + ")", f.nxButtons_H5[i], &n.image_names_H5[size_t(i)]);
    }
  } else if (file == "tab.ini") {
    // The same five buttons appear in nav.ini with their full records; here only caption and style
    // values are compared.
    for (int i = 0; i < 5; ++i) e.button("nxButtons_H4(" + num(i) + ")", f.nxButtons_H4[i], nullptr, true);
  } else if (file == "font.ini") {
    e.colours("font sample", tools.Label5);
  } else if (file == "back.ini") {
    e.colours("backdrop sample", tools.Label9);
  } else if (file == "genbut.ini") {
    for (int i = 0; i < 2; ++i) e.button("button sample " + num(i), tools.nxButtons_H5[i], nullptr, true);
  } else if (file == "label.ini") {
    e.value("Show Label Background", [&tools](int s) { tools.Check1.set_Value(s % 2); },
            [&tools] { return tools.Check1.Value(); });
    for (int j = 0; j < 2; ++j) {
      auto& sample = tools.Label6[j];
      // Adding j keeps the two samples apart: seed 1 gives alignments 1 and 2, seed 2 gives 2 and
      // 0.
      e.value("alignment " + num(j), [&sample, j](int s) { sample.set_Alignment((s + j) % 3); },
              [&sample] { return sample.Alignment(); });
      e.colours("label sample " + num(j), sample);
    }
  } else if (file == "progress.ini") {
    e.geometry("Picture18", f.Picture18);
  } else if (file == "now_playing.ini") {
    for (int i = 0; i < 4; ++i) e.box("Picture3(" + num(i) + ")", f.Picture3[i]);
    e.labels("Label7", f.Label7, 3);
    e.labels("Label6", f.Label6, 2);
    e.button("nxButtons_H21", f.nxButtons_H21, &n.image_names_H21);
    e.geometry("Picture17", f.Picture17);
    e.text("image_name_Picture17", app.st.backgrounds.image_name_Picture17);
  } else if (file == "tracklist.ini") {
    e.buttons("nxButtons_H8", f.nxButtons_H8, 2, n.image_names_H8.data());
    e.buttons("nxButtons_H10", f.nxButtons_H10, 2, n.image_names_H10.data());
    e.buttons("nxButtons_H12", f.nxButtons_H12, 5, n.image_names_H12.data());
    e.button("nxButtons_H11", f.nxButtons_H11, &n.image_names_H11);
    e.geometry("Picture8", f.Picture8);
    e.labels("Label2", f.Label2, 3);
    for (int i = 0; i < 4; ++i) e.geometry("Picture14(" + num(i) + ")", f.Picture14[i]);
    e.labels("Label1", f.Label1, 13);
    e.labels("Label3", f.Label3, 13);
    e.buttons("nxButtons_H34", f.nxButtons_H34, 2, n.image_names_H34.data());
  }
  return e;
}

struct FileCase {
  std::string file;
  // Counted one line per property, now_playing.ini comes to four boxes of 6, five labels of 8, a
  // button of 12, a place and size of 4 and one picture name: 81.
  int lines;
};

// The line counts as the files' layouts give them, not as the writers say.
const FileCase kFiles[] = {
    {"menu.ini", 121},     {"player.ini", 70},       {"nav.ini", 153},  {"tab.ini", 40},
    {"font.ini", 2},       {"back.ini", 2},          {"genbut.ini", 16}, {"label.ini", 9},
    {"progress.ini", 4},   {"now_playing.ini", 81},  {"tracklist.ini", 396},
};

using testing::dress;
using testing::looks;
using testing::read_file;
using testing::split_lines;

struct ElementFiles : testing::OnSkinFile<FileCase> {
  // The lookup result is dereferenced unchecked, so every name in kFiles must have an entry there.
  const SkinFilePair& pair() const { return *skin_file_pair(GetParam().file); }
};

TEST_P(ElementFiles, WritesItsLineCountAndAWriteThenAReadKeepsEveryProperty) {
  const auto e = elements_of(*app, GetParam().file);
  ASSERT_FALSE(e.v.empty());
  dress(e, 1);
  // Taken before the save, so the expected values come from the controls and not from the file.
  const auto saved = looks(e);
  ASSERT_TRUE(pair().save(*app, path));
  const std::string bytes = read_file(path);
  EXPECT_EQ(int(split_lines(bytes).size()), GetParam().lines);
  // The last line must be ended too, not just separated from the one before it.
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");

  // Overwrites everything, so that a reader which does nothing cannot pass.
  dress(e, 2);
  const auto other = looks(e);
  // An assert, because for an element that looks the same under both seeds the comparison after
  // the read would prove nothing.
  for (size_t i = 0; i < e.v.size(); ++i) ASSERT_NE(other[i], saved[i]) << e.v[i].what << " is dressed alike";
  ASSERT_TRUE(pair().load(*app, path));
  const auto got = looks(e);
  for (size_t i = 0; i < e.v.size(); ++i) EXPECT_EQ(got[i], saved[i]) << e.v[i].what;
}

// After a read that stopped, the elements read before the stop have the
// file's values, those after it keep their own, and at most the one the
// stop fell in is mixed.
void expect_stopped_in_order(const Elements& e, const std::vector<std::string>& file_values,
                             const std::vector<std::string>& own, const std::string& where) {
  const auto got = looks(e);
  // The first element that is not wholly the file's. It may be mixed, so the check begins one
  // after it; if all were read, the loop has nothing to do.
  size_t first_not_read = 0;
  while (first_not_read < got.size() && got[first_not_read] == file_values[first_not_read]) ++first_not_read;
  for (size_t i = first_not_read + 1; i < got.size(); ++i)
    EXPECT_EQ(got[i], own[i]) << where << ": " << e.v[i].what << " took a value after the stop";
}

TEST_P(ElementFiles, AFileThatBreaksOffOrHoldsABadNumberStopsThereAndKeepsWhatItApplied) {
  const auto e = elements_of(*app, GetParam().file);
  dress(e, 1);
  const auto file_values = looks(e);
  ASSERT_TRUE(pair().save(*app, path));
  const auto lines = split_lines(read_file(path));
  dress(e, 2);
  const auto own = looks(e);

  for (size_t cut = 0; cut < lines.size(); ++cut) {
    std::string head, bad;
    for (size_t i = 0; i < lines.size(); ++i) {
      if (i < cut) head += lines[i] + "\r\n";
      bad += (i == cut ? std::string("x7") : lines[i]) + "\r\n";
    }
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // load opens the file.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << head;
    // Needed in each round, since the previous load left file values in the controls.
    dress(e, 2);
    // A load that stops early still answers true; an empty file counts as loaded.
    EXPECT_TRUE(pair().load(*app, path));
    expect_stopped_in_order(e, file_values, own, "cut after " + std::to_string(cut) + " lines");

    // A text where a number stands; a text line takes any text.
    if (lines[cut].empty() || !platform::val_reads_whole(lines[cut])) continue;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bad;
    dress(e, 2);
    EXPECT_TRUE(pair().load(*app, path));
    // A font size is the number a whole line starts with, 0 for none, and
    // reading goes on; any other number stops the reader there.
    const auto got = looks(e);
    int differ = 0;
    for (size_t i = 0; i < got.size(); ++i) differ += got[i] != file_values[i];
    // The element holding the bad line cannot match the file, so at least one must differ.
    EXPECT_GE(differ, 1) << "line " << cut + 1;
    // A bad font size changes just its own label and later elements still take file values, which
    // the order check would report as an error. A single difference can also be a stop in the last
    // element, with nothing after it to check.
    if (differ > 1) expect_stopped_in_order(e, file_values, own, "bad number on line " + std::to_string(cut + 1));
  }
}

TEST_P(ElementFiles, AMissingFileChangesNothing) {
  const auto e = elements_of(*app, GetParam().file);
  dress(e, 2);
  const auto own = looks(e);
  // Nothing has been saved at the path in this test, and this is the one case where the load
  // answers false.
  EXPECT_FALSE(pair().load(*app, path));
  EXPECT_EQ(looks(e), own);
}

INSTANTIATE_TEST_SUITE_P(, ElementFiles, ::testing::ValuesIn(kFiles), [](const auto& info) {
  // Drops the four characters of ".ini", so now_playing.ini becomes the test name "nowplaying".
  // GoogleTest allows no dots in these names and advises against underscores.
  std::string name = info.param.file.substr(0, info.param.file.size() - 4);
  name.erase(std::remove(name.begin(), name.end(), '_'), name.end());
  return name;
});

}  // namespace
}  // namespace restyler
