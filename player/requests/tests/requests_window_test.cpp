// Requests through the main window's own handlers: prices and credits, the
// play queue and its files, the terminal's request files, the play options
// screen, the queue screen and the next-song panel, and the PIN that tracks
// of the "ADULT" genre need.
#include <QColor>
#include <QEventLoop>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

#include "platform/files/money_check.h"
#include "platform/runtime/clock.h"
#include "platform/system/window_messages.h"
#include "player/playback/play_history.h"
#include "player/requests/paid_requests.h"
#include "player/requests/requests_files.h"
#include "player/settings/settings_file.h"
#include "player/tests/player_fixture.h"
#include "testing/full_disk.h"

namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;
using player::Form1;
using player_testing::PlayerFixture;

class Requests : public ::testing::Test {
 protected:
  Form1& start(bool credit_mode = false, const std::function<void(player::SettingsFile&)>& adjust = {}) {
    auto s = player_testing::default_settings();
    s.check7 = credit_mode ? 1 : 0;
    if (adjust) adjust(s);
    f.dir.write("corvane.def", player::write_settings(s));
    f.dir.write("Records.rec", "");
    return f.start();
  }
  player::PlayerState& st() { return f.player->state; }
  Form1& w() { return f.form(); }

  // A media file with a ".tag" side file, as the tag editor writes it.
  std::string track(const std::string& name, const std::string& artist, const std::string& title,
                    const std::string& genre = "Rock", const std::string& album = "Album") {
    std::string rel = "music/" + name;
    f.dir.write(rel, "media");
    f.dir.write(rel + ".tag", "<NonMP3Tag>\r\n   <Artist>" + artist + "</Artist>\r\n   <Title>" + title +
                                  "</Title>\r\n   <Album>" + album +
                                  "</Album>\r\n   <Band></Band>\r\n   <Track>1</Track>\r\n   <Year>2001</Year>\r\n"
                                  "   <Genre>" + genre +
                                  "</Genre>\r\n   <CommentTitle></CommentTitle>\r\n   <CommentText></CommentText>\r\n"
                                  "   <Seconds></Seconds>\r\n   <Duration>3:05</Duration>\r\n</NonMP3Tag>\r\n");
    return (f.dir.path() / rel).string();
  }
  void prices(int media, int add, int next, int now) {
    w().Combo2[media].set_ListIndex(add - 1);
    w().Combo3[media].set_ListIndex(next - 1);
    w().Combo4[media].set_ListIndex(now - 1);
  }
  void credits(int n) { player::set_credit_count(st(), n); }
  void request(const std::string& path, int now, int next, bool random = false) {
    st().play_now_flag = now;
    st().play_next_flag = next;
    st().random_pick = random;
    w().add_queue4(path);
    st().play_now_flag = st().play_next_flag = 0;
    st().random_pick = false;
  }
  std::vector<std::string> queue() {
    std::vector<std::string> q;
    for (int i = 0; i < w().List1.ListCount(); ++i) q.push_back(w().List1.List(i));
    return q;
  }
  bool shown(int screen) { return w().Picture1[screen].Visible(); }
  std::vector<bool> play_buttons() {
    std::vector<bool> v;
    for (int i = 0; i < 5; ++i) v.push_back(w().nxButtons_H14[i].Visible());
    return v;
  }
  std::vector<bool> queue_buttons() {
    std::vector<bool> v;
    for (int i = 0; i < 7; ++i) v.push_back(w().nxButtons_H52[i].Visible());
    return v;
  }

  PlayerFixture f;
};

// ---- credits and prices ----------------------------------------------------

TEST_F(Requests, NoCreditsShowInsertCoinsThenArrivingCreditsPayForTheSameChoice) {
  start(true);
  std::string song = track("a.wav", "Artist", "Song");
  prices(player::requests::kAudio, 2, 3, 4);
  st().return_screen = player::tracklist_screen;
  w().show_play_options(song);
  EXPECT_TRUE(shown(player::play_options_screen));
  EXPECT_EQ(w().Label39[2].Caption(), "Insert Coins To Play AUDIO");
  EXPECT_TRUE(w().Label39[2].Visible());
  EXPECT_EQ(play_buttons(), std::vector<bool>(5, false));

  // As the coin program hands them over.
  f.player->form4.Text1.set_Text(" 5");
  EXPECT_EQ(st().credit_count, 5);
  w().show_play_options(song);
  EXPECT_EQ(play_buttons(), (std::vector<bool>{true, true, true, true, true}));
  EXPECT_FALSE(w().Label39[2].Visible());
  w().nxButtons_H14.Click(2);
  EXPECT_EQ(queue(), std::vector<std::string>{song});
  EXPECT_EQ(st().credit_count, 3);
  EXPECT_EQ(w().Label11[0].Caption(), "CREDITS:  3");
  EXPECT_TRUE(shown(player::tracklist_screen));
  EXPECT_FALSE(shown(player::play_options_screen));
}

// With no credits, a click on the play options' background goes back to the
// screen the track was picked on, and that screen stays shown; with a
// credit short of the price the click leaves the prices where they are.
TEST_F(Requests, ABackgroundClickWithNoCreditsLandsOnTheScreenTheTrackCameFrom) {
  start(true);
  std::string song = track("a.wav", "Artist", "Song");
  prices(player::requests::kAudio, 2, 3, 4);
  struct Case {
    int from, credits, lands_on;
  };
  const Case cases[] = {{player::tracklist_screen, 0, player::tracklist_screen},
                        {player::top20_screen, 0, player::top20_screen},
                        {player::tracklist_screen, 1, player::play_options_screen}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " with " + std::to_string(c.credits));
    credits(c.credits);
    st().return_screen = c.from;
    w().show_play_options(song);
    ASSERT_TRUE(shown(player::play_options_screen));
    w().Picture1.Click(player::play_options_screen);
    std::vector<int> now;
    for (int i = 0; i < 16; ++i)
      if (shown(i)) now.push_back(i);
    EXPECT_EQ(now, std::vector<int>{c.lands_on});
  }
}

