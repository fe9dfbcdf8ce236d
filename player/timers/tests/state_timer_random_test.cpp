// Random play's picks, random.dat, the song facts file and the hidden list
// window's track lists.
#include <gtest/gtest.h>

#include <set>

#include "player/timers/random_play.h"
#include "player/timers/song_facts.h"
#include "player/timers/tests/state_timer_support.h"

namespace {

using player_testing::TimerPlayer;
namespace ui = platform::ui;

// Steers random picks by queuing the fractions that the draws will consume, then compares the
// paths given to Play_track3. In type mode a draw takes one fraction for the library and one for
// the record; in genre mode it takes genre, album and file. A database or index with one record
// takes no record fraction, and an exhausted queue yields 0, so the order and number of queued
// values matter. The later tests cover the saved genre lists, the fact records and the hidden
// track lists, mostly through a started player with its own folder.
void only_types(player::Form1& w, bool audio, bool video, bool karaoke, bool genres = false) {
  w.Check23[0].set_Value(audio ? ui::vbChecked : ui::vbUnchecked);
  w.Check23[1].set_Value(video ? ui::vbChecked : ui::vbUnchecked);
  w.Check23[2].set_Value(karaoke ? ui::vbChecked : ui::vbUnchecked);
  w.Check23[3].set_Value(genres ? ui::vbChecked : ui::vbUnchecked);
}

// ---- the type mode -----------------------------------------------------------

TEST(RandomPlay, OnlyKaraokeDrawsFromTheKaraokeDatabase) {
  TimerPlayer t;
  t.write_library("Records.rec", {"a1.mp3", "a2.mp3"});
  auto karaoke = t.write_library("karaoke.rec", {"k1.mpg", "k2.mpg", "k3.mpg"});
  auto& w = t.start();
  only_types(w, false, false, true);
  for (double x : {0.0, 0.5, 0.99}) {
    // One library is on, so 0.0 selects it. With three records, 0.0, 0.5 and 0.99 give Int(0) + 1
    // = 1, Int(1.5) + 1 = 2 and Int(2.97) + 1 = 3.
    t.random.next_values = {0.0, x};  // the library, then the record
    w.Random_Play();
  }
  EXPECT_EQ(t.f.rec.played, (std::vector<std::string>{karaoke[0], karaoke[1], karaoke[2]}));
  EXPECT_FALSE(t.f.player->state.random_pick);
}

TEST(RandomPlay, AudioAndVideoAreBothDrawn) {
  TimerPlayer t;
  auto audio = t.write_library("Records.rec", {"a.mp3"});
  auto video = t.write_library("videos.rec", {"v.mpg"});
  auto& w = t.start();
  only_types(w, true, true, false);
  // With two libraries, 0.2 gives Int(0.4) = 0, the audio database, and 0.7 gives Int(1.4) = 1,
  // the video database. Each call therefore uses one fraction.
  t.random.next_values = {0.2, 0.7};  // one record each: no record draw
  w.Random_Play();
  w.Random_Play();
  EXPECT_EQ(t.f.rec.played, (std::vector<std::string>{audio[0], video[0]}));
}

TEST(RandomPlay, RandomPickIsSetOnlyWhileThePickPlays) {
  TimerPlayer t;
  t.write_library("Records.rec", {"a.mp3"});
  auto& w = t.start();
  bool during = false;
  // The flag is sampled inside the hook because Random_Play clears it before returning. Since
  // during starts as false, the check also proves that the hook ran.
  t.f.player->hooks.Play_track3 = [&](const std::string&) { during = t.f.player->state.random_pick; };
  w.Random_Play();
  EXPECT_TRUE(during);
  EXPECT_FALSE(t.f.player->state.random_pick);
}

TEST(RandomPlay, NothingPlaysWithoutATypeOrASelection) {
  struct Case {
    const char* what;
    bool audio, genres;
    bool with_selection;
  };
  // Checked genres take precedence over the library types, so an empty selection ends the call
  // even though audio has a record. With neither kind checked there is nothing to draw from, and
  // the call ends the same way.
  const Case cases[] = {
      {"no type and no genres", false, false, false},
      {"genres on with an empty selection, audio on too", true, true, false},
  };
  for (const auto& c : cases) {
    TimerPlayer t;
    t.write_library("Records.rec", {"a.mp3"});
    auto& w = t.start();
    only_types(w, c.audio, false, false, c.genres);
    w.Random_Play();
    EXPECT_TRUE(t.f.rec.played.empty()) << c.what;
    EXPECT_FALSE(t.f.player->state.random_pick) << c.what;
  }
}

TEST(RandomPlay, AMissingOrEmptyDatabaseIsSkipped) {
  TimerPlayer t;
  t.f.dir.write("Records.rec", "");  // on, but empty
  auto video = t.write_library("videos.rec", {"v.mpg"});
  auto& w = t.start();
  only_types(w, true, true, true);  // karaoke on, but no karaoke.rec
  t.random.next_values = {0.0, 0.0};  // audio first: nothing there, so drawn again
  // Databases without records are left out before the library is drawn, so videos.rec is the
  // single candidate at index 0. Its one record needs no fraction.
  w.Random_Play();
  EXPECT_EQ(t.f.rec.played, video);
  EXPECT_FALSE(platform::file_exists(t.f.dir.path() / "karaoke.rec")) << "never created";
}

TEST(RandomPlay, AOneRecordDatabaseGivesRecordOneEveryTime) {
  TimerPlayer t;
  auto one = t.write_library("Records.rec", {"only.mp3"});
  auto& w = t.start();
  for (double x : {0.0, 0.9}) {
    // A count below 2 returns record 1 without drawing, so x stays in the queue and cannot change
    // the pick.
    t.random.next_values = {0.0, x};
    w.Random_Play();
  }
  EXPECT_EQ(t.f.rec.played, (std::vector<std::string>{one[0], one[0]}));
}

// ---- the recent-pick rule ------------------------------------------------------

TEST(RandomPlay, RecentPicksAreDrawnAgainAndTheDrawsAreBounded) {
  TimerPlayer t;
  auto lib = t.write_library("Records.rec", {"1.mp3", "2.mp3", "3.mp3", "4.mp3"});
  auto& w = t.start();
  w.Check33.set_Value(ui::vbChecked);
  w.Combo13.set_ListIndex(2);  // " 3 Songs"
  // Draws of record 1 over and over: only the first is accepted; later
  // calls must move on to other records.
  for (int i = 0; i < 4; ++i) {
    // The pairs name records 1, 1, 2, 3 and 4, as 0.3 gives Int(1.2) + 1 = 2, 0.55 gives 3 and 0.8
    // gives 4. The first call accepts 1, the second rejects it twice and takes 2, the third takes
    // 3 and the fourth takes 4. The three remembered picks are enough to push each call one record
    // further.
    t.random.next_values = {0.0, 0.0, 0.0, 0.0, 0.0, 0.3, 0.0, 0.55, 0.0, 0.8};
    w.Random_Play();
  }
  ASSERT_EQ(t.f.rec.played.size(), 4u);
  std::set<std::string> distinct(t.f.rec.played.begin(), t.f.rec.played.end());
  EXPECT_EQ(distinct.size(), 4u);

  // Every candidate recent: the call still ends, and plays one that exists.
  TimerPlayer small;
  auto two = small.write_library("Records.rec", {"x.mp3"});
  auto& w2 = small.start();
  w2.Check33.set_Value(ui::vbChecked);
  w2.Combo13.set_ListIndex(2);
  w2.Random_Play();
  // x.mp3 is now the newest recent pick and the library has no other record. All 64 draws are
  // rejected, so the fallback kept from them plays.
  w2.Random_Play();
  EXPECT_EQ(small.f.rec.played, (std::vector<std::string>{two[0], two[0]}));
}

TEST(RandomPlay, WithTheRuleOnMissingFilesAreNotPlayed) {
  TimerPlayer t;
  auto lib = t.write_library("Records.rec", {"gone.mp3", "here.mp3"});
  // The record stays in the database while its file goes, so the draw still yields the path and
  // the existence check has to reject it.
  std::filesystem::remove(lib[0]);
  auto& w = t.start();
  w.Check33.set_Value(ui::vbChecked);
  w.Combo13.set_ListIndex(0);
  // The first pair draws record 1, whose file is gone. The second draws Int(0.9 * 2) + 1 = 2,
  // which exists. Without the no-repeat box the first candidate would be played without an
  // existence check.
  t.random.next_values = {0.0, 0.0, 0.0, 0.9};
  w.Random_Play();
  EXPECT_EQ(t.f.rec.played, std::vector<std::string>{lib[1]});
}

TEST(RecentPicks, TheWindowFollowsTheChosenCount) {
  player::RecentPicks r;
  // With last = 2 the shift touches entries 0 to 2, so the fourth pick pushes "a" out instead of
  // moving it into entry 3.
  for (const char* s : {"a", "b", "c", "d"}) player::remember_pick(r, s, 2);
  // Entries 0..2 hold the last three; entry 3 (also compared) is empty.
  EXPECT_EQ(r[0], "d");
  EXPECT_EQ(r[1], "c");
  EXPECT_EQ(r[2], "b");
  EXPECT_TRUE(player::is_recent_pick(r, "b", 2));
  EXPECT_FALSE(player::is_recent_pick(r, "a", 2));
  EXPECT_FALSE(player::is_recent_pick(r, "b", 0)) << "one song: entries 0 and 1 only";
  EXPECT_TRUE(player::is_recent_pick(r, "c", 0));
  // The largest choice compares all eleven entries and never runs past them.
  for (int i = 0; i < 20; ++i) player::remember_pick(r, "p" + std::to_string(i), 10);
  // Twenty picks leave p19 in entry 0 and p9 in entry 10. The comparison limit is min(10 + 1, 10)
  // = 10, so p9 is still seen while p8 has dropped off the end.
  EXPECT_TRUE(player::is_recent_pick(r, "p9", 10));
  EXPECT_FALSE(player::is_recent_pick(r, "p8", 10));
}

// ---- the genre mode -----------------------------------------------------------

struct GenreLibrary {
  TimerPlayer t;
  std::filesystem::path rock;
  GenreLibrary() {
    t.f.dir.write("Records.rec", "");
    t.f.dir.write("albums/rock1/a.mp3", "x");
    t.f.dir.write("albums/rock1/b.wma", "x");
    // The picture does not match the media pattern, so the folder counts as two files, not three.
    // That decides which file a fraction selects.
    t.f.dir.write("albums/rock1/cover.jpg", "x");
    std::filesystem::create_directories(t.f.dir.path() / "albums/empty");
    std::vector<records::AlbumRecord> albums(3);
    // The three records stand for a usable folder, one that does not exist and one without files,
    // in that order. Tests select them as record 1, 2 or 3.
    albums[0].folder_path = (t.f.dir.path() / "albums/rock1").string() + "/";
    albums[1].folder_path = (t.f.dir.path() / "albums/gone").string() + "/";
    albums[2].folder_path = (t.f.dir.path() / "albums/empty").string() + "/";
    std::filesystem::create_directories(t.f.dir.path() / "genres");
    records::write_albums(t.f.dir.path() / "genres/Rock.cvr", albums);
    rock = t.f.dir.path() / "albums/rock1";
  }
};

TEST(RandomPlay, GenreModeDrawsAFileOfAnAlbumOfASelectedGenre) {
  GenreLibrary g;
  auto& w = g.t.start();
  only_types(w, true, false, false, true);
  w.List4[1].AddItem("Rock");
  // genre, album (record 1), file b.wma
  g.t.random.next_values = {0.0, 0.0, 0.9};
  w.Random_Play();
  EXPECT_EQ(g.t.f.rec.played, std::vector<std::string>{(g.rock / "b.wma").string()});
}

TEST(RandomPlay, GenreModeSkipsMissingIndexesAndFoldersWithoutAStaleListing) {
  GenreLibrary g;
  auto& w = g.t.start();
  only_types(w, false, false, false, true);
  w.List4[1].AddItem("Rock");
  w.List4[1].AddItem("Missing Genre");
  // Missing Genre; then Rock's gone folder; then Rock's empty folder; then
  // Rock's first album and its file a.mp3.
  g.t.random.next_values = {0.9, 0.0, 0.4, 0.0, 0.8, 0.0, 0.0, 0.0};
  w.Random_Play();
  EXPECT_EQ(g.t.f.rec.played, std::vector<std::string>{(g.rock / "a.mp3").string()});

  // Nothing playable anywhere: the call ends having played nothing.
  std::filesystem::remove_all(g.rock);
  g.t.f.rec.played.clear();
  // The queue is used up, so each draw gets zeros and comes back to the removed folder. After 64
  // empty draws there is no fallback either, and the hook is not called.
  w.Random_Play();
  EXPECT_TRUE(g.t.f.rec.played.empty());
  EXPECT_FALSE(g.t.f.player->state.random_pick);
}

// ---- random.dat ------------------------------------------------------------------

TEST(RandomLists, SaveWritesSixPartsAndLoadReadsThemBack) {
  TimerPlayer t;
  auto& w = t.start();
  w.List4[0].Clear();
  w.List4[1].Clear();
  w.List4[1].AddItem("Rock, Roll");
  w.List4[1].AddItem("\"Blues\"");
  w.save_random_lists();
  // Entries are written bare, so commas and quotes come back unchanged. An empty list still takes
  // its count and its closing empty line, which the reader consumes as the one line beyond the
  // count.
  EXPECT_EQ(t.f.dir.read("random.dat"), " 0 \r\n\r\n 2 \r\nRock, Roll\r\n\"Blues\"\r\n\r\n");

  // Loading appends to what the lists hold.
  w.List4[0].AddItem("Jazz");
  w.List4[1].Clear();
  w.load_random_lists();
  EXPECT_EQ(w.List4[0].ListCount(), 1);
  ASSERT_EQ(w.List4[1].ListCount(), 2);
  EXPECT_EQ(w.List4[1].List(0), "Rock, Roll");
  EXPECT_EQ(w.List4[1].List(1), "\"Blues\"");
}

TEST(RandomLists, ReaderCases) {
  struct Case {
    const char* what;
    std::string content;
    std::vector<std::string> available, selected;
    bool complete;
  };
  // The reader takes count + 1 lines for each list. In the second row a count of 2 covers "Pop",
  // the empty entry and the closing line. In the third, 3 asks for four lines, so the text runs
  // out after "Pop", which is kept. In the last, a count of 0 still reads one line and keeps "Pop"
  // because it is not empty; the missing second count makes the result incomplete.
  const Case cases[] = {
      {"written by hand with LF ends", " 1\nPop\n\n1\nRock\n\n", {"Pop"}, {"Rock"}, true},
      {"an empty entry is dropped", " 2 \r\nPop\r\n\r\n\r\n 0 \r\n\r\n", {"Pop"}, {}, true},
      {"cut short", " 3 \r\nPop\r\n", {"Pop"}, {}, false},
      {"a count that is no number reads as 0", "many\r\nPop\r\n", {"Pop"}, {}, false},
  };
  for (const auto& c : cases) {
    auto r = player::parse_random_lists(c.content);
    EXPECT_EQ(r.available, c.available) << c.what;
    EXPECT_EQ(r.selected, c.selected) << c.what;
    EXPECT_EQ(r.complete, c.complete) << c.what;
  }
}

TEST(RandomLists, AMissingFileLeavesTheListsAlone) {
  TimerPlayer t;
  auto& w = t.start();
  w.List4[1].AddItem("Kept");
  w.load_random_lists();
  EXPECT_EQ(w.List4[1].ListCount(), 1);
}

// ---- songfacts.dat -----------------------------------------------------------------

std::string facts_file(const std::vector<std::pair<std::string, std::string>>& rows) {
  std::string out;
  for (const auto& [artist, title] : rows) {
    player::FactRecord r;
    r.artist = artist;
    r.title = title;
    for (int i = 0; i < 5; ++i) r.facts[size_t(i)] = artist + " fact " + std::to_string(i + 1);
    // Records follow each other without separators, so each must be exactly 1395 bytes for the
    // next to start at the right place.
    out += player::encode_fact(r);
  }
  return out;
}

TEST(SongFacts, RecordsBecomeRowsInArtistOrder) {
  TimerPlayer t;
  // Two records and 10 stray bytes make 2 * 1395 + 10 = 2800; the incomplete tail must not become
  // a row. The names are written in reverse order so that the sorting shows.
  t.f.dir.write("songfacts.dat", facts_file({{"Zed", "Last"}, {"Abba", "First"}}) + std::string(10, 'x'));
  ASSERT_EQ(platform::file_length(t.f.dir.path() / "songfacts.dat"), 2800);
  t.start();
  auto& lv = t.f.player->form2.ListView2;
  ASSERT_EQ(lv.ListItems_Count(), 2);
  EXPECT_EQ(lv.ListItems(1).Text(), "Abba");
  EXPECT_EQ(lv.ListItems(1).SubItems(1), "First");
  EXPECT_EQ(lv.ListItems(1).SubItems(6), "Abba fact 5");
  EXPECT_EQ(lv.ListItems(2).Text(), "Zed");
  auto log = t.f.log_texts();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log[0], "Songfacts Loaded");
}

