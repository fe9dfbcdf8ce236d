// The three builds over a generated tree of albums: the files they write,
// the albums they group, the indexes and backups they keep, and what an
// empty scan leaves alone.
#include <gtest/gtest.h>

#include <algorithm>

#include "fixtures.h"
#include "recording_view.h"
#include "library_builder/builder.h"
#include "platform/runtime/clock.h"
#include "records/records.h"
#include "testing/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using records::AlbumRecord;
using setlister_test::Id3;
using setlister_test::mp3_bytes;
using setlister_test::write_file;

using Recording = setlister_test::RecordingView;

std::vector<std::string> folders_of(const std::vector<AlbumRecord>& albums) {
  std::vector<std::string> out;
  for (const auto& a : albums) out.push_back(a.folder_path);
  return out;
}

class SetlisterBuild : public ::testing::Test {
 protected:
  void SetUp() override {
    program_.make_program_folder();
    platform::set_clock(&clock_);
    root_ = music_.path();
    track("Abba/Gold/01.mp3", "Abba", "Gold", "Intro", "Pop");
    track("Abba/Gold/02.mp3", "Abba", "Gold", "Waterloo", "Pop");
    track("Abba/Gold/CD2/01.mp3", "Abba", "Gold CD2", "Encore", "Pop");
    track("Now12/01.mp3", "Blur", "Now 12", "Song 2", "R&B");
    track("Now12/02.mp3", "Oasis", "Now 12", "Wall", "R&B");
    track("Mixed/01.mp3", "Abba", "Mixed", "One", "Pop");
    track("Mixed/02.mp3", "ABBA", "Mixed", "Two", "Pop");
    track("Rock/01.mp3", "AC/DC", "Live: Loud", "Thunder", "");
    b_.type = "Records";
    b_.options.root = root_;
    b_.options.artist_libraries = true;
    b_.launcher = [this](const std::string& p) {
      launched_.push_back(p);
      return true;
    };
  }
  void TearDown() override { platform::set_clock(nullptr); }

  void track(const std::string& rel, const std::string& artist, const std::string& album, const std::string& title,
             const std::string& genre) {
    write_file(root_ / rel, mp3_bytes({}, Id3{title, artist, album, "", "", genre, ""}));
  }
  std::string folder(const std::string& rel) const { return (root_ / rel).string() + "/"; }
  fs::path prog(const std::string& rel) const { return program_.path() / rel; }
  std::vector<AlbumRecord> index(const std::string& rel) const { return records::read_albums(prog(rel)); }

  testing_support::TempFolder program_, music_;
  fs::path root_;
  platform::FixedClock clock_{platform::DateTime{2026, 12, 15, 9, 0, 0}};
  Recording view_;
  setlister::Builder b_{&view_};
  std::vector<std::string> launched_;
};

TEST_F(SetlisterBuild, GenerateWritesTracksAlbumsAndIndexes) {
  ASSERT_EQ(b_.Generate_DB(), setlister::BuildResult::Finished);
  auto tracks = records::read_tracks(prog("Records.rec"));
  ASSERT_EQ(tracks.size(), 8u);
  EXPECT_EQ(tracks[0], (records::TrackRecord{(root_ / "Abba/Gold/01.mp3").string(), "Abba", "Intro", "Gold", 0,
                                             "2026-12-15"}));
  EXPECT_EQ(tracks[7].artist, "AC/DC");

  // CD2 follows its album's tracks and belongs to it; sorted on the album artist.
  std::vector<AlbumRecord> albums{
      {folder("Abba/Gold"), "Abba", "Gold", "2026-12-15"},
      {folder("Rock"), "AC/DC", "Live: Loud", "2026-12-15"},
      {folder("Mixed"), "Various Artists", "Mixed", "2026-12-15"},
      {folder("Now12"), "Various Artists", "Now 12", "2026-12-15"},
  };
  EXPECT_EQ(index("Records.cvr"), albums);
  EXPECT_EQ(folders_of(index("Genres/Pop.cvr")), (std::vector<std::string>{folder("Abba/Gold"), folder("Mixed")}));
  EXPECT_EQ(folders_of(index("Genres/R&B.cvr")), std::vector<std::string>{folder("Now12")});
  EXPECT_EQ(folders_of(index("Genres/No-Genre.cvr")), std::vector<std::string>{folder("Rock")});
  EXPECT_EQ(index("Artists/Abba.cvr").size(), 1u);
  EXPECT_EQ(folders_of(index("Artists/AC-DC.cvr")), std::vector<std::string>{folder("Rock")});
  EXPECT_EQ(index("Artists/Various Artists.cvr").size(), 2u);
  EXPECT_EQ(view_.messages.back(), "Complete... No Errors Found");
  EXPECT_EQ(view_.disabled, 1);
  EXPECT_EQ(view_.enabled, 1);
  EXPECT_TRUE(launched_.empty());
  EXPECT_FALSE(fs::exists(prog("new.cvr")));
}

