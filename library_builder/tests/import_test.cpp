// The album import over generated folders: only the album folders the
// library lacks are copied or moved, failures are reported and leave the
// source, and a move across file systems removes only what was copied.
#include <gtest/gtest.h>

#include <deque>
#include <set>

#include "fixtures.h"
#include "recording_view.h"
#include "library_builder/album_import.h"
#include "platform/files/binary_file.h"
#include "records/records.h"
#include "testing/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using setlister::TransferResult;
using setlister_test::Id3;

using Recording = setlister_test::RecordingView;

// Every file under root, relative to it.
std::set<std::string> files_under(const fs::path& root) {
  // A root that does not exist gives an empty set, so a destination that was never made compares
  // like an empty one.
  std::set<std::string> out;
  if (!fs::exists(root)) return out;
  // The iterator does not descend into linked folders. A link is listed as an entry of its own,
  // even when it points to a folder, and plain folders are left out, so an empty folder does not
  // show.
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.is_symlink() || !e.is_directory()) out.insert(e.path().lexically_relative(root).string());
  return out;
}

// The source holds three albums and the library two of them, so Zappa's "Hot Rats" is the one
// album an import should take. Each test gets fresh folders, and settings is replaced by a test
// before an import that has to get as far as transferring.
class SetlisterImport : public ::testing::Test {
 protected:
  void SetUp() override {
    program_.make_program_folder();
    // The library's folders lie under /lib, not in the source, so an album can only be recognised
    // by artist and album name. The Queen row differs from the tags in case and by a closing blank
    // and must still match.
    records::write_albums(program_.path() / "Records.cvr",
                          {{"/lib/Abba/Gold/", "Abba", "Gold", "2026-01-01"},
                           {"/lib/Queen/Hits/", "QUEEN ", "hits", "2026-01-01"}});
    add("Abba/Gold/01.mp3", "Abba", "Gold");
    add("Abba/Gold/02.mp3", "Abba", "Gold");
    add("Queen/Hits/01.mp3", "Queen", "Hits");
    add("Zappa/Hot Rats/01.mp3", "Zappa", "Hot Rats");
    add("Zappa/Hot Rats/02.mp3", "Zappa", "Hot Rats");
    setlister_test::write_file(source_.path() / "Zappa/Hot Rats/cover.jpg", "jpeg");
    src_ = source_.path().string();
  }
  // Writes one second of sound with only an ID3v2 tag; the relative path doubles as the title,
  // which makes each title unique.
  void add(const std::string& rel, const std::string& artist, const std::string& album) {
    setlister_test::write_file(source_.path() / rel, setlister_test::mp3_bytes({}, Id3{rel, artist, album, "", "", "", ""}));
  }
  testing_support::TempFolder program_, source_, dest_;
  std::string src_;
  Recording view_;
  // The builder takes the view's address and the import takes the builder, so these three members
  // must stay declared in this order.
  setlister::Builder b_{&view_};
  setlister::AlbumImport im_{b_};
};

