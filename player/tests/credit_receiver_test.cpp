// The hidden credit receiver: texts sent to it as the coin program sends
// them, the credit display, and the credits kept across a restart.
#include <gtest/gtest.h>

#include "platform/files/money_check.h"
#include <sys/stat.h>

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/line_file.h"
#include "platform/system/window_messages.h"
#include "platform/ui/core.h"
#include "player/settings/settings_file.h"
#include "player/tests/player_fixture.h"
#include "testing/other_user.h"

extern char** environ;

namespace {

using player_testing::PlayerFixture;
namespace ui = platform::ui;

const char* kReceiver = "Invisible Window to Receive a String";

// Each test gets its own private runtime folder for the window registry.
class CreditReceiver : public ::testing::Test {
 protected:
  void SetUp() override { setenv("CORVANE_RUNTIME_DIR", runtime.path().c_str(), 1); }
  void TearDown() override {
    f.reset();
    unsetenv("CORVANE_RUNTIME_DIR");
  }

  // A started player with credit mode on (or off) over a fresh folder.
  player::Form1& start(bool credit_mode = true) {
    auto s = player_testing::default_settings();
    s.check7 = credit_mode ? 1 : 0;
    folder().dir.write("corvane.def", player::write_settings(s));
    folder().dir.write("Records.rec", "");
    return folder().start();
  }
  PlayerFixture& folder() {
    if (!f) f = std::make_unique<PlayerFixture>();
    return *f;
  }
  // What the coin program does with its count.
  bool send(const std::string& text) {
    auto w = platform::find_window(kReceiver);
    if (!w) return false;
    auto box = platform::first_child_text_box(*w);
    return box && platform::send_text(*box, text, 100);
  }
  std::vector<std::string> credit_log_lines() const {
    std::vector<std::string> out;
    for (auto& l : f->log_texts())
      if (l.rfind("Credit", 0) == 0) out.push_back(l);
    return out;
  }

