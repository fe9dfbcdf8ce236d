// The list view and the drive, folder and file lists.
#include <gtest/gtest.h>

#include <QTreeWidget>

#include <filesystem>
#include <functional>
#include <utility>

#include "platform/ui/ui.h"
#include "testing/temp_folder.h"

using namespace platform::ui;

namespace {

TEST(ListView, SortedByAColumnAsTextHighestFirst) {
  Form f;
  ListView lv(&f);
  for (auto c : {"Path", "Artist", "Track", "Album", "Played"}) lv.ColumnHeaders_Add(c);
  // Key 0 is the row's own text and 4 is the fourth sub-item, which is the fifth column, "Played".
  lv.set_SortKey(4);
  lv.set_SortOrder(lvwDescending);
  lv.set_Sorted(true);
  struct Row { const char* path; const char* played; };
  for (const Row& r : std::vector<Row>{{"a", "09"}, {"b", "100"}, {"c", "11"}, {"d", "10"}, {"e", "02"}}) {
    ListItem& it = lv.ListItems_Add(r.path);
    it.set_SubItems(4, r.played);
    // The row was placed while its "Played" cell was still empty, and filling the cell doesn't
    // move it, so the list is sorted again.
    lv.set_Sorted(true);
  }
  std::vector<std::string> order;
  for (int i = 1; i <= lv.ListItems_Count(); ++i) order.push_back(lv.ListItems(i).Text());
  // Text order: "100" sorts between "11" and "10".
  EXPECT_EQ(order, (std::vector<std::string>{"c", "b", "d", "a", "e"}));
  EXPECT_EQ(lv.ListItems(1).Index(), 1);
  EXPECT_EQ(lv.ListItems(2).SubItems(4), "100");
  // There are only five columns; asking beyond them gives an empty string, not an error.
  EXPECT_EQ(lv.ListItems(2).SubItems(9), "");
}

// The rows a list view shows on screen, as texts of each column.
std::vector<std::vector<std::string>> shown_rows(const ListView& lv) {
  // The cast is unchecked and relies on a ListView's widget being a QTreeWidget.
  auto* t = static_cast<QTreeWidget*>(lv.widget());
  std::vector<std::vector<std::string>> rows;
  for (int i = 0; i < t->topLevelItemCount(); ++i) {
    std::vector<std::string> cells;
    for (int c = 0; c < t->columnCount(); ++c) cells.push_back(t->topLevelItem(i)->text(c).toStdString());
    // Each row gets one cell more than there are columns, a mark for selection, so expected rows
    // must end with "selected" or "".
    cells.push_back(t->topLevelItem(i)->isSelected() ? "selected" : "");
    rows.push_back(cells);
  }
  return rows;
}

// Before the form is shown the rows go a, b, c; then a, d, b, c; then, with the first renamed and
// the third removed, A, d, c with d selected. The first Show must present that end state, not the
// steps.
TEST(ListView, RowsChangedWhileHiddenAreShownAsTheyStand) {
  Form f;
  ListView lv(&f);
  for (auto c : {"Path", "Played"}) lv.ColumnHeaders_Add(c);
  lv.ListItems_AddRows({{"a", "01"}, {"b", "02"}, {"c", "03"}});
  lv.ListItems_Add(2, "d").set_SubItems(1, "04");
  lv.ListItems(1).set_Text("A");
  lv.ListItems_Remove(3);
  lv.ListItems(2).set_Selected(true);
  f.Show();
  using Rows = std::vector<std::vector<std::string>>;
  EXPECT_EQ(shown_rows(lv), (Rows{{"A", "01", ""}, {"d", "04", "selected"}, {"c", "03", ""}}));
  // Once on screen, each change shows at once.
  lv.ListItems_AddRows({{"e", "05"}});
  lv.ListItems(1).set_SubItems(1, "09");
  lv.ListItems_Remove(2);
  EXPECT_EQ(shown_rows(lv), (Rows{{"A", "09", ""}, {"c", "03", ""}, {"e", "05", ""}}));
  f.Hide();
  // Hidden again, the widget still has rows from before; clearing and adding now must leave just
  // "f" at the next Show.
  lv.ListItems_Clear();
  lv.ListItems_Add("f");
  f.Show();
  EXPECT_EQ(shown_rows(lv), (Rows{{"f", "", ""}}));
}

// Rows given whole (made on a worker, or in one pass) while Sorted go to
// their places with every cell, on screen or not yet shown.
TEST(ListView, RowsGivenWholeWhileSortedGoToTheirPlaces) {
  using Rows = std::vector<std::vector<std::string>>;
  for (bool shown : {false, true}) {
    SCOPED_TRACE(shown ? "shown" : "hidden");
    Form f;
    ListView lv(&f);
    for (auto c : {"Artist", "Track"}) lv.ColumnHeaders_Add(c);
    if (shown) f.Show();
    lv.set_Sorted(true);
    lv.ListItems_Add("Madonna").set_SubItems(1, "Vogue");
    lv.ListItems_AddRows({{"Zappa", "Peaches"}, {"abba", "SOS"}});
    // PrepareRows is called on the class, not on a list, so rows can be made without touching a
    // control. The empty entry becomes a row with blank cells rather than being dropped.
    auto prepared = ListView::PrepareRows({{"Madonna", "Holiday"}, {}, {"Kraftwerk", "Radioactivity"}});
    lv.ListItems_TakeRows(std::move(prepared));
    std::vector<std::string> order;
    for (int i = 1; i <= lv.ListItems_Count(); ++i) order.push_back(lv.ListItems(i).Text() + "/" + lv.ListItems(i).SubItems(1));
    // Equal keys keep the order they came in; an empty row sorts first.
    EXPECT_EQ(order, (std::vector<std::string>{"/", "abba/SOS", "Kraftwerk/Radioactivity", "Madonna/Vogue",
                                               "Madonna/Holiday", "Zappa/Peaches"}));
    EXPECT_EQ(lv.ListItems(4).Index(), 4);
    f.Show();
    EXPECT_EQ(shown_rows(lv), (Rows{{"", "", ""},
                                    {"abba", "SOS", ""},
                                    {"Kraftwerk", "Radioactivity", ""},
                                    {"Madonna", "Vogue", ""},
                                    {"Madonna", "Holiday", ""},
                                    {"Zappa", "Peaches", ""}}));
  }
}

// Rows taken in whole by a hidden, unsorted list are made only when first
// reached; every way of reaching them finds what rows added one by one
// would have left.
TEST(ListView, RowsTakenInWholeAreReachedAsRowsAddedOneByOne) {
  using Rows = std::vector<std::vector<std::string>>;
  // The rows differ in length on purpose: an empty one, a short one and a full one, so missing
  // cells must read as blanks.
  const Rows given = {{"a", "Amber Coast", "01"}, {}, {"c", "Cold Lake"}, {"b", "Bright", "02", "x"}};
  struct Case {
    const char* name;
    std::function<std::string(ListView&)> reach;
  };
  // Each entry is one way to reach the rows, giving a text to compare. "a row" reads "b|x",
  // "found" searches column 1 and gives "c", and "sorted" joins the empty first text with the last
  // to give "c". "cleared" must count 0 even though the rows were never read.
  const std::vector<Case> cases = {
      {"count", [](ListView& lv) { return std::to_string(lv.ListItems_Count()); }},
      {"a row", [](ListView& lv) { return lv.ListItems(4).Text() + "|" + lv.ListItems(4).SubItems(3); }},
      {"a row of a const list",
       [](ListView& lv) { return std::as_const(lv).ListItems(3).SubItems(1) + "|" + lv.ListItems(2).SubItems(1); }},
      {"found", [](ListView& lv) { return lv.FindItem("cold", true, 1)->Text(); }},
      {"added between", [](ListView& lv) { return std::to_string(lv.ListItems_Add(2, "z").Index()); }},
      {"removed", [](ListView& lv) { lv.ListItems_Remove(1); return lv.ListItems(1).Text(); }},
      {"sorted", [](ListView& lv) { lv.set_Sorted(true); return lv.ListItems(1).Text() + lv.ListItems(4).Text(); }},
      {"selected", [](ListView& lv) { lv.ListItems(3).set_Selected(true); return lv.SelectedItem()->Text(); }},
      {"cleared", [](ListView& lv) { lv.ListItems_Clear(); return std::to_string(lv.ListItems_Count()); }},
      {"more taken in", [](ListView& lv) {
         // A second batch arrives before anything has reached the first. It must follow the four
         // rows already given, so the answer is "5Dune".
         lv.ListItems_TakeRows(ListView::PrepareRows({{"d", "Dune"}}));
         return std::to_string(lv.ListItems_Count()) + lv.ListItems(5).SubItems(1);
       }},
  };
  // Several entries change the list, so every case starts with new lists and runs reach once on
  // each. The form is shown only afterwards, so that reach, and not the showing, is what first
  // needs the rows. The last comparison then covers the side effects.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Form f;
    ListView one_by_one(&f), whole(&f);
    for (ListView* lv : {&one_by_one, &whole})
      for (auto h : {"Path", "Artist", "Played", "More"}) lv->ColumnHeaders_Add(h);
    for (const auto& row : given) {
      // An empty entry has no row[0] to read, so it is added with an empty text.
      ListItem& it = one_by_one.ListItems_Add(row.empty() ? "" : row[0]);
      for (size_t k = 1; k < row.size(); ++k) it.set_SubItems(int(k), row[k]);
    }
    whole.ListItems_TakeRows(ListView::PrepareRows(given));
    EXPECT_EQ(c.reach(whole), c.reach(one_by_one));
    f.Show();
    EXPECT_EQ(shown_rows(whole), shown_rows(one_by_one));
  }
}