TEST(SongFacts, MissingOrEmptyFiles) {
  {
    TimerPlayer t;
    t.start();
    EXPECT_EQ(t.f.player->form2.ListView2.ListItems_Count(), 0);
    EXPECT_EQ(t.f.log_texts().at(0), "***SONGFACTS NOTLOADED***");
  }
  {
    TimerPlayer t;
    // An empty file opens and has a count of 0, so the read loop does not run and the success
    // message is logged. Only a file that cannot be opened gives the other message.
    t.f.dir.write("songfacts.dat", "");
    t.start();
    EXPECT_EQ(t.f.player->form2.ListView2.ListItems_Count(), 0) << "no record 1 to read";
    EXPECT_EQ(t.f.log_texts().at(0), "Songfacts Loaded");
  }
}

TEST(SongFacts, FieldsComeBackWithoutTheirPadding) {
  player::FactRecord r;
  r.artist = "Moby";
  r.title = " Porcelain ";
  // The fifth fact ends at 1140 + 255 = 1395, the last byte of the record, so text past its width
  // would have no room.
  r.facts[4] = std::string(300, 'f');  // longer than its field: cut
  std::string bytes = player::encode_fact(r);
  ASSERT_EQ(bytes.size(), size_t(player::kFactRecordLength));
  auto back = player::decode_fact(bytes);
  EXPECT_EQ(back.artist, "Moby");
  EXPECT_EQ(back.title, "Porcelain");
  EXPECT_EQ(back.facts[4], std::string(255, 'f'));
  EXPECT_EQ(back.facts[0], "");
}