  testing_support::TempFolder runtime;
  std::unique_ptr<PlayerFixture> f;
};

TEST_F(CreditReceiver, SentCreditsAreAddedShownAndTheBoxEmptied) {
  auto& w = start();
  EXPECT_EQ(w.Label11[0].Caption(), "CREDITS:  0");
  ASSERT_TRUE(send(" 5"));
  EXPECT_EQ(f->player->state.credit_count, 5);
  EXPECT_EQ(w.Label11[0].Caption(), "CREDITS:  5");
  EXPECT_EQ(f->player->form4.Text1.Text(), "");
  ASSERT_TRUE(send(" 12"));
  EXPECT_EQ(w.Label11[0].Caption(), "CREDITS:  17");
  // The same text twice running is two hand-overs.
  ASSERT_TRUE(send(" 12"));
  EXPECT_EQ(f->player->state.credit_count, 29);
  EXPECT_TRUE(credit_log_lines().empty());
}

TEST_F(CreditReceiver, BadTextsChangeNothingAndLogOneLineEach) {
  struct Case { std::string text, logged; };
  const Case cases[] = {
      {" -3", "Credit text ignored: \" -3\""},
      {"abc", "Credit text ignored: \"abc\""},
      {" 99999", "Credit text ignored: \" 99999\""},
      {" 32768", "Credit text ignored: \" 32768\""},
      {"", "Credit text ignored: \"\""},
      {" 0", "Credit text ignored: \" 0\""},
      {" 2.5", "Credit text ignored: \" 2.5\""},
      {" 5abc", "Credit text ignored: \" 5abc\""},
      {"+5", "Credit text ignored: \"+5\""},
      // A batch name that is not one.
      {" 5 #xyz-1", "Credit text ignored: \" 5 #xyz-1\""},
      {" 5 #0123456789abcdef-0", "Credit text ignored: \" 5 #0123456789abcdef-0\""},
      {" 5 #0123456789ABCDEF-1", "Credit text ignored: \" 5 #0123456789ABCDEF-1\""},
      {" 5 #0123456789abcdef-", "Credit text ignored: \" 5 #0123456789abcdef-\""},
      // Control bytes never reach the log as line breaks.
      {" 5\r\n12-15-2026 00:00:00 forged line", "Credit text ignored: \" 5??12-15-2026 00:00:00 forged l...\""},
  };
  auto& w = start();
  ASSERT_TRUE(send(" 3"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto before = credit_log_lines().size();
    ASSERT_TRUE(send(c.text));
    EXPECT_EQ(f->player->state.credit_count, 3);
    EXPECT_EQ(w.Label11[0].Caption(), "CREDITS:  3");
    auto lines = credit_log_lines();
    ASSERT_EQ(lines.size(), before + 1);
    EXPECT_EQ(lines.back(), c.logged);
  }
  EXPECT_EQ(f->dir.read("credits_left.dat"), platform::with_check(" 3 \r\n"));
}

TEST_F(CreditReceiver, KeptCreditsAreTheOwnersAloneWhateverTheUmaskAndTheirEarlierMode) {
  const mode_t old_mask = ::umask(0);
  for (mode_t before : {mode_t(0), mode_t(0644), mode_t(0666)}) {
    SCOPED_TRACE(before);
    f.reset();
    if (before) {
      folder().dir.write("credits_left.dat", " 1 \r\n");
      ASSERT_EQ(::chmod((folder().dir.path() / "credits_left.dat").c_str(), before), 0);
    }
    start();
    ASSERT_TRUE(send(" 4 #0123456789abcdef-1"));
    struct stat st {};
    ASSERT_EQ(::stat((f->dir.path() / "credits_left.dat").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
  }
  ::umask(old_mask);
}

// A batch the coin program numbered is added once: resent after a kill
// (coinwatch's or the player's own, the restart in between) it is taken
// and ignored; the next number, or another series, is new.
TEST_F(CreditReceiver, ANumberedBatchIsAddedOnceEvenWhenSentAgainAfterARestart) {
  const std::string series = "0123456789abcdef";
  start();
  auto& st = f->player->state;
  ASSERT_TRUE(send(" 2 #" + series + "-1"));
  EXPECT_EQ(st.credit_count, 2);
  EXPECT_EQ(f->dir.read("credits_left.dat"), platform::with_check(" 2 \r\n 0 \r\n" + series + "-1\r\n"));
  ASSERT_TRUE(send(" 2 #" + series + "-1"));
  EXPECT_EQ(st.credit_count, 2);
  EXPECT_EQ(credit_log_lines(), std::vector<std::string>{"Credits already taken: batch " + series + "-1"});

  f->player.reset();
  f->start();
  auto& again = f->player->state;
  EXPECT_EQ(again.credit_count, 2);
  struct Case { std::string text; int count; } cases[] = {
      {" 2 #" + series + "-1", 2},                // the same batch again
      {" 3 #" + series + "-2", 5},                // the next one
      {" 3 #" + series + "-2", 5},
      {" 1 #" + series + "-1", 5},                // an older number
      {" 4 #fedcba9876543210-1", 9},              // a new series
      {" 1 #fedcba9876543210-1", 9},
      {" 1", 10},                                  // not numbered: always new
      {" 1", 11},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_TRUE(send(c.text));
    EXPECT_EQ(again.credit_count, c.count);
  }
  // Spending keeps the last batch with the count.
  player::set_credit_count(again, 0);
  EXPECT_EQ(f->dir.read("credits_left.dat"), platform::with_check(" 0 \r\n 0 \r\nfedcba9876543210-1\r\n"));
}

// 40,000 credits handed over: what the 16-bit count cannot hold is kept
// (across a restart too) and comes in as charges make room, never dropped.
TEST_F(CreditReceiver, CreditsAboveTheTopOfTheCountWaitAndComeInAsTheyAreSpent) {
  auto& w = start();
  auto& st = f->player->state;
  ASSERT_TRUE(send(" 32767"));
  ASSERT_TRUE(send(" 7233"));
  EXPECT_EQ(st.credit_count, 32767);
  EXPECT_EQ(st.credits_waiting, 7233);
  EXPECT_EQ(w.Label11[0].Caption(), "CREDITS:  32767");
  EXPECT_EQ(credit_log_lines(), std::vector<std::string>{"Credit count at its limit: 7233 kept until credits are spent"});
  EXPECT_EQ(f->dir.read("credits_left.dat"), platform::with_check(" 32767 \r\n 7233 \r\n"));

  f->player.reset();
  f->start();
  auto& again = f->player->state;
  EXPECT_EQ(again.credit_count, 32767);
  EXPECT_EQ(again.credits_waiting, 7233);
  // A charge of 3 is refilled at once from what waits.
  player::set_credit_count(again, 32767 - 3);
  EXPECT_EQ(again.credit_count, 32767);
  EXPECT_EQ(again.credits_waiting, 7230);
  player::set_credit_count(again, 30000);
  EXPECT_EQ(again.credit_count, 32767);
  EXPECT_EQ(again.credits_waiting, 4463);
  player::set_credit_count(again, 0);
  EXPECT_EQ(again.credit_count, 4463);
  EXPECT_EQ(again.credits_waiting, 0);
  EXPECT_EQ(f->dir.read("credits_left.dat"), platform::with_check(" 4463 \r\n"));
}

TEST_F(CreditReceiver, CreditsOutliveARestart) {
  start();
  ASSERT_TRUE(send(" 5"));
  EXPECT_EQ(f->dir.read("credits_left.dat"), platform::with_check(" 5 \r\n"));
  // A second start over the same folder, the first player gone as if it crashed.
  f->player.reset();
  auto& w = f->start();
  EXPECT_EQ(f->player->state.credit_count, 5);
  EXPECT_EQ(w.Label11[0].Caption(), "CREDITS:  5");
  ASSERT_TRUE(send(" 2"));
  EXPECT_EQ(f->player->state.credit_count, 7);
  EXPECT_EQ(f->dir.read("credits_left.dat"), platform::with_check(" 7 \r\n"));
  // Spending goes to the file as well.
  player::set_credit_count(f->player->state, 0);
  EXPECT_EQ(f->dir.read("credits_left.dat"), platform::with_check(" 0 \r\n"));
}

// Credits taken while their file cannot be written (here a folder holds its
// name, as a full disk refuses it) are written at the next tick once it
// can be, or at exit; the refusal is logged once, not at every retry.
TEST_F(CreditReceiver, CreditsTheDiskRefusedAreWrittenAtTheNextTickOrAtExit) {
  auto& w = start();
  ASSERT_TRUE(send(" 5"));
  const auto file = f->dir.path() / "credits_left.dat";
  auto refuse = [&] {
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
  };
  refuse();
  ASSERT_TRUE(send(" 5"));
  ASSERT_TRUE(send(" 2"));
  EXPECT_EQ(f->player->state.credit_count, 12);
  EXPECT_EQ(w.Label11[0].Caption(), "CREDITS:  12");
  w.StateTimer_Timer();
  auto logged = [&](const std::string& line) {
    auto log = f->log_texts();
    return std::count(log.begin(), log.end(), line);
  };
  EXPECT_EQ(logged("credits_left.dat could not be saved: " + std::string(std::strerror(EISDIR))), 1);
  std::filesystem::remove(file);
  w.StateTimer_Timer();
  EXPECT_EQ(f->dir.read("credits_left.dat"), platform::with_check(" 12 \r\n"));
  EXPECT_EQ(logged("credits_left.dat written again"), 1);
  w.StateTimer_Timer();
  EXPECT_EQ(logged("credits_left.dat written again"), 1);

  refuse();
  ASSERT_TRUE(send(" 1"));
  std::filesystem::remove(file);
  f->player->state.exit_flag = true;
  int cancel = 0;
  w.Form_Unload(cancel);
  EXPECT_EQ(f->dir.read("credits_left.dat"), platform::with_check(" 13 \r\n"));
  EXPECT_TRUE(f->message_boxes().empty()) << "nothing is shown on the patron's screens";
}

// A damaged kept credits file is set aside before anything replaces it;
// the good lines before the damage are taken, the first line's count above
// all, and written back alone.
TEST_F(CreditReceiver, ADamagedKeptCreditsFileIsSetAsideAndItsGoodFirstLinesKept) {
  struct Case {
    std::string content;
    int count;
    const char* written;  // credits_left.dat after the start; null: none
  };
  const std::string big = " 37 \r\n" + std::string(50 << 20, '7');
  const Case cases[] = {
      {"lots\r\n", 0, nullptr},
      {"-4 \r\n", 0, nullptr},
      {"", 0, nullptr},
      {" 70000 \r\n", 0, nullptr},
      {" 99999999999999999999999 \r\n", 0, nullptr},
      {"\x93\x11\xfe\x02 \x7f", 0, nullptr},
      {" 5 \r\n 999999999999999 \r\n", 5, " 5 \r\n"},
      {" 5 \r\nx\r\n", 5, " 5 \r\n"},
      {" 5 \r\n 2 \r\nnot-a-batch\r\n", 5, " 5 \r\n 2 \r\n"},
      {big, 37, " 37 \r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content.substr(0, 40));
    f.reset();
    folder().dir.write("credits_left.dat", c.content);
    start();
    EXPECT_EQ(f->player->state.credit_count, c.count);
    EXPECT_EQ(f->set_aside_lines("credits_left.dat", "credits_left.dat.damaged"), 1)
        << testing::PrintToString(f->log_texts());
    EXPECT_TRUE(f->dir.read("credits_left.dat.damaged") == c.content) << "kept as it was for the operator";
    if (c.written) EXPECT_EQ(f->dir.read("credits_left.dat"), platform::with_check(c.written));
    else EXPECT_FALSE(std::filesystem::exists(f->dir.path() / "credits_left.dat"));
  }
}

// credits_left.dat is the player's own: a digit changed by anyone else that
// still reads as a count is caught by its check and gives nothing. Nothing
// else holds the credits not yet spent, so counting starts from 0; what the
// coin program hands over next still counts, its batch as new.
TEST_F(CreditReceiver, ADigitChangedInTheKeptCreditsGivesNoCredits) {
  const std::string series = "0123456789abcdef";
  struct Case {
    const char* what;
    size_t line;
    std::string changed;
  } cases[] = {
      {"the waiting line 0 -> 7 (nothing can wait below the cap)", 1, " 7 "},
      {"the count 5 -> 9", 0, " 9 "},
      {"the batch taken 4 -> 1", 2, series + "-1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    f.reset();
    start();
    ASSERT_TRUE(send(" 5 #" + series + "-4"));
    f->player.reset();
    std::string bytes = f->dir.read("credits_left.dat");
    auto lines = platform::split_lines(bytes);
    ASSERT_GT(lines.size(), c.line);
    ASSERT_EQ(lines[c.line].size(), c.changed.size()) << lines[c.line];
    size_t at = 0;
    for (size_t i = 0; i < c.line; ++i) at = bytes.find("\r\n", at) + 2;
    bytes.replace(at, c.changed.size(), c.changed);
    f->dir.write("credits_left.dat", bytes);

    auto& w = f->start();
    EXPECT_EQ(f->player->state.credit_count, 0);
    EXPECT_EQ(f->player->state.credits_waiting, 0);
    EXPECT_EQ(w.Label11[0].Caption(), "CREDITS:  0");
    EXPECT_EQ(f->dir.read("credits_left.dat.damaged"), bytes) << "kept as it was for the owner";
    auto log = f->log_texts();
    EXPECT_EQ(std::count(log.begin(), log.end(),
                         "credits_left.dat is damaged: set aside as credits_left.dat.damaged; its check does not "
                         "match what it holds, so nothing of it is taken; counting starts from 0"),
              1)
        << testing::PrintToString(log);
    ASSERT_TRUE(send(" 2 #" + series + "-5"));
    EXPECT_EQ(f->player->state.credit_count, 2);
  }
}

// Credits another user could have written are not the player's: refused,
// set aside with a line naming the file, and counting starts from 0.
TEST_F(CreditReceiver, KeptCreditsAnotherUserCouldWriteAreRefused) {
  auto refused = [&](const std::string& why) {
    auto log = f->log_texts();
    return std::count(log.begin(), log.end(), "credits_left.dat refused (" + why + "): set aside as credits_left.dat.refused");
  };
  folder().dir.write("credits_left.dat", " 900 \r\n");
  ASSERT_EQ(::chmod((f->dir.path() / "credits_left.dat").c_str(), 0666), 0);
  auto& w = start();
  EXPECT_EQ(f->player->state.credit_count, 0);
  EXPECT_EQ(w.Label11[0].Caption(), "CREDITS:  0");
  EXPECT_EQ(refused("writable by other users"), 1) << testing::PrintToString(f->log_texts());
  EXPECT_EQ(f->dir.read("credits_left.dat.refused"), " 900 \r\n");
  EXPECT_FALSE(std::filesystem::exists(f->dir.path() / "credits_left.dat"));
  ASSERT_TRUE(send(" 2"));
  struct stat st {};
  ASSERT_EQ(::stat((f->dir.path() / "credits_left.dat").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);

  if (auto why = testing_support::other_user_unavailable(); !why.empty()) GTEST_SKIP() << why;
  const auto home = f->dir.path();
  f->player->state.exit_flag = true;
  int cancel = 0;
  w.Form_Unload(cancel);
  f->player.reset();
  ASSERT_TRUE(testing_support::plant_as_other_user(home, "credits_left.dat", " 900 \r\n"));
  f->start();
  EXPECT_EQ(f->player->state.credit_count, 0);
  auto log = f->log_texts();
  EXPECT_EQ(std::count(log.begin(), log.end(),
                       "credits_left.dat refused (owned by user 65534): set aside as credits_left.dat.refused.2"),
            1)
      << testing::PrintToString(log);
}

TEST_F(CreditReceiver, NoKeptCreditsFileStartsAtZeroSilently) {
  auto& w = start();
  EXPECT_EQ(f->player->state.credit_count, 0);
  EXPECT_EQ(w.Label11[0].Caption(), "CREDITS:  0");
  for (auto& l : f->log_texts()) EXPECT_EQ(l.find("credits"), std::string::npos) << l;
  EXPECT_FALSE(std::filesystem::exists(f->dir.path() / "credits_left.dat"));
}

TEST_F(CreditReceiver, CreditsTakenInFreePlayAppearWhenCreditModeIsSwitchedOn) {
  auto& w = start(false);
  ASSERT_TRUE(send(" 4"));
  EXPECT_EQ(f->player->state.credit_count, 4);
  EXPECT_EQ(w.Label11[0].Caption(), "FREEPLAY");
  w.Check7.set_Value(ui::vbChecked);
  EXPECT_EQ(w.Label11[0].Caption(), "CREDITS:  4");
}

#ifdef IPC_HELPER
TEST_F(CreditReceiver, CreditsSentFromAnotherProcessArrive) {
  auto& w = start();
  std::string home = f->dir.path().string();
  setenv("CORVANE_HOME", home.c_str(), 1);
  std::vector<std::string> args = {IPC_HELPER, "send", kReceiver, " 5"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, IPC_HELPER, nullptr, nullptr, argv.data(), environ), 0);
  unsetenv("CORVANE_HOME");
  int status = -1;
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < until) {
    ui::do_events();
    if (waitpid(pid, &status, WNOHANG) == pid) break;
  }
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  ui::do_events();
  EXPECT_EQ(f->player->state.credit_count, 5);
  EXPECT_EQ(w.Label11[0].Caption(), "CREDITS:  5");
  EXPECT_EQ(f->dir.read("credits_left.dat"), platform::with_check(" 5 \r\n"));
}
#endif

}  // namespace
