// The state timer's tick: the playback sequencer, the silence wait with
// random picks and jingles, the artist-fact cadence, idle time and the
// attract show, the calendar, the clock and the timed exit.
#include <gtest/gtest.h>

#include <QWidget>
#include <cstdlib>
#include <memory>

#include "platform/ui/pictures.h"
#include "player/timers/tests/state_timer_support.h"

namespace {

using player_testing::TimerPlayer;
namespace ui = platform::ui;

// ---- the queue ---------------------------------------------------------------

TEST(StateTimerQueue, QueuedTracksFollowEachOtherWithinATick) {
  TimerPlayer t;
  auto& w = t.start();
  for (const char* s : {"/m/a.mp3", "/m/b.mp3", "/m/c.mp3"}) {
    w.List1.AddItem(s);
    // List1 and List2 hold one entry each per queued track and must shrink together, so a track is
    // added to both.
    w.List2.AddItem("");
  }
  t.tick();
  ASSERT_EQ(t.f.rec.played, std::vector<std::string>{"/m/a.mp3"});
  EXPECT_EQ(w.List1.ListCount(), 2);
  EXPECT_EQ(w.List2.ListCount(), 2);
  EXPECT_EQ(w.List1.List(0), "/m/b.mp3");
  const int stops_before = t.media->stops;

  t.media->position = 100;
  // At 100 seconds the track is not at its end, so the tick updates only the elapsed time: 100 = 1
  // * 60 + 40.
  t.tick();
  EXPECT_EQ(t.f.rec.played.size(), 1u) << "still playing";
  EXPECT_EQ(w.Label16[1].Caption(), "1:40");

  // The tick that reaches the last whole second stops it and starts the next.
  t.run_to_end();
  t.tick();
  EXPECT_EQ(t.media->stops, stops_before + 1);
  EXPECT_EQ(t.f.rec.played, (std::vector<std::string>{"/m/a.mp3", "/m/b.mp3"}));
  // This end starts the third track and the next one finds the queue empty. The number of played
  // tracks then stays at three.
  t.run_to_end();
  t.tick();
  t.run_to_end();
  t.tick();
  EXPECT_EQ(t.f.rec.played.size(), 3u);
  EXPECT_EQ(w.List1.ListCount(), 0);
  // Nothing queued and random play off: nothing more starts.
  t.tick(3);
  EXPECT_EQ(t.f.rec.played.size(), 3u);
}

TEST(StateTimerQueue, ARequestArrivingWhileTheHeadStartsIsKept) {
  TimerPlayer t;
  auto& w = t.start();
  w.List1.AddItem("/m/head.mp3");
  w.List2.AddItem("");
  // Play_track3 yields to window messages; a request lands meanwhile.
  auto record = t.f.player->hooks.Play_track3;
  t.f.player->hooks.Play_track3 = [&](const std::string& path) {
    record(path);
    // The request is added while the timer is still inside the call that starts the head. Both
    // lists must end up with the late entry alone, so neither clearing the queue nor removing the
    // last entry would do.
    w.List1.AddItem("/m/late.mp3");
    w.List2.AddItem("");
  };
  t.tick();
  ASSERT_EQ(w.List1.ListCount(), 1);
  EXPECT_EQ(w.List1.List(0), "/m/late.mp3");
  EXPECT_EQ(w.List2.ListCount(), 1);
}

TEST(StateTimerQueue, NothingStartsWhilePlayNowIsPendingOrPaused) {
  TimerPlayer t;
  auto& w = t.start();
  w.List1.AddItem("/m/a.mp3");
  w.List2.AddItem("");
  // Each block is set on its own, so that one cannot hide a failure of the other. The last tick,
  // with both lifted, shows that the waiting track was held back and not dropped.
  t.f.player->state.play_now_flag = 1;
  t.tick();
  EXPECT_TRUE(t.f.rec.played.empty());
  t.f.player->state.play_now_flag = 0;
  t.f.player->state.playback_paused = true;
  t.tick();
  EXPECT_TRUE(t.f.rec.played.empty());
  t.f.player->state.playback_paused = false;
  t.tick();
  EXPECT_EQ(t.f.rec.played.size(), 1u);
}

TEST(StateTimerQueue, ShuffleEachPlayAsksForTheRestToBeShuffled) {
  TimerPlayer t;
  auto& w = t.start();
  w.Check8[0].set_Value(ui::vbChecked);
  for (const char* s : {"/m/a.mp3", "/m/b.mp3", "/m/c.mp3"}) {
    w.List1.AddItem(s);
    w.List2.AddItem("");
  }
  t.tick();
  // The head is played as queued, before the shuffle. The order of the other two is left unchecked
  // because it depends on the shuffle; only their number is fixed.
  EXPECT_EQ(t.f.rec.played, std::vector<std::string>{"/m/a.mp3"});
  EXPECT_EQ(w.List1.ListCount(), 2);
}

// ---- the end of a track --------------------------------------------------------

TEST(StateTimerEndOfTrack, EndsAtTheLastWholeSecondAndNeverHangs) {
  struct Case {
    const char* what;
    double duration, position;
    bool paused, stopped;
    // Rows that leave these two out describe a track of known length that has not reported the end
    // of its stream.
    bool length_known = true, end_of_stream = false;
  };
  // A track of 200.7 s ends once 200 whole seconds have passed, so 200.2 stops it and 199.9 does
  // not. For 201.0 s the position 200.996 already counts as second 201 while 200.5 does not;
  // without that allowance a length rounded up when stored would leave the track hanging at its
  // real end.
  const Case cases[] = {
      {"200.7 s at 200.2 s", 200.7, 200.2, false, true},
      {"200.7 s at 199.9 s", 200.7, 199.9, false, false},
      {"200.996 s stored as 201.00, at its real end", 201.0, 200.996, false, true},
      {"201.00 s at 200.5 s", 201.0, 200.5, false, false},
      {"paused at the very end", 200.7, 200.7, true, false},
      {"a file that could not be opened", 0, 0, false, true},
      {"shorter than a second", 0.4, 0.1, false, true},
      // The graph could not tell the length at open: only the end of the
      // stream ends it, never a stale or zero length.
      {"length not known yet, 4 s in", 0, 4, false, false, false, false},
      {"length not known, at the end of its stream", 0, 185.2, false, true, false, true},
  };
  for (const auto& c : cases) {
    TimerPlayer t;
    t.start();
    // The track goes straight to the fake instead of through the queue, so nothing waits behind
    // it. Each row has a fresh player, which makes a count of one stop the result of this single
    // tick.
    t.media->play_media("/m/x.mp3", false, false);
    t.media->duration = c.duration;
    t.media->position = c.position;
    t.media->length_known = c.length_known;
    t.media->at_end = c.end_of_stream;
    t.f.player->state.playback_paused = c.paused;
    t.tick();
    EXPECT_EQ(t.media->stops == 1, c.stopped) << c.what;
  }
}

TEST(StateTimerEndOfTrack, ElapsedTimeShowsForAnyLength) {
  TimerPlayer t;
  auto& w = t.start();
  t.media->play_media("/m/long.mp3", false, false);
  t.media->duration = 4000;
  // A position just short of a whole second shows as that second: 999.99 counts as 1000 s, which
  // is 16:40. Half a second does not round up: 1234.5 stays at 1234 s, or 20:34. Minutes run past
  // 16 without trouble and the seconds keep two digits.
  for (auto [pos, want] : std::vector<std::pair<double, std::string>>{{59.4, "0:59"}, {999.99, "16:40"}, {1234.5, "20:34"}, {3599, "59:59"}}) {
    t.media->position = pos;
    t.tick();
    EXPECT_EQ(w.Label16[1].Caption(), want) << pos;
  }
}

// ---- the silence wait, random picks and jingles -----------------------------

TEST(StateTimerRandom, TheSilenceWaitThenRandomPicks) {
  TimerPlayer t;
  auto paths = t.write_library("Records.rec", {"a.mp3"});
  auto& w = t.start();
  w.Check9.set_Value(ui::vbChecked);
  // Checking the box must switch the mode on at once, since the ticks below rely on it.
  ASSERT_TRUE(t.f.player->state.random_mode);
  w.Text16.set_Text("5");
  // A wait of 5 means that the pick comes on the fifth silent tick, so four ticks must pass
  // without one.
  t.tick(4);
  EXPECT_TRUE(t.f.rec.played.empty());
  t.tick();
  ASSERT_EQ(t.f.rec.played, paths);
  EXPECT_FALSE(t.f.player->state.random_pick) << "cleared after the pick";
  // The wait starts again after the track.
  t.run_to_end();
  t.tick();  // stops it; the first tick of silence
  // The tick that stopped the track already counted as silence. With these three that makes four,
  // one short of the wait; the next tick picks again.
  t.tick(3);
  EXPECT_EQ(t.f.rec.played.size(), 1u);
  t.tick();
  EXPECT_EQ(t.f.rec.played.size(), 2u);
}

TEST(StateTimerRandom, AnEmptyWaitPicksAtTheFirstTick) {
  for (const char* wait : {"", "0"}) {
    TimerPlayer t;
    t.write_library("Records.rec", {"a.mp3"});
    auto& w = t.start();
    w.Check9.set_Value(ui::vbChecked);
    // An empty box is read as 0, so both texts must behave alike and allow no silent tick before
    // the pick.
    w.Text16.set_Text(wait);
    t.tick();
    EXPECT_EQ(t.f.rec.played.size(), 1u) << "wait '" << wait << "'";
  }
}

TEST(StateTimerRandom, RandomPlayOffOrDisabledPlaysNothing) {
  TimerPlayer t;
  t.write_library("Records.rec", {"a.mp3"});
  auto& w = t.start();
  // With no wait a pick would come on the first tick, so three quiet ticks show that random play
  // itself is off.
  w.Text16.set_Text("0");
  t.tick(3);
  EXPECT_TRUE(t.f.rec.played.empty());
  w.Check9.set_Value(ui::vbChecked);
  // The box stays checked here; being disabled must be enough to stop the picks.
  w.Option2[1].set_Value(true);  // a terminal: the box is disabled
  t.tick(3);
  EXPECT_TRUE(t.f.rec.played.empty());
}

// Runs random play with jingles and no silence wait, and notes the order in which the two kinds
// are asked for. The songs index is the row of the "every N songs" box, so 0 means one song and 1
// means two. Random tracks are made to end as soon as they start, which gives one event for each
// tick.
struct JingleRun {
  TimerPlayer t;
  std::vector<std::string> sequence;  // "random" or "jingle", in order
  std::vector<std::string> jingles;   // the paths asked for
  explicit JingleRun(int songs_index, bool with_file = true) {
    t.write_library("Records.rec", {"a.mp3"});
    if (with_file) t.f.dir.write("jingles/j1.mp3", "x");
    // A text file lies beside the jingle and must not be chosen, also when it is the only file
    // there.
    t.f.dir.write("jingles/notes.txt", "x");
    auto& w = t.start();
    w.Check9.set_Value(ui::vbChecked);
    w.Text16.set_Text("0");
    w.Check36.set_Value(ui::vbChecked);
    w.Combo5.set_ListIndex(songs_index);
    w.Text15.set_Text((t.f.dir.path() / "jingles").string());
    // The flags are checked inside the request because the timer resets them afterwards: a jingle
    // counts as a random pick and is asked for as a play-now request.
    w.jingle_request = [this](const std::string& path) {
      auto& st = t.f.player->state;
      EXPECT_EQ(st.play_now_flag, 1);
      EXPECT_TRUE(st.random_pick);
      jingles.push_back(path);
      sequence.push_back("jingle");
    };
    // The earlier recording hook is kept and called first, so played paths are still noted and the
    // fake still opens them.
    auto record = t.f.player->hooks.Play_track3;
    t.f.player->hooks.Play_track3 = [this, record](const std::string& path) {
      record(path);
      sequence.push_back("random");
      // Each pick ends at once, so every tick is a tick of silence.
      t.media->playing = false;
    };
  }
};

TEST(StateTimerRandom, AJingleFollowsEveryNRandomTracks) {
  JingleRun run(1);  // " 2 Songs"
  run.t.tick(6);
  // The jingle takes a tick of its own, so a round of two songs and a jingle lasts three ticks,
  // and six ticks give two rounds. The count must start again after each jingle.
  EXPECT_EQ(run.sequence, (std::vector<std::string>{"random", "random", "jingle", "random", "random", "jingle"}));
  ASSERT_FALSE(run.jingles.empty());
  EXPECT_EQ(run.jingles[0], (run.t.f.dir.path() / "jingles" / "j1.mp3").string());
  EXPECT_EQ(run.t.f.player->state.play_now_flag, 0);
  EXPECT_FALSE(run.t.f.player->state.random_pick);
}

TEST(StateTimerRandom, AnEmptyOrMissingJingleFolderPlaysNoJingleAndCountsAgain) {
  JingleRun run(0, /*with_file=*/false);  // " 1 Songs", no media in the folder
  // With one song per jingle the ticks alternate between a random track and a jingle attempt. Each
  // attempt finds no media file and plays nothing, but still resets the count, so four ticks give
  // two random tracks and leave the counter at 0.
  run.t.tick(4);
  EXPECT_TRUE(run.jingles.empty());
  EXPECT_EQ(run.sequence, (std::vector<std::string>{"random", "random"}));
  EXPECT_EQ(run.t.f.player->state.jingle_counter, 0);

  run.t.w->Text15.set_Text((run.t.f.dir.path() / "no such folder").string());
  // A missing folder behaves like an empty one: of the two ticks one plays a random track,
  // bringing the total to three, and the other is spent on the failed jingle.
  run.t.tick(2);
  EXPECT_TRUE(run.jingles.empty());
  EXPECT_EQ(run.sequence.size(), 3u);
}

// ---- the artist facts ------------------------------------------------------------

struct FactsRun {
  // Puts one row with five facts into the list directly, so no facts file is needed, and shows its
  // first fact for a playing track of the given length. The title box holds "SONG" against the
  // row's "Song", which also exercises the match that ignores case.
  TimerPlayer t;
  explicit FactsRun(double duration) {
    auto& w = t.start();
    auto& row = t.f.player->form2.ListView2.ListItems_Add("Band");
    row.set_SubItems(1, "Song");
    for (int i = 0; i < 5; ++i) row.set_SubItems(2 + i, "fact " + std::to_string(i + 1));
    t.f.player->form2.txtArtist.set_Text("Band");
    t.f.player->form2.txtTitle.set_Text("SONG");
    // The length is set before the track is opened and the facts are started, so it is already
    // known when the ticks begin.
    t.media->next_duration = duration;
    t.media->play_media("/m/song.mp3", false, false);
    w.show_artist_fact();
  }
  std::string shown() const {
    return t.w->Picture11.Visible() ? t.w->Label6.Caption() : std::string("-");
  }
  // What the panel shows after each tick.
  std::vector<std::string> run(int ticks) {
    std::vector<std::string> out;
    for (int i = 0; i < ticks; ++i) {
      // The position moves one second per tick, so tick n sees second n and the track ends on the
      // tick equal to its length.
      t.media->position = i + 1;
      t.tick();
      out.push_back(shown());
    }
    return out;
  }
};

TEST(StateTimerFacts, A300SecondTrackMovesOnEvery60TicksShowingEachFor13) {
  FactsRun f(300);
  EXPECT_EQ(f.shown(), "fact 1");
  EXPECT_TRUE(f.t.f.player->form3.Picture2.Visible());
  auto seen = f.run(300);
  for (int tick = 1; tick <= 300; ++tick) {
    // Five facts over 300 s give 60 ticks each. Ticks 1 to 12 show fact 1, tick 13 hides it and
    // tick 60 brings fact 2, which hides again at tick 73. On tick 300 the fifth interval ends
    // with no fact to follow, so the panel stays hidden.
    int since = (tick - 1) % 60 + 1;  // ticks since the last fact went up
    int fact = (tick - 1) / 60 + 1;
    std::string want = since < 13 ? "fact " + std::to_string(fact) : "-";
    if (since == 60 && fact < 5) want = "fact " + std::to_string(fact + 1);
    if (tick == 300) want = "-";
    EXPECT_EQ(seen[size_t(tick - 1)], want) << "tick " << tick;
  }
  EXPECT_FALSE(f.t.f.player->state.facts_cycling);
  EXPECT_FALSE(f.t.f.player->form3.Picture2.Visible());
}

TEST(StateTimerFacts, A30SecondTrackMovesOnEverySixTicksBeforeTheyHide) {
  FactsRun f(30);
  auto seen = f.run(30);
  for (int tick = 1; tick <= 29; ++tick) {
    // Thirty seconds give six ticks for each fact, fewer than the 13 after which a fact hides, so
    // the panel does not go blank in between. Tick 6 shows fact 2, and ticks 24 to 29 show fact 5.
    int fact = tick / 6 + 1;
    EXPECT_EQ(seen[size_t(tick - 1)], "fact " + std::to_string(fact)) << "tick " << tick;
  }
  EXPECT_EQ(seen[29], "-");
  EXPECT_FALSE(f.t.f.player->state.facts_cycling);
}

TEST(StateTimerFacts, TheSignGetsEachFactAndThenTheTrackAgain) {
  FactsRun f(30);
  std::vector<std::pair<std::string, std::string>> sent;
  // The hook is replaced after the first fact has gone up, so the recording begins with fact 2.
  // Four facts follow, and then the artist and title as the text boxes hold them, which is why
  // "SONG" is expected and not the row's "Song".
  f.t.f.player->hooks.send_sign_message = [&](const std::string& a, const std::string& b) { sent.push_back({a, b}); };
  f.t.w->Check34.set_Value(ui::vbChecked);
  f.t.w->Combo10.set_ListIndex(1);
  f.run(30);
  std::string all;
  for (const auto& [a, b] : sent) all += "[" + a + "|" + b + "]";
  // (What the track's end itself sends belongs to the now-playing display.)
  ASSERT_GE(sent.size(), 5u) << all;
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(sent[size_t(i)], (std::pair<std::string, std::string>{"fact " + std::to_string(i + 2), ""})) << all;
  EXPECT_EQ(sent[4], (std::pair<std::string, std::string>{"Band", "SONG"})) << all;
}

TEST(StateTimerFacts, ATrackWithoutFactsHidesThePanels) {
  FactsRun f(300);
  // No row has this title, so the search fails and ends the cycling that the constructor started.
  f.t.f.player->form2.txtTitle.set_Text("Other Song");
  f.t.w->show_artist_fact();
  EXPECT_FALSE(f.t.f.player->state.facts_cycling);
  // The panel is made visible by hand to show that the timer itself hides it while no facts are
  // cycling, not just show_artist_fact.
  f.t.w->Picture11.set_Visible(true);
  f.t.tick();
  EXPECT_FALSE(f.t.w->Picture11.Visible());
}

// ---- the second monitor's message --------------------------------------------

TEST(StateTimerSecondScreen, TheMessageIsHiddenAfterTenTicks) {
  TimerPlayer t;
  auto& w = t.start();
  w.Check20.set_Value(ui::vbChecked);
  t.f.player->form3.Picture1.set_Visible(true);
  // Nine ticks must leave the message up and the tenth takes it down, which pins the limit from
  // both sides.
  t.tick(9);
  EXPECT_TRUE(t.f.player->form3.Picture1.Visible());
  t.tick();
  EXPECT_FALSE(t.f.player->form3.Picture1.Visible());
}

// ---- idle time and the attract show ---------------------------------------------

TEST(StateTimerIdle, AnEmptyLimitSwitchesToNowPlayingAfterOneTick) {
  TimerPlayer t;
  auto& w = t.start();
  w.Text8[0].set_Text("");
  // The count is put to 0 so that the ticks below are the whole idle time. An empty limit is read
  // as 0: the first tick finds no idle time beyond it, the second finds one tick and switches.
  t.f.player->state.idle_seconds = 0;
  t.tick();
  EXPECT_TRUE(w.Picture1[player::album_screen].Visible());
  t.tick();
  EXPECT_TRUE(w.Picture1[player::now_playing_screen].Visible());
  EXPECT_FALSE(w.Picture1[player::album_screen].Visible());
}

TEST(StateTimerIdle, TheOptionsScreenKeepsThePlayerFromIdling) {
  TimerPlayer t;
  auto& w = t.start();
  w.Text8[0].set_Text("2");
  w.hide_screens();
  w.Picture1[player::options_screen].set_Visible(true);
  t.f.player->state.idle_seconds = 0;
  // Five ticks go well past the limit of 2. The count still rises to 5, so idle time is measured
  // as usual and only the change of screen is held back.
  t.tick(5);
  EXPECT_TRUE(w.Picture1[player::options_screen].Visible());
  EXPECT_FALSE(w.Picture1[player::now_playing_screen].Visible());
  EXPECT_EQ(t.f.player->state.idle_seconds, 5);
}

// One picture in the folder "attract" of the program folder.
void write_attract_picture(TimerPlayer& t) {
  // A real picture is written because the test checks that the picture box holds one. The
  // assertion below needs this function to return void, and its failure leaves only this function,
  // not the calling test.
  QImage pic(4, 4, QImage::Format_RGB32);
  pic.fill(Qt::red);
  std::filesystem::create_directories(t.f.dir.path() / "attract");
  ASSERT_TRUE(ui::SavePicture(pic, (t.f.dir.path() / "attract" / "one.bmp").string()));
}

TEST(StateTimerIdle, TheAttractShowAlternatesPictureAndNowPlaying) {
  TimerPlayer t;
  // The folder must be filled before it is chosen, since choosing it is what fills the file list
  // checked further down.
  write_attract_picture(t);
  auto& w = t.start();
  w.Text8[0].set_Text("3");
  w.Check19.set_Value(ui::vbChecked);
  w.Text14[1].set_Text("1");
  t.f.player->state.attract_animation_speed = 0;
  w.Dir2.set_Path((t.f.dir.path() / "attract").string());
  ASSERT_EQ(t.f.player->form2.File2[4].ListCount(), 1);
  t.f.player->state.idle_seconds = 0;

  // With a limit of 3 the fourth tick has three behind it, which is not yet more than the limit.
  // The fifth has four and starts the show.
  t.tick(4);
  EXPECT_FALSE(w.Picture5.Visible());
  t.tick();  // idle now: nothing plays, so the picture comes up
  EXPECT_TRUE(w.Picture5.Visible());
  EXPECT_FALSE(w.Picture1[player::now_playing_screen].Visible());
  EXPECT_FALSE(w.Picture5.Picture().isNull());
  t.tick();
  EXPECT_FALSE(w.Picture5.Visible());
  EXPECT_TRUE(w.Picture1[player::now_playing_screen].Visible());
  t.tick();
  EXPECT_TRUE(w.Picture5.Visible());

  // While a track plays the view changes only every Text14(0) ticks.
  w.Text14[0].set_Text("3");
  t.media->play_media("/m/x.mp3", false, false);
  t.media->duration = 1000;
  t.tick();  // now playing comes back at once
  EXPECT_TRUE(w.Picture1[player::now_playing_screen].Visible());
  EXPECT_TRUE(w.Picture5.Visible()) << "no attract change yet";
  int changes = 0;
  bool was = w.Picture5.Visible();
  for (int i = 0; i < 12; ++i) {
    // Positions from 10 to 21 keep the track of 1000 s far from its end, so it plays through the
    // whole count.
    t.media->position = i + 10;
    t.tick();
    if (w.Picture5.Visible() != was) ++changes;
    was = w.Picture5.Visible();
  }
  EXPECT_GE(changes, 2);
  EXPECT_LE(changes, 4);
}

// The boxes hold what the timer reads of them: the number their text starts
// with, signed or with a fraction.
TEST(StateTimerIdle, ASignedOrFractionalLimitIsTheNumberItStartsWith) {
  struct Case {
    const char* limit;
    // The switch comes on the first tick with more ticks behind it than the limit. For "2.5" that
    // is the fourth, with three behind it, so three still browse. For "-5" it is the very first,
    // and the check before it looks at the starting screen.
    int ticks_still_browsing;
  } cases[] = {{"-5", 0}, {"0.9", 1}, {"2.5", 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.limit);
    TimerPlayer t;
    auto& w = t.start();
    w.Text8[0].set_Text(c.limit);
    t.f.player->state.idle_seconds = 0;
    t.tick(c.ticks_still_browsing);
    EXPECT_TRUE(w.Picture1[player::album_screen].Visible());
    t.tick();
    EXPECT_TRUE(w.Picture1[player::now_playing_screen].Visible());
  }
}

// A typed limit no counter holds, not yet saved: "1e30" is a limit never
// reached, "-1e30" one passed at once.
TEST(StateTimerIdle, ALimitBeyondEveryCountIsTheNearestEnd) {
  struct Case {
    const char* limit;
    bool idle_after_a_tick;
  } cases[] = {{"1e30", false}, {"1e309", false}, {"-1e30", true}};
  // "1e309" is beyond the range of a double, so it must be taken as a limit never reached instead
  // of failing or turning into 0. The count of a million ticks would pass any limit that had
  // wrapped round to a small or negative number.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.limit);
    TimerPlayer t;
    auto& w = t.start();
    w.Text8[0].set_Text(c.limit);
    t.f.player->state.idle_seconds = 1'000'000;
    t.tick(2);
    EXPECT_EQ(w.Picture1[player::now_playing_screen].Visible(), c.idle_after_a_tick);
    EXPECT_EQ(w.Picture1[player::album_screen].Visible(), !c.idle_after_a_tick);
  }
}