// A coin dropped while the prices are shown: the screen follows at once,
// without the track being picked again.
TEST_F(Requests, ACreditArrivingWhileThePlayOptionsAreShownOpensTheButtons) {
  start(true);
  std::string song = track("a.wav", "Artist", "Song"), queued = track("b.wav", "Artist", "Queued");
  prices(player::requests::kAudio, 2, 3, 4);
  credits(2);
  request(queued, 0, 0);
  struct Case { std::string path; std::vector<bool> buttons; bool message; std::string text; };
  const Case cases[] = {
      {song, {true, true, true, true, true}, false, ""},
      {queued, {false, false, false, false, false}, true, "Track Already In Queue"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    credits(1);
    w().show_play_options(c.path);
    ASSERT_EQ(w().Label39[2].Caption(), "Insert Coins To Play AUDIO");
    f.player->form4.Text1.set_Text(" 1");
    EXPECT_EQ(w().Label11[0].Caption(), "CREDITS:  2");
    EXPECT_EQ(play_buttons(), c.buttons);
    EXPECT_EQ(w().Label39[2].Visible(), c.message);
    if (c.message) {
      EXPECT_EQ(w().Label39[2].Caption(), c.text);
    }
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(w().Label57[i].Visible());
  }
  w().show_play_options(song);
  w().nxButtons_H14.Click(2);
  EXPECT_EQ(queue(), (std::vector<std::string>{queued, song}));
  EXPECT_EQ(st().credit_count, 0);
}

// Credits sent as the coin program sends them, from outside the window.
TEST_F(Requests, CreditsHandedOverByWindowMessagePayForAChoiceTheyCouldNotBefore) {
  testing_support::TempFolder runtime;
  setenv("CORVANE_RUNTIME_DIR", runtime.path().c_str(), 1);
  start(true);
  std::string song = track("a.wav", "Artist", "Song");
  prices(player::requests::kAudio, 1, 1, 2);
  w().show_play_options(song);
  EXPECT_EQ(w().Label39[2].Caption(), "Insert Coins To Play AUDIO");
  auto receiver = platform::find_window("Invisible Window to Receive a String");
  ASSERT_TRUE(receiver);
  auto box = platform::first_child_text_box(*receiver);
  ASSERT_TRUE(box);
  ASSERT_TRUE(platform::send_text(*box, " 5", 100));
  EXPECT_EQ(w().Label11[0].Caption(), "CREDITS:  5");
  w().show_play_options(song);
  w().nxButtons_H14.Click(0);
  EXPECT_EQ(f.rec.played, std::vector<std::string>{song});
  EXPECT_EQ(st().credit_count, 3);
  EXPECT_EQ(w().Label11[0].Caption(), "CREDITS:  3");
  f.player.reset();
  unsetenv("CORVANE_RUNTIME_DIR");
}

TEST_F(Requests, PriceLabelsAndARefusedRequestShowsWhatItCosts) {
  start(true);
  std::string song = track("a.wav", "Artist", "Song");
  prices(player::requests::kAudio, 2, 3, 4);
  credits(1);
  w().show_play_options(song);
  EXPECT_EQ(w().Label57[0].Caption(), " 4 Credits Play NOW");
  EXPECT_EQ(w().Label57[1].Caption(), " 3 Credits Play Next");
  EXPECT_EQ(w().Label57[2].Caption(), " 2 Credits Add To Queue");
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(w().Label57[i].Visible());
  // A label click with credits left does not leave; the cover does.
  w().Label39.Click(0);
  EXPECT_TRUE(shown(player::play_options_screen));

  // A price label whose play option is off is not shown.
  w().Check26[1].set_Value(ui::vbUnchecked);
  w().show_play_options(song);
  EXPECT_FALSE(w().Label57[1].Visible());
  w().Check26[1].set_Value(ui::vbChecked);

  credits(2);
  st().return_screen = player::tracklist_screen;
  w().show_play_options(song);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(w().Label57[i].Visible());
  EXPECT_TRUE(w().nxButtons_H14[0].Visible());
  // Play Now costs 4: refused, nothing charged or queued, and the screen is
  // left without a message, so the cheaper Add To Queue is one click away.
  w().nxButtons_H14.Click(0);
  EXPECT_EQ(st().credit_count, 2);
  EXPECT_TRUE(f.rec.played.empty());
  EXPECT_TRUE(queue().empty());
  EXPECT_FALSE(fs::exists(f.dir.path() / "queue.upl"));
  EXPECT_FALSE(shown(player::play_options_screen));
  EXPECT_TRUE(shown(player::tracklist_screen));
  w().show_play_options(song);
  w().nxButtons_H14.Click(2);
  EXPECT_EQ(queue(), std::vector<std::string>{song});
  EXPECT_EQ(st().credit_count, 0);
  EXPECT_TRUE(shown(player::tracklist_screen));
}

TEST_F(Requests, TheMediaKindDecidesThePrice) {
  start(true);
  std::string clip = track("clip.mpg", "Band", "Clip");
  std::string song = track("a.wav", "Artist", "Song");
  prices(player::requests::kAudio, 1, 1, 1);
  prices(player::requests::kVideo, 5, 5, 5);
  credits(4);
  st().audio_tab = false;
  st().video_tab = true;
  w().show_play_options(song);
  EXPECT_EQ(w().Label39[2].Caption(), "Insert Coins To Play VIDEO");

  // With new albums shown the file's own kind is charged, never nothing.
  st().video_tab = false;
  st().new_tab = true;
  w().show_play_options(clip);
  EXPECT_EQ(w().Label39[2].Caption(), "Insert Coins To Play VIDEO");
  request(clip, 0, 0);
  EXPECT_TRUE(queue().empty());
  request(song, 0, 0);
  EXPECT_EQ(queue(), std::vector<std::string>{song});
  EXPECT_EQ(st().credit_count, 3);
  credits(0);
  request(song, 0, 1);
  EXPECT_EQ(queue().size(), 1u);
}

TEST_F(Requests, RandomPicksFreePlayAndUnsetCellsAreNeverCharged) {
  start(true);
  std::string song = track("a.wav", "Artist", "Song");
  prices(player::requests::kAudio, 3, 3, 3);
  request(song, 0, 0, /*random=*/true);
  EXPECT_EQ(queue().size(), 1u);
  EXPECT_EQ(st().credit_count, 0);
  // A cell with no selection costs nothing.
  w().Combo3[player::requests::kAudio].set_ListIndex(-1);
  request(song, 0, 1);
  EXPECT_EQ(queue().size(), 2u);
  w().Check7.set_Value(ui::vbUnchecked);
  request(song, 0, 0);
  EXPECT_EQ(queue().size(), 3u);
  EXPECT_EQ(st().credit_count, 0);
  EXPECT_EQ(w().Label11[0].Caption(), "FREEPLAY");
}

TEST_F(Requests, CostFileRoundTripThroughTheCells) {
  f.dir.write("cost.dat", " 0 \r\n 1 \r\n 2 \r\n 1 \r\n 2 \r\n 3 \r\n 2 \r\n 3 \r\n 4 \r\n");
  start();
  w().load_costs();
  EXPECT_EQ(w().price_of(player::requests::kAddToQueue, player::requests::kAudio), 1);
  EXPECT_EQ(w().price_of(player::requests::kPlayNow, player::requests::kAudio), 3);
  EXPECT_EQ(w().price_of(player::requests::kPlayNext, player::requests::kVideo), 3);
  EXPECT_EQ(w().price_of(player::requests::kPlayNow, player::requests::kKaraoke), 5);
  EXPECT_EQ(w().Combo4[player::requests::kKaraoke].Text(), " 5");
  w().Combo2[player::requests::kVideo].set_ListIndex(8);
  w().save_costs();
  EXPECT_EQ(f.dir.read("cost.dat"), " 0 \r\n 1 \r\n 2 \r\n 8 \r\n 2 \r\n 3 \r\n 2 \r\n 3 \r\n 4 \r\n");
  // A damaged file takes the prices last saved for the lines that do not
  // read, and says which.
  f.dir.write("cost.dat", " 6 \r\nbad\r\n");
  w().load_costs();
  EXPECT_EQ(w().Combo2[player::requests::kAudio].ListIndex(), 6);
  EXPECT_EQ(w().Combo3[player::requests::kAudio].ListIndex(), 1);
  auto log = f.log_texts();
  EXPECT_NE(std::find(log.begin(), log.end(),
                      "cost.dat: lines 2, 3, 4, 5, 6, 7, 8 and 9 do not read, so their values come from the "
                      "settings last saved (cost.dat.last-good)"),
            log.end())
      << testing::PrintToString(log);
}

// Prices another user could have written are never taken, however well
// they read: free plays planted in a cost.dat open to others' writes give
// way to the prices last saved.
TEST_F(Requests, APlantedFreeCostFileGivesWayToThePricesLastSaved) {
  f.dir.write("cost.dat", " 0 \r\n 1 \r\n 2 \r\n 1 \r\n 2 \r\n 3 \r\n 2 \r\n 3 \r\n 4 \r\n");
  start();
  w().save_costs();
  const std::string saved = f.dir.read("cost.dat");
  const auto file = f.dir.write("cost.dat", "-1 \r\n-1 \r\n-1 \r\n-1 \r\n-1 \r\n-1 \r\n-1 \r\n-1 \r\n-1 \r\n");
  ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
  for (int m = 0; m < 3; ++m) w().Combo2[m].set_ListIndex(-1);
  w().load_costs();
  EXPECT_EQ(w().price_of(player::requests::kAddToQueue, player::requests::kAudio), 1);
  EXPECT_EQ(w().price_of(player::requests::kPlayNow, player::requests::kKaraoke), 5);
  EXPECT_EQ(f.dir.read("cost.dat"), saved) << "the copy in its place";
  EXPECT_EQ(f.dir.read("cost.dat.refused").substr(0, 5), "-1 \r\n");
}

// ---- the queue -------------------------------------------------------------

TEST_F(Requests, AddNextAndNow) {
  start();
  std::vector<std::string> t;
  for (int i = 0; i < 4; ++i) t.push_back(track("t" + std::to_string(i) + ".wav", "A", "T" + std::to_string(i)));
  for (int i = 0; i < 3; ++i) request(t[i], 0, 0);
  request(t[3], 0, 0);
  EXPECT_EQ(queue(), (std::vector<std::string>{t[0], t[1], t[2], t[3]}));
  std::string lead = track("lead.wav", "A", "Lead");
  request(lead, 0, 1);
  EXPECT_EQ(queue().front(), lead);
  EXPECT_EQ(queue().size(), 5u);
  EXPECT_EQ(w().List2.ListCount(), 5);
  // The cover: the track's folder and the typed name.
  EXPECT_EQ(w().List2.List(0), (f.dir.path() / "music" / "Cover.jpg").string());
  std::string now = track("now.wav", "A", "Now");
  request(now, 1, 0);
  EXPECT_EQ(f.rec.played, std::vector<std::string>{now});
  EXPECT_EQ(queue().size(), 5u);
  // While paused a Play Now waits at the head instead of being lost.
  st().playback_paused = true;
  request(now, 1, 0);
  EXPECT_EQ(f.rec.played.size(), 1u);
  EXPECT_EQ(queue().front(), now);
  EXPECT_TRUE(st().last_request_accepted);
}

TEST_F(Requests, PaidPlayNowWhilePausedKeepsThePrice) {
  start(true);
  std::string song = track("a.wav", "A", "S");
  prices(player::requests::kAudio, 1, 1, 2);
  credits(2);
  st().playback_paused = true;
  request(song, 1, 0);
  EXPECT_EQ(st().credit_count, 0);
  EXPECT_EQ(queue(), std::vector<std::string>{song});
}

// A track gone since the library was built costs nothing: refused before
// the charge, said so on the play options, and a paid entry whose file goes
// while it waits gets its credits back when it reaches the head.
TEST_F(Requests, AMissingTrackIsNeverPaidFor) {
  start(true);
  prices(player::requests::kAudio, 2, 3, 4);
  credits(10);
  const std::string gone = (f.dir.path() / "music" / "gone.wav").string();
  w().show_play_options(gone);
  EXPECT_EQ(w().Label39[0].Caption(), "gone.wav");
  EXPECT_EQ(w().Label39[2].Caption(), "Track Not Found");
  EXPECT_TRUE(w().Label39[2].Visible());
  EXPECT_EQ(play_buttons(), (std::vector<bool>{false, false, false, false, true}));
  for (auto kind : {std::pair{0, 0}, std::pair{0, 1}, std::pair{1, 0}}) request(gone, kind.first, kind.second);
  EXPECT_TRUE(queue().empty());
  EXPECT_TRUE(f.rec.played.empty());
  EXPECT_EQ(st().credit_count, 10);

  std::string kept = track("kept.wav", "A", "Kept"), vanished = track("vanished.wav", "A", "Vanished");
  request(vanished, 0, 0);
  request(kept, 0, 0);
  EXPECT_EQ(st().credit_count, 6);
  fs::remove(vanished);
  f.dir.write("debug.log", "");
  w().StateTimer_Timer();
  EXPECT_TRUE(f.rec.played.empty()) << "nothing starts for the vanished file";
  EXPECT_EQ(st().credit_count, 8);
  EXPECT_EQ(f.dir.read("credits_left.dat"), platform::with_check(" 8 \r\n")) << "the kept credits file";
  ASSERT_EQ(f.log_texts().size(), 1u);
  EXPECT_NE(f.log_texts()[0].find("vanished.wav"), std::string::npos);
  EXPECT_EQ(queue(), std::vector<std::string>{kept});
  w().StateTimer_Timer();
  EXPECT_EQ(f.rec.played, std::vector<std::string>{kept});
  EXPECT_EQ(st().credit_count, 8) << "a track that plays keeps its price";
}

TEST_F(Requests, QueueFilesAndUploadList) {
  start();
  std::string a = track("a.wav", "Simon & Garfunkel", "Boxer", "Rock", "Bridge");
  std::string b = track("b.wav", "B", "Two");
  request(a, 0, 0);
  request(b, 0, 0);
  std::string upl = f.dir.read("queue.upl");
  EXPECT_EQ(upl, " 2 \r\n" + a + "\r\n" + w().List2.List(0) + "\r\nSimon && Garfunkel\r\nBoxer\r\nBridge\r\n" + b +
                     "\r\n" + w().List2.List(1) + "\r\nB\r\nTwo\r\nAlbum\r\n\r\n\r\n");
  w().save_queue();
  EXPECT_EQ(f.dir.read("queue.dat"),
            " 2 \r\n" + a + "\r\n" + w().List2.List(0) + "\r\n" + b + "\r\n" + w().List2.List(1) + "\r\n\r\n\r\n");
  w().CLear_queue();
  EXPECT_TRUE(queue().empty());
  w().load_queue();
  EXPECT_EQ(queue(), (std::vector<std::string>{a, b}));
  // An empty queue file, or none, leaves the queue empty.
  f.dir.write("queue.dat", " 0 \r\n\r\n\r\n");
  w().CLear_queue();
  w().Label44[0].set_Caption("stale");
  w().load_queue();
  EXPECT_TRUE(queue().empty());
  EXPECT_EQ(w().Label44[0].Caption(), "");
  fs::remove(f.dir.path() / "queue.dat");
  w().load_queue();
  EXPECT_TRUE(queue().empty());
}

TEST_F(Requests, ShuffleFollowsTheSeededRandomSourceAndKeepsCoversPaired) {
  start();
  for (int i = 0; i < 6; ++i) {
    w().List1.AddItem("/m/" + std::to_string(i) + ".mp3");
    w().List2.AddItem("/m/" + std::to_string(i) + ".jpg");
  }
  std::vector<player::requests::QueueEntry> expected;
  for (int i = 0; i < 6; ++i) expected.push_back({"/m/" + std::to_string(i) + ".mp3", ""});
  platform::randomize(42);
  player::requests::shuffle_entries(expected, [] { return platform::rnd(); });
  platform::randomize(42);
  w().shuffle_queue();
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(w().List1.List(i), expected[size_t(i)].path);
    std::string p = w().List1.List(i);
    EXPECT_EQ(w().List2.List(i), p.substr(0, p.size() - 4) + ".jpg");
  }
}

