// The play history file and the play counts rebuilt from it.
#include "player/playback/play_history.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <sys/stat.h>

#include "platform/files/unsaved_files.h"
#include "platform/runtime/runtime.h"
#include "testing/temp_folder.h"

namespace {

using player::HistoryRecord;
using player::PlayHistory;
using Counts = std::vector<std::pair<std::string, std::string>>;

struct Fixture {
  testing_support::TempFolder dir;
  player::Form2 form2;
  PlayHistory history{form2};
  std::vector<std::string> scripts;
  bool terminal = false;
  Fixture() {
    dir.make_program_folder();
    history.is_terminal = [this] { return terminal; };
    history.run_script = [this](const std::string& n) { scripts.push_back(n); };
  }
  void play(const std::string& path, const std::string& file = "User_history.dat") {
    form2.txtArtist.set_Text("Artist");
    form2.txtTitle.set_Text("Title");
    form2.txtAlbum.set_Text("Album");
    history.log_history_play(path, file);
  }
  Counts counts() {
    Counts out;
    auto& l = form2.ListView1;
    for (int i = 1; i <= l.ListItems_Count(); ++i) out.push_back({l.ListItems(i).Text(), l.ListItems(i).SubItems(4)});
    return out;
  }
};

std::string record_for(const std::string& path) {
  return player::encode_history({"Artist", "Title", "Album", path, "12/15/2026", "3:00:00 AM"});
}

TEST(PlayHistory, CountTexts) {
  const std::pair<long, const char*> cases[] = {{1, "01"}, {9, "09"}, {10, "10"}, {99, "99"}, {100, "100"}};
  for (auto [n, want] : cases) EXPECT_EQ(player::play_count_text(n), want);
}

TEST(PlayHistory, FirstPlayCreatesRecordOneAndCountsOnce) {
  Fixture f;
  f.play("/music/a.mp3");
  std::string bytes = f.dir.read("User_history.dat");
  ASSERT_EQ(bytes.size(), 1070u);
  HistoryRecord r = player::decode_history(bytes);
  EXPECT_EQ(platform::trim(r.artist), "Artist");
  EXPECT_EQ(platform::trim(r.path), "/music/a.mp3");
  EXPECT_FALSE(platform::trim(r.play_date).empty());
  EXPECT_EQ(f.counts(), (Counts{{"/music/a.mp3", "01"}}));
  EXPECT_EQ(f.form2.Label1.Caption(), "Artist");
  EXPECT_TRUE(f.scripts.empty()) << "no test.bat, nothing run";
}

TEST(PlayHistory, RandomPlaysGoToTheirOwnFileButCountWhileRunning) {
  Fixture f;
  f.play("/music/a.mp3", "Random_history.dat");
  EXPECT_EQ(f.dir.read("Random_history.dat").size(), 1070u);
  EXPECT_EQ(f.dir.read("User_history.dat"), "");
  EXPECT_EQ(f.counts().size(), 1u);
}

TEST(PlayHistory, PartialTailIsIgnoredAndWrittenOver) {
  Fixture f;
  f.dir.write("User_history.dat", record_for("/music/a.mp3") + "half a record");
  f.history.load_user_history();
  EXPECT_EQ(f.counts(), (Counts{{"/music/a.mp3", "01"}}));
  f.play("/music/b.mp3");
  std::string bytes = f.dir.read("User_history.dat");
  ASSERT_EQ(bytes.size(), 2u * 1070u);
  EXPECT_EQ(platform::trim(player::decode_history(bytes.substr(1070)).path), "/music/b.mp3");
}

TEST(PlayHistory, CountsRebuiltAtStartUp) {
  Fixture f;
  std::string file;
  for (int i = 0; i < 3; ++i) file += record_for("/music/same.mp3");
  file += record_for("/MUSIC/Same.mp3");        // another spelling, the same entry
  file += record_for("   .tag   ");             // empty once ".tag" and blanks go
  file += record_for("/music/side.wma.tag");    // counted under the media file
  file += record_for(std::string(300, 'x'));    // cut to 255 on writing
  f.dir.write("User_history.dat", file);
  f.history.load_user_history();
  EXPECT_EQ(f.counts(), (Counts{{"/music/same.mp3", "04"}, {"/music/side.wma", "01"}, {std::string(255, 'x'), "01"}}));
  EXPECT_EQ(f.form2.txtArtist.Text(), "Artist");
}

TEST(PlayHistory, RebuiltRowsKeepTheTagsOfTheirFirstPlayAndTheBoxesTheLastRecords) {
  Fixture f;
  auto rec = [](const std::string& tag, const std::string& path) {
    return player::encode_history({" A" + tag + " ", "T" + tag, "L" + tag, path, "12/15/2026", "3:00:00 AM"});
  };
  f.dir.write("User_history.dat", rec("1", "/m/x.mp3") + rec("2", "/m/y.mp3") + rec("3", "/M/X.MP3") +
                                      rec("4", "   .tag"));
  f.history.load_user_history();
  auto& l = f.form2.ListView1;
  ASSERT_EQ(l.ListItems_Count(), 2);
  const std::vector<std::string> want[] = {{"/m/x.mp3", "A1", "T1", "L1", "02"}, {"/m/y.mp3", "A2", "T2", "L2", "01"}};
  for (int i = 1; i <= 2; ++i) {
    const auto& item = l.ListItems(i);
    EXPECT_EQ((std::vector<std::string>{item.Text(), item.SubItems(1), item.SubItems(2), item.SubItems(3),
                                        item.SubItems(4)}),
              want[i - 1]);
  }
  // The boxes hold the last record's tags, even of a record without a path.
  EXPECT_EQ(f.form2.txtArtist.Text(), "A4");
  EXPECT_EQ(f.form2.txtAlbum.Text(), "L4");
  // A play after the start counts on from the rebuilt rows.
  f.play("/m/y.mp3");
  f.play("/m/y.mp3");
  EXPECT_EQ(f.counts(), (Counts{{"/m/y.mp3", "03"}, {"/m/x.mp3", "02"}}));
}

TEST(PlayHistory, CountsOrderByTheirNumberPast99) {
  Fixture f;
  for (int i = 0; i < 11; ++i) f.history.bump_play_count("/music/eleven.mp3");
  for (int i = 0; i < 100; ++i) f.history.bump_play_count("/music/hundred.mp3");
  for (int i = 0; i < 10; ++i) f.history.bump_play_count("/music/ten.mp3");
  EXPECT_EQ(f.counts(), (Counts{{"/music/hundred.mp3", "100"}, {"/music/eleven.mp3", "11"}, {"/music/ten.mp3", "10"}}));
  // "09" becomes "10" and moves up past a count of 9.
  Fixture g;
  for (int i = 0; i < 9; ++i) g.history.bump_play_count("/a");
  for (int i = 0; i < 9; ++i) g.history.bump_play_count("/b");
  g.history.bump_play_count("/b");
  EXPECT_EQ(g.counts(), (Counts{{"/b", "10"}, {"/a", "09"}}));
}

TEST(PlayHistory, AfterPlayScriptOnlyWhenPresentAndNotATerminal) {
  for (bool terminal : {false, true}) {
    Fixture f;
    f.terminal = terminal;
    f.dir.write("test.bat", "echo played\n");
    f.play("/music/a.mp3");
    EXPECT_EQ(f.scripts.size(), terminal ? 0u : 1u) << terminal;
  }
}

// What runs is the text of the one file opened and judged: a test.bat
// another user could write runs nothing, whatever its name says, and the
// refusal is told once a play.
TEST(PlayHistory, AfterPlayScriptRunsTheFileJudgedAndNoOtherUsersScript) {
  struct Case {
    const char* what;
    std::string bytes;
    mode_t mode;
    bool runs;
  } cases[] = {
      {"the owner's", "echo played\n", 0600, true},
      {"writable by others", "echo planted\n", 0666, false},
      {"a zero byte inside", std::string("echo a\0b\n", 10), 0600, false},
      {"larger than a command line holds", std::string(70 * 1024, '#'), 0600, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    const auto bat = f.dir.write("test.bat", c.bytes);
    ASSERT_EQ(::chmod(bat.c_str(), c.mode), 0);
    f.play("/music/a.mp3");
    EXPECT_EQ(f.scripts, c.runs ? std::vector<std::string>{c.bytes} : std::vector<std::string>{});
  }
}

// A play made while the disk is full is held, not lost: it is the mark a
// restart reads to tell whether a paid track started. Once there is room
// it is written, before any play made after it, and the book of unsaved
// writes hears of both the refusal and the write.
TEST(PlayHistory, APlayTheDiskRefusedIsHeldAndWrittenOnceThereIsRoom) {
  Fixture f;
  platform::UnsavedFiles book;
  book.keep("User_history.dat", [&] { f.history.write_held(); });
  f.play("/music/a.mp3");
  const auto file = f.dir.path() / "User_history.dat";
  // Refused as a full disk refuses it: a folder in its place.
  std::filesystem::rename(file, f.dir.path() / "kept");
  std::filesystem::create_directory(file);
  f.play("/music/b.mp3");
  f.play("/music/c.mp3");
  EXPECT_TRUE(f.history.holds_plays());
  EXPECT_TRUE(book.unsaved("User_history.dat"));
  EXPECT_EQ(f.counts(), (Counts{{"/music/a.mp3", "01"}, {"/music/b.mp3", "01"}, {"/music/c.mp3", "01"}}))
      << "counted while held";
  std::filesystem::remove(file);
  std::filesystem::rename(f.dir.path() / "kept", file);
  EXPECT_TRUE(book.retry());
  EXPECT_FALSE(f.history.holds_plays());
  const std::string bytes = f.dir.read("User_history.dat");
  ASSERT_EQ(bytes.size(), 3u * player::kHistoryRecordLength);
  const char* order[] = {"/music/a.mp3", "/music/b.mp3", "/music/c.mp3"};
  for (size_t i = 0; i < 3; ++i)
    EXPECT_EQ(platform::trim(player::decode_history(bytes.substr(i * player::kHistoryRecordLength,
                                                                 player::kHistoryRecordLength))
                                 .path),
              order[i]);
}

}  // namespace

namespace {
// One play as the list walk counts it: find the row by its path without
// regard to case, take it out, put it back after every row counted at least
// as often.
void walk_bump(Counts& rows, const std::string& raw) {
  std::string path = platform::trim(raw);
  if (path.empty()) return;
  std::string text = path;
  long count = 1;
  for (size_t i = 0; i < rows.size(); ++i)
    if (platform::iequals(rows[i].first, path)) {
      text = rows[i].first;
      count = platform::fix_to<long>(platform::val(rows[i].second)) + 1;
      rows.erase(rows.begin() + long(i));
      break;
    }
  size_t at = 0;
  while (at < rows.size() && platform::fix_to<long>(platform::val(rows[at].second)) >= count) ++at;
  rows.insert(rows.begin() + long(at), {text, player::play_count_text(count)});
}
Counts replay_by_walk(const std::vector<std::string>& paths) {
  Counts rows;
  for (const auto& p : paths) walk_bump(rows, p);
  return rows;
}
}  // namespace

TEST(PlayHistory, ReplayOfAGeneratedHistoryEqualsTheListWalk) {
  // Few tracks played often, many once, the same path in other letter cases.
  std::vector<std::string> paths;
  uint32_t seed = 12345;
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7fff; };
  for (int i = 0; i < 3000; ++i) {
    uint32_t r = next();
    std::string p = r % 3 == 0 ? "/music/hit" + std::to_string(r % 7) + ".mp3"
                               : "/music/track" + std::to_string(r % 900) + ".mp3";
    if (next() % 5 == 0) p = platform::ucase(p);
    paths.push_back(p);
  }
  Fixture f;
  std::string file;
  for (const auto& p : paths) file += record_for(p);
  f.dir.write("User_history.dat", file);
  f.history.load_user_history();
  Counts want = replay_by_walk(paths);
  ASSERT_EQ(f.counts(), want);

