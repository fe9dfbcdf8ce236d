// The LED sign: the bytes each kind of sign receives, read back from a pty
// standing in for the serial port, and its settings file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "player/devices/led_sign.h"
#include "player/settings/settings_file.h"
#include "player/tests/player_fixture.h"

namespace {

using player_testing::PlayerFixture;
using player_testing::default_settings;

// The master side of a pty whose slave is named as "COM 3".
struct Pty {
  // Stays -1 when no pty can be opened, and the destructor then closes nothing.
  int master = -1;
  std::string slave;
  Pty() {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    // The slave can be opened only after grantpt and unlockpt succeed. On a failure the name stays
    // empty, which the tests assert against before they start a player.
    if (master >= 0 && grantpt(master) == 0 && unlockpt(master) == 0) slave = ptsname(master);
    setenv("CORVANE_COM3", slave.c_str(), 1);
  }
  ~Pty() {
    unsetenv("CORVANE_COM3");
    if (master >= 0) ::close(master);
  }
  // Collects bytes until the line has been quiet for 300 ms, since a pty marks no end of message.
  // A frame arriving in several pieces is joined, and a check that nothing was sent costs one full
  // wait.
  std::string read_all() {
    std::string got;
    char buf[4096];
    for (;;) {
      pollfd p{master, POLLIN, 0};
      if (poll(&p, 1, 300) <= 0 || !(p.revents & POLLIN)) break;
      ssize_t n = ::read(master, buf, sizeof buf);
      if (n <= 0) break;
      got.append(buf, size_t(n));
    }
    return got;
  }
};

std::string hex(const std::string& s) {
  static const char* d = "0123456789ABCDEF";
  std::string out;
  // Taken as unsigned char so that bytes from 80 up do not become negative indexes: EF gives d[14]
  // and d[15], "EF".
  for (unsigned char c : s) {
    if (!out.empty()) out += ' ';
    out += d[c >> 4];
    out += d[c & 15];
  }
  return out;
}

player::Form1& started(PlayerFixture& f) { return f.start_with(); }

TEST(LedSign, AlphaMessageIsOneFrameWithoutTheSecondText) {
  // The text sits between 11 fixed bytes and a closing 04, so "abc" makes 15 bytes and an empty
  // message still makes 12.
  EXPECT_EQ(hex(player::sign_frame(0, "abc", "ignored")[0]), "01 01 01 01 01 3F 30 30 02 41 30 61 62 63 04");
  EXPECT_EQ(player::sign_frame(0, "abc", "ignored").size(), 1u);
  EXPECT_EQ(hex(player::sign_frame(0, "", "")[0]), "01 01 01 01 01 3F 30 30 02 41 30 04");
  EXPECT_TRUE(player::sign_frame(2, "abc", "def").empty());
  EXPECT_TRUE(player::sign_frame(7, "abc", "def").empty());
}

TEST(LedSign, BigBoardMessageIsItsWritesInOrder) {
  auto w = player::sign_frame(1, "Artist", "Title");
  // 134 is 2 opening writes, 127 single-byte writes for 01 to 7F at indexes 2 to 128, and 5
  // closing ones that carry the two texts at 130 and 132.
  ASSERT_EQ(w.size(), 134u);
  EXPECT_EQ(hex(w[0]), "00 FF FF 00 0B");
  EXPECT_EQ(hex(w[1]), "00");
  for (int b = 1; b <= 0x7F; ++b) EXPECT_EQ(w[size_t(1 + b)], std::string(1, char(b)));
  EXPECT_EQ(hex(w[129]), "FF 01 30 31 EF B7 EF A2");
  EXPECT_EQ(w[130], "Artist");
  EXPECT_EQ(hex(w[131]), "EF B1 EF A0 FF EF B0 EF A2");
  EXPECT_EQ(w[132], "Title");
  EXPECT_EQ(hex(w[133]), "EF B1 EF A0 FF FF 00");
}

TEST(LedSign, ThePortCarriesExactlyTheFrameOfTheChosenSign) {
  Pty pty;
  ASSERT_FALSE(pty.slave.empty());
  PlayerFixture f;
  auto& w = started(f);
  w.Combo11.set_ListIndex(2);  // "COM 3"
  w.Text10.set_Text("19200,n,8,1");
  // Applies the chosen port and the typed settings to MSComm1; the list index is one less than the
  // port number, so index 2 gives port 3.
  w.nxButtons_H32_Click();

  w.Combo10.set_ListIndex(0);
  w.send_sign_message("abc", "def");
  EXPECT_EQ(hex(pty.read_all()), "01 01 01 01 01 3F 30 30 02 41 30 61 62 63 04");

  // The sign is switched without another click on nxButtons_H32, and the next message already has
  // the new sign's bytes.
  w.Combo10.set_ListIndex(1);
  w.send_sign_message("Ann", "Song");
  std::string expected;
  // The pty delivers one stream without the borders between writes, so the parts are joined before
  // comparing.
  for (const auto& part : player::sign_frame(1, "Ann", "Song")) expected += part;
  EXPECT_EQ(hex(pty.read_all()), hex(expected));

  // A name badge is sent nothing.
  w.Combo10.set_ListIndex(2);
  w.send_sign_message("Ann", "Song");
  EXPECT_EQ(pty.read_all(), "");
}

TEST(LedSign, AMissingPortDropsTheMessageAndTheNameBadgeNeverOpensOne) {
  setenv("CORVANE_COM4", "/nonexistent/tty-for-the-sign", 1);
  PlayerFixture f;
  auto& w = started(f);
  w.Combo11.set_ListIndex(3);
  w.nxButtons_H32_Click();
  // The name badge goes first because the log accumulates: no "LED sign" line at this point shows
  // the port was not tried. The same missing port then does log a failure for sign 0.
  w.Combo10.set_ListIndex(2);
  w.send_sign_message("a", "b");
  auto log = f.log_texts();
  for (const auto& l : log) EXPECT_EQ(l.find("LED sign"), std::string::npos) << l;
  w.Combo10.set_ListIndex(0);
  w.send_sign_message("a", "b");
  log = f.log_texts();
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& l) {
    // rfind from position 0 matches only at the start of the line, so this is a prefix test.
    return l.rfind("LED sign message not sent", 0) == 0;
  }));
  unsetenv("CORVANE_COM4");
}