// Attract steps are rounded to a whole count; a count below one still ends
// each transition whole, so a screen that an earlier transition concealed
// is shown again, not left blank.
TEST(StateTimerIdle, AttractStepsBelowOneStillRevealTheNowPlayingScreen) {
  for (const char* steps : {"-3", "0", "0.4"}) {
    SCOPED_TRACE(steps);
    TimerPlayer t;
    write_attract_picture(t);
    auto& w = t.start();
    w.Show();
    w.Text8[0].set_Text("0");
    w.Check19.set_Value(ui::vbChecked);
    // The concealing transition runs with a plain count of 4; the odd step text is put in only
    // afterwards, so that the revealing transition alone has to cope with it.
    w.Text14[1].set_Text("4");
    t.f.player->state.attract_animation_speed = 0;
    w.Dir2.set_Path((t.f.dir.path() / "attract").string());
    t.f.player->state.idle_seconds = 0;
    t.tick(2);  // the picture comes up over a concealed now-playing screen
    ASSERT_TRUE(w.Picture5.Visible());
    QWidget* np = w.Picture1[player::now_playing_screen].widget();
    // The screen's mask does not contain its centre, which proves that the transition really
    // concealed it. Without this the final check could pass on a screen that had never been
    // covered.
    ASSERT_FALSE(np->mask().contains(np->rect().center()));
    w.Text14[1].set_Text(steps);
    t.tick();
    EXPECT_FALSE(w.Picture5.Visible());
    ASSERT_TRUE(w.Picture1[player::now_playing_screen].Visible());
    // In Qt an empty mask means that the widget is not clipped at all, so either no mask or one
    // that spans the whole widget counts as revealed.
    EXPECT_TRUE(np->mask().isEmpty() || np->mask().boundingRect().contains(np->rect())) << "left concealed";
  }
}

