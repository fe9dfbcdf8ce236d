// The album list and its editing tools over generated indexes: the list
// load by library, editing and removing the record a row stands for in
// any order, and the change of the folder stored paths lie in.
#include <gtest/gtest.h>

#include "fixtures.h"
#include "recording_view.h"
#include "library_builder/builder.h"
#include "records/records.h"
#include "testing/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using records::AlbumRecord;
using records::TrackRecord;

using Recording = setlister_test::RecordingView;

std::vector<AlbumRecord> five() {
  std::vector<AlbumRecord> a;
  for (int i = 1; i <= 5; ++i) {
    std::string n = std::to_string(i);
    // Artists in reverse order of the records, so a sort moves them.
    a.push_back({"/m/" + n + "/", "Artist " + std::to_string(6 - i), "Album " + n, "2026-01-0" + n});
  }
  return a;
}

class SetlisterAlbumTools : public ::testing::Test {
 protected:
  void SetUp() override {
    program_.make_program_folder();
    index_ = program_.path() / "Records.cvr";
    records::write_albums(index_, five());
    b_.load_db2();
  }
  std::vector<std::string> albums_in_index() {
    std::vector<std::string> out;
    for (const auto& a : records::read_albums(index_)) out.push_back(a.album);
    return out;
  }
  testing_support::TempFolder program_;
  fs::path index_;
  Recording view_;
  setlister::Builder b_{&view_};
};

TEST_F(SetlisterAlbumTools, ListsTheIndexOfTheChosenLibraryInRecordOrder) {
  EXPECT_EQ(view_.loaded, 5);
  const auto& rows = b_.album_list.rows();  // sorted on Artist
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0].artist, "Artist 1");
  EXPECT_EQ(rows[0].record, 5);
  EXPECT_EQ(rows[0].genre, "");
  EXPECT_EQ(b_.listed_index(), index_);

  // Videos: an index without its track database lists nothing; with it, the index.
  records::write_albums(program_.path() / "videos.cvr", {{"/v/", "V", "Clips", "2026-01-01"}});
  b_.library = setlister::Library::Videos;
  view_.loaded = -1;
  b_.load_db2();
  EXPECT_TRUE(b_.album_list.empty());
  EXPECT_EQ(view_.loaded, -1);
  records::write_tracks(program_.path() / "videos.rec", {{"/v/1.avi", "V", "One", "Clips", 0, "2026-01-01"}});
  b_.load_db2();
  ASSERT_EQ(b_.album_list.size(), 1u);
  EXPECT_EQ(view_.loaded, 1);

  // An empty index lists nothing and counts 0.
  records::write_albums(program_.path() / "karaoke.cvr", {});
  records::write_tracks(program_.path() / "karaoke.rec", {});
  b_.library = setlister::Library::Karaoke;
  b_.load_db2();
  EXPECT_TRUE(b_.album_list.empty());
  EXPECT_EQ(view_.loaded, 0);
}

TEST_F(SetlisterAlbumTools, EditingWritesTheRecordTheShownRowStandsFor) {
  b_.sort_album_list(1);  // by Album: records 1..5 in order
  b_.sort_album_list(1);  // a second click keeps ascending order
  EXPECT_EQ(b_.album_list.rows()[0].album, "Album 1");
  b_.sort_album_list(0);  // by Artist: record 5 first, so the third row is record 3
  const auto& third = b_.album_list.rows()[2];
  ASSERT_EQ(third.record, 3);
  auto held = b_.read_album(third.record);
  ASSERT_TRUE(held);
  EXPECT_EQ(held->album, "Album 3");
  std::string long_artist(70, 'Q');
  EXPECT_TRUE(b_.save_album(3, *held, long_artist, "New Title"));
  auto after = records::read_albums(index_);
  EXPECT_EQ(after[2].artist, std::string(60, 'Q'));
  EXPECT_EQ(after[2].album, "New Title");
  EXPECT_EQ(after[2].folder_path, "/m/3/");
  EXPECT_EQ(after[2].date_added, "2026-01-03");
  EXPECT_EQ(after[1], five()[1]);
  // A record beyond the index is not written past its end.
  EXPECT_FALSE(b_.save_album(9, *held, "X", "Y"));
  EXPECT_EQ(records::album_count(index_), 5);
  // A listed index that has gone: nothing read, nothing written.
  fs::remove(index_);
  EXPECT_FALSE(b_.read_album(1));
  EXPECT_FALSE(b_.save_album(1, *held, "X", "Y"));
  EXPECT_FALSE(fs::exists(index_));
}

