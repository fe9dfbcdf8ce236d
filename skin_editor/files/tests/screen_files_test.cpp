// The search, Top 20, decades chart, search results, jump-to-letter,
// history, options, search tab and spin files as one table. Each file's
// lines are listed here record by record, as the file is documented, and a
// written file must be exactly those lines; a write then a read keeps every
// property; a file cut at any line, or holding a text where a number
// stands, stops there and keeps what it applied.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

#include "files/record_bindings.h"
#include "files/screen_files.h"
#include "files/skin_files.h"
#include "platform/runtime/runtime.h"
#include "skin/item_reader.h"
#include "files/tests/skin_file_tests.h"
#include "tests/editor_fixture.h"

namespace restyler {
namespace {

namespace ui = platform::ui;
namespace fs = std::filesystem;
using testing::EditorFixture;

using testing::num;
// How the files print numbers.
std::string whole(long long v) { return (v < 0 ? "" : " ") + std::to_string(v) + " "; }
// Only the trailing blank is added here, while whole() also supplies the leading blank for a value
// that is not negative.
std::string single(float v) { return platform::str_single(v) + " "; }

// One control or value of a file: how the test dresses it for a seed, what
// of it the file carries, and the lines it must be written as.
struct Element {
  // Doubles as a marker: both tests that read files compare it with "fixed lines" to treat the
  // version pair apart, so that text must stay the same in all the places that use it.
  std::string what;
  // Sets the live control from the seed. Seed 1 is what gets saved, seed 2 is what the controls
  // hold before a load.
  std::function<void(int seed)> dress;
  std::function<std::string()> look;
  // Reads the control when called, not when the element is made, so the expected lines must be
  // gathered after dress(1) and before the next dress.
  std::function<std::vector<std::string>()> lines;
};

// How a button's four coordinates are laid out: place_first is Top, Left, Height, Width, and
// size_first is Height, Width, Top, Left.
enum class Order { place_first, size_first };

// A file's records in file order. The lambdas hold references to controls and image names, so a
// table must not outlive the app it was built from.
class Elements {
 public:
  std::vector<Element> v;