TEST_F(SetlisterImport, CopiesExactlyTheMissingAlbumFolders) {
  // A row left from earlier work. The scan finds 2 + 1 + 2 = 5 tracks, so a count of 6 in
  // Import.rec below would mean that this row had leaked into it.
  b_.track_list.add({"Old", "Row", "T", "/old/row.mp3", "2026-01-01", "0", ""});
  im_.settings = [] { return setlister::ImportSettings{setlister::FO_COPY, 0, true, false}; };
  // import changes its first argument, adding the closing slash, so it gets a copy and src_ stays
  // bare for the expected texts.
  std::string source = src_;
  // The result counts albums, not files: one album, though three files are copied.
  EXPECT_EQ(im_.import(source, dest_.path().string()), 1);
  EXPECT_EQ(source, src_ + "/");
  EXPECT_EQ(b_.type, "Import");
  // The album folder lands directly in the destination, without its "Zappa" parent, and the cover
  // goes along although it is no track.
  EXPECT_EQ(files_under(dest_.path()), (std::set<std::string>{"Hot Rats/01.mp3", "Hot Rats/02.mp3", "Hot Rats/cover.jpg"}));
  EXPECT_EQ(files_under(source_.path()).size(), 6u);  // a copy leaves the source
  // The import's own files: the scanned tracks only, one record an album.
  EXPECT_EQ(records::track_count(program_.path() / "Import.rec"), 5);
  auto albums = records::read_albums(program_.path() / "import.cvr");
  ASSERT_EQ(albums.size(), 3u);
  EXPECT_EQ(platform::read_whole_file(program_.path() / "Copy_log.csv").value_or(""),
            "Zappa,Hot Rats," + src_ + "/Zappa/Hot Rats/\r\n");
  // Without this check, size() - 2 below would wrap around on a short list.
  ASSERT_GE(view_.messages.size(), 3u);
  EXPECT_EQ(view_.messages[view_.messages.size() - 2], "Complete... No Errors Found");
  EXPECT_EQ(view_.messages.back(), "Completed....");

  // A second import appends to the log; the album is in the destination
  // already and merges into it without a question under "no confirmation".
  im_.settings = [] { return setlister::ImportSettings{setlister::FO_COPY, setlister::FOF_NOCONFIRMATION, true, false}; };
  EXPECT_EQ(im_.import(source, dest_.path().string()), 1);
  // The second import logs the same row again, so the log is exactly twice as long; a log started
  // afresh would have the length of one row.
  EXPECT_EQ(platform::read_whole_file(program_.path() / "Copy_log.csv").value_or("").size(),
            2 * ("Zappa,Hot Rats," + src_ + "/Zappa/Hot Rats/\r\n").size());
  EXPECT_TRUE(view_.questions.empty());
}

TEST_F(SetlisterImport, AFailingCopyIsReportedAndLeavesTheSource) {
  // A plain file with the album folder's name blocks the transfer. The settings ask for a move, so
  // the six source files checked below would be at risk if the failure went unnoticed.
  setlister_test::write_file(dest_.path() / "Hot Rats", "a file in the way");
  im_.settings = [] { return setlister::ImportSettings{setlister::FO_MOVE, setlister::FOF_NOCONFIRMATION, true, false}; };
  std::string source = src_;
  // A failed album is not counted, and 0 differs from the -1 of an import that was refused
  // outright.
  EXPECT_EQ(im_.import(source, dest_.path().string()), 0);
  EXPECT_EQ(files_under(source_.path()).size(), 6u);
  ASSERT_GE(view_.messages.size(), 2u);
  EXPECT_NE(view_.messages[view_.messages.size() - 2].find("These could not be copied or moved:"), std::string::npos);
  EXPECT_NE(view_.messages[view_.messages.size() - 2].find("Hot Rats"), std::string::npos);
  EXPECT_FALSE(fs::exists(program_.path() / "Copy_log.csv"));  // nothing was copied
}

TEST_F(SetlisterImport, RefusesWithoutADestinationAndAsksWhenTold) {
  std::string source = src_;
  // The refusal comes before any work: the builder's type is still "records" and no Import.rec has
  // been written.
  EXPECT_EQ(im_.import(source, ""), -1);
  EXPECT_EQ(b_.type, "records");
  EXPECT_FALSE(fs::exists(program_.path() / "Import.rec"));
  ASSERT_EQ(view_.messages.size(), 1u);

  // "Prompt me": No skips the album, Yes moves it; a move takes the folder away.
  im_.settings = [] { return setlister::ImportSettings{setlister::FO_MOVE, 0, false, true}; };
  // The view takes one answer off this queue for each question and says Yes once it is empty, so
  // the No has to be queued explicitly.
  view_.answers = {false};
  EXPECT_EQ(im_.import(source, dest_.path().string()), 0);
  ASSERT_EQ(view_.questions.size(), 1u);
  // The view records a question as title, colon, text; "Warning" is therefore the title of the
  // dialog.
  EXPECT_EQ(view_.questions[0], "Warning: You have chosen to move or copy the folder and contents of :\r\n" + src_ +
                                    "/Zappa/Hot Rats\r\n\r\nto the destination:\r\n" + dest_.path().string() +
                                    "\r\n\r\nAre you sure that you want to proceed with this action?");
  EXPECT_TRUE(files_under(dest_.path()).empty());
  view_.answers = {true};
  EXPECT_EQ(im_.import(source, dest_.path().string()), 1);
  EXPECT_EQ(files_under(dest_.path()).size(), 3u);
  EXPECT_FALSE(fs::exists(source_.path() / "Zappa/Hot Rats"));

  // A source that is no folder.
  view_.messages.clear();
  // The messages were cleared so that the comparison below sees those of this call alone.
  std::string missing = src_ + "/nowhere";
  EXPECT_EQ(im_.import(missing, dest_.path().string()), -1);
  EXPECT_EQ(view_.messages, std::vector<std::string>{"Invalid Source Path"});
}