TEST(ListView, RowIndexesStayRightAsRowsComeAndGo) {
  Form f;
  ListView lv(&f);
  lv.ColumnHeaders_Add("Path");
  lv.ColumnHeaders_Add("Artist");
  // These references are kept across later inserts and removals, so a row must stay where it is in
  // memory while its index changes.
  ListItem& a = lv.ListItems_Add("a");
  ListItem& b = lv.ListItems_Add("b");
  ListItem& front = lv.ListItems_Add(1, "front");
  ListItem& mid = lv.ListItems_Add(3, "mid");  // front, a, mid, b
  EXPECT_EQ(b.Index(), 4);
  EXPECT_EQ(front.Index(), 1);
  EXPECT_EQ(mid.Index(), 3);
  // Everything behind the removed row moves up one: a from 2 to 1, mid from 3 to 2, b from 4 to 3.
  // The reference front must not be used after this.
  lv.ListItems_Remove(1);  // a, mid, b
  EXPECT_EQ(a.Index(), 1);
  EXPECT_EQ(mid.Index(), 2);
  EXPECT_EQ(b.Index(), 3);
  // Written through the reference and read back by index, to show that both still mean the same
  // row.
  mid.set_SubItems(1, "Blur");
  EXPECT_EQ(lv.ListItems(2).SubItems(1), "Blur");
  EXPECT_EQ(lv.ListItems(1).SubItems(1), "");
}

