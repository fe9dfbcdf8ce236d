// Each tool of the builder window reached from its button, with scripted
// dialogs. With SETLISTER_SHOTS naming a folder, the window is saved there
// as a picture after each tool (run under an X server to see it as shown).
#include <gtest/gtest.h>

#include <QWidget>
#include <cstdlib>
#include <set>

#include "fixtures.h"
#include "library_builder/setlister_window.h"
#include "platform/files/binary_file.h"
#include "platform/files/paths.h"
#include "platform/ui/testing/scripted_responder.h"
#include "records/records.h"
#include "testing/temp_folder.h"

namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;
using setlister::Form1;
using setlister_test::Id3;

// Pending events are handled before the picture is taken, so that it shows what the test has just
// changed. It takes the whole top-level window that holds the form's client widget.
void shot(ui::Form& f, const std::string& name) {
  const char* folder = std::getenv("SETLISTER_SHOTS");
  if (!folder) return;
  ui::do_events();
  QWidget* w = f.client_widget()->window();
  fs::create_directories(folder);
  w->grab().save(QString::fromStdString((fs::path(folder) / (name + ".png")).string()));
}

// Opens one window on a library of three albums and a single track. The window is a member and so
// is constructed before SetUp() runs; the databases are therefore written before Show(), after
// which the tests find them listed.
class SetlisterTools : public ::testing::Test {
 protected:
  void SetUp() override {
    program_.make_program_folder();
    responder_ = &ui::testing::install_scripted_responder();
    // The records are out of alphabetical order on purpose of the checks below: sorted on artist,
    // row 1 is record 2, row 2 is record 3 and row 3 is record 1. A tool that took the row's place
    // for the record number would change the wrong album.
    records::write_albums(program_.path() / "Records.cvr",
                          {{"/old/Music/Zappa/Hot Rats/", "Zappa", "Hot Rats", "2026-01-03"},
                           {"/old/Music/Abba/Gold/", "Abba", "Gold", "2026-01-01"},
                           {"/old/Music/Queen/Hits/", "Queen", "Hits", "2026-01-02"}});
    records::write_tracks(program_.path() / "records.rec",
                          {{"/old/Music/Abba/Gold/01.mp3", "Abba", "Intro", "Gold", 0, "2026-01-01"}});
    w_.Show();
    // Forgets whatever opening the window recorded, so that calls() holds only the dialogs of the
    // test itself.
    responder_->clear();
  }
  // The album row shown at place i (from 1), clicked.
  void click_row(int i) {
    auto& item = w_.ListView1.ListItems(i);
    item.set_Selected(true);
    w_.ListView1.ItemClick(item);
  }
  // The texts alone, in the order the dialogs came. Titles are checked through calls().
  std::vector<std::string> texts() {
    std::vector<std::string> out;
    for (const auto& c : responder_->calls()) out.push_back(c.text);
    return out;
  }
  testing_support::TempFolder program_;
  ui::testing::ScriptedResponder* responder_ = nullptr;
  Form1 w_;
};

