// The file searches over a generated tree: what the listing walk finds and
// in which order, the folder and file counts, what is never entered, and a
// second start as a cancel.
#include <gtest/gtest.h>

#include "fixtures.h"
#include "library_builder/folder_search.h"
#include "testing/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using setlister::FolderSearch;
using setlister_test::write_file;

class SetlisterFolderSearch : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = tree_.path().string() + "/";
    write_file(tree_.path() / "top.mp3", "x");
    write_file(tree_.path() / "notes.txt", "x");
    write_file(tree_.path() / "B/b.MP3", "x");
    write_file(tree_.path() / "a/one.mp3", "x");
    write_file(tree_.path() / "a/deep/two.mp3", "x");
    write_file(tree_.path() / "a/.hidden.mp3", "x");
    write_file(tree_.path() / ".cache/three.mp3", "x");
    fs::create_directories(tree_.path() / "Folder.mp3");
    write_file(outside_.path() / "far/away.mp3", "x");
    fs::create_directory_symlink(outside_.path() / "far", tree_.path() / "link");
  }
  testing_support::TempFolder tree_, outside_;
  std::string root_;
};

TEST_F(SetlisterFolderSearch, ListsMatchesFolderByFolderAndStaysInTheTree) {
  FolderSearch s;
  s.search(tree_.path().string());  // the closing "/" is added
  // A folder's own matches before its subfolders; a folder whose name
  // matches is listed too; nothing under ".cache" or behind the link.
  EXPECT_EQ(s.results, (std::vector<std::string>{root_ + "Folder.mp3", root_ + "top.mp3", root_ + "a/.hidden.mp3",
                                                 root_ + "a/one.mp3", root_ + "a/deep/two.mp3", root_ + "B/b.MP3"}));
  EXPECT_FALSE(s.searching);
  EXPECT_FALSE(s.list_matches);
}

TEST_F(SetlisterFolderSearch, FolderInfoCountsFoldersAndFiles) {
  FolderSearch s;
  std::string answer = tree_.path().string();
  ASSERT_EQ(s.folder_info(answer), FolderSearch::InfoResult::Counted);
  EXPECT_EQ(answer, root_);
  // Folders: a, a/deep, B, Folder.mp3 (not .cache, not the link).
  EXPECT_EQ(s.folder_count, 4);
  // Files: top.mp3, notes.txt, link, one.mp3, .hidden.mp3, two.mp3, b.MP3.
  EXPECT_EQ(s.file_count, 7);
  EXPECT_EQ(s.info_text(), "Total folders: \t4\r\nTotal files: \t7");

  std::string only_files = (tree_.path() / "a/deep").string();
  ASSERT_EQ(s.folder_info(only_files), FolderSearch::InfoResult::Counted);
  EXPECT_EQ(s.folder_count, 0);
  EXPECT_EQ(s.file_count, 1);

  fs::create_directories(tree_.path() / "empty");
  struct Case {
    std::string answer;
    FolderSearch::InfoResult want;
  } cases[] = {
      {"", FolderSearch::InfoResult::NotAPath},
      {"a", FolderSearch::InfoResult::NotAPath},
      {"relative/path", FolderSearch::InfoResult::NotAPath},
      {(tree_.path() / "empty").string(), FolderSearch::InfoResult::Invalid},
      {(tree_.path() / "missing").string(), FolderSearch::InfoResult::Invalid},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.answer);
    EXPECT_EQ(s.folder_info(c.answer), c.want);
  }
}

TEST_F(SetlisterFolderSearch, ASecondStartDuringAListingStopsIt) {
  struct Canceller : setlister::BuilderView {
    FolderSearch* s = nullptr;
    int events = 0;
    void do_events() override {
      if (++events == 2) {
        EXPECT_TRUE(s->cancel_if_searching());
      }
    }
  } view;
  FolderSearch s(&view);
  view.s = &s;
  s.search(tree_.path().string());
  EXPECT_EQ(s.results.size(), 1u);  // the second match is not added
  EXPECT_FALSE(s.cancel_if_searching());  // idle: not a cancel
}

}  // namespace