// A genre index that cannot be written (here a folder holds its name) is
// reported; the indexes after it are written all the same.
TEST_F(SetlisterBuild, AGenreIndexThatCannotBeWrittenLeavesTheOthersWritten) {
  fs::create_directories(prog("Genres/Pop.cvr"));
  b_.Generate_DB();
  EXPECT_NE(std::find(view_.messages.begin(), view_.messages.end(), "Could not write " + prog("Genres/Pop.cvr").string()),
            view_.messages.end());
  EXPECT_EQ(folders_of(index("Genres/R&B.cvr")), std::vector<std::string>{folder("Now12")});
  EXPECT_EQ(folders_of(index("Genres/No-Genre.cvr")), std::vector<std::string>{folder("Rock")});
}

TEST_F(SetlisterBuild, CompilationsTakeTheAlbumNameWhenAsked) {
  b_.options.album_name_on_compilations = true;
  track("Solo/01.mp3", "Prince", "", "Alone", "Funk");
  ASSERT_EQ(b_.Generate_DB(), setlister::BuildResult::Finished);
  std::map<std::string, std::string> artist_of;
  for (const auto& a : index("Records.cvr")) artist_of[a.folder_path] = a.artist;
  EXPECT_EQ(artist_of[folder("Now12")], "Now 12");
  EXPECT_EQ(artist_of[folder("Mixed")], "Mixed");
  EXPECT_EQ(artist_of[folder("Solo")], "Prince");
}

TEST_F(SetlisterBuild, SecondGenerateListsEachAlbumOnceAndKeepsBothBackups) {
  // Another library's album in a shared genre index is left alone.
  write_file(prog("Genres/Pop.cvr"), records::encode_album({"/videos/Clip/", "Someone", "Clips", "2026-01-01"}));
  ASSERT_EQ(b_.Generate_DB(), setlister::BuildResult::Finished);
  std::string rec1 = program_.read("Records.rec"), cvr1 = program_.read("Records.cvr");
  auto pop1 = index("Genres/Pop.cvr");
  ASSERT_EQ(pop1.size(), 3u);

  fs::remove_all(root_ / "Mixed");  // the second build no longer has it
  ASSERT_EQ(b_.Generate_DB(), setlister::BuildResult::Finished);
  EXPECT_EQ(program_.read("Records.bak"), rec1);
  EXPECT_EQ(program_.read("Records.cvr.bak"), cvr1);
  EXPECT_EQ(records::read_tracks(prog("Records.rec")).size(), 6u);
  EXPECT_EQ(folders_of(index("Genres/Pop.cvr")), (std::vector<std::string>{"/videos/Clip/", folder("Abba/Gold")}));
  EXPECT_EQ(index("Genres/R&B.cvr").size(), 1u);
  EXPECT_EQ(index("Artists/Various Artists.cvr").size(), 1u);
}