TEST_F(SetlisterTools, ListSortEditAndSave) {
  EXPECT_EQ(w_.Frame1.Caption(), "( 3 ) Loaded Albums");
  ASSERT_EQ(w_.ListView1.ListItems_Count(), 3);
  EXPECT_EQ(w_.ListView1.ListItems(1).Text(), "Abba");  // sorted on Artist
  // Column numbers start at 1 with the artist, while SubItems(1) is already the column after it,
  // so 2 here and 1 below both mean the album.
  w_.ListView1.ColumnClick(2);                          // "Album"
  EXPECT_EQ(w_.ListView1.ListItems(1).SubItems(1), "Gold");
  EXPECT_EQ(w_.ListView1.ListItems(3).SubItems(1), "Hot Rats");
  shot(w_, "1-album-list");

  // Sorted on album the rows are Gold, Hits, Hot Rats, so row 3 is Zappa's album, the first record
  // in the file.
  click_row(3);
  EXPECT_TRUE(w_.Command10.Enabled());
  w_.Command10.raise_Click();
  EXPECT_TRUE(w_.Picture3.Visible());
  EXPECT_FALSE(w_.Frame10.Visible());
  // The list is disabled while the edit panel is open, so the chosen row cannot change under the
  // edit.
  EXPECT_FALSE(w_.ListView1.Enabled());
  EXPECT_EQ(w_.Text8[0].Text(), "Zappa");
  EXPECT_EQ(w_.Text8[1].Text(), "Hot Rats");
  w_.Text8[0].set_Text("Frank Zappa");
  shot(w_, "2-edit-album");
  w_.Command11.raise_Click();
  EXPECT_FALSE(w_.Picture3.Visible());
  EXPECT_TRUE(w_.Frame10.Visible());
  // After a save both buttons are off, and the next edit below starts with a click on a row.
  EXPECT_FALSE(w_.Command10.Enabled());
  EXPECT_FALSE(w_.Command6.Enabled());
  // The edit goes to the row's own record: Zappa is shown third but is still record 1 in the file,
  // at index 0.
  EXPECT_EQ(records::read_albums(program_.path() / "Records.cvr")[0].artist, "Frank Zappa");
  EXPECT_EQ(w_.ListView1.ListItems(1).Text(), "Abba");

  // Cancel writes nothing.
  click_row(1);
  w_.Command10.raise_Click();
  w_.Text8[0].set_Text("Nobody");
  w_.Command17.raise_Click();
  EXPECT_EQ(records::read_albums(program_.path() / "Records.cvr")[1].artist, "Abba");
  // Sorting, editing, saving and cancelling all went by without a dialog.
  EXPECT_TRUE(responder_->calls().empty());

  // The find box marks the first row whose album begins with the text.
  w_.Text12.set_Text("hit");
  // Setting the text is enough to search, with no button. Case does not count, as "hit" finds
  // "Hits".
  ASSERT_TRUE(w_.ListView1.SelectedItem());
  EXPECT_EQ(w_.ListView1.SelectedItem()->SubItems(1), "Hits");
}

TEST_F(SetlisterTools, RemoveAlbumAndChangeLetter) {
  click_row(2);  // Queen, record 3
  w_.Command6.raise_Click();
  EXPECT_FALSE(w_.Command6.Enabled());
  auto left = records::read_albums(program_.path() / "Records.cvr");
  ASSERT_EQ(left.size(), 2u);
  // The records left keep their file order, Zappa then Abba, whatever order the list shows.
  EXPECT_EQ(left[1].artist, "Abba");
  EXPECT_EQ(w_.ListView1.ListItems_Count(), 2);
  EXPECT_EQ(w_.Frame1.Caption(), "( 3 ) Loaded Albums");  // the caption is not counted again

  // The index chooses the page of tools: 1 has the path change and the dumps, 2 the import.
  w_.Command7_Click(1);
  // The first box holds the start of the path to replace and the second its replacement. The rest
  // of each path is kept, in the track database and in the album database alike.
  w_.Combo1[0].set_Text("/old/Music");
  w_.Combo1[1].set_Text("/srv/Music");
  w_.Command9.raise_Click();
  EXPECT_EQ(texts(), std::vector<std::string>{"Done"});
  EXPECT_EQ(records::read_tracks(program_.path() / "records.rec")[0].path, "/srv/Music/Abba/Gold/01.mp3");
  EXPECT_EQ(records::read_albums(program_.path() / "Records.cvr")[0].folder_path, "/srv/Music/Zappa/Hot Rats/");
  // The work disables these controls, so they must be usable again once it is done, with the
  // working panel gone.
  for (auto* c : std::initializer_list<ui::Control*>{&w_.Command9, &w_.Combo1[0], &w_.Command7[0]})
    EXPECT_TRUE(c->Enabled());
  EXPECT_FALSE(w_.Picture2.Visible());
  shot(w_, "3-edit-tools");
}