// ---- the calendar ------------------------------------------------------------------

TEST(StateTimerCalendar, TheDaysFileSwapsTheSkinOnceADay) {
  TimerPlayer t;
  t.f.dir.write("skins/Holiday/skin.ini", "");
  t.f.dir.write("attract/x.jpg", "");
  std::string attract = (t.f.dir.path() / "attract").string();
  // The file is named for the day on the fixed clock and holds a label line followed by its value
  // line. The quoted value contains a comma: it must arrive whole and without its quotes.
  t.f.dir.write("CALENDER/12-15-2026.DAT", "Attract Mode Path\r\n" + attract +
                                               "\r\nHoliday Skin\r\nHoliday\r\nLED Sign Path\r\n\"C:\\sign, new\"\r\n"
                                               "Jingles Path\r\n/j\r\nDatabase Path\r\n/db\r\n");
  auto& w = t.start();
  // Starting the player may log calls of its own, so they are cleared and the list then holds what
  // the tick caused.
  t.f.rec.calls.clear();
  t.tick();
  EXPECT_EQ(t.f.player->state.current_skin, "Holiday");
  EXPECT_EQ(t.f.rec.calls, (std::vector<std::string>{"load_skin", "read_albums3"}));
  // The two paths are compared as folders on disk, so a difference in spelling does not matter.
  EXPECT_TRUE(std::filesystem::equivalent(w.Dir2.Path(), attract));
  EXPECT_EQ(w.Text18[0].Text(), "C:\\sign, new");
  EXPECT_EQ(w.Text18[1].Text(), "/j");
  EXPECT_EQ(w.Text18[2].Text(), "/db");
  // The same day again: nothing is applied twice.
  t.tick();
  EXPECT_EQ(t.f.rec.calls.size(), 2u);

  // The next day has no file: the selected skin comes back, the boxes empty.
  t.f.dir.write("skins/Plain/skin.ini", "");
  w.Combo1[0].AddItem("Plain");
  w.Combo1[0].set_Text("Plain");
  // Moving the clock to the next day makes the timer look for another file. The skin chosen in the
  // box is loaded again, which adds two calls to the first two.
  t.clock.set({2026, 12, 16, 0, 0, 1});
  t.tick();
  EXPECT_EQ(t.f.player->state.current_skin, "Plain");
  EXPECT_EQ(t.f.rec.calls.size(), 4u);
  EXPECT_EQ(w.Text18[0].Text(), "");
}