  // caption_line: the text before the caption on the line for people, or
  // nullopt for a record without that line.
  void button(const std::string& what, Button& b, std::string& name, std::optional<std::string> caption_line,
              Order order = Order::place_first) {
    // Taken once and captured by value, so an element keeps its number for both seeds while its
    // neighbours get other values. A record read one place off then shows up.
    const int k = next();
    v.push_back({what,
                 [&b, &name, k](int seed) {
                   // The caption is empty for k = 3, 8, 13 and so on, with either seed, so an
                   // empty line is written and read too. For k = 4 and seed 1 it is "B4_1".
                   b.set_Caption(k % 5 == 3 ? "" : "B" + num(k) + "_" + num(seed));
                   // Stays in 0 to 6 and changes with the seed: k = 6 gives 0 for seed 1 and 1 for
                   // seed 2.
                   b.set_ButtonShape((k + seed) % 7);
                   b.set_ButtonStyle((k + seed) % 8);
                   b.set_BackColor(0x010203 * k + seed);
                   // With the top bit set the colour is a negative number, so the saved file holds
                   // "-2147483633 " without a leading blank, which is the other branch of whole().
                   b.set_ForeColor(seed == 1 ? int32_t(0x8000000F) : 0x203040 + k);
                   b.set_GradientColor(0x00FF0000 + k * 7 + seed);
                   b.set_GradientMode((k + seed) % 5);
                   ButtonRecord r(b);
                   r.set_Height(20.5f + float(seed));
                   r.set_Width(40 + float(k + seed));
                   // The quarter makes the number a fraction: k = 2 and seed 1 give 7.25, so a
                   // coordinate cut to a whole number would be noticed.
                   r.set_Top(3 * float(k) + float(seed) + .25f);
                   r.set_Left(5 * float(k) + 2 * float(seed));
                   // Image names are empty for k = 2, 6, 10 and so on, which leaves the last line
                   // of those records blank.
                   name = k % 4 == 2 ? "" : "\\images\\b" + num(k) + "_" + num(seed) + ".bmp";
                 },
                 [&b, &name] {
                   ButtonRecord r(b);
                   return b.Caption() + "|" + num(b.ButtonShape()) + "|" + num(b.ButtonStyle()) + "|" +
                          num(b.BackColor()) + "|" + num(b.ForeColor()) + "|" + num(b.GradientColor()) + "|" +
                          num(b.GradientMode()) + "|" + num(r.Top()) + "," + num(r.Left()) + "," + num(r.Height()) +
                          "," + num(r.Width()) + "|" + name;
                 },
                 [&b, &name, caption_line, order] {
                   // A record is caption, six whole numbers, four coordinates and image name, 12
                   // lines in all, or 13 with the line for people. The one button of spin.ini
                   // gives 12, the three of search_tab.ini 39.
                   ButtonRecord r(b);
                   std::vector<std::string> l;
                   // The prefix is joined straight to the caption, so it must bring its own blank
                   // at the end: "search Buttons " and "B1_1" make "search Buttons B1_1".
                   if (caption_line) l.push_back(*caption_line + b.Caption());
                   l.push_back(b.Caption());
                   for (int32_t x : {b.ButtonShape(), b.ButtonStyle(), b.BackColor(), b.ForeColor(), b.GradientColor(),
                                     b.GradientMode()})
                     l.push_back(whole(x));
                   if (order == Order::place_first)
                     for (float x : {r.Top(), r.Left(), r.Height(), r.Width()}) l.push_back(single(x));
                   else
                     for (float x : {r.Height(), r.Width(), r.Top(), r.Left()}) l.push_back(single(x));
                   l.push_back(name);
                   return l;
                 }});
  }
  template <size_t N>
  void buttons(const std::string& what, Buttons& group, int count, std::array<std::string, N>& names,
               std::optional<std::string> caption_line, int name_offset = 0) {
    // name_offset lets two groups share one array of names. The caller must keep name_offset +
    // count within N, as nothing here checks it.
    for (int i = 0; i < count; ++i)
      button(what + "(" + num(i) + ")", group[i], names[size_t(name_offset + i)], caption_line);
  }
  // BackColor, ForeColor, Top, Left, Height, Width; a label also its font.
  void box(const std::string& what, ui::Control& c, bool font = false) {
    const int k = next();
    v.push_back({what,
                 [&c, k, font](int seed) {
                   c.set_BackColor(0x000100 * k + seed);
                   // Here the negative colour belongs to seed 2, the reverse of button(), so the
                   // load has to replace a negative value with a plain one.
                   c.set_ForeColor(seed == 2 ? int32_t(0x80000012) : 0x123456 + k);
                   ControlRecord r(c);
                   r.set_Top(2 * float(k) + float(seed));
                   r.set_Left(float(k) + 10 * float(seed) + .5f);
                   r.set_Height(15 + float(seed));
                   r.set_Width(100 + float(k) - float(seed));
                   // A control whose record has no font keeps the font it had, since the file
                   // could not bring it back.
                   if (!font) return;
                   c.set_FontName(seed == 1 ? "Arial" : "Courier New");
                   // Gives quarter steps: for seed 1, k = 3 yields 9, k = 4 yields 9.25 and k = 5
                   // yields 9.5.
                   c.set_FontSize(8 + float(seed) + float(k % 3) * .25f);
                 },
                 [&c, font] {
                   ControlRecord r(c);
                   std::string s = num(c.BackColor()) + "|" + num(c.ForeColor()) + "|" + num(r.Top()) + "," +
                                   num(r.Left()) + "," + num(r.Height()) + "," + num(r.Width());
                   return font ? s + "|" + c.FontName() + "|" + num(c.FontSize()) : s;
                 },
                 [&c, font] {
                   ControlRecord r(c);
                   std::vector<std::string> l = {whole(c.BackColor()), whole(c.ForeColor()), single(r.Top()),
                                                 single(r.Left()),      single(r.Height()),   single(r.Width())};
                   // The font adds its name as bare text and its size as a number, so a box takes
                   // six lines and a label eight.
                   if (font) l.insert(l.end(), {c.FontName(), single(c.FontSize())});
                   return l;
                 }});
  }
  void label(const std::string& what, ui::Control& c) { box(what, c, true); }
  template <class Group>
  void each(const std::string& what, Group& group, int count, bool font) {
    for (int i = 0; i < count; ++i) box(what + "(" + num(i) + ")", group[i], font);
  }
  // For controls of which the file carries only the place and size: four lines, with no colours
  // and no font.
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
                 },
                 [&c] {
                   ControlRecord r(c);
                   return std::vector<std::string>{single(r.Top()), single(r.Left()), single(r.Height()),
                                                   single(r.Width())};
                 }});
  }
  // Takes no number from next(), so adding or removing a background leaves the values of the other
  // elements unchanged.
  void background(const std::string& what, std::string& name) {
    v.push_back({what, [&name](int seed) { name = "\\images\\screen" + num(seed) + ".jpg"; },
                 [&name] { return name; }, [&name] { return std::vector<std::string>{name}; }});
  }
  // Lines that belong to no control. dress does nothing and look is always empty, so such an
  // element looks the same under both seeds and has to be left out of the check that they differ.
  void fixed(const std::vector<std::string>& lines) {
    v.push_back({"fixed lines", [](int) {}, [] { return std::string(); }, [lines] { return lines; }});
  }

 private:
  int next() { return k_++; }
  // Starts at 1 so that the products with k are not zero for the first element.
  int k_ = 1;
};

