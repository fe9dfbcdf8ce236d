// The buttons that work through the file list.
#include "tagger_fixture.h"

namespace tagger_test {
namespace {

using namespace platform::ui;

// The fields not named here keep their defaults, so comparing a whole tag with this one also shows
// that nothing else was filled in.
records::SideFileTag tag_of(const std::string& artist, const std::string& album, const std::string& genre) {
  records::SideFileTag t;
  t.artist = artist;
  t.album = album;
  t.genre = genre;
  return t;
}

// Follows auto-save through a whole run: the file that was current is saved as it leaves, then
// each listed file is loaded, populated from its name and saved.
TEST_F(TaggerTest, PopulateAllWritesEveryListedFileOnceWithWhatItsNameGives) {
  auto& f = open();
  const auto before = media("elsewhere/current.avi");
  const auto a = media("list/A Band - One.avi");
  const auto b = media("list/B Band - Two.wav");
  const auto c = media("list/C_Band_-_Three.wma");
  ASSERT_TRUE(records::write_side_file(listed(b) + ".tag", tag_of("Old", "Old Album", "Rock")));
  browse(media_ / "elsewhere");
  pick("current.avi");
  // Typed but not saved; the loop's first change of file has to write it.
  f.Text2.set_Text("Current Artist");
  browse(media_ / "list");

  f.Command4.raise_Click();
  // Three listed files and the one that was current before the run.
  EXPECT_EQ(side_file_count(), 4);
  EXPECT_EQ(side_file(before).artist, "Current Artist");  // saved as it left, with auto-save
  // The artists have no trailing blank here, although the field shows "B Band " before a save.
  const std::pair<fs::path, records::SideFileTag> want[] = {
      {a, tag_of("A Band", "", "")},
      {b, tag_of("B Band", "Old Album", "Rock")},  // what the name does not give stays
      {c, tag_of("C Band", "", "")},
  };
  const char* titles[] = {"One", "Two", "Three"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(want[i].first.filename().string());
    records::SideFileTag expected = want[i].second;
    expected.title = titles[i];
    EXPECT_EQ(side_file(want[i].first), expected);
  }
  // The last file stays current, as saved.
  EXPECT_EQ(f.Text1.Text(), listed(c));
  EXPECT_EQ(f.Text3.Text(), "Three");
  // The list counts from 0, so 2 is the last of the three files.
  EXPECT_EQ(f.File1.ListIndex(), 2);
  EXPECT_TRUE(f.Enabled());
  EXPECT_FALSE(f.Label3.Visible());
}

TEST_F(TaggerTest, PopulateAllWithoutAutoSaveWritesNothingAndShowsTheLastFile) {
  auto& f = open();
  const auto before = media("elsewhere/current.avi");
  const auto a = media("list/A Band - One.avi");
  const auto b = media("list/B Band - Two.avi");
  // Made by hand: a run the operator did not ask to save leaves it alone.
  ASSERT_TRUE(records::write_side_file(listed(a) + ".tag", tag_of("By Hand", "Kept", "Soul")));
  // Switched off before anything is typed, so that "Dropped" is lost when the current file
  // changes.
  f.Check1.set_Value(vbUnchecked);
  browse(media_ / "elsewhere");
  pick("current.avi");
  f.Text2.set_Text("Dropped");
  browse(media_ / "list");
  f.Command4.raise_Click();
  EXPECT_FALSE(has_side_file(before));
  EXPECT_FALSE(has_side_file(b));
  // The one side file is the one made by hand above.
  EXPECT_EQ(side_file_count(), 1);
  EXPECT_EQ(side_file(a), tag_of("By Hand", "Kept", "Soul"));
  EXPECT_EQ(f.Text1.Text(), listed(b));
  // These come from the screen and not from a saved file, so the artist still has its trailing
  // blank.
  EXPECT_EQ(f.Text2.Text(), "B Band ");
  EXPECT_EQ(f.Text3.Text(), "Two");

  // An empty list does nothing.
  fs::create_directories(media_ / "empty");
  browse(media_ / "empty");
  f.Command4.raise_Click();
  EXPECT_EQ(side_file_count(), 1);
}

// The measuring hook is called in the middle of the loop, which lets the test look at the window
// while it is busy and try to disturb it.
TEST_F(TaggerTest, PopulateAllShowsProgressAndTakesNoInput) {
  auto& f = open();
  for (const char* n : {"a - 1.avi", "b - 2.avi", "c - 3.avi"}) media(std::string("list/") + n);
  browse(media_ / "list");
  // Without this the hook would not be called and seen would stay empty.
  f.Check2.set_Value(vbChecked);
  std::vector<std::string> seen;
  // Records the caption, with a mark for the enabled state and one more if the label is hidden, so
  // one string per file checks all three.
  f.measure_length = [&](const std::string&) -> std::optional<double> {
    seen.push_back(f.Label3.Caption() + (f.Enabled() ? " enabled" : " disabled") +
                   (f.Label3.Visible() ? "" : " hidden"));
    // A click while the loop runs is refused.
    f.Command4.raise_Click();
    // Closing the window is refused as well: the busy form sets cancel to 1.
    int cancel = 0;
    f.Form_QueryUnload(cancel, vbFormControlMenu);
    EXPECT_EQ(cancel, 1);
    return 62.5;  // a half goes to the even neighbour
  };
  f.Command4.raise_Click();
  // Exactly three entries also prove that the clicks inside the hook started no second run.
  EXPECT_EQ(seen, (std::vector<std::string>{"1 of 3 disabled", "2 of 3 disabled", "3 of 3 disabled"}));
  // 62.5 seconds rounds to 62, so 1:02; rounding halves up would give 1:03.
  EXPECT_EQ(side_file(media_ / "list" / "b - 2.avi").duration, "1:02");
  EXPECT_TRUE(f.Enabled());
  // The same request is let through once the loop has ended.
  int cancel = 0;
  f.Form_QueryUnload(cancel, vbFormControlMenu);
  EXPECT_EQ(cancel, 0);
}

// The copy starts at the selected file, so files 1 and 2 keep "Old" while 3, 4 and 5 get "Jazz".
TEST_F(TaggerTest, CopyGenreToAllFromTheSelectedFileOn) {
  auto& f = open();
  const auto files = numbered_with_side_files(5);
  fs::remove(listed(files[4]) + ".tag");  // the last file has none yet
  browse(media_ / "list");
  pick("3.avi");
  // An unsaved edit: if the loop reloaded file 3 from disk first, this artist would be lost.
  f.Text2.set_Text("Edited 3");
  f.Text8.set_Text("Jazz");
  f.Command5[1].raise_Click();

  EXPECT_EQ(side_file(files[0]), tag_of("Artist 1", "Album", "Old"));
  EXPECT_EQ(side_file(files[1]), tag_of("Artist 2", "Album", "Old"));
  EXPECT_EQ(side_file(files[2]), tag_of("Edited 3", "Album", "Jazz"));  // the fields on screen
  EXPECT_EQ(side_file(files[3]), tag_of("Artist 4", "Album", "Jazz"));
  // With no side file to load, the fields start empty and the genre is the only value written.
  EXPECT_EQ(side_file(files[4]), tag_of("", "", "Jazz"));
  EXPECT_EQ(f.Text1.Text(), listed(files[4]));
  EXPECT_EQ(f.Text8.Text(), "Jazz");
}

// The loop still visits each file and puts the genre in the fields, but with auto-save off a
// change of file drops it. The last file therefore shows its stored artist beside a genre that is
// not on disk.
TEST_F(TaggerTest, CopyGenreToAllWithoutAutoSaveWritesNothingAndOnlyTheLastFileShowsIt) {
  auto& f = open();
  const auto files = numbered_with_side_files(3);
  f.Check1.set_Value(vbUnchecked);
  browse(media_ / "list");
  pick("1.avi");
  f.Text8.set_Text("Jazz");
  f.Command5[1].raise_Click();

  for (int i = 0; i < 3; ++i) EXPECT_EQ(side_file(files[size_t(i)]), tag_of("Artist " + std::to_string(i + 1), "Album", "Old"));
  EXPECT_EQ(f.Text1.Text(), listed(files[2]));
  EXPECT_EQ(f.Text2.Text(), "Artist 3");
  EXPECT_EQ(f.Text8.Text(), "Jazz");
}

// Button 0 copies the album as button 1 copies the genre. After a clear there is no current file,
// so the selected one has to be loaded before the typed album is laid over its tag.
TEST_F(TaggerTest, CopyCdNameToAllAfterAClearTakesTheSelectedFileIn) {
  auto& f = open();
  const auto one = media("list/1.avi");
  const auto two = media("list/2.avi");
  ASSERT_TRUE(records::write_side_file(listed(one) + ".tag", tag_of("First", "", "Pop")));
  browse(media_ / "list");
  pick("1.avi");
  f.Text4.set_Text("Typed Album");
  // The reply is queued first because the clear button asks for confirmation during the click.
  responder_.answer(vbOK);
  f.Command2.raise_Click();
  f.Text4.set_Text("Best Of");  // typed with no current file
  f.Command5[0].raise_Click();
  // The artist and genre come back from the side file, while the album is the one typed after the
  // clear; "Typed Album" went with the clear.
  EXPECT_EQ(side_file(one), tag_of("First", "Best Of", "Pop"));
  EXPECT_EQ(side_file(two), tag_of("", "Best Of", ""));
}

}  // namespace
}  // namespace tagger_test