TEST(LedSign, ASignThatStopsTakingBytesCostsOneTimeOutAndTheMessage) {
  Pty pty;  // never read: the port fills up
  ASSERT_FALSE(pty.slave.empty());
  PlayerFixture f;
  auto& w = started(f);
  w.Combo11.set_ListIndex(2);
  w.nxButtons_H32_Click();
  auto start = std::chrono::steady_clock::now();
  // 4 << 20 is 4194304 bytes, far more than a pty holds unread, so the write has to stall.
  w.send_sign_message(std::string(4 << 20, 'x'), "");
  auto took = std::chrono::steady_clock::now() - start;
  // The 2 s write time-out, not a hang (bounded loosely for a busy machine).
  EXPECT_LT(took, std::chrono::seconds(15));
  auto log = f.log_texts();
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& l) {
    return l.rfind("LED sign message not sent", 0) == 0;
  }));
}

TEST(LedSign, SettingsFileRoundTripAndCommitChangesSavesNothing) {
  PlayerFixture f;
  {
    auto& w = started(f);
    // Without betabrite.ini: "Betabrite" on "COM 1", the design settings.
    EXPECT_EQ(w.Combo10.ListIndex(), 0);
    EXPECT_EQ(w.Combo11.ListIndex(), 0);
    EXPECT_EQ(w.MSComm1.Settings, "9600,n,8,1");
    EXPECT_EQ(w.MSComm1.CommPort, 1);
    w.Text10.set_Text("2400,e,7,2");
    w.Combo11.set_ListIndex(1);
    w.Combo10.set_ListIndex(1);
    w.Check34.set_Value(1);
    w.nxButtons_H32_Click();
    EXPECT_EQ(w.MSComm1.Settings, "2400,e,7,2");
    EXPECT_EQ(w.MSComm1.CommPort, 2);
    // The click has changed the port in use but written no file; that is left to save_sign_config.
    EXPECT_FALSE(std::filesystem::exists(f.dir.path() / "betabrite.ini"));
    w.save_sign_config();
  }
  EXPECT_EQ(f.dir.read("betabrite.ini"), "Betabrite config\r\n2400,e,7,2\r\n 1 \r\n 1 \r\n 1 \r\n");
  // The first player must go before the second starts in the same folder, so that the values below
  // can come only from the file. The inner block keeps the old window reference from outliving it.
  f.player.reset();
  auto& w = f.start();
  EXPECT_EQ(w.Text10.Text(), "2400,e,7,2");
  EXPECT_EQ(w.Combo11.ListIndex(), 1);
  EXPECT_EQ(w.Combo10.ListIndex(), 1);
  EXPECT_EQ(w.Check34.Value(), 1);
  EXPECT_EQ(w.MSComm1.Settings, "2400,e,7,2");
  EXPECT_EQ(w.MSComm1.CommPort, 2);
}