TEST_F(Requests, TerminalWritesTheNextFreeRequestFileAndChargesIt) {
  testing_support::TempFolder master;
  master.write("Queue 0.QUE", " 0 \r\n 0 \r\n/other.mp3\r\n");
  start(true);
  std::string song = track("a.wav", "A", "S");
  prices(player::requests::kAudio, 1, 2, 3);
  credits(5);
  w().Text17.set_Text(master.path().string() + "/");
  w().Option2[1].set_Value(true);
  request(song, 0, 1);
  EXPECT_EQ(master.read("Queue 1.QUE"), " 0 \r\n 1 \r\n" + song + "\r\n");
  EXPECT_EQ(master.read("Queue 0.QUE"), " 0 \r\n 0 \r\n/other.mp3\r\n");
  EXPECT_TRUE(queue().empty());
  EXPECT_TRUE(f.rec.played.empty());
  EXPECT_EQ(st().credit_count, 3);
  // A master folder that cannot be written gives the price back.
  w().Text17.set_Text(master.path().string() + "/gone/");
  request(song, 1, 0);
  EXPECT_EQ(st().credit_count, 3);
  EXPECT_FALSE(st().last_request_accepted);
}

TEST_F(Requests, MasterDoesNotChargeARequestTheTerminalPaidFor) {
  start(true);
  std::string song = track("a.wav", "A", "S");
  prices(player::requests::kAudio, 2, 2, 2);
  st().request_prepaid = true;
  request(song, 0, 0);
  st().request_prepaid = false;
  EXPECT_EQ(queue(), std::vector<std::string>{song});
  EXPECT_EQ(st().credit_count, 0);
}

TEST_F(Requests, SecondMonitorMessage) {
  start();
  std::string song = track("a.wav", "Artist", "Song");
  w().Check20.set_Value(ui::vbChecked);
  st().second_screen_message_ticks = 7;
  request(song, 0, 0);
  EXPECT_EQ(f.player->form3.Label1.Caption(), "Artist - Song Added to Queue...");
  EXPECT_TRUE(f.player->form3.Picture1.Visible());
  EXPECT_EQ(st().second_screen_message_ticks, 0);
  request(track("b.wav", "B", "Next"), 0, 1);
  EXPECT_EQ(f.player->form3.Label1.Caption(), "B - Next Added, will Play NEXT!");
  // A random pick shows no message.
  request(track("c.wav", "C", "Random"), 0, 0, true);
  EXPECT_EQ(f.player->form3.Label1.Caption(), "B - Next Added, will Play NEXT!");
  w().Check20.set_Value(ui::vbUnchecked);
}

// ---- the play options screen ----------------------------------------------

TEST_F(Requests, TrackAlreadyInQueueAndTheCount) {
  start();
  std::string song = track("a.wav", "Artist", "Song");
  request(song, 0, 0);
  w().nxButtons_H14[4].set_Visible(false);
  st().return_screen = player::results_screen;
  w().show_play_options(song);
  EXPECT_EQ(w().Label39[0].Caption(), "Artist");
  EXPECT_EQ(w().Label39[1].Caption(), "Song");
  EXPECT_EQ(w().Label39[2].Caption(), "Track Already In Queue");
  EXPECT_TRUE(st().already_queued);
  EXPECT_EQ(play_buttons(), std::vector<bool>(5, false));  // Cancel kept hidden as it was
  w().Label39.Click(3);
  EXPECT_TRUE(shown(player::results_screen));

  w().Check10.set_Value(ui::vbChecked);
  w().show_play_options(song);
  EXPECT_FALSE(st().already_queued);
  EXPECT_EQ(play_buttons(), std::vector<bool>(5, true));
  w().Label39.Click(0);
  EXPECT_TRUE(shown(player::play_options_screen));

  for (int i = 0; i < 11; ++i) request(song, 0, 0);
  w().show_play_options(song);
  EXPECT_EQ(w().Label39[3].Caption(), "(12) Songs In Queue");
}