TEST_F(SetlisterAlbumTools, RemovingTakesOutOneRecordAndRenumbersTheRows) {
  EXPECT_TRUE(b_.remove_album(2));
  EXPECT_EQ(albums_in_index(), (std::vector<std::string>{"Album 1", "Album 3", "Album 4", "Album 5"}));
  // Each remaining row still names its own album.
  for (const auto& r : b_.album_list.rows()) {
    auto held = b_.read_album(r.record);
    ASSERT_TRUE(held);
    EXPECT_EQ(held->album, r.album);
  }
  EXPECT_FALSE(b_.remove_album(5));  // beyond the index now
  EXPECT_TRUE(b_.remove_album(4));   // the last only shortens the file
  EXPECT_EQ(albums_in_index(), (std::vector<std::string>{"Album 1", "Album 3", "Album 4"}));
  EXPECT_FALSE(fs::exists(program_.path() / "Records.tmp"));

  // A work file that cannot be written leaves the index as it was.
  fs::create_directories(program_.path() / "Records.tmp/in the way");
  EXPECT_FALSE(b_.remove_album(1));
  EXPECT_EQ(albums_in_index(), (std::vector<std::string>{"Album 1", "Album 3", "Album 4"}));
  EXPECT_EQ(b_.album_list.size(), 3u);
  EXPECT_FALSE(view_.messages.empty());
  fs::remove_all(program_.path() / "Records.tmp");

  records::write_albums(index_, {five()[0]});
  b_.load_db2();
  EXPECT_TRUE(b_.remove_album(1));
  EXPECT_EQ(records::album_count(index_), 0);
  EXPECT_TRUE(fs::exists(index_));
  EXPECT_TRUE(b_.album_list.empty());
}

TEST_F(SetlisterAlbumTools, ChangePrefixMovesPathsOfOneFolderKeepingCase) {
  records::write_tracks(program_.path() / "records.rec",
                        {{"/media/Old/Music/Abba/01 Intro.mp3", "Abba", "Intro", "Gold", 3, "2026-01-01"},
                         {"/MEDIA/old/music/Queen/Hits/x.MP3", "Queen", "X", "Hits", 0, "2026-01-02"},
                         {"/media/Old/Musicals/y.mp3", "Cast", "Y", "Show", 0, "2026-01-03"},
                         {"/elsewhere/media/Old/Music/z.mp3", "Z", "Z", "Z", 0, "2026-01-04"}});
  records::write_albums(index_, {{"/media/Old/Music/Abba/", "Abba", "Gold", "2026-01-01"},
                                 {"/media/Old/Music", "Odd", "Root", "2026-01-05"}});
  b_.type = "records";
  EXPECT_EQ(b_.change_prefix("/media/old/music/", "/srv/New Music"), 4);
  auto tracks = records::read_tracks(program_.path() / "records.rec");
  EXPECT_EQ(tracks[0].path, "/srv/New Music/Abba/01 Intro.mp3");
  EXPECT_EQ(tracks[0].rating, 3);
  EXPECT_EQ(tracks[0].title, "Intro");
  EXPECT_EQ(tracks[1].path, "/srv/New Music/Queen/Hits/x.MP3");
  EXPECT_EQ(tracks[2].path, "/media/Old/Musicals/y.mp3");
  EXPECT_EQ(tracks[3].path, "/elsewhere/media/Old/Music/z.mp3");
  auto albums = records::read_albums(index_);
  EXPECT_EQ(albums[0].folder_path, "/srv/New Music/Abba/");
  EXPECT_EQ(albums[1].folder_path, "/srv/New Music");
  EXPECT_EQ(view_.messages, std::vector<std::string>{"Done"});

  // An empty "from" changes nothing; each missing file is reported.
  view_.messages.clear();
  b_.type = "videos";
  EXPECT_EQ(b_.change_prefix("", "/x"), 0);
  ASSERT_EQ(view_.messages.size(), 3u);
  EXPECT_NE(view_.messages[0].find("videos.rec"), std::string::npos);
  EXPECT_NE(view_.messages[1].find("videos.cvr"), std::string::npos);
  EXPECT_EQ(view_.messages[2], "Done");
}

}  // namespace

namespace {

// After a build the album list stands for the index it wrote: the rows,
// in the order the passes left them, edit their own records.
TEST(SetlisterAlbumToolsAfterBuild, RowsNameTheRecordsTheBuildWrote) {
  testing_support::TempFolder program, music;
  program.make_program_folder();
  for (const char* a : {"Zed/One", "Abba/Gold", "Mid/Two"}) {
    std::string artist = std::string(a).substr(0, std::string(a).find('/'));
    setlister_test::write_file(music.path() / a / "01.mp3",
                               setlister_test::mp3_bytes({}, setlister_test::Id3{"T", artist, a, "", "", "", ""}));
  }
  setlister::Builder b;
  b.command_line_mode = true;
  b.command_args[0] = "/NEW records";
  b.options.root = music.path();
  b.options.genre_libraries = true;
  ASSERT_EQ(b.Generate_DB(), setlister::BuildResult::Finished);
  auto index = program.path() / "records.cvr";
  for (const auto& r : b.album_list.rows()) {
    auto held = b.read_album(r.record);
    ASSERT_TRUE(held) << r.artist;
    EXPECT_EQ(held->artist, r.artist);
  }
  const auto& first = b.album_list.rows().front();
  auto held = b.read_album(first.record);
  ASSERT_TRUE(b.save_album(first.record, *held, "Edited", held->album));
  auto all = records::read_albums(index);
  EXPECT_EQ(all[static_cast<size_t>(first.record - 1)].artist, "Edited");
}

}  // namespace