// ---- the hidden list window ---------------------------------------------------------

TEST(HiddenLists, TheDatabasesFillTheTrackListsAndTheTitleSearchReadsThem) {
  TimerPlayer t;
  std::vector<records::TrackRecord> recs;
  for (int i = 0; i < 150; ++i) {
    records::TrackRecord r;
    r.path = "/m/" + std::to_string(i) + ".mp3";
    r.artist = "A";
    r.album = "Al";
    // Odd numbers get the searched title, which makes 75 hits out of 150, below the limit of 100.
    // The empty search matches all 150 and so reaches that limit.
    r.title = i % 2 ? "Love Song " + std::to_string(i) : "Other";
    r.rating = int16_t(i % 5);
    r.date_added = "2026-01-02";
    recs.push_back(r);
  }
  records::write_tracks(t.f.dir.path() / "Records.rec", recs);
  auto& w = t.start();
  w.load_database();
  auto& f5 = t.f.player->form5;
  ASSERT_EQ(f5.ListView1[0].ListItems_Count(), 150);
  EXPECT_EQ(f5.ListView1[1].ListItems_Count(), 0);
  EXPECT_EQ(f5.ListView1[0].ColumnHeaders_Count(), 6);
  EXPECT_FALSE(platform::file_exists(t.f.dir.path() / "videos.rec"));
  EXPECT_EQ(t.f.player->state.idle_seconds, 0);

  auto love = f5.find_titles(0, "love");
  EXPECT_EQ(love.size(), 75u);
  EXPECT_EQ(love[0].artist, "A");
  EXPECT_EQ(love[0].album, "Al");
  EXPECT_EQ(f5.find_titles(0, "").size(), 100u) << "an empty text matches every row, 100 kept";

  std::vector<player::Form5::TitleHit> shown;
  f5.search_text = [] { return std::string("SONG 1"); };
  f5.search_list = [] { return 0; };
  f5.show_search_results = [&](const auto& hits, const std::string&) { shown = hits; };
  // The click goes through the handler that Form_Load set, so the callbacks must be in place
  // first. Ignoring case, "SONG 1" finds 1, the five odd numbers from 11 to 19 and the 25 from 101
  // to 149: 1 + 5 + 25 = 31.
  f5.Command1.Click();
  EXPECT_EQ(shown.size(), 31u);  // Love Song 1, 11 .. 19 and 101 .. 149, the odd ones
}

}  // namespace