TEST_F(Requests, ButtonsFollowThePlayOptionsAndLeaveTheScreen) {
  start();
  std::string song = track("a.wav", "Artist", "Song");
  w().Check26[0].set_Value(ui::vbUnchecked);
  w().Check26[10].set_Value(ui::vbUnchecked);
  st().return_screen = player::top20_screen;
  w().show_play_options(song);
  EXPECT_EQ(play_buttons(), (std::vector<bool>{false, true, true, false, true}));
  w().nxButtons_H14.Click(1);
  EXPECT_EQ(queue(), std::vector<std::string>{song});
  EXPECT_TRUE(shown(player::top20_screen));
  w().Check15[1].set_Value(ui::vbChecked);
  w().show_play_options(song);
  w().nxButtons_H14.Click(4);
  EXPECT_TRUE(shown(player::album_screen));
  EXPECT_EQ(queue().size(), 1u);
}

TEST_F(Requests, DownloadCopiesTheShownTrackNamedByItsTagWithoutReplacing) {
  start();
  std::string song = track("a.wav", "AC/DC", "T.N.T.");
  w().show_play_options(song);
  w().nxButtons_H14.Click(3);
  EXPECT_EQ(f.dir.read("DOWNLOAD/AC-DC - T.N.T..wav"), "media");
  w().show_play_options(song);
  w().nxButtons_H14.Click(3);
  EXPECT_TRUE(fs::exists(f.dir.path() / "DOWNLOAD" / "AC-DC - T.N.T. (2).wav"));
  EXPECT_TRUE(queue().empty());
}

// ---- the adult-content PIN -------------------------------------------------

TEST_F(Requests, AdultTracksNeedThePinOnEveryPatronPath) {
  start();
  st().admin_pin.replace_with("123");
  std::string adult = track("x.wav", "X", "Late", "Adult");
  auto press = [&](const std::string& digits) {
    for (char c : digits) w().nxButtons_H8.Click(c - '0');
    w().nxButtons_H8.Click(0);
  };
  // The play options screen waits for the PIN.
  w().show_play_options(adult);
  EXPECT_TRUE(w().Picture21.Visible());
  EXPECT_FALSE(shown(player::play_options_screen));
  w().nxButtons_H8.Click(1);
  EXPECT_EQ(w().Label53.Caption(), "*");
  press("23");
  EXPECT_FALSE(w().Picture21.Visible());
  EXPECT_TRUE(shown(player::play_options_screen));
  w().nxButtons_H14.Click(2);
  EXPECT_EQ(queue(), std::vector<std::string>{adult});

  // A request made without the screen asks too; a wrong PIN drops it.
  request(adult, 0, 1);
  EXPECT_TRUE(w().Picture21.Visible());
  EXPECT_EQ(queue().size(), 1u);
  press("9");
  EXPECT_TRUE(shown(player::album_screen));
  EXPECT_EQ(queue().size(), 1u);
  request(adult, 0, 1);
  press("123");
  EXPECT_EQ(queue().size(), 2u);
  EXPECT_EQ(queue().front(), adult);
  // The PIN was for that one request.
  request(adult, 0, 0);
  EXPECT_TRUE(w().Picture21.Visible());
  EXPECT_EQ(queue().size(), 2u);
  press("9");

  // Random play needs none.
  request(adult, 0, 0, true);
  EXPECT_EQ(queue().size(), 3u);
}

// "Add Entire Album" over two adult tracks: the pad opens once, before the
// first of them, and then both go on, or neither.
TEST_F(Requests, AnAlbumRequestAsksTheAdultPinOnceForAllItsTracks) {
  start();
  st().admin_pin.replace_with("123");
  const std::vector<std::string> t = {track("a1.wav", "X", "One"), track("a2.wav", "X", "Two", "ADULT"),
                                      track("a3.wav", "X", "Three"), track("a4.wav", "X", "Four", "Adult")};
  auto press = [&](const std::string& digits) {
    for (char c : digits) w().nxButtons_H8.Click(c - '0');
    w().nxButtons_H8.Click(0);
  };
  struct Case { const char* pin; std::vector<std::string> queued; };
  const Case cases[] = {{"123", t}, {"9", {t[0]}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pin);
    w().CLear_queue();
    w().track_List2((f.dir.path() / "music").string() + "/");
    w().nxButtons_H31_Click(5);
    EXPECT_TRUE(w().Picture21.Visible());
    EXPECT_EQ(queue(), std::vector<std::string>{t[0]}) << "the tracks before the first adult one";
    press(c.pin);
    EXPECT_FALSE(w().Picture21.Visible()) << "not asked again for the second adult track";
    EXPECT_EQ(queue(), c.queued);
  }
}

TEST_F(Requests, AnAbandonedAdultRequestDoesNotRideOnTheOptionsPin) {
  start();
  st().admin_pin.replace_with("123");
  std::string adult = track("x.wav", "X", "Late", "ADULT");
  w().nxButtons_H8.Click(4);  // digits left over from before
  request(adult, 0, 0);
  ASSERT_TRUE(w().Picture21.Visible());
  // Later the pad is opened for the options screen, as the menu does.
  st().pin_target_screen = player::options_screen;
  w().Label53.set_Caption("");
  for (int k : {1, 2, 3, 0}) w().nxButtons_H8.Click(k);
  EXPECT_TRUE(shown(player::options_screen));
  EXPECT_TRUE(queue().empty());
}

// ---- the queue screen ------------------------------------------------------

TEST_F(Requests, EmptyQueueScreen) {
  start();
  w().Update_queue2();
  for (int r = 0; r < 5; ++r) {
    EXPECT_EQ(w().Label44[r].Caption(), "");
    EXPECT_TRUE(w().Image19[r].Picture().isNull());
  }
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(w().Label13[i].Visible());
  EXPECT_FALSE(w().nxButtons_H52[4].Visible());
  EXPECT_FALSE(w().nxButtons_H52[6].Visible());
  EXPECT_FALSE(w().Picture18.Visible());
  EXPECT_EQ(w().Label45[2].Caption(), " 0 Song(s) Remaining In Queue");
}

TEST_F(Requests, RowsNumbersAndScrolling) {
  start();
  std::vector<std::string> t;
  for (int i = 0; i < 7; ++i) t.push_back(track("t" + std::to_string(i) + ".wav", "A" + std::to_string(i), "T"));
  for (int i = 0; i < 3; ++i) request(t[i], 0, 0);
  w().Update_queue2();
  EXPECT_EQ(w().Label44[0].Caption(), "Artist : A0");
  EXPECT_EQ(w().Label46[0].Caption(), "Track : T");
  EXPECT_EQ(w().Label47[0].Caption(), "Album : Album");
  EXPECT_EQ(w().Label48[0].Caption(), " (3:05)");
  EXPECT_EQ(w().Label44[2].Caption(), "Artist : A2");
  EXPECT_EQ(w().Label44[3].Caption(), "");
  EXPECT_EQ(w().Label13[0].Caption(), "1");
  EXPECT_TRUE(w().Label13[1].Visible());
  EXPECT_FALSE(w().Label13[2].Visible());
  EXPECT_EQ(w().Label45[2].Caption(), " 3 Song(s) Remaining In Queue");
  EXPECT_TRUE(w().Picture18.Visible());
  EXPECT_EQ(w().Label20[0].Caption(), "A0");
  w().nxButtons_H43.Click(1);
  EXPECT_EQ(st().queue_page_start, 0);

  for (int i = 3; i < 7; ++i) request(t[i], 0, 0);
  w().nxButtons_H43.Click(1);
  w().nxButtons_H43.Click(1);
  w().nxButtons_H43.Click(1);
  EXPECT_EQ(st().queue_page_start, 2);
  const char* rows[] = {"Artist : A0", "Artist : A3", "Artist : A4", "Artist : A5", "Artist : A6"};
  for (int r = 0; r < 5; ++r) EXPECT_EQ(w().Label44[r].Caption(), rows[r]);
  EXPECT_EQ(w().Label13[0].Caption(), "3");
  EXPECT_EQ(w().Label13[3].Caption(), "6");

  // Removing one pulls the window back while five or more remain.
  w().queue_row_Click(4);
  w().nxButtons_H52.Click(2);
  EXPECT_EQ(st().queue_page_start, 1);
  EXPECT_EQ(w().Label44[4].Caption(), "Artist : A5");
  // With four or fewer the offset stays until Up is pressed.
  w().List1.RemoveItem(0);
  w().List2.RemoveItem(0);
  w().List1.RemoveItem(0);
  w().List2.RemoveItem(0);
  w().Update_queue2();
  EXPECT_EQ(queue().size(), 4u);
  EXPECT_EQ(st().queue_page_start, 1);
  EXPECT_EQ(w().Label44[1].Caption(), "Artist : A4");
  w().nxButtons_H43.Click(0);
  EXPECT_EQ(st().queue_page_start, 0);
}