// The order of the calls is the order of the records, and it also hands out the numbers k. A name
// that matches no branch gives an empty table, which the first test refuses.
Elements elements_of(Restyler& app, const std::string& file) {
  auto& f = app.form1;
  auto& n = app.st.names;
  auto& bg = app.st.backgrounds;
  Elements e;
  if (file == "search.ini") {
    e.buttons("nxButtons_H6", f.nxButtons_H6, 28, n.image_names_H6, "search Buttons ");
    e.buttons("nxButtons_H7", f.nxButtons_H7, 4, n.image_names_H7, std::nullopt);
    e.button("nxButtons_H9", f.nxButtons_H9, n.image_names_H9, std::nullopt);
    e.box("Label32", f.Label32);
    e.each("Label19", f.Label19, 4, true);
    e.buttons("nxButtons_H36", f.nxButtons_H36, 10, n.image_names_H36, "search Buttons ");
  } else if (file == "top20.ini") {
    e.buttons("nxButtons_H13", f.nxButtons_H13, 2, n.image_names_H13, std::nullopt);
    e.each("Picture11", f.Picture11, 10, false);
    e.each("Label8", f.Label8, 10, true);
    // The single button takes the third name of the array whose first two belong to nxButtons_H13.
    e.button("nxButtons_H19", f.nxButtons_H19, n.image_names_H13[2], std::nullopt);
    e.buttons("nxButtons_H29", f.nxButtons_H29, 3, n.image_names_H29, std::nullopt);
    e.each("Label35", f.Label35, 10, true);
    e.each("Label36", f.Label36, 10, true);
    e.each("Label37", f.Label37, 10, true);
  } else if (file == "decades2.ini") {
    e.fixed({"INI Version", " 1 "});
    // buttons() cannot be used here, because the line for people holds the index itself and the
    // size comes before the place.
    for (int i = 0; i < 2; ++i)
      e.button("nxButtons_H16(" + num(i) + ")", f.nxButtons_H16[i], n.image_names_H16[size_t(i)],
               "Add queue Button ( " + num(i) + ")", Order::size_first);
    // These records repeat the wording of the group before them, so only their position in the
    // file tells the two groups apart.
    for (int i = 0; i < 2; ++i)
      e.button("nxButtons_H17(" + num(i) + ")", f.nxButtons_H17[i], n.image_names_H17[size_t(i)],
               "Add queue Button ( " + num(i) + ")", Order::size_first);
    e.each("Label30", f.Label30, 10, true);
    e.each("Label28", f.Label28, 2, true);
    for (int i = 0; i < 10; ++i) e.geometry("Picture15(" + num(i) + ")", f.Picture15[i]);
    e.each("Label31", f.Label31, 10, true);
    e.button("nxButtons_H40", f.nxButtons_H40, n.image_names_H40, "BACK Button ( 10)", Order::size_first);
    e.label("Label42", f.Label42);
  } else if (file == "search_res.ini") {
    e.background("background_search_res", bg.background_search_res);
    e.each("Label14", f.Label14, 7, true);
    e.each("Label15", f.Label15, 7, true);
    e.each("Label16", f.Label16, 7, true);
    e.each("Label17", f.Label17, 7, true);
    e.label("Label18", f.Label18);
    e.buttons("nxButtons_H26", f.nxButtons_H26, 5, n.image_names_H26, "search Results Buttons ");
    e.buttons("nxButtons_H28", f.nxButtons_H28, 2, n.image_names_H28, "search Results Buttons ");
    e.button("nxButtons_H27", f.nxButtons_H27, n.image_names_H27, "search Results Buttons ");
    e.each("Picture7", f.Picture7, 7, false);
  } else if (file == "jumptoletter.ini") {
    e.background("background_jumptoletter", bg.background_jumptoletter);
    // Only this one member of Picture1 has its place and size in the file.
    e.geometry("Picture1(12)", f.Picture1[jump_screen]);
    e.buttons("nxButtons_H22", f.nxButtons_H22, 26, n.image_names_H22, "Jump To Letter Buttons ");
    // The two buttons use names 26 and 27 of the array, right after the 26 of nxButtons_H22.
    e.buttons("nxButtons_H23", f.nxButtons_H23, 2, n.image_names_H22, "Jump To Letter Buttons ", 26);
  } else if (file == "jumptoletter2.ini") {
    e.buttons("nxButtons_H38", f.nxButtons_H38, 27, n.image_names_H38, "Jump To Letter Buttons ");
  } else if (file == "history.ini") {
    e.buttons("nxButtons_H24", f.nxButtons_H24, 5, n.image_names_H24, "History Buttons ");
    e.each("Picture5", f.Picture5, 9, false);
    e.each("Label11", f.Label11, 9, true);
    e.label("Label12", f.Label12);
  } else if (file == "options.ini") {
    e.buttons("nxButtons_H30", f.nxButtons_H30, 8, n.image_names_H30, std::nullopt);
    e.button("nxButtons_H31", f.nxButtons_H31, n.image_names_H31, std::nullopt);
    e.button("nxButtons_H32", f.nxButtons_H32, n.image_names_H32, std::nullopt);
    e.button("nxButtons_H33", f.nxButtons_H33, n.image_names_H33, std::nullopt);
    e.box("Picture9", f.Picture9);
    e.label("Label29", f.Label29);
  } else if (file == "search_tab.ini") {
    // The spelling is part of the written line and is compared character by character, so it has
    // to match what the writer prints.
    e.buttons("nxButtons_H42", f.nxButtons_H42, 3, n.image_names_H42, "Seachtab ");
  } else if (file == "spin.ini") {
    // Of this group only member 5 is in the file, together with the image name at the same index.
    e.button("nxButtons_H4(5)", f.nxButtons_H4[5], n.image_names_H4[5], std::nullopt);
  }
  return e;
}