TEST_F(SetlisterTools, DumpsAndComparison) {
  w_.Command7_Click(1);
  // This button writes the .csv file and the next one the .cmp file. Both names begin with
  // My_File, the text Text9 has at start-up.
  w_.Command13.raise_Click();
  w_.Command18.raise_Click();
  // Each message names the file it wrote.
  EXPECT_EQ(texts(), (std::vector<std::string>{"File DUMP Complete\n" + (program_.path() / "My_FileAudio.csv").string(),
                                               "File DUMP Complete\n" + (program_.path() / "My_FileAudio.cmp").string()}));
  EXPECT_TRUE(fs::exists(program_.path() / "My_FileAudio.csv"));
  // The new compare list shows in the list at once.
  ASSERT_EQ(w_.File3.ListCount(), 1);
  // File3 counts its entries from 0, unlike ListItems, which counts from 1.
  EXPECT_EQ(w_.File3.List(0), "My_FileAudio.cmp");

  // Without a chosen list: a message. With the list, less one album: that album.
  responder_->clear();
  w_.Command14.raise_Click();
  EXPECT_EQ(texts(), std::vector<std::string>{"Select a compare list first"});
  // A compare list has three lines for each album: artist, album and folder. The folders here
  // differ from those in the library, yet Abba and Queen count as present, so artist and album
  // decide and only Zappa is left over.
  platform::write_file_atomic(program_.path() / "Other.cmp", "Abba\r\nGold\r\n/x/\r\nQueen\r\nHits\r\n/y/\r\n");
  // The test wrote this file behind the window's back, so the list must be read again before the
  // file can be chosen. It sorts after My_FileAudio.cmp and gets index 1.
  w_.File3.Refresh();
  w_.File3.set_ListIndex(1);
  ASSERT_EQ(w_.File3.FileName(), "Other.cmp");
  responder_->clear();
  w_.Command14.raise_Click();
  EXPECT_EQ(texts(), std::vector<std::string>{"Completed...."});
  // A missing file reads as empty text here and fails the comparison.
  EXPECT_EQ(platform::read_whole_file(program_.path() / "My_FileAudio - DIFFERENT.csv").value_or(""),
            "Zappa,Hot Rats,/old/Music/Zappa/Hot Rats/\r\n");
  EXPECT_TRUE(w_.Command14.Enabled());
  shot(w_, "4-exports");
}