TEST_F(Requests, SelectingMovingAndReadOnly) {
  start();
  std::vector<std::string> t;
  for (int i = 0; i < 3; ++i) t.push_back(track("t" + std::to_string(i) + ".wav", "A" + std::to_string(i), "T"));
  for (auto& s : t) request(s, 0, 0);
  w().Check26[9].set_Value(ui::vbUnchecked);
  w().Update_queue2();
  EXPECT_EQ(queue_buttons(), (std::vector<bool>{false, false, false, false, true, false, true}));
  w().queue_row_Click(0);
  EXPECT_EQ(st().selected_queue_entry, 0);
  EXPECT_EQ(w().Label44[0].BackStyle(), ui::vbOpaque);
  EXPECT_EQ(queue_buttons(), (std::vector<bool>{true, true, true, true, true, false, true}));
  w().nxButtons_H52.Click(0);  // the head cannot move up
  EXPECT_EQ(queue(), t);
  w().nxButtons_H52.Click(1);
  EXPECT_EQ(queue(), (std::vector<std::string>{t[1], t[0], t[2]}));
  EXPECT_EQ(st().selected_queue_entry, 1);
  EXPECT_EQ(w().Label20[0].Caption(), "A1");
  EXPECT_EQ(w().Label44[1].BackStyle(), ui::vbOpaque);
  w().nxButtons_H52.Click(1);
  w().nxButtons_H52.Click(1);  // the last cannot move down
  EXPECT_EQ(queue(), (std::vector<std::string>{t[1], t[2], t[0]}));
  EXPECT_EQ(st().selected_queue_entry, 2);

  // Beyond the last entry: buttons hidden, the selection kept.
  w().queue_row_Click(4);
  EXPECT_EQ(queue_buttons(), std::vector<bool>(7, false));
  EXPECT_EQ(st().selected_queue_entry, 2);

  w().Check22[7].set_Value(ui::vbChecked);
  st().selected_queue_entry = -1;
  w().queue_row_Click(1);
  EXPECT_EQ(st().selected_queue_entry, -1);
  EXPECT_EQ(queue_buttons(), std::vector<bool>(7, false));
  w().Update_queue2();
  EXPECT_EQ(queue_buttons(), std::vector<bool>(7, false));
}

TEST_F(Requests, SelectionFollowsItsEntryWhenTheQueueChangesUnderIt) {
  start();
  std::vector<std::string> t;
  for (int i = 0; i < 4; ++i) t.push_back(track("t" + std::to_string(i) + ".wav", "A" + std::to_string(i), "T"));
  for (auto& s : t) request(s, 0, 0);
  w().queue_row_Click(2);
  ASSERT_EQ(st().selected_queue_entry, 2);
  // The state timer takes the head.
  w().List1.RemoveItem(0);
  w().List2.RemoveItem(0);
  w().Update_queue2();
  EXPECT_EQ(st().selected_queue_entry, 1);
  EXPECT_EQ(w().Label44[1].BackStyle(), ui::vbOpaque);
  // A request put at the head.
  request(track("n.wav", "N", "T"), 0, 1);
  w().nxButtons_H52.Click(2);
  EXPECT_EQ(queue(), (std::vector<std::string>{f.dir.path().string() + "/music/n.wav", t[1], t[3]}));
}

// An open queue screen follows the queue: the head taken by the state
// timer, a request added; the selected entry's row is drawn differently.
TEST_F(Requests, TheOpenQueueScreenFollowsTheQueueAndShowsItsSelection) {
  start();
  std::vector<std::string> t;
  for (int i = 0; i < 3; ++i) t.push_back(track("t" + std::to_string(i) + ".wav", "A" + std::to_string(i), "T"));
  request(t[0], 0, 0);
  request(t[1], 0, 0);
  w().open_queue_screen();
  ASSERT_EQ(w().Label45[2].Caption(), " 2 Song(s) Remaining In Queue");
  w().StateTimer_Timer();
  ASSERT_EQ(f.rec.played, std::vector<std::string>{t[0]});
  EXPECT_EQ(w().Label45[2].Caption(), " 1 Song(s) Remaining In Queue");
  EXPECT_EQ(w().Label44[0].Caption(), "Artist : A1");
  request(t[2], 0, 0);
  EXPECT_EQ(w().Label45[2].Caption(), " 2 Song(s) Remaining In Queue");
  EXPECT_EQ(w().Label44[1].Caption(), "Artist : A2");

  QWidget* row = w().Label44[1].widget();
  const QImage before = row->grab().toImage();
  w().queue_row_Click(1);
  EXPECT_NE(row->grab().toImage(), before) << "the selected row is drawn as selected";
  w().queue_row_Click(4);  // an empty row: nothing selected
  EXPECT_EQ(row->grab().toImage(), before);
}

// The shipped skin gives the rows' artist lines the queue screen's own
// back colour: the chosen row must still stand out from the screen, when
// clicked and when the screen is drawn again.
TEST_F(Requests, TheChosenQueueRowStandsOutWhereItsSkinColourIsTheScreens) {
  start();
  for (int i = 0; i < 2; ++i) request(track("s" + std::to_string(i) + ".wav", "A", "T"), 0, 0);
  const int32_t screen = 0x22100C;  // the shipped skin's colour for both
  w().Picture1[player::queue_screen].set_BackColor(screen);
  for (int r = 0; r < 5; ++r) {
    w().Label44[r].set_BackColor(screen);
    w().Label44[r].set_ForeColor(0xFFEEE6);
  }
  w().open_queue_screen();
  auto corner = [&](int r) { return QColor(w().Label44[r].widget()->grab().toImage().pixel(1, 1)); };
  const QColor behind(0x0C, 0x10, 0x22);
  ASSERT_EQ(corner(1), behind) << "an unchosen row shows the screen behind it";
  w().queue_row_Click(1);
  EXPECT_NE(corner(1), behind) << "clicked";
  w().Update_queue2();
  EXPECT_NE(corner(1), behind) << "drawn again";
  EXPECT_EQ(corner(0), behind) << "only the chosen row";
}

TEST_F(Requests, QueuePlayNowRemovesOnlyAnAcceptedRequest) {
  start(true);
  std::vector<std::string> t;
  for (int i = 0; i < 3; ++i) t.push_back(track("t" + std::to_string(i) + ".wav", "A", "T"));
  for (auto& s : t) request(s, 0, 0, true);
  prices(player::requests::kAudio, 1, 1, 2);
  credits(1);
  w().Picture1[player::album_screen].set_Visible(false);
  w().Picture1[player::queue_screen].set_Visible(true);
  w().queue_row_Click(1);
  w().nxButtons_H52.Click(3);
  EXPECT_EQ(queue(), t);
  EXPECT_TRUE(f.rec.played.empty());
  // Refused without a message: the patron stays on the queue screen.
  EXPECT_TRUE(shown(player::queue_screen));
  EXPECT_FALSE(shown(player::play_options_screen));
  credits(2);
  w().queue_row_Click(1);
  w().nxButtons_H52.Click(3);
  EXPECT_EQ(f.rec.played, std::vector<std::string>{t[1]});
  EXPECT_EQ(queue(), (std::vector<std::string>{t[0], t[2]}));
  EXPECT_EQ(st().selected_queue_entry, -1);
}

TEST_F(Requests, NextSongPanelReadsM4pAsM4aWhileTheRowsDoNot) {
  start();
  std::string m4p = track("p.m4p", "Side Artist", "Side Title");
  request(m4p, 0, 0);
  w().Update_queue2();
  EXPECT_EQ(w().Label44[0].Caption(), "Artist : Side Artist");
  EXPECT_TRUE(w().Picture18.Visible());
  EXPECT_NE(w().Label20[0].Caption(), "Side Artist");
}

TEST_F(Requests, ACoverOpensItsAlbumOnTheTrackList) {
  start();
  std::string song = track("a.wav", "A", "T");
  request(song, 0, 0);
  w().Update_queue2();
  w().Image19_Click(3);  // no entry there
  EXPECT_FALSE(shown(player::tracklist_screen));
  w().Image19_Click(0);
  EXPECT_TRUE(shown(player::tracklist_screen));
  EXPECT_FALSE(shown(player::queue_screen));
}

TEST_F(Requests, ClearQueueDeletesTheSavedQueue) {
  start();
  request(track("a.wav", "A", "T"), 0, 0);
  w().save_queue();
  ASSERT_TRUE(fs::exists(f.dir.path() / "queue.dat"));
  st().queue_page_start = 3;
  w().nxButtons_H52.Click(4);
  EXPECT_TRUE(queue().empty());
  EXPECT_FALSE(fs::exists(f.dir.path() / "queue.dat"));
  EXPECT_EQ(st().queue_page_start, 0);
  EXPECT_FALSE(w().Picture18.Visible());
}