TEST(StateTimerCalendar, MissingFoldersInTheFileAreSkipped) {
  TimerPlayer t;
  t.f.dir.write("CALENDER/12-15-2026.DAT",
                "Attract Mode Path\r\n/no/such/folder\r\nHoliday Skin\r\nNoSuchSkin\r\nLED Sign Path\r\nled\r\n");
  auto& w = t.start();
  std::string dir_before = w.Dir2.Path(), skin_before = t.f.player->state.current_skin;
  t.f.rec.calls.clear();
  // Each entry is judged on its own: the missing folder and skin are passed over while the sign
  // path, which is plain text, is still taken. Entries absent from the file leave their boxes
  // empty.
  t.tick();
  EXPECT_EQ(w.Dir2.Path(), dir_before);
  EXPECT_EQ(t.f.player->state.current_skin, skin_before);
  EXPECT_TRUE(t.f.rec.calls.empty());
  EXPECT_EQ(w.Text18[0].Text(), "led");
  EXPECT_EQ(w.Text18[1].Text(), "");
}

TEST(StateTimerCalendar, ASkinNameThatIsNoPlainFolderNameIsRefused) {
  // Each of these leads to a folder that exists, so the refusal has to come from the form of the
  // name and not from a missing folder.
  for (const char* name : {"Holiday/images", "..", "../skins/Holiday"}) {
    TimerPlayer t;
    t.f.dir.write("skins/Holiday/images/x.jpg", "");
    t.f.dir.write("CALENDER/12-15-2026.DAT", std::string("Attract Mode Path\r\n\r\nHoliday Skin\r\n") + name + "\r\n");
    t.start();
    std::string before = t.f.player->state.current_skin;
    t.f.rec.calls.clear();
    t.tick();
    EXPECT_EQ(t.f.player->state.current_skin, before) << name;
    EXPECT_TRUE(t.f.rec.calls.empty()) << name;
  }
}

