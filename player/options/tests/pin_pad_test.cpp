// The PIN pad through its own key handlers: who gets in, what a delegate
// sees, what the PIN log keeps, and the digit rule of the PIN boxes.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>

#include "platform/secrets/pin_digest.h"
#include "player/settings/settings_file.h"
#include "player/tests/player_fixture.h"

namespace {

using player::SettingsFile;
using player_testing::PlayerFixture;
using player_testing::default_settings;

player::Form1& started(PlayerFixture& f, SettingsFile d = default_settings()) { return f.start_with(d); }

// Types a PIN as a person would. Each character becomes a button index, and button 0 is the enter
// key, so "1234" presses 1, 2, 3, 4, 0. A PIN given here must therefore hold no 0, which would
// send it early.
void type_pin(player::Form1& w, const std::string& digits) {
  for (char c : digits) w.nxButtons_H8_Click(c - '0');
  w.nxButtons_H8_Click(0);
}

// A log that does not exist yet counts as no lines. Lines end in a carriage return and a line
// feed, and pos steps over both: for "ab\r\ncd\r\n" the first end is 2, "ab" is taken and the
// search goes on from 4.
std::vector<std::string> log_lines(PlayerFixture& f) {
  std::vector<std::string> out;
  std::string all = std::filesystem::is_regular_file(f.dir.path() / "password.txt") ? f.dir.read("password.txt") : "";
  size_t pos = 0;
  while (pos < all.size()) {
    size_t e = all.find("\r\n", pos);
    out.push_back(all.substr(pos, e - pos));
    pos = e + 2;
  }
  return out;
}

// The text of a log line after its date and time.
std::string outcome_of(const std::string& line) {
  // The two searches cannot be confused, since "Incorrect" has a small c. A line with neither word
  // comes back whole, so a failed comparison prints it.
  size_t at = line.find(" Correct ");
  if (at == std::string::npos) at = line.find(" Incorrect ");
  return at == std::string::npos ? line : line.substr(at);
}

// Admin and delegate both open the options screen; in this test only the log line tells them
// apart.
enum class Expect { admin, delegate, incorrect };

struct PinCase {
  const char* name;
  std::string admin_line, delegate_line;  // the settings file's PIN lines
  std::string typed;
  Expect expect;
};

TEST(PinPad, DecidesByTheDigestsAndLogsEachAttemptWithoutItsDigits) {
  const std::string admin_digest = platform::make_pin_digest("1234");
  const std::string other_salt = platform::make_pin_digest("1234");
  // Two digests of one PIN must differ, or the cases using the second would prove nothing. They
  // show that a typed PIN is checked with the salt in the record and not by comparing digest
  // texts.
  ASSERT_NE(admin_digest, other_salt);
  // The PIN lines may hold plain digits or a digest. The table fixes the edges: an empty record
  // matches nothing, not even an empty entry; the admin record wins when both hold the same PIN;
  // and a digest that is malformed or four characters short lets nobody in.
  const PinCase cases[] = {
      {"admin", "1234", "5678", "1234", Expect::admin},
      {"delegate", "1234", "5678", "5678", Expect::delegate},
      {"wrong", "1234", "5678", "4321", Expect::incorrect},
      {"nothing typed", "1234", "5678", "", Expect::incorrect},
      {"more digits than the PIN", "1234", "5678", "12345", Expect::incorrect},
      {"a prefix of the PIN", "1234", "5678", "123", Expect::incorrect},
      {"empty admin record, nothing typed", "", "5678", "", Expect::incorrect},
      {"both records empty, nothing typed", "", "", "", Expect::incorrect},
      {"same PIN for both is admin", "1234", "1234", "1234", Expect::admin},
      {"stored digest", admin_digest, "5678", "1234", Expect::admin},
      {"digest of another salt", other_salt, "5678", "1234", Expect::admin},
      {"digest of another salt, wrong PIN", other_salt, "5678", "1243", Expect::incorrect},
      {"malformed record", "$y$j9T$broken", "5678", "1234", Expect::incorrect},
      {"digest cut short", admin_digest.substr(0, admin_digest.size() - 4), "5678", "1234", Expect::incorrect},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerFixture f;
    SettingsFile d = default_settings();
    d.admin_pin = c.admin_line;
    d.delegate_pin = c.delegate_line;
    // Turns the prompt on, so that the options button opens the pad and not the options screen.
    d.check13 = 1;
    auto& w = started(f, d);
    w.nxButtons_H1_Click(4);
    ASSERT_TRUE(w.Picture21.Visible());
    type_pin(w, c.typed);
    // The pad closes whatever was typed; a wrong PIN leaves the album screen showing.
    EXPECT_FALSE(w.Picture21.Visible());
    EXPECT_EQ(w.Picture1[player::options_screen].Visible(), c.expect != Expect::incorrect);
    EXPECT_EQ(w.Picture1[player::album_screen].Visible(), c.expect == Expect::incorrect);
    auto lines = log_lines(f);
    // One attempt gives one line, also when it failed or nothing was typed.
    ASSERT_EQ(lines.size(), 1u);
    const char* want = c.expect == Expect::admin      ? " Correct ADMIN pin entered... "
                       : c.expect == Expect::delegate ? " Correct DELEGATE pin entered... "
                                                      : " Incorrect pin entered... ";
    EXPECT_EQ(outcome_of(lines[0]), want);
    // Only the date and time carry digits.
    for (char ch : outcome_of(lines[0])) EXPECT_FALSE(std::isdigit((unsigned char)ch)) << lines[0];
  }
}

TEST(PinPad, DisplayMasksEachDigitAndTheNextOpenerStartsAfresh) {
  PlayerFixture f;
  SettingsFile d = default_settings();
  d.admin_pin = "1234";
  d.check13 = 1;
  auto& w = started(f, d);
  w.nxButtons_H1_Click(4);
  for (int k : {9, 9, 9}) w.nxButtons_H8_Click(k);
  EXPECT_EQ(w.Label53.Caption(), "***");
  // Left open; the mapped key opens it again and the old digits are gone.
  w.show_options_or_pin();
  EXPECT_EQ(w.Label53.Caption(), "");
  // Had the three nines been kept, this would enter 9991234 and be refused, so reaching the
  // options screen proves they are gone.
  type_pin(w, "1234");
  EXPECT_TRUE(w.Picture1[player::options_screen].Visible());
}

// The pad belongs to no screen: whatever shows another screen closes it,
// and what was typed on it is gone.
TEST(PinPad, AnyChangeOfScreenClosesThePadAndForgetsItsDigits) {
  struct Road {
    const char* name;
    std::function<void(player::Form1&)> go;
  };
  // The last road sets the screen visible without any button handler, so closing the pad must hang
  // on the change of screen itself.
  const Road roads[] = {
      {"a BACK button", [](player::Form1& w) { w.nxButtons_H18_Click(1); }},
      {"the menu's History", [](player::Form1& w) { w.nxButtons_H1_Click(0); }},
      {"the now-playing screen shown by a timer",
       [](player::Form1& w) { w.Picture1[player::now_playing_screen].set_Visible(true); }},
  };
  for (const Road& r : roads) {
    SCOPED_TRACE(r.name);
    PlayerFixture f;
    SettingsFile d = default_settings();
    d.admin_pin = "1234";
    d.check13 = 1;
    auto& w = started(f, d);
    w.nxButtons_H1_Click(4);
    ASSERT_TRUE(w.Picture21.Visible());
    w.nxButtons_H8_Click(1);
    r.go(w);
    EXPECT_FALSE(w.Picture21.Visible());
    EXPECT_EQ(w.Label53.Caption(), "");
    // The caption is only a mask, so the digits behind it are checked separately.
    EXPECT_EQ(f.player->state.pin_entry, "");
    // The digit typed before does not count towards the next entry.
    w.Picture21.set_Visible(true);
    // The pad was made visible directly, because the usual opener clears the digits itself and
    // would hide a leftover. If the 1 typed earlier were still held, 234 would complete 1234 and
    // open the options.
    type_pin(w, "234");
    EXPECT_FALSE(w.Picture1[player::options_screen].Visible());
  }
}

TEST(PinPad, EveryOptionsOpenerAimsThePadAtTheOptionsScreen) {
  PlayerFixture f;
  SettingsFile d = default_settings();
  d.admin_pin = "1234";
  d.check13 = 1;
  auto& w = started(f, d);
  auto& st = f.player->state;
  // After an adult track left the target at the play options screen.
  st.pin_target_screen = player::play_options_screen;
  w.nxButtons_H1_Click(4);
  EXPECT_EQ(st.pin_target_screen, player::options_screen);
  EXPECT_FALSE(w.Text13[0].Visible());
  EXPECT_FALSE(w.Text13[1].Visible());
  // The first opener has just corrected the target, so it is put wrong again for the second one.
  st.pin_target_screen = player::play_options_screen;
  w.show_options_or_pin();
  EXPECT_EQ(st.pin_target_screen, player::options_screen);
  EXPECT_TRUE(w.Picture21.Visible());
  EXPECT_FALSE(w.Text13[0].Visible());
}

TEST(PinPad, DelegateSeesExactlyTheRightsGivenAndAdminGetsEverythingBack) {
  PlayerFixture f;
  SettingsFile d = default_settings();
  d.admin_pin = "1234";
  d.delegate_pin = "5678";
  d.check13 = 1;
  auto& w = started(f, d);
  // Entries 0 to 7 each stand for a tab and its page, and 8 for the power button. Here tabs 0, 2
  // and 5 must show and the power button must not.
  const bool rights[10] = {true, false, true, false, false, true, false, false, false, true};
  for (int i = 0; i < 10; ++i) w.Check28[i].set_Value(rights[i] ? 1 : 0);

  w.nxButtons_H1_Click(4);
  type_pin(w, "5678");
  ASSERT_TRUE(w.Picture1[player::options_screen].Visible());
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(w.nxButtons_H21[i].Visible(), rights[i]);
    EXPECT_EQ(w.Picture23[i].Visible(), rights[i]);
  }
  EXPECT_FALSE(w.nxButtons_H23[1].Visible());  // right 8 not given
  EXPECT_TRUE(w.nxButtons_H23[0].Visible());
  // The delegate can see the boxes that hold the rights but cannot use them, and so cannot widen
  // what was given.
  for (int i = 0; i < 10; ++i) {
    EXPECT_TRUE(w.Check28[i].Visible());
    EXPECT_FALSE(w.Check28[i].Enabled());
  }
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(w.Option1[i].Enabled());
  EXPECT_FALSE(w.Check13.Visible());