struct FileCase {
  std::string file;
  // A second count, independent of the table. For top20.ini it is 24 + 60 + 80 + 12 + 36 + 240 =
  // 452.
  int lines;
};

// The line counts as the files' layouts give them, not as the writers say.
const FileCase kFiles[] = {
    {"search.ini", 592},       {"top20.ini", 452},         {"decades2.ini", 291}, {"search_res.ini", 379},
    {"jumptoletter.ini", 369}, {"jumptoletter2.ini", 351}, {"history.ini", 199},  {"options.ini", 146},
    {"search_tab.ini", 39},    {"spin.ini", 12},
};

using testing::dress;
using testing::looks;
using testing::read_file;
using testing::split_lines;

struct ScreenFiles : testing::OnSkinFile<FileCase> {
  // The pointer is followed unchecked, so each name in kFiles must be one that skin_file_pair
  // knows.
  const SkinFilePair& pair() const { return *skin_file_pair(GetParam().file); }
};

TEST_P(ScreenFiles, WritesItsDocumentedLinesAndAWriteThenAReadKeepsEveryProperty) {
  const auto e = elements_of(*app, GetParam().file);
  ASSERT_FALSE(e.v.empty());
  dress(e, 1);
  const auto saved = looks(e);
  std::vector<std::string> expected;
  for (const auto& el : e.v) {
    auto l = el.lines();
    expected.insert(expected.end(), l.begin(), l.end());
  }
  // Checks the table against the count before anything is written, so that a slip in the test is
  // not taken for one in the writer.
  ASSERT_EQ(int(expected.size()), GetParam().lines) << "the test's own list";

  ASSERT_TRUE(pair().save(*app, path));
  const std::string bytes = read_file(path);
  const auto lines = split_lines(bytes);
  ASSERT_EQ(int(lines.size()), GetParam().lines);
  // split_lines drops a last line that has no CR LF, so the count alone would not notice loose
  // text at the end.
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;

  dress(e, 2);
  const auto other = looks(e);
  // Without this check a load that did nothing could still pass for any element that looks alike
  // under both seeds.
  for (size_t i = 0; i < e.v.size(); ++i)
    if (e.v[i].what != "fixed lines") {
      ASSERT_NE(other[i], saved[i]) << e.v[i].what << " is dressed alike";
    }
  ASSERT_TRUE(pair().load(*app, path));
  const auto got = looks(e);
  for (size_t i = 0; i < e.v.size(); ++i) EXPECT_EQ(got[i], saved[i]) << e.v[i].what;
}