// The track database there before the build, of whatever length (a
// damaged one, say), neither stops the build nor holds it back.
TEST_F(SetlisterBuild, ATrackDatabaseOfAnyLengthBeforeIsReplacedWhole) {
  write_file(prog("Records.rec"), "");
  fs::resize_file(prog("Records.rec"), std::uintmax_t{1} << 40);  // sparse: a terabyte that takes no room
  ASSERT_EQ(b_.Generate_DB(), setlister::BuildResult::Finished);
  EXPECT_EQ(records::read_tracks(prog("Records.rec")).size(), 8u);
}

TEST_F(SetlisterBuild, AnEmptyScanChangesNothingAndLaunchesNothing) {
  ASSERT_EQ(b_.Generate_DB(), setlister::BuildResult::Finished);
  std::map<std::string, std::string> before;
  for (const auto& e : fs::recursive_directory_iterator(program_.path()))
    if (e.is_regular_file()) before[e.path().string()] = program_.read(fs::relative(e.path(), program_.path()).string());

  testing_support::TempFolder empty;
  write_file(empty.path() / "sub/readme.txt", "no media");
  b_.options.root = empty.path();
  b_.options.run_when_completed = true;
  b_.options.launch_program = prog("Records.rec").string();  // exists
  for (auto build : {&setlister::Builder::Generate_DB, &setlister::Builder::Update_DB, &setlister::Builder::add_DB}) {
    view_.messages.clear();
    EXPECT_EQ((b_.*build)(), setlister::BuildResult::NoMedia);
    EXPECT_EQ(view_.messages.back(), "No Media Files Found");
  }
  std::map<std::string, std::string> after;
  for (const auto& e : fs::recursive_directory_iterator(program_.path()))
    if (e.is_regular_file()) after[e.path().string()] = program_.read(fs::relative(e.path(), program_.path()).string());
  EXPECT_EQ(before, after);
  EXPECT_TRUE(launched_.empty());
  EXPECT_EQ(b_.update_mode, false);
}

TEST_F(SetlisterBuild, LaunchesTheProgramOnlyWhenItExists) {
  b_.command_line_mode = true;
  b_.options.run_when_completed = true;
  b_.options.launch_program = prog("missing-player").string();
  EXPECT_EQ(b_.Generate_DB(), setlister::BuildResult::Finished);
  EXPECT_TRUE(launched_.empty());
  // No completion box in a command-line run: only the scan's count is absent too.
  for (const auto& m : view_.messages) EXPECT_NE(m, "Complete... No Errors Found");

  write_file(prog("player"), "#!/bin/sh\n");
  b_.options.launch_program = prog("player").string();
  EXPECT_EQ(b_.Generate_DB(), setlister::BuildResult::Launched);
  EXPECT_EQ(launched_, std::vector<std::string>{prog("player").string()});
}

TEST_F(SetlisterBuild, UpdateAddsOnlyNewTracksAndListsRecentAlbums) {
  // A library built before: two albums, dated six and seven days ago.
  track("Old6/01.mp3", "Six", "Six Days", "S", "Jazz");
  track("Old7/01.mp3", "Seven", "Seven Days", "T", "Jazz");
  records::write_tracks(prog("Records.rec"),
                        {{(root_ / "Old6/01.mp3").string(), "Six", "S", "Six Days", 3, "2026-12-09"},
                         {(root_ / "Old7/01.mp3").string(), "Seven", "T", "Seven Days", 0, "12/8/2026"}});
  b_.command_line_mode = true;
  ASSERT_EQ(b_.Update_DB(), setlister::BuildResult::Finished);
  auto tracks = records::read_tracks(prog("Records.rec"));
  ASSERT_EQ(tracks.size(), 10u);
  std::map<std::string, records::TrackRecord> by_path;
  for (const auto& t : tracks) by_path[t.path] = t;
  EXPECT_EQ(by_path[(root_ / "Old6/01.mp3").string()].rating, 3);
  EXPECT_EQ(by_path[(root_ / "Old7/01.mp3").string()].date_added, "12/8/2026");
  EXPECT_EQ(by_path[(root_ / "Now12/01.mp3").string()].date_added, "2026-12-15");

  auto recent = folders_of(index("new.cvr"));
  EXPECT_EQ(recent.size(), 5u);
  EXPECT_NE(std::find(recent.begin(), recent.end(), folder("Old6")), recent.end());
  EXPECT_EQ(std::find(recent.begin(), recent.end(), folder("Old7")), recent.end());
  // Reloaded tracks keep their genre.
  EXPECT_EQ(folders_of(index("Genres/Jazz.cvr")), (std::vector<std::string>{folder("Old7"), folder("Old6")}));

  // A second update over the same tree adds nothing and doubles no index.
  std::string rec = program_.read("Records.rec");
  ASSERT_EQ(b_.Update_DB(), setlister::BuildResult::Finished);
  EXPECT_EQ(program_.read("Records.rec"), rec);
  EXPECT_EQ(index("Genres/Jazz.cvr").size(), 2u);
  EXPECT_EQ(program_.read("new.bak").size(), 5u * 385);
}