  // Right 8 shows the power button; none of 0..7 leaves no tab and no page.
  for (int i = 0; i < 8; ++i) w.Check28[i].set_Value(0);
  w.Check28[8].set_Value(1);
  w.nxButtons_H1_Click(4);
  type_pin(w, "5678");
  for (int i = 0; i < 8; ++i) {
    EXPECT_FALSE(w.nxButtons_H21[i].Visible());
    EXPECT_FALSE(w.Picture23[i].Visible());
  }
  EXPECT_TRUE(w.nxButtons_H23[1].Visible());

  // Admin comes last, straight after the delegate's barest view, so whatever was hidden or locked
  // has to be brought back by this entry.
  w.nxButtons_H1_Click(4);
  type_pin(w, "1234");
  for (int i = 0; i < 8; ++i) {
    EXPECT_TRUE(w.nxButtons_H21[i].Visible());
    EXPECT_TRUE(w.Picture23[i].Visible());
  }
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(w.Check28[i].Enabled());
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(w.Option1[i].Enabled());
  EXPECT_TRUE(w.Check13.Visible());
  EXPECT_TRUE(w.nxButtons_H23[1].Visible());

  // Without the pad, the options screen keeps what the last PIN decided.
  auto lines = log_lines(f);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(outcome_of(lines[0]), " Correct DELEGATE pin entered... ");
  EXPECT_EQ(outcome_of(lines[2]), " Correct ADMIN pin entered... ");
}