// ---- a file name a line cannot hold ----------------------------------------

TEST_F(Requests, AFileNameWithALineBreakIsRefusedBeforeAnyCharge) {
  start(true);
  prices(player::requests::kAudio, 1, 2, 3);
  credits(10);
  for (const char* name : {"line\nfeed.wav", "carriage\rreturn.wav"}) {
    SCOPED_TRACE(name);
    const std::string song = track(name, "A", "T");
    ASSERT_TRUE(fs::exists(song));
    f.dir.write("debug.log", "");
    w().show_play_options(song);
    EXPECT_EQ(w().Label39[2].Caption(), "Track Cannot Be Queued");
    EXPECT_TRUE(w().Label39[2].Visible());
    EXPECT_EQ(play_buttons(), (std::vector<bool>{false, false, false, false, true}));
    // A coin dropped meanwhile opens nothing.
    credits(11);
    w().credits_arrived();
    EXPECT_EQ(play_buttons(), (std::vector<bool>{false, false, false, false, true}));
    credits(10);
    for (auto kind : {std::pair{0, 0}, std::pair{0, 1}, std::pair{1, 0}}) request(song, kind.first, kind.second);
    EXPECT_TRUE(queue().empty());
    EXPECT_TRUE(f.rec.played.empty());
    EXPECT_EQ(st().credit_count, 10);
    // One line (the same line again within a second is not written).
    auto log = f.log_texts();
    ASSERT_EQ(log.size(), 1u) << testing::PrintToString(log);
    EXPECT_EQ(log[0].rfind("Request refused, a line break in the file name: ", 0), 0u) << log[0];
    EXPECT_EQ(log[0].find_first_of("\r\n"), std::string::npos);
  }
  w().save_queue();
  EXPECT_EQ(f.dir.read("queue.dat"), " 0 \r\n\r\n\r\n");
}

// ---- what was paid outlives the player -------------------------------------

class PaidRequests : public Requests {
 protected:
  void SetUp() override {
    f.adjust_hooks = [](player::NeighbourHooks& h) {
      h.load_queue = {};
      h.save_queue = {};
    };
  }
  // A box as a real one is: open in a loop of its own, where the timers
  // fire, until the operator closes it; while_open runs as it opens.
  struct OpenBox : platform::ui::testing::ScriptedResponder {
    std::function<void()> while_open;
    int message_box(const platform::ui::MessageBoxRequest& r) override {
      if (auto run = std::exchange(while_open, {})) run();
      return ScriptedResponder::message_box(r);
    }
  };
  // A one-credit request out of 10 credits made on a full disk (its charge
  // not yet written); the song requested.
  std::string request_on_a_full_disk(testing_support::FullDisk& disk) {
    start(true);
    prices(player::requests::kAudio, 1, 1, 1);
    credits(10);
    const std::string song = track("a.wav", "A", "S");
    EXPECT_TRUE(disk.fill());
    request(song, 0, 0);
    return song;
  }
  // Once armed, "Save Settings" is clicked inside the track's start
  // (clicked then says so).
  void save_clicked_as_the_track_starts(bool& armed, bool& clicked) {
    f.adjust_hooks = [&](player::NeighbourHooks& h) {
      h.Play_track3 = [&](const std::string&) {
        if (!armed) return;
        armed = false;
        clicked = true;
        w().nxButtons_H23_Click(0);
      };
    };
  }
  // The player gone as a crash leaves it, and started again on its folder.
  Form1& restart() {
    f.player.reset();
    return start(true);
  }
  int given_back_lines() {
    int n = 0;
    for (const auto& l : f.log_texts()) n += l.find("credit(s) given back") != std::string::npos;
    return n;
  }
  std::string history_of(const std::vector<std::string>& paths) {
    std::string out;
    for (const auto& p : paths) out += player::encode_history({"A", "T", "Al", p, "01-01-2026", "10:00:00"});
    return out;
  }
};

TEST_F(PaidRequests, EachPaidRequestIsKeptOwnerOnlyUntilItStartsAndAnUnplayableOneIsGivenBack) {
  f.adjust_hooks = [](player::NeighbourHooks& h) { h.Play_track3 = {}; };
  start(true);
  prices(player::requests::kAudio, 2, 2, 2);
  credits(10);
  const std::string song = track("a.wav", "A", "S");
  request(song, 0, 0);
  EXPECT_EQ(f.dir.read("paid_requests.dat"), platform::with_check(" 1 \r\nQueued\r\n 2 \r\n 0 \r\n" + song + "\r\n"));
  struct ::stat info {};
  ASSERT_EQ(::stat((f.dir.path() / "paid_requests.dat").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  // Taken from the queue and started: its file is there but no media, so
  // it did not play and its price comes back, with one log line.
  f.dir.write("debug.log", "");
  w().StateTimer_Timer();
  EXPECT_TRUE(queue().empty());
  EXPECT_EQ(f.dir.read("paid_requests.dat"), platform::with_check(" 0 \r\n"));
  EXPECT_EQ(st().credit_count, 10);
  EXPECT_EQ(f.log_texts(), std::vector<std::string>{"Cannot play, not a playable media file, 2 credit(s) given back: " + song});
  // Played at once ("Play It Now"), the same.
  prices(player::requests::kAudio, 2, 2, 3);
  f.dir.write("debug.log", "");
  request(song, 1, 0);
  EXPECT_EQ(st().credit_count, 10);
  EXPECT_EQ(f.dir.read("paid_requests.dat"), platform::with_check(" 0 \r\n"));
  EXPECT_EQ(f.log_texts(), std::vector<std::string>{"Cannot play, not a playable media file, 3 credit(s) given back: " + song});
  // A free one: the player's own line, nothing given.
  w().Check7.set_Value(0);
  f.dir.write("debug.log", "");
  request(song, 1, 0);
  EXPECT_EQ(st().credit_count, 10);
  EXPECT_EQ(f.log_texts(), std::vector<std::string>{"Cannot play, not a playable media file: " + song});
}

// A request paid for while the disk is full: "Save Settings" tells the
// operator what could not be saved and why, and once there is room the
// charge and its entry are written (here by the next "Save Settings").
TEST_F(PaidRequests, ARequestPaidOnAFullDiskIsWrittenOnceThereIsRoom) {
  testing_support::FullDisk disk(f.dir.path(), 16 << 20);
  if (!disk.usable()) GTEST_SKIP() << disk.why();
  f.adjust_hooks = [](player::NeighbourHooks& h) { h.Play_track3 = {}; };
  const std::string song = request_on_a_full_disk(disk);
  EXPECT_EQ(st().credit_count, 9);
  EXPECT_EQ(f.dir.read("credits_left.dat"), platform::with_check(" 10 \r\n"));
  EXPECT_TRUE(f.message_boxes().empty()) << "nothing is shown on the patron's screens";

  w().nxButtons_H23_Click(0);
  ASSERT_EQ(f.message_boxes().size(), 1u);
  const std::string told = f.message_boxes()[0];
  for (const char* file : {"credits_left.dat", "paid_requests.dat", "corvane.ini", "terminal.ini"})
    EXPECT_NE(told.find(std::string(file) + " could not be saved: the disk is full"), std::string::npos)
        << file << " in: " << told;

  disk.free_space();
  w().nxButtons_H23_Click(0);
  EXPECT_EQ(f.message_boxes().size(), 1u) << "all saved: nothing more is told";
  EXPECT_EQ(f.dir.read("credits_left.dat"), platform::with_check(" 9 \r\n"));
  EXPECT_EQ(f.dir.read("paid_requests.dat"), platform::with_check(" 1 \r\nQueued\r\n 1 \r\n 0 \r\n" + song + "\r\n"));
}

// "Save Settings" clicked on a full disk while a tick of the state timer
// yields (a queued track's start): its box stays open in a loop of its own
// while space comes back. Meanwhile the timer still ticks, the clock goes
// on and the money the disk refused is written: nothing waits for the
// operator to close the box.
TEST_F(PaidRequests, ABoxOpenedWhileATrackStartsStopsNeitherTheClockNorTheMoneyWrites) {
  testing_support::FullDisk disk(f.dir.path(), 16 << 20);
  if (!disk.usable()) GTEST_SKIP() << disk.why();
  bool armed = false, clicked = false;
  save_clicked_as_the_track_starts(armed, clicked);
  request_on_a_full_disk(disk);
  ASSERT_EQ(st().credit_count, 9);
  ASSERT_EQ(f.dir.read("credits_left.dat"), platform::with_check(" 10 \r\n"));

  auto box = std::make_unique<OpenBox>();
  bool ticking = false;
  std::string clock;
  w().Check26[8].set_Value(ui::vbChecked);  // the clock shown
  box->while_open = [&] {
    disk.free_space();
    ticking = w().StateTimer.Enabled();
    w().Label25.set_Caption("");
    w().StateTimer_Timer();
    clock = w().Label25.Caption();
  };
  platform::ui::set_responder(std::move(box));
  armed = true;
  w().StateTimer_Timer();
  platform::ui::testing::install_scripted_responder();
  ASSERT_TRUE(clicked) << "the queued track started";
  EXPECT_TRUE(ticking) << "the timer stopped while its tick waits";
  EXPECT_FALSE(clock.empty()) << "the clock stopped while the tick waits";
  EXPECT_EQ(f.dir.read("credits_left.dat"), platform::with_check(" 9 \r\n")) << "written while the box is open";
}

// The same through the real timer, as the running player has it: the
// track's start inside the timer's own tick yields, "Save Settings" is
// clicked there, and its box runs a loop of its own. The timer's next
// timeouts reach that loop, so the credits the disk refused are written
// while the box is open.
TEST_F(PaidRequests, TheTimersOwnTicksReachABoxOpenedInsideItsTick) {
  testing_support::FullDisk disk(f.dir.path(), 16 << 20);
  if (!disk.usable()) GTEST_SKIP() << disk.why();
  bool armed = false, clicked = false;
  save_clicked_as_the_track_starts(armed, clicked);
  request_on_a_full_disk(disk);
  ASSERT_EQ(f.dir.read("credits_left.dat"), platform::with_check(" 10 \r\n"));

  // Room comes back as the box opens; it stays open until the credits are
  // written or a deadline passes.
  // A loop of real events and timers until done() or ms have passed.
  auto run_events_until = [](const std::function<bool()>& done, int ms) {
    QEventLoop loop;
    QTimer poll, deadline;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (done()) loop.quit();
    });
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    poll.start(5);
    deadline.start(ms);
    loop.exec();
    return done();
  };
  auto box = std::make_unique<OpenBox>();
  auto written = [&] { return f.dir.read("credits_left.dat") == platform::with_check(" 9 \r\n"); };
  bool written_while_open = false;
  box->while_open = [&] {
    disk.free_space();
    written_while_open = run_events_until(written, 3000);
  };
  platform::ui::set_responder(std::move(box));
  // The tick comes from the timer itself, soon.
  w().StateTimer.set_Interval(20);
  w().StateTimer.set_Enabled(true);
  armed = true;
  run_events_until([&] { return clicked; }, 5000);
  platform::ui::testing::install_scripted_responder();
  w().StateTimer.set_Enabled(false);
  ASSERT_TRUE(clicked) << "the queued track started";
  EXPECT_TRUE(written_while_open) << "no tick reached the box's loop: "
                                  << f.dir.read("credits_left.dat");
}