TEST_F(SetlisterBuild, AddSkipsKnownPathsAndIndexesWhatItAdds) {
  ASSERT_EQ(b_.Generate_DB(), setlister::BuildResult::Finished);
  track("Fresh/01.mp3", "Newcomer", "Fresh", "Hello", "Pop");
  view_.messages.clear();
  ASSERT_EQ(b_.add_DB(), setlister::BuildResult::Finished);
  EXPECT_EQ(view_.messages.back(), "Complete... No Errors Found");
  EXPECT_EQ(records::read_tracks(prog("Records.rec")).size(), 9u);
  // Add groups folder by folder: CD2 is an album of its own here.
  EXPECT_EQ(index("Records.cvr").size(), 6u);
  EXPECT_EQ(index("Genres/Pop.cvr").size(), 3u);
  EXPECT_EQ(folders_of(index("Artists/Newcomer.cvr")), std::vector<std::string>{folder("Fresh")});
  EXPECT_EQ(b_.album_list.size(), 6u);  // reloaded from the album index

  ASSERT_EQ(b_.add_DB(), setlister::BuildResult::Finished);
  EXPECT_EQ(records::read_tracks(prog("Records.rec")).size(), 9u);
  EXPECT_EQ(index("Genres/Pop.cvr").size(), 3u);
}

TEST_F(SetlisterBuild, GenreFoldersAndHtmlHeading) {
  b_.options.genre_shortcuts = true;
  b_.options.html = true;
  ASSERT_EQ(b_.Generate_DB(), setlister::BuildResult::Finished);
  ASSERT_EQ(b_.Generate_DB(), setlister::BuildResult::Finished);
  EXPECT_TRUE(fs::is_directory(root_ / "Genres"));
  EXPECT_TRUE(fs::is_empty(root_ / "Genres"));
  std::string line = "<p><table><td width=400><tr><b>Corvane Catalogue (Records)</b></tr></td>\r\n";
  EXPECT_EQ(program_.read("Records.html"), line + line);
}

// The album grouping of each build over folder trees. Generate and Update
// take a folder's rows and the subfolder rows that follow them directly as
// one album, "Various Artists" (or, for Generate with "Use Album Name On
// Compilations", the album title) when any artist differs; Add makes each
// folder an album and decides its artist on the folder's first two rows.
struct GroupedAlbum {
  std::string rel, artist, album;  // rel: the folder below the music root
  bool operator<(const GroupedAlbum& o) const { return rel < o.rel; }
  bool operator==(const GroupedAlbum& o) const = default;
};
std::ostream& operator<<(std::ostream& os, const GroupedAlbum& a) {
  return os << "{" << a.rel << ", " << a.artist << ", " << a.album << "}";
}