// While Sorted, a new row goes straight to its place: abba, Madonna, Zappa, with case ignored.
TEST(ListView, AddPlacesRowsByTheSortKeyAndChangesWaitForResort) {
  Form f;
  ListView lv(&f);
  lv.ColumnHeaders_Add("Artist");
  lv.ColumnHeaders_Add("Track");
  lv.set_Sorted(true);
  lv.ListItems_Add("Zappa");
  lv.ListItems_Add("abba");
  ListItem& m = lv.ListItems_Add("Madonna");
  m.set_Tag("tag-m");
  EXPECT_EQ(lv.ListItems(1).Text(), "abba");
  EXPECT_EQ(m.Index(), 2);
  m.set_Text("Zz Top");  // stays until sorted again, so loops over rows are safe
  EXPECT_EQ(m.Index(), 2);
  // Sorted is already true here, yet setting it sorts again, so it must not return early on an
  // unchanged value. "Zz Top" then goes behind "Zappa" to place 3 and takes its tag along.
  lv.set_Sorted(true);
  EXPECT_EQ(m.Index(), 3);
  EXPECT_EQ(lv.ListItems(3).Tag(), "tag-m");
}

// By default a search matches the beginning of a row's text, so "beatles" skips "The Beatles".
// With false the whole text must match, which "the beat" does not. The last argument picks the
// column, as "yes" finds "Yesterday" in column 1.
TEST(ListView, FindItemByBeginningWithoutCase) {
  Form f;
  ListView lv(&f);
  lv.ColumnHeaders_Add("Artist");
  lv.ColumnHeaders_Add("Track");
  lv.ListItems_Add("The Beatles").set_SubItems(1, "Help");
  lv.ListItems_Add("Beatles Tribute").set_SubItems(1, "Yesterday");
  ASSERT_NE(lv.FindItem("beatles"), nullptr);
  EXPECT_EQ(lv.FindItem("beatles")->Text(), "Beatles Tribute");
  EXPECT_EQ(lv.FindItem("the beatles", false)->Text(), "The Beatles");
  EXPECT_EQ(lv.FindItem("the beat", false), nullptr);
  EXPECT_EQ(lv.FindItem("yes", true, 1)->Text(), "Beatles Tribute");
  EXPECT_EQ(lv.FindItem("Nobody"), nullptr);
  lv.ListItems_Remove(1);
  EXPECT_EQ(lv.ListItems_Count(), 1);
  lv.ListItems_Clear();
  // An empty search text would match the beginning of any row, so null here comes from the list
  // being empty.
  EXPECT_EQ(lv.FindItem(""), nullptr);
}