// After a read that stopped, the elements before the stop have the file's
// values, those after it keep their own, and at most the one the stop fell
// in is mixed.
void expect_stopped_in_order(const Elements& e, const std::vector<std::string>& file_values,
                             const std::vector<std::string>& own, const std::string& where) {
  const auto got = looks(e);
  // Walks past the elements that already have the file's values. If the five looks are file, file,
  // mixed, own, own, it stops at 2, and the loop below checks 3 and 4.
  size_t first_not_read = 0;
  while (first_not_read < got.size() && got[first_not_read] == file_values[first_not_read]) ++first_not_read;
  for (size_t i = first_not_read + 1; i < got.size(); ++i)
    EXPECT_EQ(got[i], own[i]) << where << ": " << e.v[i].what << " took a value after the stop";
}

TEST_P(ScreenFiles, AFileThatBreaksOffOrHoldsABadNumberStopsThereAndKeepsWhatItApplied) {
  const auto e = elements_of(*app, GetParam().file);
  dress(e, 1);
  const auto file_values = looks(e);
  ASSERT_TRUE(pair().save(*app, path));
  const auto lines = split_lines(read_file(path));
  // The version pair is read past, never compared.
  std::vector<bool> unread;
  // One flag for each line of the file, so the index of a line in the file is also its index here.
  for (const auto& el : e.v)
    for (size_t i = 0; i < el.lines().size(); ++i) unread.push_back(el.what == "fixed lines");
  dress(e, 2);
  const auto own = looks(e);

  // Each round builds two files: head holds the lines before cut, an empty file when cut is 0, and
  // bad is the full file with line cut replaced by "x7".
  for (size_t cut = 0; cut < lines.size(); ++cut) {
    std::string head, bad;
    for (size_t i = 0; i < lines.size(); ++i) {
      if (i < cut) head += lines[i] + "\r\n";
      bad += (i == cut ? std::string("x7") : lines[i]) + "\r\n";
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc) << head;
    // The load of the round before left some file values behind, so the controls are dressed again
    // before each load.
    dress(e, 2);
    // A file that stops early still counts as loaded; in these tests only a missing one returns
    // false.
    EXPECT_TRUE(pair().load(*app, path));
    expect_stopped_in_order(e, file_values, own, "cut after " + std::to_string(cut) + " lines");

    // "x7" is wrong only where a number stands. On a caption, an image name or a font name it
    // would be taken as ordinary text.
    if (unread[cut] || lines[cut].empty() || !platform::val_reads_whole(lines[cut])) continue;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bad;
    dress(e, 2);
    EXPECT_TRUE(pair().load(*app, path));
    // A font size is the number its whole line starts with (0 for none) and
    // reading goes on; any other number stops the reader there.
    const auto got = looks(e);
    // One changed element means a bad font size, or a stop inside the last element. More than one
    // means the reader stopped, and then the order must hold. spin.ini has a single element, so it
    // never gets past one.
    int differ = 0;
    for (size_t i = 0; i < got.size(); ++i) differ += got[i] != file_values[i];
    EXPECT_GE(differ, 1) << "line " << cut + 1;
    if (differ > 1) expect_stopped_in_order(e, file_values, own, "bad number on line " + std::to_string(cut + 1));
  }
}

TEST_P(ScreenFiles, AMissingFileChangesNothing) {
  const auto e = elements_of(*app, GetParam().file);
  dress(e, 2);
  const auto own = looks(e);
  // Relies on the started skin having no file of this name, as nothing in the test writes one.
  EXPECT_FALSE(pair().load(*app, path));
  EXPECT_EQ(looks(e), own);
}

INSTANTIATE_TEST_SUITE_P(, ScreenFiles, ::testing::ValuesIn(kFiles), [](const auto& info) {
  // Cuts off the four characters of ".ini" and then the underscores, so search_res.ini becomes
  // searchres. The names must stay different from each other, as gtest refuses duplicates.
  std::string name = info.param.file.substr(0, info.param.file.size() - 4);
  name.erase(std::remove(name.begin(), name.end(), '_'), name.end());
  return name;
});

}  // namespace
}  // namespace restyler