TEST(SetlisterGrouping, EachBuildGroupsTheTreeAsItsOwn) {
  struct Track {
    std::string rel, artist, album;
  };
  using Album = GroupedAlbum;
  struct Case {
    const char* name;
    std::vector<Track> tracks;
    std::vector<Album> generate, compilations, update, add;
  } cases[] = {
      {"an album with its own tracks and a disc folder",
       {{"Gold/01.mp3", "Abba", "Gold"}, {"Gold/02.mp3", "Abba", "Gold"}, {"Gold/CD2/01.mp3", "Abba", "Gold 2"}},
       {{"Gold", "Abba", "Gold"}},
       {{"Gold", "Abba", "Gold"}},
       {{"Gold", "Abba", "Gold"}},
       {{"Gold", "Abba", "Gold"}, {"Gold/CD2", "Abba", "Gold 2"}}},
      {"an album only in disc folders",
       {{"Box/CD1/01.mp3", "Queen", "Box 1"}, {"Box/CD1/02.mp3", "Queen", "Box 1"}, {"Box/CD2/01.mp3", "Queen", "Box 2"}},
       {{"Box/CD1", "Queen", "Box 1"}, {"Box/CD2", "Queen", "Box 2"}},
       {{"Box/CD1", "Queen", "Box 1"}, {"Box/CD2", "Queen", "Box 2"}},
       {{"Box/CD1", "Queen", "Box 1"}, {"Box/CD2", "Queen", "Box 2"}},
       {{"Box/CD1", "Queen", "Box 1"}, {"Box/CD2", "Queen", "Box 2"}}},
      // Bonus sorts between the folder's own files: the files after it
      // still belong to the folder's album, never to a second one.
      {"a folder with files and a subfolder between them",
       {{"Mix/01.mp3", "Pat", "Mix"}, {"Mix/Bonus/01.mp3", "Quin", "Extra"}, {"Mix/Zed.mp3", "Pat", "Mix"}},
       {{"Mix", "Various Artists", "Mix"}},
       {{"Mix", "Mix", "Mix"}},
       {{"Mix", "Various Artists", "Mix"}},
       {{"Mix", "Various Artists", "Mix"}, {"Mix/Bonus", "Quin", "Extra"}}},
      {"one artist in the first two rows, another later",
       {{"Hits/01.mp3", "Ann", "Hits"}, {"Hits/02.mp3", "Ann", "Hits"}, {"Hits/03.mp3", "Bob", "Hits"}},
       {{"Hits", "Various Artists", "Hits"}},
       {{"Hits", "Hits", "Hits"}},
       {{"Hits", "Various Artists", "Hits"}},
       {{"Hits", "Ann", "Hits"}}},
      {"two artists in the first two rows and a third later",
       {{"Now/01.mp3", "Ann", "Now"}, {"Now/02.mp3", "Bob", "Now"}, {"Now/03.mp3", "Cy", "Now"}},
       {{"Now", "Various Artists", "Now"}},
       {{"Now", "Now", "Now"}},
       {{"Now", "Various Artists", "Now"}},
       {{"Now", "Various Artists", "Now"}}},
      // The files lying in the music root are an album of their own: the
      // folders after them do not join it.
      {"files in the music root",
       {{"01.mp3", "Ann", "Loose"}, {"02.mp3", "Ann", "Loose"}, {"Band/01.mp3", "Bob", "Band"}},
       {{"", "Ann", "Loose"}, {"Band", "Bob", "Band"}},
       {{"", "Ann", "Loose"}, {"Band", "Bob", "Band"}},
       {{"", "Ann", "Loose"}, {"Band", "Bob", "Band"}},
       {{"", "Ann", "Loose"}, {"Band", "Bob", "Band"}}},
      // Artists compare exactly; a folder's single row keeps its artist.
      {"artists differing in case, and a folder of one track",
       {{"A/01.mp3", "Abba", "A"}, {"A/02.mp3", "ABBA", "A"}, {"B/01.mp3", "Solo", ""}},
       {{"A", "Various Artists", "A"}, {"B", "Solo", ""}},
       {{"A", "A", "A"}, {"B", "Solo", ""}},
       {{"A", "Various Artists", "A"}, {"B", "Solo", ""}},
       {{"A", "Various Artists", "A"}, {"B", "Solo", ""}}},
  };
  platform::FixedClock clock{platform::DateTime{2026, 12, 15, 9, 0, 0}};
  platform::set_clock(&clock);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempFolder program, music;
    program.make_program_folder();
    for (const auto& t : c.tracks) write_file(music.path() / t.rel, mp3_bytes({}, Id3{"t", t.artist, t.album, "", "", "", ""}));
    struct Build {
      const char* name;
      setlister::BuildResult (setlister::Builder::*run)();
      bool compilations;
      const std::vector<Album>& want;
    } builds[] = {{"Generate", &setlister::Builder::Generate_DB, false, c.generate},
                  {"Generate, album name on compilations", &setlister::Builder::Generate_DB, true, c.compilations},
                  {"Update, the option ticked", &setlister::Builder::Update_DB, true, c.update},
                  {"Add, the option ticked", &setlister::Builder::add_DB, true, c.add}};
    for (const auto& b : builds) {
      SCOPED_TRACE(b.name);
      fs::remove(program.path() / "Records.rec");
      setlister::Builder builder;
      builder.type = "Records";
      builder.options.root = music.path();
      builder.options.album_name_on_compilations = b.compilations;
      builder.command_line_mode = true;
      ASSERT_EQ((builder.*b.run)(), setlister::BuildResult::Finished);
      std::vector<Album> got;
      for (const auto& a : records::read_albums(program.path() / "Records.cvr")) {
        std::string rel = a.folder_path.substr(music.path().string().size() + 1);
        if (!rel.empty() && rel.back() == '/') rel.pop_back();
        got.push_back({rel, a.artist, a.album});
      }
      std::sort(got.begin(), got.end());
      std::vector<Album> want = b.want;
      std::sort(want.begin(), want.end());
      EXPECT_EQ(got, want);
    }
  }
  platform::set_clock(nullptr);
}