// A paid entry saved by Power OFF keeps its price across the restart, so a
// file gone by then is given back when its turn comes, once.
TEST_F(PaidRequests, APaidEntrySavedAtPowerOffWhoseFileIsGoneIsRefundedAfterTheRestart) {
  start(true);
  prices(player::requests::kAudio, 1, 1, 1);
  credits(10);
  const std::string song = track("a.wav", "A", "S");
  request(song, 0, 0);
  ASSERT_EQ(st().credit_count, 9);
  w().power_down();
  ASSERT_NE(f.dir.read("queue.dat").find(song), std::string::npos);
  fs::remove(song);
  f.dir.write("debug.log", "");
  restart();
  EXPECT_EQ(queue(), std::vector<std::string>{song});
  EXPECT_EQ(st().credit_count, 9);
  w().StateTimer_Timer();
  EXPECT_TRUE(f.rec.played.empty());
  EXPECT_EQ(st().credit_count, 10);
  EXPECT_EQ(f.dir.read("credits_left.dat"), platform::with_check(" 10 \r\n"));
  auto log = f.log_texts();
  EXPECT_EQ(std::count(log.begin(), log.end(), "Queued file not found, 1 credit(s) given back: " + song), 1)
      << testing::PrintToString(log);
  // queue.dat still holds it (it is written only at shutdown); its price
  // has been given back, so a further start owes nothing more.
  restart();
  EXPECT_EQ(st().credit_count, 10);
  EXPECT_EQ(given_back_lines(), 1);
}

// With duplicates allowed, a free copy and a paid copy of one track: the
// copy removed is the one whose record goes, so the paid copy whose file
// has gone by its turn still gets its price back.
TEST_F(PaidRequests, RemovingAFreeCopyKeepsThePaidCopysRecord) {
  start(true, [](player::SettingsFile& s) { s.check10 = 1; });
  prices(player::requests::kAudio, 2, 2, 2);
  credits(10);
  const std::string song = track("a.wav", "A", "S");
  w().Check7.set_Value(ui::vbUnchecked);
  request(song, 0, 0);  // free
  w().Check7.set_Value(ui::vbChecked);
  request(song, 0, 0);  // paid
  request(song, 0, 0);  // paid
  ASSERT_EQ(queue().size(), 3u);
  ASSERT_EQ(st().credit_count, 6);
  // Moved about on the queue screen, each record goes with its entry.
  auto select = [&](int e) {
    st().selected_queue_entry = e;
    st().selected_queue_path = song;
  };
  select(0);
  w().nxButtons_H52_Click(1);  // the free copy down one
  ASSERT_EQ(st().selected_queue_entry, 1);
  w().nxButtons_H52_Click(2);  // and removed
  ASSERT_EQ(queue().size(), 2u);
  EXPECT_EQ(f.dir.read("paid_requests.dat"),
            platform::with_check(" 2 \r\nQueued\r\n 2 \r\n 0 \r\n" + song + "\r\nQueued\r\n 2 \r\n 0 \r\n" + song + "\r\n"));
  // A paid copy removed takes its own record.
  select(1);
  w().nxButtons_H52_Click(2);
  EXPECT_EQ(f.dir.read("paid_requests.dat"), platform::with_check(" 1 \r\nQueued\r\n 2 \r\n 0 \r\n" + song + "\r\n"));
  fs::remove(song);
  w().StateTimer_Timer();
  EXPECT_TRUE(queue().empty());
  EXPECT_EQ(st().credit_count, 8);
  EXPECT_EQ(f.dir.read("paid_requests.dat"), platform::with_check(" 0 \r\n"));
}