  // Plays after start-up keep to the same order.
  for (const char* p : {"/music/hit3.mp3", "/MUSIC/TRACK5.MP3", "/music/new.mp3"}) {
    walk_bump(want, p);
    f.play(p);
  }
  ASSERT_EQ(f.counts(), want);
  // A list changed behind the history's back is counted on from what it holds.
  f.form2.ListView1.ListItems_Remove(1);
  want.erase(want.begin());
  for (const char* p : {"/music/hit0.mp3", "/music/track7.mp3", "/music/hit0.mp3"}) {
    walk_bump(want, p);
    f.play(p);
  }
  EXPECT_EQ(f.counts(), want);
}

namespace {
TEST(PlayHistory, ReplayOfManyDifferentTracksEqualsTheListWalk) {
  // A big library's year: most tracks played once, some again in other
  // letter cases or as ".tag" side files, enough to grow the replay's table
  // many times over.
  std::vector<std::string> paths;
  for (int i = 0; i < 3000; ++i) {
    std::string p = "/music/Artist " + std::to_string(i % 61) + "/" + std::to_string(i) + ".mp3";
    if (i % 13 == 0) p = platform::ucase(p);
    if (i % 17 == 0) p += ".tag";
    paths.push_back(p);
    if (i % 7 == 0) paths.push_back("/music/Artist " + std::to_string(i % 61) + "/" + std::to_string(i / 3) + ".mp3");
  }
  Fixture f;
  std::string file;
  for (const auto& p : paths) file += record_for(p);
  f.dir.write("User_history.dat", file);
  f.history.load_user_history();
  std::vector<std::string> without_tag;
  for (const auto& p : paths) without_tag.push_back(platform::replace_all(p, ".tag", ""));
  Counts want = replay_by_walk(without_tag);
  ASSERT_EQ(f.counts(), want);
  for (const char* p : {"/music/Artist 5/5.mp3", "/MUSIC/ARTIST 7/7.MP3", "/music/new.mp3", "/music/new.mp3"}) {
    walk_bump(want, p);
    f.play(p);
  }
  EXPECT_EQ(f.counts(), want);
}

// Counted on a worker from the start of start-up, the history ends in the
// list as a count at its own step would leave it, also when the file was
// changed or removed in between.
TEST(PlayHistory, CountedAheadItEndsAsTheFileStandsWhenItIsLoaded) {
  std::vector<std::string> paths;
  for (int i = 0; i < 400; ++i) paths.push_back("/music/" + std::to_string(i % 150) + ".mp3");
  std::string file;
  for (const auto& p : paths) file += record_for(p);
  struct Case {
    const char* name;
    std::function<void(Fixture&)> meanwhile;
    std::vector<std::string> plays;
    std::string last_artist;
  };
  const std::vector<Case> cases = {
      {"unchanged", [](Fixture&) {}, paths, "Artist"},
      {"a play appended",
       [](Fixture& f) {
         f.dir.write("User_history.dat", f.dir.read("User_history.dat") +
                                             player::encode_history({"Late", "T", "A", "/music/late.mp3", "", ""}));
       },
       [&] {
         auto v = paths;
         v.push_back("/music/late.mp3");
         return v;
       }(),
       "Late"},
      {"removed", [](Fixture& f) { std::filesystem::remove(f.dir.path() / "User_history.dat"); }, {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    f.dir.write("User_history.dat", file);
    f.history.start_counting_user_history();
    c.meanwhile(f);
    f.history.load_user_history();
    EXPECT_EQ(f.counts(), replay_by_walk(c.plays));
    EXPECT_EQ(f.form2.txtArtist.Text(), c.last_artist);
  }
}
}  // namespace