TEST(FileListBox, PatternsPathAndRefusedFolders) {
  testing_support::TempFolder tmp;
  for (auto n : {"b.MP3", "a.mp3", "c.wma", "skip.txt"}) tmp.write(n, "x");
  std::filesystem::create_directory(tmp.path() / "sub");
  Form f;
  FileListBox files(&f);
  int path_changes = 0, clicks = 0;
  files.PathChange = [&] { ++path_changes; };
  files.Click = [&] { ++clicks; };
  files.set_Pattern("*.mp3;*.wma");
  EXPECT_TRUE(files.set_Path(tmp.path().string()));
  // The folder "sub" and skip.txt are left out, while b.MP3 matches "*.mp3" and sorts after a.mp3,
  // since case is ignored.
  ASSERT_EQ(files.ListCount(), 3);
  EXPECT_EQ(files.List(0), "a.mp3");
  EXPECT_EQ(files.List(1), "b.MP3");
  EXPECT_EQ(path_changes, 1);
  // A refused folder returns false and leaves the old path in place.
  EXPECT_FALSE(files.set_Path((tmp.path() / "missing").string()));
  EXPECT_EQ(files.Path(), tmp.path().lexically_normal().string());
  // File indexes start at 0, unlike the list view's rows. Setting one from code raises Click just
  // as a user's choice would.
  files.set_ListIndex(2);
  EXPECT_EQ(files.FileName(), "c.wma");
  EXPECT_EQ(clicks, 1);
  tmp.write("d.mp3", "x");
  files.Refresh();
  EXPECT_EQ(files.ListCount(), 4);
}

TEST(DirListBox, SubfoldersAndChange) {
  testing_support::TempFolder tmp;
  std::filesystem::create_directories(tmp.path() / "Rock" / "inner");
  std::filesystem::create_directory(tmp.path() / "jazz");
  Form f;
  DirListBox dirs(&f);
  int changes = 0;
  dirs.Change = [&] { ++changes; };
  // The trailing slash is dropped, as List(-1), the current folder, shows below. Only direct
  // subfolders are listed, so "inner" is not, and case is ignored in sorting "jazz" before "Rock".
  EXPECT_TRUE(dirs.set_Path(tmp.path().string() + "/"));
  ASSERT_EQ(dirs.ListCount(), 2);
  EXPECT_EQ(dirs.List(0), (tmp.path() / "jazz").string());
  EXPECT_EQ(dirs.List(1), (tmp.path() / "Rock").string());
  EXPECT_EQ(dirs.List(-1), tmp.path().string());
  EXPECT_TRUE(dirs.set_Path(tmp.path().string()));  // the same folder: no change
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(dirs.set_Path((tmp.path() / "nope").string()));
  EXPECT_EQ(changes, 1);
}

TEST(DriveListBox, MountPointsWithRootFirst) {
  Form f;
  DriveListBox drives(&f);
  // Fatal, because List(0) below needs at least one entry; a mounted root gives it.
  ASSERT_GE(drives.ListCount(), 1);
  EXPECT_EQ(drives.List(0), "/");
  drives.set_Drive("/");
  EXPECT_EQ(drives.Drive(), "/");
}

}  // namespace