TEST(StateTimerCalendar, NoFileAndTheSameSkinReloadsNothing) {
  TimerPlayer t;
  auto& w = t.start();
  // Old text is placed in the box to show that a day without a file still empties it, although the
  // unchanged skin causes no reload.
  w.Text18[0].set_Text("old");
  t.f.rec.calls.clear();
  t.tick();
  EXPECT_TRUE(t.f.rec.calls.empty());
  EXPECT_EQ(w.Text18[0].Text(), "");
}

// ---- the clock and the timed exit -------------------------------------------------

TEST(StateTimerClock, ShowsDateAndTimeWhenAsked) {
  TimerPlayer t;
  auto& w = t.start();
  w.Check26[8].set_Value(ui::vbChecked);
  // Hour 21 must become 9 PM without a leading zero, while minutes and seconds keep theirs.
  t.clock.set({2026, 12, 15, 21, 5, 9});
  t.tick();
  EXPECT_EQ(w.Label25.Caption(), "12/15/2026 9:05:09 PM");
}

TEST(StateTimerExit, ExitsDuringTheChosenMinuteOnly) {
  TimerPlayer t;
  auto& w = t.start();
  w.Check32.set_Value(ui::vbChecked);
  w.Combo12.set_Text("21:30");
  w.Check1[0].set_Value(ui::vbChecked);
  w.Text11.set_Text("/usr/bin/true --after");
  // One second before the minute nothing may happen. The next try is 40 seconds into it, so the
  // match goes by hour and minute and a tick need not fall on second 0.
  t.clock.set({2026, 12, 15, 21, 29, 59});
  t.f.rec.calls.clear();
  t.tick();
  EXPECT_EQ(t.f.rec.exits, 0);
  EXPECT_TRUE(w.StateTimer.Enabled());
  t.clock.set({2026, 12, 15, 21, 30, 40});
  t.tick();
  EXPECT_EQ(t.f.rec.exits, 1);
  EXPECT_TRUE(t.f.player->state.exit_flag);
  EXPECT_EQ(t.f.rec.command_lines, std::vector<std::string>{"/usr/bin/true --after"});
  // The order matters here as well as the names: the taskbar and display mode are restored before
  // the queue is saved.
  EXPECT_EQ(t.f.rec.calls, (std::vector<std::string>{"show_taskbar", "restore_display_mode", "save_queue"}));
  EXPECT_FALSE(w.StateTimer.Enabled()) << "an ending player ticks no more";
}

}  // namespace