TEST(PinPad, ThePadsDecisionStandsWhenTheLogCannotBeWritten) {
  PlayerFixture f;
  SettingsFile d = default_settings();
  d.admin_pin = "1234";
  d.check13 = 1;
  auto& w = started(f, d);
  // A folder of that name makes opening the log for writing fail. The right PIN must still open
  // the options, and the failure goes to the program's own log.
  std::filesystem::create_directories(f.dir.path() / "password.txt");  // a folder in its place
  w.nxButtons_H1_Click(4);
  type_pin(w, "1234");
  EXPECT_TRUE(w.Picture1[player::options_screen].Visible());
  auto log = f.log_texts();
  EXPECT_NE(std::find(log.begin(), log.end(), "password.txt could not be written"), log.end());
}

// Zero is refused like a letter, because on the pad button 0 ends the entry and a PIN holding it
// could not be typed.
TEST(PinBoxes, OnlyTheDigitsOneToNineStay) {
  struct Case {
    const char* typed;
    const char* kept;
    bool message;
  } cases[] = {
      {"12", "12", false}, {"12a", "12", true}, {"0", "", true}, {"1x2", "12", true},
      {"9 8", "98", true}, {"", "", false},
  };
  PlayerFixture f;
  auto& w = started(f);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    f.responder->clear();
    for (int i : {0, 1}) {
      w.Text13[i].set_Text("");
      // Emptying the box above is a change too, so the messages are cleared again and the count
      // covers only the typed text.
      f.responder->clear();
      w.Text13[i].set_Text(c.typed);
      EXPECT_EQ(w.Text13[i].Text(), c.kept);
      auto boxes = f.message_boxes();
      // At most one message, however many characters were dropped: "1x2" becomes "12" with a
      // single box.
      EXPECT_EQ(boxes.size(), c.message ? 1u : 0u);
      if (c.message && !boxes.empty()) {
        EXPECT_EQ(boxes[0], "Only use numbers 1 - 9");
      }
    }
  }
}

TEST(PinBoxes, PromptForPinHidesTheBoxes) {
  PlayerFixture f;
  auto& w = started(f);
  // The boxes follow the check at once, in both directions, without a save or a new start.
  w.Check13.set_Value(1);
  EXPECT_FALSE(w.Text13[0].Visible());
  EXPECT_FALSE(w.Text13[1].Visible());
  w.Check13.set_Value(0);
  EXPECT_TRUE(w.Text13[0].Visible());
  EXPECT_TRUE(w.Text13[1].Visible());
}

}  // namespace