TEST(SetlisterShellFlags, SumOfTheTickedBoxes) {
  // The first and third boxes give 0x0004 + 0x0010 = 0x0014. The other two add 0x0108 between
  // them, which makes 0x011C with all four ticked.
  EXPECT_EQ(setlister::shell_flags(1, 0, 1, 0), 0x0014);
  EXPECT_EQ(setlister::shell_flags(1, 1, 1, 1), 0x011C);
  EXPECT_EQ(setlister::shell_flags(0, 0, 0, 0), 0);
  EXPECT_EQ(setlister::shell_flags(2, 0, 0, 0), 0x0004);  // greyed counts as ticked
}

TEST(SetlisterTransfer, MoveAcrossFileSystemsRemovesOnlyWhatWasCopiedWhole) {
  testing_support::TempFolder src, dst;
  fs::path album = src.path() / "Album";
  setlister_test::write_file(album / "01.mp3", "one");
  setlister_test::write_file(album / "CD2/02.mp3", "two");
  setlister_test::write_file(album / "bad.mp3", "three");
  // A link to the file system's root: a transfer that followed it would try to copy the whole
  // disk, and a move would then go on to delete there.
  fs::create_directory_symlink("/", album / "root-link");
  setlister::TransferSteps steps;
  // The temporary folders may share a file system, where a plain rename would succeed. This error
  // forces the path that copies first and removes afterwards.
  steps.rename = [](const fs::path&, const fs::path&) { return std::make_error_code(std::errc::cross_device_link); };
  // Taken before copy_file is replaced and captured by value; calling steps.copy_file from inside
  // the new function would call itself without end.
  auto real_copy = steps.copy_file;
  steps.copy_file = [real_copy](const fs::path& from, const fs::path& to) {
    if (from.filename() == "bad.mp3") {
      setlister_test::write_file(to, "thr");  // half written, then the disk fails
      return std::make_error_code(std::errc::no_space_on_device);
    }
    return real_copy(from, to);
  };
  TransferResult r = setlister::transfer_folder(album, dst.path(), setlister::FO_MOVE, 0, nullptr, steps);
  EXPECT_FALSE(r.ok);
  ASSERT_EQ(r.failures.size(), 1u);
  EXPECT_NE(r.failures[0].find("bad.mp3"), std::string::npos);
  // What arrived whole is gone from the source, the link included; the file that failed is still
  // there.
  EXPECT_EQ(files_under(album), (std::set<std::string>{"bad.mp3"}));
  // The half-written bad.mp3 must not be left in the destination, where it could pass for a good
  // copy.
  EXPECT_EQ(files_under(dst.path()), (std::set<std::string>{"Album/01.mp3", "Album/CD2/02.mp3", "Album/root-link"}));
  EXPECT_TRUE(fs::is_symlink(dst.path() / "Album/root-link"));  // the link is copied, not followed

  // Into itself, or to an existing folder without leave: nothing happens.
  EXPECT_FALSE(setlister::transfer_folder(src.path(), album, setlister::FO_COPY, 0, nullptr).ok);
  // "Album" is in the destination from the move above, so the callback is asked, and its false
  // cancels the transfer.
  TransferResult declined = setlister::transfer_folder(
      album, dst.path(), setlister::FO_COPY, 0, [](const fs::path&) { return false; });
  EXPECT_TRUE(declined.cancelled);
  TransferResult renamed =
      setlister::transfer_folder(album, dst.path(), setlister::FO_COPY, setlister::FOF_RENAMEONCOLLISION, nullptr);
  EXPECT_TRUE(renamed.ok);
  // With the rename flag the taken name gets a number instead of a question. The default steps are
  // used here, so bad.mp3, all that the source still holds, now copies without error.
  EXPECT_EQ(renamed.target, dst.path() / "Album (2)");
  EXPECT_EQ(files_under(dst.path() / "Album (2)"), (std::set<std::string>{"bad.mp3"}));
}

}  // namespace
