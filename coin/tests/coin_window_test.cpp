// The coin window offscreen: start-up from the files, the coin loop fed
// through the hook procedure, hand-overs to a recording stand-in, admin
// mode and the PIN, Save, Reset Meter, closing by the player.
#include "coin/form1.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QWidget>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "platform/files/line_file.h"
#include "platform/secrets/pin_digest.h"
#include "platform/system/window_messages.h"
#include "platform/ui/testing/scripted_responder.h"
#include "testing/full_disk.h"
#include "testing/kill_rounds.h"
#include "testing/other_user.h"
#include "testing/temp_folder.h"

namespace {

using coin::HandOver;
namespace fs = std::filesystem;

constexpr int A = 65, B = 66, C = 67;

struct CoinWindow : ::testing::Test {
  testing_support::TempFolder dir;
  std::string runtime;
  // The credits of each batch taken, as number text, and each whole text
  // tried with its batch name.
  std::vector<std::string> sent;
  std::vector<std::string> tried;
  HandOver answer = HandOver::Taken;
  std::unique_ptr<coin::Form1> form;
  int ended = 0;
  platform::ui::testing::ScriptedResponder* responder = nullptr;

  void SetUp() override {
    // A short private folder of our own for the window registrations.
    char name[] = "/tmp/coinwt-XXXXXX";
    ASSERT_TRUE(mkdtemp(name));
    runtime = name;
    setenv("CORVANE_RUNTIME_DIR", runtime.c_str(), 1);
    dir.make_program_folder();
    responder = &platform::ui::testing::install_scripted_responder();
  }
  void TearDown() override {
    form.reset();
    fs::remove_all(runtime);
  }
  // Slots: A worth 0.5, B worth 2, C worth 1; PIN 0123 written in clear.
  void write_settings(const std::string& values = "0.5\r\n2\r\n1\r\n4\r\n8\r\n") {
    dir.write("keycredit.dat",
              "Admin Pin\r\n0123\r\nKey mappings\r\n 65 \r\n 66 \r\n 67 \r\n-1 \r\n-1 \r\n");
    dir.write("credits.dat", values);
  }
  void load() {
    form = std::make_unique<coin::Form1>();
    form->install_hook = false;
    // A player not found is not asked for a text, as the real sender does.
    form->send = [this](const coin::HandOverText& text_of) {
      if (answer == HandOver::WindowNotFound || answer == HandOver::TextboxNotFound) return answer;
      std::string text = text_of();
      tried.push_back(text);
      if (answer == HandOver::Taken) sent.push_back(text.substr(0, text.find(" #")));
      return answer;
    };
    form->end_program = [this] { ++ended; };
    form->Load();
  }
  void key(int vk, bool down, bool alt = false, bool ctrl = false) {
    form->coin_key_hook({.vk = vk, .down = down, .alt = alt, .ctrl = ctrl});
  }
  void coin(int vk) { key(vk, true); key(vk, false); }
  void tick() { form->Timer1.fire(); }
  void enter(const std::string& entry) {
    form->Command4_Click();
    form->Text1.set_Text(entry);
    form->Command3_Click();
  }
  bool popups() { return !responder->calls().empty(); }
};

TEST_F(CoinWindow, FirstStartWithNoFilesCountsNothingAndRefusesAdminMode) {
  load();
  for (int i = 0; i < coin::kSlots; ++i) {
    EXPECT_EQ(form->Combo9[i].ListIndex(), -1);
    EXPECT_EQ(form->Combo9[i].Text(), "Combo9");
    EXPECT_EQ(form->Combo9[i].ListCount(), 131);
    EXPECT_EQ(form->Combo10[i].Text(), "Combo10");
    EXPECT_EQ(form->Combo10[i].ListCount(), 9);
    EXPECT_TRUE(form->Combo9[i].Locked());
    EXPECT_EQ(form->Label2[i].Caption(), coin::meter_caption(i, 0));
    EXPECT_EQ(form->Label2[i + 5].Caption(), coin::meter_caption(i, 0));
  }
  EXPECT_EQ(form->Combo9[0].List(65), "CHR 65 - A");
  EXPECT_EQ(form->Combo9[0].List(0), "CHR 0 - ");
  EXPECT_EQ(form->Combo10[0].List(0), "0.5");
  coin(A);
  tick();
  EXPECT_TRUE(sent.empty());

  // With no PIN stored, even an empty entry leaves the window locked.
  EXPECT_NE(form->Label5.Caption().find("keycredit.dat"), std::string::npos);
  enter("");
  EXPECT_FALSE(form->admin_mode());
  EXPECT_EQ(form->Caption(), "Coin Watch");
  EXPECT_EQ(form->Command4.Caption(), "SWITCH TO ADMIN MODE");
}

TEST_F(CoinWindow, StartUpReadsMetersMappingsAndValues) {
  write_settings();
  dir.write("meter 2.TOT", " 40 \r\n");
  dir.write("meter 2.CUR", " 4 \r\n");
  load();
  EXPECT_EQ(form->Combo9[1].ListIndex(), B);
  EXPECT_EQ(form->Combo9[3].ListIndex(), -1);
  EXPECT_EQ(form->Combo10[1].Text(), "2");
  EXPECT_EQ(form->total_meter(2), 40);
  EXPECT_EQ(form->current_meter(2), 4);
  EXPECT_EQ(form->Label2[2].Caption(), "Coin  2 Total: 40");
  EXPECT_EQ(form->Label2[7].Caption(), "Coin  2 Total: 4");
  EXPECT_TRUE(form->pin_stored());
}

TEST_F(CoinWindow, HalfCreditCoinsAddUpExactly) {
  write_settings();
  load();
  coin(A);
  tick();
  EXPECT_TRUE(sent.empty());  // half a credit waits for the next
  EXPECT_EQ(form->pending_fraction(), coin::kCreditUnit / 2);
  coin(A);
  tick();
  EXPECT_EQ(sent, std::vector<std::string>{" 1"});
  EXPECT_EQ(form->pending_credits(), 0);
  EXPECT_EQ(form->pending_fraction(), 0);
  EXPECT_EQ(form->total_meter(0), 2);
  EXPECT_EQ(dir.read("meter 0.TOT"), " 2 \r\n");
  EXPECT_EQ(dir.read("meter 0.CUR"), " 2 \r\n");
  // Three halves: one credit over, a half kept.
  coin(A); coin(A); coin(A);
  tick();
  EXPECT_EQ(sent, (std::vector<std::string>{" 1", " 1"}));
  EXPECT_EQ(form->pending_fraction(), coin::kCreditUnit / 2);
}

TEST_F(CoinWindow, EveryReleaseOfABurstCountsOnce) {
  write_settings();
  load();
  // Ten coins before the loop runs: none replaces another.
  for (int i = 0; i < 10; ++i) coin(C);
  EXPECT_TRUE(sent.empty());
  tick();
  EXPECT_EQ(form->total_meter(2), 10);
  EXPECT_EQ(dir.read("meter 2.TOT"), " 10 \r\n");
  EXPECT_EQ(sent, std::vector<std::string>{" 10"});
  tick();  // nothing handled twice
  EXPECT_EQ(form->total_meter(2), 10);
  EXPECT_EQ(sent.size(), 1u);
}

TEST_F(CoinWindow, WhichKeyEventsCount) {
  write_settings();
  load();
  // A held coin key repeats its down event and counts once, at release.
  key(B, true); key(B, true); key(B, true); key(B, false);
  tick();
  EXPECT_EQ(form->total_meter(1), 1);
  // Keys that come as system keys, or Ctrl+Esc, never count.
  key(B, true, /*alt=*/true); key(B, false, /*alt=*/true);
  key(27, false, false, /*ctrl=*/true);
  key(121, false);  // F10
  EXPECT_EQ(form->total_meter(1), 1);
  EXPECT_FALSE(form->Timer1.Enabled());
  // Ctrl+Alt (AltGr) is an ordinary key event.
  key(B, false, true, true);
  // An unmapped key and key downs count nothing.
  key(90, false);
  key(C, true);
  tick();
  EXPECT_EQ(form->total_meter(1), 2);
  EXPECT_EQ(form->total_meter(2), 0);
  EXPECT_EQ(sent, (std::vector<std::string>{" 2", " 2"}));
}

TEST_F(CoinWindow, AKeyPressedWhileAHandOverWaitsIsCountedAndHandedOverNext) {
  write_settings();
  load();
  bool pressed = false;
  form->send = [&](const coin::HandOverText& text_of) {
    std::string text = text_of();
    // The platform delivers the hook while the send waits for the player.
    if (!pressed) {
      pressed = true;
      key(B, true);
      key(B, false);
    }
    sent.emplace_back(text.substr(0, text.find(" #")));
    return HandOver::Taken;
  };
  coin(C);
  tick();
  // Counted as it came, and handed over in a batch of its own after the
  // one that was on its way.
  EXPECT_EQ(form->total_meter(1), 1);
  EXPECT_EQ(sent, (std::vector<std::string>{" 1", " 2"}));
  EXPECT_EQ(form->pending_credits(), 0);
}

// The coin is on the meters and in what is owed, in the files, as soon as
// its key is read: nothing waits for the loop's timer, where a kill would
// lose it from both.
TEST_F(CoinWindow, ACoinIsInItsFilesAsSoonAsItsKeyIsRead) {
  write_settings();
  load();
  answer = HandOver::WindowNotFound;
  coin(B);
  EXPECT_EQ(dir.read("meter 1.TOT"), " 1 \r\n");
  EXPECT_EQ(dir.read("meter 1.CUR"), " 1 \r\n");
  EXPECT_EQ(coin::read_pending().credits, 2);
  EXPECT_FALSE(fs::exists(dir.path() / "coin_journal.dat"));
  EXPECT_TRUE(form->Timer1.Enabled());
  EXPECT_TRUE(tried.empty());
}

// A batch is named by its series and number. One the player did not take
// is tried again under the same name with the same credits, also after a
// restart; coins counted meanwhile go in the next batch, under the next
// number, so the player can tell a batch resent after a kill from a new one.
TEST_F(CoinWindow, ABatchIsResentUnderItsNameUntilTakenAndCoinsMeanwhileGoInTheNext) {
  write_settings();
  load();
  const std::string series = form->pending().series;
  ASSERT_EQ(series.size(), 16u);
  answer = HandOver::NotAnswered;
  coin(B);
  tick();
  const std::string first = " 2 #" + series + "-1";
  EXPECT_EQ(tried, std::vector<std::string>{first});
  coin(C);
  tick();
  EXPECT_EQ(tried, (std::vector<std::string>{first, first}));
  EXPECT_EQ(form->pending().credits, 3);
  EXPECT_EQ(form->pending().in_flight, 2);
  // Kept as it stands, the batch in flight too.
  auto kept = coin::read_pending();
  EXPECT_EQ(kept, form->pending());

  form.reset();
  tried.clear();
  load();
  EXPECT_EQ(form->pending(), kept);
  answer = HandOver::Taken;
  form->Timer2.fire();
  EXPECT_EQ(tried, (std::vector<std::string>{first, " 1 #" + series + "-2"}));
  EXPECT_EQ(sent, (std::vector<std::string>{" 2", " 1"}));
  auto after = coin::read_pending();
  EXPECT_EQ(after.credits, 0);
  EXPECT_EQ(after.in_flight, 0);
  EXPECT_EQ(after.batch, 3);
  EXPECT_EQ(after.series, series);
}

// A kept file from before batches were numbered: its credits are owed and
// go over in a series of their own.
TEST_F(CoinWindow, AWaitingFileWithoutBatchesGetsASeries) {
  write_settings();
  dir.write("coin_pending.dat", " 4 \r\n 500000 \r\n");
  load();
  EXPECT_EQ(form->pending_credits(), 4);
  EXPECT_EQ(form->pending_fraction(), 500000);
  form->Timer2.fire();
  ASSERT_EQ(tried.size(), 1u);
  EXPECT_EQ(tried[0], " 4 #" + form->pending().series + "-1");
}

// What waited for a player that was not there goes over in one message.
TEST_F(CoinWindow, CoinsCountedWhileThePlayerIsAwayGoOverInOne) {
  write_settings();
  load();
  answer = HandOver::WindowNotFound;
  coin(B);
  tick();
  coin(C);
  tick();
  form->Timer2.fire();
  EXPECT_EQ(form->pending().in_flight, 0);
  answer = HandOver::Taken;
  form->Timer2.fire();
  EXPECT_EQ(tried, std::vector<std::string>{" 3 #" + form->pending().series + "-1"});
}

TEST_F(CoinWindow, TwoSlotsOnOneKeyBothCount) {
  write_settings();
  dir.write("keycredit.dat", "Admin Pin\r\n\r\nKey mappings\r\n 65 \r\n 65 \r\n-1 \r\n-1 \r\n-1 \r\n");
  dir.write("credits.dat", "0.5\r\nabc\r\n1\r\n1\r\n1\r\n");
  load();
  coin(A);
  tick();
  // Slot 1's value is no number: its coin is counted and worth nothing.
  EXPECT_EQ(form->total_meter(0), 1);
  EXPECT_EQ(form->total_meter(1), 1);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(form->pending_fraction(), coin::kCreditUnit / 2);
}

TEST_F(CoinWindow, FailedHandOverIsKeptShownAndRetriedWithoutABox) {
  write_settings();
  load();
  struct Case { HandOver failure; const char* shown; } cases[] = {
      {HandOver::WindowNotFound, "Window not found"},
      {HandOver::TextboxNotFound, "Textbox not found"},
      {HandOver::NotAnswered, "did not take"},
  };
  for (auto& c : cases) {
    sent.clear();
    answer = c.failure;
    coin(B);
    coin(C);
    tick();
    EXPECT_EQ(form->pending_credits(), 3) << c.shown;
    EXPECT_NE(form->Label5.Caption().find(c.shown), std::string::npos) << form->Label5.Caption();
    EXPECT_NE(form->Label5.Caption().find(" 3 credits waiting"), std::string::npos);
    form->Timer2.fire();  // still no player
    EXPECT_EQ(form->pending_credits(), 3);
    EXPECT_TRUE(form->Timer2.Enabled());
    answer = HandOver::Taken;
    form->Timer2.fire();  // the retry, with no key pressed
    EXPECT_EQ(sent, std::vector<std::string>{" 3"}) << c.shown;
    EXPECT_EQ(form->pending_credits(), 0);
    EXPECT_EQ(form->Label5.Caption(), "");
    form->Timer2.fire();
    EXPECT_EQ(sent.size(), 1u);
  }
  EXPECT_FALSE(popups());
}

TEST_F(CoinWindow, WaitingCreditsAndHalfCreditsSurviveACloseOrACrash) {
  write_settings();
  load();
  answer = HandOver::WindowNotFound;  // no player running
  coin(B);
  coin(A);  // half a credit on top
  tick();
  EXPECT_EQ(form->pending_credits(), 2);
  // The program goes away (closed or killed) with the credits still waiting.
  form.reset();
  EXPECT_NE(dir.read("coin_pending.dat"), "");

  sent.clear();
  answer = HandOver::Taken;
  load();
  EXPECT_EQ(form->pending_credits(), 2);
  EXPECT_EQ(form->pending_fraction(), coin::kCreditUnit / 2);
  form->Timer2.fire();
  EXPECT_EQ(sent, std::vector<std::string>{" 2"});
  coin(A);  // the kept half and this one make a credit
  tick();
  EXPECT_EQ(sent, (std::vector<std::string>{" 2", " 1"}));
  EXPECT_EQ(coin::read_pending().credits, 0);
  EXPECT_EQ(coin::read_pending().fraction, 0);
}

// A damaged waiting count still owes what its first line says, when that
// is a count; the rest (a half credit, a batch) is begun anew.
TEST(CoinPendingFile, DamagedFilesOweOnlyWhatTheirFirstLineSays) {
  testing_support::TempFolder dir;
  dir.make_program_folder();
  struct Case {
    const char* content;
    int64_t credits;
  } cases[] = {{"", 0},  {"x\r\n", 0}, {" 3 \r\n", 3}, {"-1 \r\n 0 \r\n", 0}, {" 1 \r\n 1000000 \r\n", 1},
               {" 1 \r\n.5\r\n", 1}, {" 9999999999999999999 \r\n 0 \r\n", 0}};
  for (const auto& c : cases) {
    dir.write("coin_pending.dat", c.content);
    const coin::Pending p = coin::read_pending();
    EXPECT_EQ(p.credits, c.credits) << c.content;
    EXPECT_EQ(p.fraction, 0) << c.content;
  }
  ASSERT_TRUE(coin::write_pending({.credits = 7, .fraction = 500000}));
  EXPECT_EQ(coin::read_pending().credits, 7);
  EXPECT_EQ(coin::read_pending().fraction, 500000);
}

// A count no coin acceptor could make (a 15-digit one sent 32767 at a time
// without end) is set aside where the operator can see it; coins count on.
TEST_F(CoinWindow, ImpossibleWaitingCountIsSetAsideAndCountingGoesOn) {
  write_settings();
  dir.write("coin_pending.dat", " 999999999999999 \r\n 0 \r\n");
  load();
  EXPECT_EQ(form->pending_credits(), 0);
  EXPECT_FALSE(fs::exists(dir.path() / "coin_pending.dat"));
  EXPECT_EQ(dir.read("coin_pending.dat.damaged"), " 999999999999999 \r\n 0 \r\n");
  EXPECT_EQ(form->Label5.Caption(),
            "coin_pending.dat is damaged: set aside as coin_pending.dat.damaged; nothing is waiting for the player");
  form->Timer2.fire();
  EXPECT_TRUE(sent.empty());
  coin(C);
  tick();
  EXPECT_EQ(sent, std::vector<std::string>{" 1"});
  EXPECT_FALSE(popups());
}

// A coin of a slot whose value in credits.dat is past what any coin could
// give: that line alone takes the value last saved, or none without it,
// and the window and debug.log say which file, which line and from where.
TEST_F(CoinWindow, AValueNoCoinCouldGiveTakesTheValueLastSavedOrNoneAndSaysSo) {
  write_settings();
  load();
  enter("0123");
  form->Command5_Click();
  enter("0123");
  form.reset();
  for (const char* value : {"9999999999999999999", "99999999999999999999", "40000"}) {
    for (bool copy : {true, false}) {
      SCOPED_TRACE(std::string(value) + (copy ? " with" : " without") + " the values last saved");
      sent.clear();
      for (const char* f : {"credits.dat.damaged", "meter 1.TOT", "meter 1.CUR", "debug.log"}) fs::remove(dir.path() / f);
      if (!copy) fs::remove(dir.path() / "credits.dat.last-good");
      const std::string written = std::string("0.5\r\n") + value + "\r\n1\r\n4\r\n8\r\n";
      dir.write("credits.dat", written);
      load();
      coin(B);
      tick();
      EXPECT_EQ(sent, copy ? std::vector<std::string>{" 2"} : std::vector<std::string>{});
      EXPECT_EQ(form->total_meter(1), 1);
      EXPECT_LE(form->pending_credits(), 2);
      const std::string told =
          std::string("credits.dat: line 2 does not read, so its value comes from ") +
          (copy ? "the settings last saved (credits.dat.last-good)" : "a value worth nothing");
      const std::string shown = form->Label5.Caption();
      EXPECT_NE(shown.find(told), std::string::npos) << shown;
      EXPECT_NE(dir.read("debug.log").find("coinwatch: " + told), std::string::npos);
      EXPECT_EQ(dir.read("credits.dat"), written) << "the owner's file as written";
      EXPECT_FALSE(fs::exists(dir.path() / "credits.dat.damaged"));
      form.reset();
      if (!copy) {
        // Saved again in admin mode, the values are known once more.
        dir.write("credits.dat", "0.5\r\n2\r\n1\r\n4\r\n8\r\n");
        load();
        enter("0123");
        form->Command5_Click();
        form.reset();
      }
    }
  }
}

TEST_F(CoinWindow, ADamagedKeyFileKeepsTheKeysLastSaved) {
  write_settings();
  load();
  enter("0123");
  form->Command5_Click();
  form.reset();
  dir.write("keycredit.dat", "Admin Pin\r\n$y$j9T$x\r\nKey mappings\r\n 99999999999999999999 \r\n");
  load();
  coin(B);
  tick();
  EXPECT_EQ(sent, std::vector<std::string>{" 2"});
  enter("0123");
  EXPECT_TRUE(form->admin_mode()) << "the PIN last saved";
  EXPECT_NE(form->Label5.Caption().find("keycredit.dat is damaged"), std::string::npos) << form->Label5.Caption();
  form.reset();
  // With no copy to go back to, no key counts and the window says why.
  fs::remove(dir.path() / "keycredit.dat.last-good");
  dir.write("keycredit.dat", "\x01\x02random\r\n");
  sent.clear();
  load();
  coin(B);
  tick();
  EXPECT_TRUE(sent.empty());
  EXPECT_NE(form->Label5.Caption().find("no key counts as a coin"), std::string::npos) << form->Label5.Caption();
}

// A value typed in admin mode is the owner's, on the list or not, and a
// coin gives it at once; only one no coin could give is not used or saved.
TEST_F(CoinWindow, ATypedValueIsCreditedAndSavedUnlessNoCoinCouldGiveIt) {
  write_settings();
  load();
  enter("0123");
  form->Combo10[1].set_Text("12");
  coin(B);
  tick();
  EXPECT_EQ(sent, std::vector<std::string>{" 12"});
  form->Command5_Click();
  EXPECT_EQ(platform::split_lines(dir.read("credits.dat")).at(1), "12");
  EXPECT_EQ(form->Label5.Caption().find("nothing was saved"), std::string::npos)
      << form->Label5.Caption();

  sent.clear();
  form->Combo10[1].set_Text("99999999999999999999");
  coin(B);
  tick();
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(form->total_meter(1), 2);
  EXPECT_NE(form->Label5.Caption().find("Coin 2 is set to 99999999999999999999, more than the "
                                        "32767 credits a coin can give: its coin gave none"),
            std::string::npos)
      << form->Label5.Caption();
  const std::string before = dir.read("credits.dat");
  form->Command5_Click();
  EXPECT_EQ(dir.read("credits.dat"), before);
  EXPECT_NE(form->Label5.Caption().find("nothing was saved"), std::string::npos);
}

// Coin files that another user could have written are not taken: one open
// to others' writes, and one another user renamed over the program's own.
// They are set aside; the settings last saved and the meters' own counts
// go on.
TEST_F(CoinWindow, CoinFilesOthersCouldWriteAreRefused) {
  write_settings();
  dir.write("meter 1.TOT", " 4 \r\n");
  load();
  enter("0123");
  form->Command5_Click();
  form.reset();
  dir.write("credits.dat", "8\r\n8\r\n8\r\n8\r\n8\r\n");
  ASSERT_EQ(::chmod((dir.path() / "credits.dat").c_str(), 0666), 0);
  dir.write("meter 1.TOT", " 900 \r\n");
  ASSERT_EQ(::chmod((dir.path() / "meter 1.TOT").c_str(), 0622), 0);
  load();
  coin(B);
  tick();
  EXPECT_EQ(sent, std::vector<std::string>{" 2"});
  EXPECT_EQ(form->total_meter(1), 1);
  EXPECT_EQ(dir.read("credits.dat.refused"), "8\r\n8\r\n8\r\n8\r\n8\r\n");
  EXPECT_EQ(dir.read("meter 1.TOT.refused"), " 900 \r\n");
  const std::string shown = form->Label5.Caption();
  EXPECT_NE(shown.find("credits.dat refused (writable by other users): set aside as credits.dat.refused"),
            std::string::npos) << shown;
  EXPECT_NE(shown.find("meter 1.TOT refused"), std::string::npos) << shown;
  struct stat st {};
  ASSERT_EQ(::stat((dir.path() / "credits.dat").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  form.reset();

  if (auto why = testing_support::other_user_unavailable(); !why.empty()) GTEST_SKIP() << why;
  ASSERT_TRUE(testing_support::plant_as_other_user(dir.path(), "credits.dat", "8\r\n8\r\n8\r\n8\r\n8\r\n"));
  sent.clear();
  load();
  coin(B);
  tick();
  EXPECT_EQ(sent, std::vector<std::string>{" 2"});
  EXPECT_NE(form->Label5.Caption().find("credits.dat refused (owned by user 65534): set aside as credits.dat.refused.2"),
            std::string::npos) << form->Label5.Caption();
}

// Killed after a coin's journal but before all its files: the next start
// writes what the journal holds, then the journal goes; a damaged journal
// is set aside and the files are left as they are.
TEST_F(CoinWindow, ACoinCutShortByAKillIsFinishedAtTheNextStart) {
  write_settings();
  dir.write("meter 1.TOT", " 4 \r\n");
  dir.write("meter 1.CUR", " 2 \r\n");
  dir.write("coin_pending.dat", " 3 \r\n 0 \r\n");
  answer = HandOver::WindowNotFound;
  ASSERT_TRUE(coin::write_coin_step({1, 5, 3, {.credits = 5, .fraction = 500000}}));
  load();
  EXPECT_EQ(form->total_meter(1), 5);
  EXPECT_EQ(form->current_meter(1), 3);
  EXPECT_EQ(form->pending_credits(), 5);
  EXPECT_EQ(form->pending_fraction(), 500000);
  EXPECT_EQ(dir.read("meter 1.TOT"), " 5 \r\n");
  EXPECT_FALSE(fs::exists(dir.path() / "coin_journal.dat"));
  // Each coin leaves no journal behind once its files are written.
  coin(B);
  tick();
  EXPECT_EQ(form->total_meter(1), 6);
  EXPECT_EQ(coin::read_pending().credits, 7);
  EXPECT_FALSE(fs::exists(dir.path() / "coin_journal.dat"));

  form.reset();
  dir.write("coin_journal.dat", " 9 \r\n 5 \r\n 3 \r\n 5 \r\n 0 \r\n");  // no slot 9
  load();
  EXPECT_EQ(form->total_meter(1), 6);
  EXPECT_EQ(form->pending_credits(), 7);
  EXPECT_TRUE(fs::exists(dir.path() / "coin_journal.dat.damaged"));
}

// coin_pending.dat and coin_journal.dat are this program's own: one digit
// changed by anyone else, still reading as a count, is caught by the file's
// check and gives nothing. A coin then gives what it is worth, and the
// meters keep every coin they showed.
TEST_F(CoinWindow, ADigitChangedInItsMoneyFilesGivesNoCredits) {
  const std::string series = "0123456789abcdef";
  struct Case {
    const char* what;
    const char* file;
    std::string written;  // as the program writes it, check included
    int line;             // the line whose digit changes (from 0)
    std::string changed;  // that line after the change
  } cases[] = {
      {"waiting credits 0 -> 9 with no coin unpaid", "coin_pending.dat", "", 0, " 9 "},
      {"batch 3 -> 2, behind the last batch taken", "coin_pending.dat", "", 3, " 2 "},
      {"a journal's waiting credits 1 -> 9", "coin_journal.dat", "", 3, " 9 "},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    form.reset();
    for (const char* f : {"coin_pending.dat", "coin_journal.dat", "coin_pending.dat.damaged", "coin_journal.dat.damaged",
                          "meter 2.TOT", "meter 2.CUR"})
      fs::remove(dir.path() / f);
    sent.clear();
    tried.clear();
    write_settings();
    dir.write("meter 2.TOT", " 4 \r\n");
    dir.write("meter 2.CUR", " 4 \r\n");
    if (std::string(c.file) == "coin_pending.dat")
      ASSERT_TRUE(coin::write_pending({.credits = 0, .fraction = 0, .series = series, .batch = 3, .in_flight = 0}));
    else  // a 1-credit coin whose journal went down before its meters
      ASSERT_TRUE(coin::write_coin_step({2, 5, 5, {.credits = 1, .series = series, .batch = 3}}));
    std::string bytes = dir.read(c.file);
    auto lines = platform::split_lines(bytes);
    ASSERT_GT(lines.size(), size_t(c.line));
    ASSERT_EQ(lines[c.line].size(), c.changed.size()) << lines[c.line];
    size_t at = 0;
    for (int i = 0; i < c.line; ++i) at = bytes.find("\r\n", at) + 2;
    bytes.replace(at, c.changed.size(), c.changed);
    dir.write(c.file, bytes);

    load();
    EXPECT_EQ(form->pending_credits(), 0);
    EXPECT_EQ(dir.read(std::string(c.file) + ".damaged"), bytes) << "set aside";
    EXPECT_NE(form->Label5.Caption().find(std::string(c.file) + " is damaged"), std::string::npos)
        << form->Label5.Caption();
    EXPECT_EQ(form->total_meter(2), 4) << "the meters keep what they showed";
    coin(C);
    tick();
    EXPECT_EQ(sent, std::vector<std::string>{" 1"});
    ASSERT_EQ(tried.size(), 1u);
    EXPECT_EQ(tried[0].find(series + "-2"), std::string::npos) << "no batch behind the last one is sent: " << tried[0];
    EXPECT_EQ(form->total_meter(2), 5);
  }
}

TEST_F(CoinWindow, LargeSumsGoOverInSixteenBitSends) {
  write_settings();
  dir.write("coin_pending.dat", " 39999 \r\n 500000 \r\n");
  load();
  coin(A);
  tick();
  EXPECT_EQ(sent, (std::vector<std::string>{" 32767", " 7233"}));
}

TEST_F(CoinWindow, AdminModeWithTheClearPinAndSaveStoresItsDigest) {
  write_settings();
  load();
  enter("123");  // the leading zero belongs to the PIN
  EXPECT_FALSE(form->admin_mode());
  EXPECT_EQ(form->Command4.Caption(), "SWITCH TO ADMIN MODE");
  enter("0123");
  ASSERT_TRUE(form->admin_mode());
  EXPECT_EQ(form->Caption(), "Coin Watch (ADMIN MODE)");
  EXPECT_EQ(form->Command4.Caption(), "SWITCH TO NORMAL MODE");
  EXPECT_FALSE(form->Combo10[2].Locked());
  EXPECT_FALSE(form->Picture1.Visible());

  // Coins count in admin mode, with a value just typed.
  form->Combo10[2].set_Text("2.5");
  coin(C);
  tick();
  EXPECT_EQ(sent, std::vector<std::string>{" 2"});

  form->Combo9[4].set_ListIndex(68);
  form->Command5_Click();
  EXPECT_EQ(dir.read("credits.dat"), "0.5\r\n2\r\n2.5\r\n4\r\n8\r\n");
  std::string keycredit = dir.read("keycredit.dat");
  EXPECT_EQ(keycredit.find("0123"), std::string::npos);
  auto k = coin::load_keycredit();
  ASSERT_TRUE(k);
  EXPECT_TRUE(platform::pin_matches("0123", k->pin_line));
  EXPECT_EQ(k->keys, (std::array<int, 5>{A, B, C, -1, 68}));

  // Any Enter in admin mode returns to normal mode, the right PIN too.
  enter("0123");
  EXPECT_FALSE(form->admin_mode());
  EXPECT_EQ(form->Caption(), "Coin Watch");
  EXPECT_TRUE(form->Combo9[0].Locked());

  // The stored digest opens admin mode on the next start.
  form.reset();
  load();
  enter("0123");
  EXPECT_TRUE(form->admin_mode());
}

// A PIN written in clear is replaced by its digest at the first start that
// reads it, the key codes kept; a digest already there is left alone.
TEST_F(CoinWindow, AClearPinIsReplacedByItsDigestAtTheFirstStart) {
  write_settings();
  load();
  const std::string stored = dir.read("keycredit.dat");
  EXPECT_EQ(stored.find("0123"), std::string::npos) << stored;
  auto k = coin::load_keycredit();
  ASSERT_TRUE(k);
  EXPECT_TRUE(platform::pin_matches("0123", k->pin_line));
  EXPECT_EQ(k->keys, (std::array<int, 5>{A, B, C, -1, -1}));
  form.reset();
  load();
  EXPECT_EQ(dir.read("keycredit.dat"), stored);
  enter("0123");
  EXPECT_TRUE(form->admin_mode());
}

// Under umask 000, with every file it writes readable by everyone
// beforehand: a run with coins, a hand-over, a meter reset and a save
// leaves each of them, and the settings' last good copies, the owner's
// alone.
TEST_F(CoinWindow, EveryFileItWritesIsTheOwnersAloneWhateverTheUmaskAndTheirModes) {
  write_settings();
  const char* files[] = {"keycredit.dat", "credits.dat", "meter 1.TOT", "meter 1.CUR", "meter 0.CUR",
                         "coin_pending.dat", "keycredit.dat.last-good", "credits.dat.last-good"};
  dir.write("meter 1.TOT", " 4 \r\n");
  dir.write("meter 1.CUR", " 4 \r\n");
  dir.write("meter 0.CUR", " 4 \r\n");
  dir.write("coin_pending.dat", " 0 \r\n 0 \r\n");
  for (const char* f : files)
    if (fs::exists(dir.path() / f)) {
      ASSERT_EQ(::chmod((dir.path() / f).c_str(), 0644), 0) << f;
    }
  const mode_t old_mask = ::umask(0);
  load();
  coin(B);
  tick();
  form->Command1_Click();
  enter("0123");
  form->Command5_Click();
  ::umask(old_mask);
  ASSERT_EQ(sent, std::vector<std::string>{" 2"});
  for (const char* f : files) {
    struct stat st {};
    ASSERT_EQ(::stat((dir.path() / f).c_str(), &st), 0) << f;
    EXPECT_EQ(st.st_mode & 07777, 0600u) << f;
  }
}

TEST_F(CoinWindow, KeypadDigitsFillTheMaskedEntry) {
  write_settings();
  load();
  form->Command4_Click();
  EXPECT_TRUE(form->Picture1.Visible());
  form->Command2_Click(0);
  form->Command2_Click(8);
  EXPECT_EQ(form->Text1.Text(), "19");
  EXPECT_FALSE(form->Text1.PasswordChar().empty());
  form->Command4_Click();  // opening the keypad again starts a fresh entry
  EXPECT_EQ(form->Text1.Text(), "");
}

TEST_F(CoinWindow, ResetMeterRewritesOnlyTheCurrentMeters) {
  write_settings();
  dir.write("meter 0.TOT", " 9 \r\n");
  dir.write("meter 0.CUR", " 9 \r\n");
  load();
  coin(B);
  tick();
  form->Command1_Click();
  for (int i = 0; i < coin::kSlots; ++i) {
    EXPECT_EQ(dir.read("meter" + std::string(" ") + std::to_string(i) + ".CUR"), " 0 \r\n");
    EXPECT_EQ(form->Label2[i + 5].Caption(), coin::meter_caption(i, 0));
  }
  EXPECT_EQ(dir.read("meter 0.TOT"), " 9 \r\n");
  EXPECT_EQ(dir.read("meter 1.TOT"), " 1 \r\n");
  EXPECT_FALSE(fs::exists(dir.path() / "meter 2.TOT"));
  EXPECT_EQ(form->Label2[1].Caption(), "Coin  1 Total: 1");
}

TEST_F(CoinWindow, ThePlayerClosesItInAdminModeToo) {
  write_settings();
  load();
  enter("0123");
  ASSERT_EQ(form->Caption(), "Coin Watch (ADMIN MODE)");
  dir.write("coin_temp.dat", "x");
  dir.write("coin_temp.bak", "y");
  auto w = platform::find_window("Coin Watch");
  ASSERT_TRUE(w);
  ASSERT_TRUE(platform::post_close(*w));
  for (int i = 0; i < 50 && !ended; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(form->Loaded());
  EXPECT_FALSE(fs::exists(dir.path() / "coin_temp.dat"));
  EXPECT_FALSE(fs::exists(dir.path() / "coin_temp.bak"));
  form.reset();
  EXPECT_FALSE(platform::find_window("Coin Watch"));
}

TEST_F(CoinWindow, ClosingHandsOverWhatIsStillQueued) {
  write_settings();
  load();
  coin(B);  // recorded, loop not yet run
  form->Unload();
  EXPECT_EQ(sent, std::vector<std::string>{" 2"});
  EXPECT_EQ(form->total_meter(1), 1);
}

TEST_F(CoinWindow, FilesThatCannotBeWrittenAreShownAndCreditsStillFlow) {
  write_settings();
  load();
  // A folder where a file should go makes its atomic replace fail.
  fs::create_directory(dir.path() / "meter 1.TOT");
  coin(B);
  tick();
  EXPECT_EQ(sent, std::vector<std::string>{" 2"});
  EXPECT_EQ(form->total_meter(1), 1);
  EXPECT_EQ(dir.read("meter 1.CUR"), " 1 \r\n");
  EXPECT_NE(form->Label5.Caption().find("meter 1.TOT could not be saved: " + std::string(std::strerror(EISDIR))),
            std::string::npos)
      << form->Label5.Caption();

  enter("0123");
  ASSERT_TRUE(form->admin_mode());
  fs::remove(dir.path() / "credits.dat");
  fs::create_directory(dir.path() / "credits.dat");
  form->Command5_Click();
  EXPECT_NE(form->Label5.Caption().find("settings could not be saved"), std::string::npos);
  // keycredit.dat is still written after credits.dat failed.
  auto k = coin::load_keycredit();
  ASSERT_TRUE(k);
  EXPECT_TRUE(platform::pin_matches("0123", k->pin_line));
  EXPECT_FALSE(popups());
}

TEST_F(CoinWindow, LoneBackupTakesTheTempName) {
  write_settings();
  load();
  dir.write("coin_temp.bak", "y");
  form->Timer2.fire();
  EXPECT_FALSE(fs::exists(dir.path() / "coin_temp.bak"));
  EXPECT_EQ(dir.read("coin_temp.dat"), "y");
}

// The key boxes start clear of their "Coin N" titles, at their designed
// width and height; the value boxes stand where they were designed.
TEST_F(CoinWindow, TheMappingBoxesKeepTheirDesignedSizes) {
  load();
  for (int i = 0; i < coin::kSlots; ++i) {
    SCOPED_TRACE(i);
    const float top = 360 + 360 * i;
    struct Box { platform::ui::ComboBox& box; float left, width; } boxes[] = {
        {form->Combo9[i], 780, 1215}, {form->Combo10[i], 2640, 975}};
    for (auto& b : boxes) {
      EXPECT_EQ(b.box.Left(), b.left);
      EXPECT_EQ(b.box.Top(), top);
      EXPECT_EQ(b.box.Width(), b.width);
      EXPECT_EQ(b.box.Height(), 315);
    }
    // Clear of the "Value" title too.
    EXPECT_LT(form->Combo9[i].Left() + form->Combo9[i].Width(), form->Label4[i + 5].Left());
  }
}

// Each mapping row's titles are read whole, beside their boxes, not under them.
TEST_F(CoinWindow, TheRowTitlesAreClearOfTheirBoxes) {
  load();
  for (int i = 0; i < coin::kSlots; ++i) {
    const std::pair<platform::ui::Label*, platform::ui::Control*> rows[] = {{&form->Label4[i], &form->Combo9[i]},
                                                                            {&form->Label4[i + 5], &form->Combo10[i]}};
    for (auto [label, box] : rows) {
      // A left-aligned title: its text runs from the label's left edge.
      const QWidget* l = label->widget();
      const int text = QFontMetrics(l->font()).horizontalAdvance(QString::fromStdString(label->Caption()));
      EXPECT_LE(text, l->width()) << label->Caption() << " is cut";
      EXPECT_LT(l->x() + text, box->widget()->x()) << label->Caption() << " runs under its box";
    }
  }
}

// A key or value box shows its whole text inside its edit field, whatever
// entry is chosen: its first character at the field's left, its end before
// the field's right edge. A text wider than the field is scrolled: at the
// box's font "CHR 53 - 5" read ":HR 53 - 5", and "Combo10" "mbo10".
TEST_F(CoinWindow, TheKeyAndValueBoxesShowTheirWholeTexts) {
  load();
  form->Show();
  QCoreApplication::processEvents();
  for (int i = 0; i < coin::kSlots; ++i) {
    SCOPED_TRACE(i);
    struct Box {
      platform::ui::ComboBox& box;
      const char* text;
    } boxes[] = {{form->Combo9[i], "Combo9"}, {form->Combo10[i], "Combo10"}};
    for (auto& [box, text] : boxes) {
      SCOPED_TRACE(text);
      auto* edit = static_cast<QComboBox*>(box.widget())->lineEdit();
      ASSERT_NE(edit, nullptr);
      auto whole = [&](const std::string& want) {
        EXPECT_EQ(edit->text(), platform::ui::to_qstring(want));
        edit->setCursorPosition(int(edit->text().size()));  // where a long text scrolls to
        const QRect inside = edit->contentsRect();
        EXPECT_EQ(edit->cursorPositionAt(QPoint(inside.left() + 1, inside.center().y())), 0)
            << want << " starts cut";
        // A blank or a tab at the end shows nothing to cut.
        EXPECT_GE(edit->cursorPositionAt(QPoint(inside.right() - 1, inside.center().y())),
                  edit->text().trimmed().size())
            << want << " ends cut";
      };
      whole(text);
      for (int n = 0; n < box.ListCount(); ++n) {
        box.set_ListIndex(n);
        whole(box.List(n));
      }
    }
  }
}

// Coins counted while the disk is full are on the meters and in what is
// owed once it has room again, and the window says so meanwhile.
TEST_F(CoinWindow, CoinsCountedOnAFullDiskAreWrittenOnceThereIsRoom) {
  testing_support::FullDisk disk(dir.path(), 1 << 20);
  if (!disk.usable()) GTEST_SKIP() << disk.why();
  write_settings();
  answer = HandOver::NotAnswered;  // the credits wait here, in coin_pending.dat
  load();
  coin(B);
  tick();
  ASSERT_EQ(dir.read("meter 1.TOT"), " 1 \r\n");
  ASSERT_TRUE(disk.fill());
  coin(B);
  coin(C);
  tick();
  form->Timer2.fire();  // a retry while still full changes nothing
  EXPECT_EQ(form->total_meter(1), 2);
  EXPECT_EQ(form->pending_credits(), 5);
  const std::string shown = form->Label5.Caption();
  for (const char* file : {"meter 1.TOT", "meter 2.CUR", "coin_pending.dat"})
    EXPECT_NE(shown.find(file), std::string::npos) << file << " in: " << shown;
  EXPECT_NE(shown.find("could not be saved: the disk is full"), std::string::npos) << shown;
  EXPECT_EQ(dir.read("meter 1.TOT"), " 1 \r\n");

  disk.free_space();
  form->Timer2.fire();
  EXPECT_EQ(dir.read("meter 1.TOT"), " 2 \r\n");
  EXPECT_EQ(dir.read("meter 1.CUR"), " 2 \r\n");
  EXPECT_EQ(dir.read("meter 2.TOT"), " 1 \r\n");
  EXPECT_EQ(dir.read("meter 2.CUR"), " 1 \r\n");
  EXPECT_EQ(coin::read_pending().credits, 5);
  EXPECT_FALSE(fs::exists(dir.path() / "coin_journal.dat"));
  EXPECT_EQ(form->Label5.Caption().find("could not be saved"), std::string::npos) << form->Label5.Caption();
  EXPECT_TRUE(testing_support::temp_files(dir.path()).empty());
  EXPECT_FALSE(popups());
}

// What the disk still refused at the last tick is tried once more at exit;
// a coin whose journal was all a killed run wrote is counted from it, and
// written once the files take it.
TEST_F(CoinWindow, RefusedWritesAreTriedAgainAtExitAndAfterAKill) {
  write_settings();
  answer = HandOver::NotAnswered;
  load();
  fs::create_directory(dir.path() / "meter 2.TOT");
  fs::create_directory(dir.path() / "coin_pending.dat");
  coin(C);
  tick();
  for (const char* file : {"meter 2.TOT", "coin_pending.dat"})
    EXPECT_NE(form->Label5.Caption().find(file), std::string::npos) << form->Label5.Caption();
  fs::remove(dir.path() / "meter 2.TOT");
  fs::remove(dir.path() / "coin_pending.dat");
  form->Unload();
  EXPECT_EQ(dir.read("meter 2.TOT"), " 1 \r\n");
  EXPECT_EQ(coin::read_pending().credits, 1);
  form.reset();

  // A kill after the journal of a second coin: its meters cannot be
  // written at the start, yet the window counts them.
  ASSERT_TRUE(coin::write_coin_step({2, 2, 2, {.credits = 2}}));
  fs::remove(dir.path() / "meter 2.TOT");
  fs::create_directory(dir.path() / "meter 2.TOT");
  load();
  EXPECT_EQ(form->total_meter(2), 2);
  EXPECT_EQ(form->pending_credits(), 2);
  fs::remove(dir.path() / "meter 2.TOT");
  form->Timer2.fire();
  EXPECT_EQ(dir.read("meter 2.TOT"), " 2 \r\n");
  EXPECT_EQ(coin::read_pending().credits, 2);
  EXPECT_FALSE(fs::exists(dir.path() / "coin_journal.dat"));
}

}  // namespace