// Media whose path holds a line feed or a carriage return (in its name or
// in a folder's) never reach the track database of any build, nor an
// album; the build's report names each once, its breaks written out.
TEST_F(SetlisterBuild, PathsWithLineBreaksAreLeftOutOfEveryBuildAndNamed) {
  track("Abba/Gold/03\nfeed.mp3", "Abba", "Gold", "Feed", "Pop");
  track("Abba/Gold/04\rreturn.mp3", "Abba", "Gold", "Return", "Pop");
  track("Two\r\nLines/01.mp3", "Cher", "Lines", "Both", "Pop");
  const std::string says = "Left out of the library, its path holds a line break: ";
  const std::string report = says + (root_ / "Abba/Gold/03\\nfeed.mp3").string() + "\r\n" + says +
                             (root_ / "Abba/Gold/04\\rreturn.mp3").string() + "\r\n" + says +
                             (root_ / "Two\\r\\nLines/01.mp3").string();
  auto no_breaks = [&] {
    auto tracks = records::read_tracks(prog("Records.rec"));
    EXPECT_EQ(tracks.size(), 8u);
    for (const auto& t : tracks) EXPECT_EQ(t.path.find_first_of("\r\n"), std::string::npos) << t.path;
    for (const auto& a : index("Records.cvr")) EXPECT_EQ(a.folder_path.find_first_of("\r\n"), std::string::npos);
  };
  for (auto build : {&setlister::Builder::Generate_DB, &setlister::Builder::Update_DB, &setlister::Builder::add_DB}) {
    view_.messages.clear();
    ASSERT_EQ((b_.*build)(), setlister::BuildResult::Finished);
    EXPECT_EQ(std::count(view_.messages.begin(), view_.messages.end(), report), 1);
    no_breaks();
  }

  // A track database written before holds such a path: an update drops it
  // and names it once, though the file is still there to be walked.
  auto tracks = records::read_tracks(prog("Records.rec"));
  tracks.push_back({(root_ / "Abba/Gold/03\nfeed.mp3").string(), "Abba", "Feed", "Gold", 0, "2026-12-01"});
  ASSERT_TRUE(records::write_tracks(prog("Records.rec"), tracks));
  view_.messages.clear();
  ASSERT_EQ(b_.Update_DB(), setlister::BuildResult::Finished);
  EXPECT_EQ(std::count(view_.messages.begin(), view_.messages.end(), report), 1);
  no_breaks();
}

}  // namespace