// A queue saved at "Power OFF" plays after the restart; once its entries
// have left the queue, no later crash brings them back, and those still
// queued keep coming back until they play.
TEST_F(PaidRequests, ASavedQueueDoesNotPlayAgainAfterEachLaterCrash) {
  start(true);
  prices(player::requests::kAudio, 1, 1, 1);
  credits(10);
  const std::string a = track("a.wav", "A", "S"), b = track("b.wav", "B", "T");
  request(a, 0, 0);
  request(b, 0, 0);
  w().power_down();
  restart();
  ASSERT_EQ(queue(), (std::vector<std::string>{a, b}));
  // Each start logged as the player logs a play.
  auto played = [&](const std::string& path) {
    std::string history = fs::exists(f.dir.path() / "User_history.dat") ? f.dir.read("User_history.dat") : "";
    f.dir.write("User_history.dat", history + history_of({path}));
  };
  // What a restart gives back stays the owner's alone as it is rewritten.
  ASSERT_EQ(::chmod((f.dir.path() / "queue.dat").c_str(), 0666), 0);
  w().StateTimer_Timer();
  EXPECT_EQ(f.rec.played, std::vector<std::string>{a});
  struct ::stat info {};
  ASSERT_EQ(::stat((f.dir.path() / "queue.dat").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  played(a);
  // Killed now: b comes back, a does not.
  f.rec.played.clear();
  restart();
  EXPECT_EQ(queue(), std::vector<std::string>{b});
  EXPECT_EQ(st().credit_count, 8) << "neither played twice nor given back";
  w().StateTimer_Timer();
  EXPECT_EQ(f.rec.played, std::vector<std::string>{b});
  played(b);
  f.rec.played.clear();
  restart();
  EXPECT_TRUE(queue().empty());
  w().StateTimer_Timer();
  EXPECT_TRUE(f.rec.played.empty());
  EXPECT_EQ(given_back_lines(), 0);
  // queue.dat keeps its layout: an empty queue.
  EXPECT_EQ(f.dir.read("queue.dat"), " 0 \r\n\r\n\r\n");
}

// The player stopped (a crash, a power cut) at each moment of a paid
// request's life: after the restart it is queued and still paid for, or its
// credits are back with one log line; a further restart changes nothing.
TEST_F(PaidRequests, AfterAStopAtAnyMomentEachPaidRequestPlaysOrIsRefundedOnce) {
  start(true);
  const std::string song = track("a.wav", "A", "S");
  const std::string other = track("b.wav", "B", "O");
  const std::string queued = " 1 \r\n" + song + "\r\ncover\r\n\r\n\r\n";
  struct Case {
    const char* moment;
    std::string credits, paid, queue, history;
    int credits_after;
    bool still_queued;
    int lines;
  } cases[] = {
      {"kept, the price not yet taken", " 10 \r\n", "Charging\r\n 1 \r\n 10 \r\n", "", "", 10, false, 0},
      {"the price taken, not yet queued", " 9 \r\n", "Charging\r\n 1 \r\n 10 \r\n", "", "", 10, false, 1},
      {"queued, no saved queue", " 9 \r\n", "Queued\r\n 1 \r\n 0 \r\n", "", "", 10, false, 1},
      {"queued, in the saved queue", " 9 \r\n", "Queued\r\n 1 \r\n 0 \r\n", queued, "", 9, true, 0},
      {"taken to play, played", " 9 \r\n", "Starting\r\n 1 \r\n 1 \r\n", "", history_of({other, song}), 9, false, 0},
      {"taken to play, not played", " 9 \r\n", "Starting\r\n 1 \r\n 1 \r\n", "", history_of({song, other}), 10,
       false, 1},
      {"refund kept, not yet given", " 9 \r\n", "Refunding\r\n 1 \r\n 9 \r\n", "", "", 10, false, 1},
      {"refund given, not yet forgotten", " 10 \r\n", "Refunding\r\n 1 \r\n 9 \r\n", "", "", 10, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.moment);
    f.player.reset();
    for (const char* name : {"queue.dat", "User_history.dat", "debug.log"}) fs::remove(f.dir.path() / name);
    // As the player wrote them, checks included.
    f.dir.write("credits_left.dat", platform::with_check(c.credits));
    f.dir.write("paid_requests.dat", platform::with_check(" 1 \r\n" + c.paid + song + "\r\n"));
    if (!c.queue.empty()) f.dir.write("queue.dat", c.queue);
    if (!c.history.empty()) f.dir.write("User_history.dat", c.history);
    restart();
    EXPECT_EQ(st().credit_count, c.credits_after);
    EXPECT_EQ(queue(), c.still_queued ? std::vector<std::string>{song} : std::vector<std::string>{});
    EXPECT_EQ(given_back_lines(), c.lines) << testing::PrintToString(f.log_texts());
    if (c.lines == 1) {
      auto log = f.log_texts();
      EXPECT_EQ(std::count(log.begin(), log.end(), "Paid request not in the saved queue, 1 credit(s) given back: " + song), 1)
          << testing::PrintToString(log);
    }
    const std::string owed =
        platform::with_check(c.still_queued ? " 1 \r\nQueued\r\n 1 \r\n 0 \r\n" + song + "\r\n" : " 0 \r\n");
    EXPECT_EQ(f.dir.read("paid_requests.dat"), owed);
    // Started again: nothing given twice, nothing played twice.
    restart();
    EXPECT_EQ(st().credit_count, c.credits_after);
    EXPECT_EQ(given_back_lines(), c.lines);
    EXPECT_EQ(f.dir.read("paid_requests.dat"), owed);
  }
}

// paid_requests.dat is the player's own: a digit changed by anyone else
// that still reads (a price 2 -> 200, a refund's mark 9 -> 0, which made it
// look given) is caught by its check and gives nothing back; the file is set
// aside with a line naming it, and the credits held stay as they were.
TEST_F(PaidRequests, ADigitChangedInThePaidRequestsGivesNothingBack) {
  start(true);
  const std::string song = track("a.wav", "A", "S");
  struct Case {
    const char* what;
    std::string paid, from, to;
  } cases[] = {
      {"a price 2 -> 200", "Queued\r\n 2 \r\n 0 \r\n", " 2 ", "200"},
      {"a refund's mark 9 -> 0", "Refunding\r\n 1 \r\n 9 \r\n", " 9 ", " 0 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    f.player.reset();
    for (const char* name : {"queue.dat", "debug.log", "paid_requests.dat.damaged"}) fs::remove(f.dir.path() / name);
    f.dir.write("credits_left.dat", platform::with_check(" 9 \r\n"));
    std::string bytes = platform::with_check(" 1 \r\n" + c.paid + song + "\r\n");
    const size_t at = bytes.find(c.from, 5);
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, c.from.size(), c.to);
    f.dir.write("paid_requests.dat", bytes);
    restart();
    w().StateTimer_Timer();
    EXPECT_EQ(st().credit_count, 9);
    EXPECT_EQ(given_back_lines(), 0) << testing::PrintToString(f.log_texts());
    EXPECT_EQ(f.dir.read("paid_requests.dat.damaged"), bytes);
    auto log = f.log_texts();
    EXPECT_EQ(std::count(log.begin(), log.end(),
                         "paid_requests.dat is damaged: set aside as paid_requests.dat.damaged; its check does not "
                         "match what it holds, so nothing of it is taken; no request's credits are given back"),
              1)
        << testing::PrintToString(log);
  }
}

// A damaged paid requests file is set aside before it is written again,
// its entries before the damage still owed; one others could write is
// refused, set aside, and owes nothing.
TEST_F(PaidRequests, ADamagedOrForeignPaidRequestsFileIsSetAsideBeforeItIsReplaced) {
  start(true);
  const std::string song = track("a.wav", "A", "S");
  const std::string entry = "Queued\r\n 2 \r\n 0 \r\n" + song + "\r\n";
  struct Case {
    const char* what;
    std::string bytes;
    mode_t mode;
    const char* aside;
    int credits_after;
  } cases[] = {
      {"random bytes", "\x93\x11\xfe\x02 \x7f\r\n\xff", 0600, "paid_requests.dat.damaged", 9},
      {"a count past 64 bits", " 99999999999999999999999 \r\n" + entry, 0600, "paid_requests.dat.damaged", 9},
      {"a good entry, then damage", " 2 \r\n" + entry + "Queued\r\n\x93\xfe", 0600, "paid_requests.dat.damaged", 11},
      {"writable by others", " 1 \r\n" + entry, 0666, "paid_requests.dat.refused", 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    f.player.reset();
    for (const char* name : {"queue.dat", "debug.log", "paid_requests.dat.damaged", "paid_requests.dat.refused"})
      fs::remove(f.dir.path() / name);
    // Files from before the money files held checks: what reads is taken.
    fs::remove(f.dir.path() / ".corvane.checks");
    f.dir.write("credits_left.dat", " 9 \r\n");
    f.dir.write("paid_requests.dat", c.bytes);
    ASSERT_EQ(::chmod((f.dir.path() / "paid_requests.dat").c_str(), c.mode), 0);
    restart();
    EXPECT_EQ(f.dir.read(c.aside), c.bytes) << "kept as it was";
    if (c.mode == 0600) EXPECT_EQ(f.dir.read("paid_requests.dat"), platform::with_check(" 0 \r\n"));
    else EXPECT_FALSE(fs::exists(f.dir.path() / "paid_requests.dat"));
    EXPECT_EQ(st().credit_count, c.credits_after);
    EXPECT_EQ(f.set_aside_lines("paid_requests.dat", c.aside), 1) << testing::PrintToString(f.log_texts());
  }
}

// A Play Now paid for while another start is under way waits for it; its
// file gone by its turn, it played nothing and its price comes back.
TEST_F(PaidRequests, APaidStartWhoseFileVanishedIsGivenBackWhateverTheRoadToIt) {
  f.adjust_hooks = [](player::NeighbourHooks& h) { h.Play_track3 = {}; };
  start(true);
  prices(player::requests::kAudio, 1, 1, 2);
  credits(10);
  const std::string first = track("a.wav", "A", "S");
  const std::string second = track("b.wav", "B", "T");
  // Asked for while the first start yields, then its file removed.
  bool asked = false;
  QTimer::singleShot(0, [&] {
    asked = true;
    request(second, 1, 0);
    fs::remove(second);
  });
  f.dir.write("debug.log", "");
  request(first, 1, 0);
  ASSERT_TRUE(asked) << "asked for during the first start";
  EXPECT_EQ(st().credit_count, 10) << "neither played";
  EXPECT_EQ(f.dir.read("paid_requests.dat"), platform::with_check(" 0 \r\n"));
  auto log = f.log_texts();
  EXPECT_EQ(std::count(log.begin(), log.end(), "Cannot play, file not found, 2 credit(s) given back: " + second), 1)
      << testing::PrintToString(log);

  EXPECT_TRUE(f.rec.played.empty());
}

}  // namespace
