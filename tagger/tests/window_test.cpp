// The window: browsing, taking a file in, and the side file it saves,
// loads and clears.
#include "tagger_fixture.h"

namespace tagger_test {
namespace {

using namespace platform::ui;

// Drives the window through its controls and checks both the fields and the side files on disk.
// pick() makes a listed file current: Text1 holds its path, and the outgoing file's fields are
// saved first if Check1 is ticked, as it is by default. Command3 saves regardless of Check1,
// Command2 clears after a question, and Command1 works on the file selected in the list. Media
// files have to exist before browse(), which rereads the list, because pick() fails on a name that
// is not listed.
TEST_F(TaggerTest, OpensWithItsControlsAndNoCurrentFile) {
  auto& f = open();
  EXPECT_EQ(f.Caption(), "Stampwell Tagger");
  EXPECT_EQ(f.Width(), 11355);
  EXPECT_EQ(f.Height(), 7770);
  EXPECT_FALSE(f.MaxButton());
  EXPECT_EQ(f.File1.Pattern(), "*.mpg;*.mpeg;*.avi;*.wmv;*.wma;*.wav;*.mp3");
  EXPECT_EQ(f.Text1.Text(), "");
  EXPECT_EQ(f.File1.ListIndex(), -1);
  EXPECT_EQ(f.Label2[5].Caption(), "Track N.o:");
  EXPECT_EQ(f.Label2[4].Caption(), "Year:");
  // No control of the right frame stands over another.
  std::vector<Control*> kids = f.Frame1.children();
  for (size_t i = 0; i < kids.size(); ++i)
    for (size_t j = i + 1; j < kids.size(); ++j) {
      auto* a = kids[i];
      auto* b = kids[j];
      // Edges may touch: a control at 100 of width 50 is apart from one starting at 150, since 150
      // <= 150. One free side, across or down, is enough.
      const bool apart = a->Left() + a->Width() <= b->Left() || b->Left() + b->Width() <= a->Left() ||
                         a->Top() + a->Height() <= b->Top() || b->Top() + b->Height() <= a->Top();
      EXPECT_TRUE(apart) << i << " and " << j;
    }
}

// Matching ignores case, as b.WAV shows, and goes by the end of the name, so g.avi.tag is left out
// although it contains .avi.
TEST_F(TaggerTest, FileListShowsOnlyMediaFiles) {
  auto& f = open();
  for (const char* n : {"a.avi", "b.WAV", "c.wma", "d.mp3", "e.mpeg", "f.txt", "g.avi.tag", "h.ogg"}) media(n);
  browse(media_);
  std::vector<std::string> listed;
  for (int i = 0; i < f.File1.ListCount(); ++i) listed.push_back(f.File1.List(i));
  EXPECT_EQ(listed, (std::vector<std::string>{"a.avi", "b.WAV", "c.wma", "d.mp3", "e.mpeg"}));
}

TEST_F(TaggerTest, TakingAFileInShowsItsSideFile) {
  auto& f = open();
  const auto clip = media("clip.avi");
  const auto bare = media("bare.wav");
  records::SideFileTag t;
  t.artist = "Some Band";
  t.title = "First Song";
  t.year = " 1999 ";
  t.track = " 07 ";
  t.genre = "Pop";
  t.comment_text = "a <b> & c";
  t.duration = "3:05";
  ASSERT_TRUE(records::write_side_file(listed(clip) + ".tag", t));
  browse(media_);
  pick("clip.avi");
  EXPECT_EQ(f.Text1.Text(), listed(clip));
  EXPECT_EQ(f.Text2.Text(), "Some Band");
  EXPECT_EQ(f.Text3.Text(), "First Song");
  EXPECT_EQ(f.Text7.Text(), " 1999 ");
  EXPECT_EQ(f.Text6.Text(), " 07 ");
  EXPECT_EQ(f.Text8.Text(), "Pop");
  EXPECT_EQ(f.Text10.Text(), "a <b> & c");
  EXPECT_EQ(f.Text11.Text(), "3:05");

  // A file without a side file: every field and the length empty.
  f.Check1.set_Value(vbUnchecked);
  // With auto-save off, leaving clip.avi does not save its fields again, and showing bare.wav must
  // not create a side file for it.
  pick("bare.wav");
  EXPECT_EQ(f.Text1.Text(), listed(bare));
  for (TextBox* b : {&f.Text2, &f.Text3, &f.Text6, &f.Text8, &f.Text10, &f.Text11}) EXPECT_EQ(b->Text(), "");
  EXPECT_FALSE(has_side_file(bare));
}

TEST_F(TaggerTest, AutoSaveWritesTheOutgoingFileOnlyWhenTicked) {
  auto& f = open();
  const auto one = media("one.avi");
  const auto two = media("two.avi");
  const auto three = media("three.avi");
  browse(media_);
  pick("one.avi");
  f.Text2.set_Text("  Edited Artist ");
  f.Text6.set_Text(" 3 ");
  // The current file clicked again: nothing written, nothing reloaded.
  f.File1.set_ListIndex(-1);
  // The index went to -1 first so that this pick is a real change of selection. The file is still
  // the current one, so the edits survive unsaved even with auto-save ticked.
  pick("one.avi");
  EXPECT_FALSE(has_side_file(one));
  EXPECT_EQ(f.Text2.Text(), "  Edited Artist ");

  pick("two.avi");  // ticked by default
  ASSERT_TRUE(has_side_file(one));
  // Artist is trimmed on saving, while track keeps its blanks.
  EXPECT_EQ(side_file(one).artist, "Edited Artist");
  EXPECT_EQ(side_file(one).track, " 3 ");
  EXPECT_EQ(f.Text2.Text(), "");

  f.Check1.set_Value(vbUnchecked);
  f.Text2.set_Text("dropped");
  pick("three.avi");
  EXPECT_FALSE(has_side_file(two));
  EXPECT_FALSE(has_side_file(three));
}

TEST_F(TaggerTest, ChangingFolderKeepsTheCurrentFileOnScreen) {
  auto& f = open();
  const auto clip = media("a/clip.avi");
  media("b/other.avi");
  browse(media_ / "a");
  pick("clip.avi");
  f.Text3.set_Text("Kept");
  browse(media_ / "b");
  EXPECT_EQ(f.File1.ListIndex(), -1);
  EXPECT_EQ(f.Text1.Text(), listed(clip));
  EXPECT_EQ(f.Text3.Text(), "Kept");
  // The outgoing file lies in a folder no longer listed, so the save has to go by the full path
  // kept in Text1 and not by the list.
  pick("other.avi");
  EXPECT_EQ(side_file(clip).title, "Kept");
}

TEST_F(TaggerTest, ClearAsksAndWritesNothing) {
  auto& f = open();
  const auto clip = media("clip.avi");
  const auto next = media("next.avi");
  browse(media_);
  pick("clip.avi");
  f.Text2.set_Text("Artist");
  f.Text11.set_Text("1:00");

  // The answer is set before the click because the question is asked while the click is being
  // handled.
  responder_.answer(vbCancel);
  f.Command2.raise_Click();
  ASSERT_EQ(responder_.calls().size(), 1u);
  EXPECT_EQ(responder_.calls()[0].text, "This will clear all the fields");
  EXPECT_EQ(responder_.calls()[0].title, "Are You Sure");
  EXPECT_EQ(responder_.calls()[0].style, vbOKCancel);
  EXPECT_EQ(f.Text2.Text(), "Artist");

  responder_.answer(vbOK);
  f.Command2.raise_Click();
  for (TextBox* b : {&f.Text1, &f.Text2, &f.Text11}) EXPECT_EQ(b->Text(), "");
  f.Command3.raise_Click();  // no current file: nothing to save
  pick("next.avi");          // and the cleared tag is not saved on the change
  EXPECT_EQ(side_file_count(), 0);
  EXPECT_FALSE(has_side_file(clip));
  EXPECT_EQ(f.Text1.Text(), listed(next));
}

TEST_F(TaggerTest, SaveTagWritesTheFieldsAsTheyStand) {
  auto& f = open();
  const auto clip = media("clip.avi");
  browse(media_);
  pick("clip.avi");
  f.Command3.raise_Click();
  // An empty tag is still written as a full file, 281 bytes long, and reads back equal to a
  // default tag.
  EXPECT_EQ(home_.read("media/clip.avi.tag").size(), 281u);
  EXPECT_EQ(side_file(clip), records::SideFileTag{});

  f.Text2.set_Text(" Some Band ");
  f.Text5.set_Text(" Orchestra ");
  f.Text7.set_Text(" 1999 ");
  f.Text11.set_Text("1:01");
  f.Check1.set_Value(vbUnchecked);  // Save Tag saves whatever auto-save says
  f.Command3.raise_Click();
  const auto t = side_file(clip);
  // Artist and band lose their outer blanks, year does not.
  EXPECT_EQ(t.artist, "Some Band");
  EXPECT_EQ(t.band, "Orchestra");
  EXPECT_EQ(t.year, " 1999 ");
  EXPECT_EQ(t.duration, "1:01");

  // A typed path of 4 characters or fewer names no file.
  f.Text1.set_Text("a.av");
  f.Command3.raise_Click();
  EXPECT_FALSE(fs::exists("a.av.tag"));
}

TEST_F(TaggerTest, ADamagedSideFileGivesWhatItHolds) {
  auto& f = open();
  media("torn.wav");
  home_.write("media/torn.wav.tag", "<NonMP3Tag>\r\n   <Artist>Half</Artist>\r\n   <Title>Cut of");
  browse(media_);
  pick("torn.wav");
  // The artist element is closed and so is read. The title breaks off before its end mark and
  // gives nothing, not "Cut of".
  EXPECT_EQ(f.Text2.Text(), "Half");
  EXPECT_EQ(f.Text3.Text(), "");
  EXPECT_EQ(f.Text11.Text(), "");
}

TEST_F(TaggerTest, ASideFileThatCannotBeWrittenKeepsTheTagOnScreen) {
  auto& f = open();
  const auto clip = media("clip.avi");
  media("next.avi");
  // A folder where the side file would go: no file can be put there.
  fs::create_directories(listed(clip) + ".tag");
  browse(media_);
  pick("clip.avi");
  f.Text2.set_Text("Unsaved");
  // Auto-save runs before the change of file, so its failure stops the change: one message names
  // the side file, and clip.avi stays current with the typed artist.
  pick("next.avi");
  ASSERT_EQ(responder_.calls().size(), 1u);
  EXPECT_EQ(responder_.calls()[0].title, "Save Tag");
  EXPECT_NE(responder_.calls()[0].text.find("clip.avi.tag"), std::string::npos);
  EXPECT_EQ(f.Text1.Text(), listed(clip));
  EXPECT_EQ(f.Text2.Text(), "Unsaved");
  // Closing with auto-save on would lose it: the window stays.
  EXPECT_FALSE(f.Unload());
  // Unticking auto-save is the way out: the tag is then given up and the window may close.
  f.Check1.set_Value(vbUnchecked);
  EXPECT_TRUE(f.Unload());
}

TEST_F(TaggerTest, ClosingSavesTheShownTagOnlyWithAutoSave) {
  const auto clip = media("clip.avi");
  {
    auto& f = open();
    f.Check1.set_Value(vbUnchecked);
    browse(media_);
    pick("clip.avi");
    f.Text2.set_Text("Lost");
    // Closing drops the typed artist but still writes stampwell.ini, which is why the next window
    // opens with Check1 unticked.
    EXPECT_TRUE(f.Unload());
    EXPECT_FALSE(has_side_file(clip));
    EXPECT_TRUE(fs::exists(home_.path() / "stampwell.ini"));
  }
  auto& f = open();
  EXPECT_EQ(f.Check1.Value(), vbUnchecked);
  f.Check1.set_Value(vbChecked);
  browse(media_);
  pick("clip.avi");
  f.Text2.set_Text("Kept");
  EXPECT_TRUE(f.Unload());
  EXPECT_EQ(side_file(clip).artist, "Kept");
}

TEST_F(TaggerTest, LengthIsMeasuredWhenAsked) {
  auto& f = open();
  const auto wav = media_ / "long.wav";
  // The tone lasts 61 seconds, so the length shown later must be 1:01. The test needs the sox
  // program and stops here without it.
  const std::string cmd = "sox -n -r 8000 -c 1 -b 16 '" + wav.string() + "' synth 61 sine 440";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  media("broken.avi", std::string(2000, 'x'));
  browse(media_);
  pick("long.wav");
  f.Command1.raise_Click();
  EXPECT_EQ(f.Text11.Text(), "");  // not asked for

  f.Check2.set_Value(vbChecked);
  f.Command1.raise_Click();
  EXPECT_EQ(f.Text11.Text(), "1:01");
  f.Command3.raise_Click();
  EXPECT_EQ(side_file(wav).duration, "1:01");

  // A file that cannot be measured shows no length, not the last file's.
  pick("broken.avi");
  // A stale length is put in by hand, so an empty field afterwards proves that the failed
  // measurement cleared it.
  f.Text11.set_Text("9:99");
  f.Command1.raise_Click();
  EXPECT_EQ(f.Text11.Text(), "");
}

TEST_F(TaggerTest, WithNoFileSelectedTheFileButtonsDoNothing) {
  auto& f = open();
  const auto clip = media("clip.avi");
  media("next.avi");
  browse(media_);
  pick("clip.avi");
  f.Text4.set_Text("Album");
  f.Text8.set_Text("Genre");
  // Leaving the folder and coming back drops the selection but keeps clip.avi in Text1, so the
  // test can tell the selected file from the current one.
  browse(home_.path());
  browse(media_);  // the list again, none selected
  ASSERT_EQ(f.File1.ListIndex(), -1);
  f.Command1.raise_Click();
  f.Command5[0].raise_Click();
  f.Command5[1].raise_Click();
  EXPECT_EQ(side_file_count(), 0);
  EXPECT_EQ(f.Text1.Text(), listed(clip));
  EXPECT_EQ(f.Text2.Text(), "");
  EXPECT_EQ(f.Text4.Text(), "Album");
}

}  // namespace
}  // namespace tagger_test