// ---- with the main window's own playback -----------------------------------------

namespace {

std::vector<std::string> played_paths(const player_testing::FakeMedia& m) {
  std::vector<std::string> out;
  for (const auto& p : m.played) out.push_back(p.path);
  return out;
}

TEST(StateTimerWithPlayback, TheQueuePlaysThroughOnTheMediaWrapper) {
  TimerPlayer t(/*real_playback=*/true);
  // The files are created on disk because the window's own playback receives these paths instead
  // of the recording hook.
  auto a = t.f.dir.write("music/a.mp3", "").string(), b = t.f.dir.write("music/b.mp3", "").string();
  auto& w = t.start();
  for (const auto& s : {a, b}) {
    w.List1.AddItem(s);
    w.List2.AddItem("");
  }
  t.tick();
  t.run_to_end();
  // This one tick ends the first track and starts the second, so no extra tick is needed between
  // them.
  t.tick();
  EXPECT_EQ(played_paths(*t.media), (std::vector<std::string>{a, b}));
  EXPECT_EQ(w.List1.ListCount(), 0);
}

TEST(StateTimerWithPlayback, AnUnplayableFileEndsAtTheNextTickAndTheQueueGoesOn) {
  // The last argument 0 keeps a value that is already set in the environment. The variables are
  // set before the real wrapper is created, so that it finds them.
  setenv("CORVANE_AUDIO_SINK", "fakesink", 0);
  setenv("CORVANE_VIDEO_SINK", "fakesink", 0);
  TimerPlayer t(/*real_playback=*/true);
  auto bad = t.f.dir.write("music/broken.mp3", "not audio at all").string();
  auto worse = t.f.dir.write("music/empty.mp3", "").string();
  auto& w = t.start();
  // The real media wrapper in place of the fake: it is its answers for a
  // file it cannot open that must end the track.
  t.f.player->media = std::make_unique<player::ActiveMovieControl>();
  // Replacing the player's media drops the fake, so the pointer to it is cleared and the tests
  // below use the new object through m.
  t.media = nullptr;
  auto& m = *t.f.player->media;
  for (const auto& s : {bad, worse}) {
    w.List1.AddItem(s);
    w.List2.AddItem("");
  }

  t.tick();
  EXPECT_EQ(m.file_name(), bad);
  // A file that cannot be opened still becomes the current one, and this tick must both end it and
  // start the next. The third tick ends the empty file, with nothing left to follow.
  t.tick();
  EXPECT_EQ(m.file_name(), worse) << "the broken file ended and the next began";
  EXPECT_EQ(w.List1.ListCount(), 0);
  t.tick();
  EXPECT_FALSE(m.is_media_playing()) << "the last one ended too";
}

TEST(StateTimerWithPlayback, RandomPicksAndJinglesPlayOnTheMediaWrapper) {
  TimerPlayer t(/*real_playback=*/true);
  auto lib = t.write_library("Records.rec", {"a.mp3"});
  auto jingle = t.f.dir.write("jingles/j.mp3", "").string();
  auto& w = t.start();
  w.Check9.set_Value(ui::vbChecked);
  w.Text16.set_Text("0");
  w.Check36.set_Value(ui::vbChecked);
  // One song per jingle and no silence wait let the second tick end the random track and start the
  // jingle at once.
  w.Combo5.set_ListIndex(0);  // " 1 Songs"
  w.Text15.set_Text((t.f.dir.path() / "jingles").string());
  t.tick();  // a random track
  t.run_to_end();
  t.tick();  // it ends; the jingle, through the queue's play-now request
  // The jingle request is not replaced in this test, so the jingle has to reach the fake through
  // the window's own code.
  EXPECT_EQ(played_paths(*t.media), (std::vector<std::string>{lib[0], jingle}));
  EXPECT_EQ(w.List1.ListCount(), 0) << "a jingle is never queued";
  EXPECT_EQ(t.f.player->state.play_now_flag, 0);
  EXPECT_FALSE(t.f.player->state.random_pick);
}

}  // namespace
