// Fields from the current file's path, over a tree of media files.
#include "tagger/name_fields.h"

#include "tagger_fixture.h"

namespace tagger_test {
namespace {

using namespace platform::ui;

// One row of the table: a file to create, the window's options, and the four fields expected after
// populating. Pattern -1 stands for no option selected.
struct NameCase {
  const char* relative;  // under the media tree
  int pattern;
  bool trim_bracket, track_number;
  const char* artist;
  const char* title;
  const char* album;
  const char* track;
};

// "<root>" stands for the name of the media tree's parent folder.
const NameCase kNameCases[] = {
    {"Music/Some Band - First Song.mp3", 0, false, false, "Some Band ", "First Song", "", ""},
    {"Music/07 - Some Band - First Song.avi", 0, false, false, "Some Band ", "First Song", "", ""},
    {"Music/First Song.avi", 0, false, false, "", "", "", ""},
    {"Music/Greatest Hits/Some Band - First Song.wmv", 1, false, false, "", "First Song", "Greatest Hits", ""},
    {"Music/Some Band - Greatest Hits/First Song.wmv", 1, false, false, "Some Band ", "First Song", "Greatest Hits", ""},
    {"Music/Some Band/Greatest Hits/First Song.mpg", 2, false, false, "Some Band", "First Song", "Greatest Hits", ""},
    {"Some Band/Some Band - First Song.mpg", 2, false, false, "media", "Some Band - First Song", "Some Band", ""},
    {"Music/Some Band - First Song [Live].mp3", 0, true, false, "Some Band ", "First Song", "", ""},
    {"Live [2001]/Some Band - First Song.mp3", 0, true, false, "Some Band ", "First Song", "", ""},
    {"Music/Some Band - First Song [Live].wav", 0, false, false, "Some Band ", "First Song [Live]", "", ""},
    {"Music/07 Some Band - First Song.avi", 0, false, true, "Some Band ", "First Song", "", "07"},
    {"Music/7 Some Band - First Song.avi", 0, false, true, "Some Band ", "First Song", "", "7"},
    {"Mr.Band/Some Band - First Song.avi", 0, false, false, "Some Band ", "First Song", "", ""},
    {"Music/Some Band - Mr. Song.avi", 0, false, false, "Some Band ", "Mr. Song", "", ""},
    {"Music/Some_Band_-_First_Song.avi", 0, false, false, "Some Band ", "First Song", "", ""},
    {"Some_Band/Best_Of/First_Song.wav", 2, false, false, "Some Band", "First Song", "Best Of", ""},
    {"a/b/c/d/e/f/g/h/i/j/k/l/Some Band/Greatest Hits/First Song.wav", 2, false, false, "Some Band",
     "First Song", "Greatest Hits", ""},
    {"Music/Some Band - First Song.wav", -1, false, false, "", "", "", ""},
};

// Runs each row through the real window, one form serving them all. Where a row expects an empty
// field, it relies on the pick having emptied what the row before left behind. In "07 - Some Band
// - First Song" the later "-" replaces the artist "07 " with "Some Band ".
TEST_F(TaggerTest, PatternsFillTheFieldsFromTheFilesPath) {
  auto& f = open();
  for (const auto& c : kNameCases) {
    SCOPED_TRACE(c.relative);
    const auto file = media(c.relative);
    // With auto-save on, moving to the next row's file would write a side file for this one and
    // break the count at the end.
    f.Check1.set_Value(vbUnchecked);
    browse(file.parent_path());
    pick(file.filename().string());  // taken in by a click first
    ASSERT_EQ(f.Text1.Text(), listed(file));
    // There is no button for -1, so that row clears all three instead.
    if (c.pattern >= 0) f.Option1[c.pattern].set_Value(true);
    else
      for (int i = 0; i < 3; ++i) f.Option1[i].set_Value(false);
    f.Check3.set_Value(c.trim_bracket ? vbChecked : vbUnchecked);
    f.Check4.set_Value(c.track_number ? vbChecked : vbUnchecked);
    f.Command1.raise_Click();
    // Artists cut from a "-" text keep the blank before it, while those taken from a whole folder
    // name have none. The row expecting "media" has one folder below the tree, so the second
    // folder up is the tree's own.
    EXPECT_EQ(f.Text2.Text(), c.artist);
    EXPECT_EQ(f.Text3.Text(), c.title);
    // Pattern 1 takes the nearest folder: "Some Band - Greatest Hits" splits into artist and
    // album, while "Greatest Hits" is the album alone and leaves the artist empty.
    EXPECT_EQ(f.Text4.Text(), c.album);
    // The track is the artist's first two characters, trimmed: "07 Some Band " gives "07" and "7
    // Some Band " gives "7".
    EXPECT_EQ(f.Text6.Text(), c.track);
    EXPECT_EQ(f.Text1.Text(), listed(file));  // underscores stay in the path
  }
  EXPECT_EQ(side_file_count(), 0);  // populating writes nothing itself
}

// The list keeps its selection through a clear, so populating can load the selected file again
// without another click on it.
TEST_F(TaggerTest, PopulateTakesTheSelectedFileInItselfAfterAClear) {
  auto& f = open();
  const auto file = media("Music/Some_Band_-_First_Song.avi");
  browse(file.parent_path());
  pick(file.filename().string());
  // Queued ahead of the click, which asks before it clears.
  responder_.answer(vbOK);
  f.Command2.raise_Click();
  f.Command1.raise_Click();
  EXPECT_EQ(f.Text1.Text(), listed(file));
  EXPECT_EQ(f.Text2.Text(), "Some Band ");
  EXPECT_EQ(f.Text3.Text(), "First Song");
  f.Command3.raise_Click();
  // The field showed "Some Band "; the blank is gone once the tag has been saved and read back.
  EXPECT_EQ(side_file(file).artist, "Some Band");
}

// Stored values show which fields a pattern touches: one it does not set must still hold its
// "Stored" text after populating.
TEST_F(TaggerTest, PatternsLeaveFieldsTheyDoNotSet) {
  auto& f = open();
  const auto file = media("Music/First Song.avi");
  records::SideFileTag t;
  t.artist = "Stored";
  t.title = "Stored Title";
  t.album = "Stored Album";
  ASSERT_TRUE(records::write_side_file(listed(file) + ".tag", t));
  browse(file.parent_path());
  pick("First Song.avi");
  f.Command1.raise_Click();  // no "-": pattern 0 sets nothing
  EXPECT_EQ(f.Text2.Text(), "Stored");
  EXPECT_EQ(f.Text3.Text(), "Stored Title");
  f.Option1[1].set_Value(true);
  f.Command1.raise_Click();  // the folder without "-": the artist stays
  EXPECT_EQ(f.Text2.Text(), "Stored");
  // Pattern 1 sets the title to the whole file name before it looks for a "-", so the stored title
  // is replaced even though there is none.
  EXPECT_EQ(f.Text3.Text(), "First Song");
  EXPECT_EQ(f.Text4.Text(), "Music");
}

// Checks the splitting alone, without a window, then one path through the rules.
TEST(SplitPath, FoldersAndTheNameWithoutItsExtension) {
  struct Case {
    const char* path;
    bool trim;
    std::vector<std::string> folders;
    const char* name;
  };
  // Each "/" closes one folder name, so "//First Song.avi" has two empty ones and "name.wav" has
  // none. Only the file name's last dot counts, giving "a.b" from "a.b.c", and a "[" in a folder's
  // name is left alone.
  const Case cases[] = {
      {"//First Song.avi", false, {"", ""}, "First Song"},
      {"/m/x.y/a.b.c", false, {"", "m", "x.y"}, "a.b"},
      {"/m/noext", false, {"", "m"}, "noext"},
      {"/m[1]/a [b] [c].wav", true, {"", "m[1]"}, "a "},
      {"name.wav", false, {}, "name"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const auto s = tagger::split_path(c.path, c.trim);
    EXPECT_EQ(s.folders, c.folders);
    EXPECT_EQ(s.name, c.name);
  }
  // A file in the root folder: the artist and album of pattern 2 are the
  // empty parts before it.
  tagger::NameFields f{"x", "x", "x", ""};
  // Both folders exist but are empty, so the "x" values are overwritten with "" and not kept.
  tagger::apply_name_rules("//First Song.avi", {tagger::kArtistAlbumTitle, false, false}, f);
  EXPECT_EQ(f.artist, "");
  EXPECT_EQ(f.album, "");
  EXPECT_EQ(f.title, "First Song");
}

}  // namespace
}  // namespace tagger_test