TEST_F(SetlisterTools, ImportFromItsPage) {
  testing_support::TempFolder source, dest;
  for (const char* a : {"Abba/Gold", "Prince/Purple Rain"}) {
    // Folder and tag are made from one text: "Abba/Gold" is cut at the slash into artist "Abba"
    // and album "Gold". That album is already in the library from SetUp(), while the one by Prince
    // is new.
    std::string artist = std::string(a).substr(0, std::string(a).find('/'));
    std::string album = std::string(a).substr(artist.size() + 1);
    setlister_test::write_file(source.path() / a / "01.mp3",
                               setlister_test::mp3_bytes({}, Id3{"One", artist, album, "", "", "", ""}));
  }
  w_.Command7_Click(2);
  // Without a destination the import does not start.
  w_.Text10.set_Text(source.path().string());
  w_.Command15.raise_Click();
  ASSERT_EQ(responder_->calls().size(), 1u);
  // The library type is still "records", which shows that the import stopped before its scan. A
  // run that starts changes it to "Import", as checked further down.
  EXPECT_EQ(w_.Text4.Text(), "records");

  responder_->clear();
  // Each scripted answer is queued before the click that opens its dialog. Index 0 of Command16
  // asks for the source and index 1 for the destination.
  responder_->answer_text(source.path().string());
  w_.Command16[0].raise_Click();
  EXPECT_EQ(w_.Text10.Text(), source.path().string());
  responder_->answer_cancel();
  w_.Command16[1].raise_Click();  // cancelled: nothing chosen
  EXPECT_EQ(w_.Text11.Text(), "");
  responder_->answer_text(dest.path().string());
  w_.Command16[1].raise_Click();
  EXPECT_EQ(w_.Text11.Text(), dest.path().string());
  // The cancelled dialog counts too, so the destination title is read from the third call.
  ASSERT_EQ(responder_->calls().size(), 3u);
  EXPECT_EQ(responder_->calls()[0].title, "Select the SOURCE to move or copy:");
  EXPECT_EQ(responder_->calls()[2].title, "Select the folder DESTINATION:");

  w_.Check7.set_Value(ui::vbChecked);
  // This is the box "Prompt me before perfoming Copy/Move". Its tick accounts for the question
  // titled "Warning" in the run below.
  w_.Check8[4].set_Value(ui::vbChecked);
  responder_->clear();
  // The answers are queued in the order the dialogs come. The closing "Completed...." is a fourth
  // dialog and gets no scripted answer.
  responder_->answer(ui::vbOK);   // the scan's count
  responder_->answer(ui::vbOK);   // complete
  responder_->answer(ui::vbYes);  // the question before the copy
  w_.Command15.raise_Click();
  EXPECT_EQ(w_.Text4.Text(), "Import");
  // The source was entered without a slash at its end and the run has added one.
  EXPECT_EQ(w_.Text10.Text(), source.path().string() + "/");
  auto t = texts();
  ASSERT_EQ(t.size(), 4u);
  EXPECT_EQ(t[0], "Finished Searching 2 files found, Now building DATABASE");
  EXPECT_EQ(t[1], "Complete... No Errors Found");
  EXPECT_EQ(responder_->calls()[2].title, "Warning");
  EXPECT_EQ(t[3], "Completed....");
  // The album folder lands directly in the destination, without the artist folder above it. Gold
  // is not copied, since the library has it already.
  EXPECT_TRUE(fs::exists(dest.path() / "Purple Rain/01.mp3"));
  EXPECT_FALSE(fs::exists(dest.path() / "Gold"));
  EXPECT_TRUE(fs::exists(source.path() / "Prince/Purple Rain/01.mp3"));  // copied, not moved
  EXPECT_TRUE(fs::exists(program_.path() / "Copy_log.csv"));
  EXPECT_TRUE(w_.Command4.Enabled());
  shot(w_, "5-import-tools");
}

TEST_F(SetlisterTools, SearchAndFolderInfo) {
  testing_support::TempFolder music;
  setlister_test::write_file(music.path() / "A/one.mp3", "x");
  setlister_test::write_file(music.path() / "A/two.txt", "x");
  w_.Dir11.set_Path(music.path().string());
  w_.Command8.raise_Click();  // an update scans the folder, which the search then walks
  responder_->clear();
  // The search runs to its end inside the click, so its results can be read on the next lines.
  w_.Command2.raise_Click();
  ASSERT_EQ(responder_->calls().size(), 1u);
  EXPECT_EQ(responder_->calls()[0].text, music.path().string() + "/");
  ASSERT_EQ(w_.search_results.List1.ListCount(), 1);
  // The file holds only the letter x, so it was found by its name and not by its contents. two.txt
  // is not listed.
  EXPECT_EQ(w_.search_results.List1.List(0), music.path().string() + "/A/one.mp3");
  EXPECT_TRUE(w_.search_results.Visible());
  EXPECT_FALSE(w_.search.searching);
  shot(w_.search_results, "6-search-results");

  responder_->clear();
  responder_->answer_text(music.path().string());
  w_.folder_info();
  ASSERT_EQ(responder_->calls().size(), 2u);
  EXPECT_EQ(responder_->calls()[0].title, "Folder Info");
  EXPECT_EQ(responder_->calls()[1].title, "Folder Info for: " + music.path().string() + "/");
  // The only folder counted is A, not the one that was chosen. Unlike the search, the file count
  // takes in two.txt.
  EXPECT_EQ(responder_->calls()[1].text, "Total folders: \t1\r\nTotal files: \t2");

  responder_->clear();
  responder_->answer_text((music.path() / "A").string());
  w_.search_drives();
  ASSERT_EQ(responder_->calls().size(), 1u);
  EXPECT_EQ(responder_->calls()[0].text, "Choose Path Or Drive ..");
  // Still one entry and not two: the results of the earlier search were cleared first.
  EXPECT_EQ(w_.search_results.List1.ListCount(), 1);
}

}  // namespace