TEST(LedSign, DamagedSettingsFileKeepsWhatItCannotRead) {
  player::SignConfig base;
  base.port_index = 2;
  // The text ends after the settings line, so the port index keeps the 2 given in base.
  auto c = player::read_sign_config("Betabrite config\r\n4800,n,8,1\r\n", base);
  EXPECT_EQ(c.settings, "4800,n,8,1");
  EXPECT_EQ(c.port_index, 2);
  c = player::read_sign_config("", base);
  EXPECT_EQ(c.settings, "9600,n,8,1");
  // The three numbers are rounded as a list index takes one; the first that
  // is no number, or past 32 bits, ends the read with the rest as they were.
  base.sign_type = 1;
  // With base at port 2, type 1 and enabled 1, a kept value differs from the one in the file
  // wherever a case stops early: after "Chinese" the type stays 1 and the final 0 is not read.
  base.enabled = 1;
  // Halves round to the even number, so 2.5 gives port 2, while 1.6 gives type 2 and -0.4 gives 0.
  // 4294967296 is 2 to the power 32, too large for 32 bits, and ends the read just as an empty
  // line does.
  struct Case {
    const char* numbers;
    int port, type, enabled;
  } cases[] = {
      {" 3 \r\n 2 \r\n 0 \r\n", 3, 2, 0},
      {"2.5\r\n1.6\r\n-0.4\r\n", 2, 2, 0},
      {" 3 \r\nChinese\r\n 0 \r\n", 3, 1, 1},
      {"1e300\r\n 2 \r\n 0 \r\n", 2, 1, 1},
      {" 3 \r\n 4294967296 \r\n 0 \r\n", 3, 1, 1},
      {" 3 \r\n\r\n 0 \r\n", 3, 1, 1},
  };
  for (const auto& k : cases) {
    c = player::read_sign_config(std::string("Betabrite config\r\n4800,n,8,1\r\n") + k.numbers, base);
    EXPECT_EQ(c.port_index, k.port) << k.numbers;
    EXPECT_EQ(c.sign_type, k.type) << k.numbers;
    EXPECT_EQ(c.enabled, k.enabled) << k.numbers;
  }
  // Out-of-range indexes are not put into the lists.
  PlayerFixture f;
  // Both indexes parse as numbers but fit neither list, so the lists stay at 0. The 1 after them
  // still reaches Check34: a refused index does not discard the rest.
  f.dir.write("betabrite.ini", "Betabrite config\r\n9600,n,8,1\r\n 9 \r\n -3 \r\n 1 \r\n");
  auto& w = started(f);
  EXPECT_EQ(w.Combo11.ListIndex(), 0);
  EXPECT_EQ(w.Combo10.ListIndex(), 0);
  EXPECT_EQ(w.Check34.Value(), 1);
}

}  // namespace
