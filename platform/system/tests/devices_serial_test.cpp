// Serial ports: settings texts, port names, and a pty standing in for
// "COM 2" to show the bytes and the line settings that reach the device.
#include "platform/system/serial_port.h"

#include "testing/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <termios.h>
#include <unistd.h>

using namespace platform;

namespace {

// A row with ok false leaves its settings empty, since they are never compared. Accepted rows show
// the normal form: the parity letter comes back in lower case, and "1.5" stop bits become 2.
TEST(SerialSettings, ParsesTheSettingsTexts) {
  struct {
    const char* text;
    bool ok;
    SerialSettings s;
  } cases[] = {
      {"9600,n,8,1", true, {9600, 'n', 8, 1}},
      {"19200,E,7,2", true, {19200, 'e', 7, 2}},
      {" 2400 , o , 5 , 1 ", true, {2400, 'o', 5, 1}},
      {"115200,m,8,1.5", true, {115200, 'm', 8, 2}},
      {"300,s,6,1", true, {300, 's', 6, 1}},
      {"9600,n,8", false, {}},
      {"9600,n,8,1,x", false, {}},
      {"9601,n,8,1", false, {}},  // no such speed
      {"9600,x,8,1", false, {}},
      {"9600,n,9,1", false, {}},
      {"9600,n,4,1", false, {}},
      {"9600,n,8,3", false, {}},
      {"", false, {}},
      {"fast,n,8,1", false, {}},
      // Digits only, blanks and tabs around them.
      {"\t1200\t,n,\t8 ,1", true, {1200, 'n', 8, 1}},
      {"+9600,n,8,1", false, {}},
      {"9600.0,n,8,1", false, {}},
      {"9600,n,+8,1", false, {}},
      {"96 00,n,8,1", false, {}},
      {"18446744073709561216,n,8,1", false, {}},  // 9600 past 64 bits
  };
  for (const auto& c : cases) {
    auto parsed = parse_serial_settings(c.text);
    // A wrong verdict ends the test here, so the dereference below never meets an empty result.
    ASSERT_EQ(parsed.has_value(), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(*parsed, c.s) << c.text;
    }
  }
}

TEST(SerialSettings, BadTextKeepsThePreviousSettings) {
  SerialPort port;
  ASSERT_TRUE(port.set_settings("4800,e,7,2"));
  EXPECT_FALSE(port.set_settings("4800,q,7,2"));
  EXPECT_EQ(port.settings(), (SerialSettings{4800, 'e', 7, 2}));
  // The error text must quote the refused settings, not merely be non-empty.
  EXPECT_NE(port.last_error().find("4800,q,7,2"), std::string::npos);
}

// Zero stands for "no such port", so the accepted numbers run from 1 to 255. The last case is 2^32
// + 2, which would pass as port 2 if the digits were gathered in 32 bits and wrapped.
TEST(SerialPortNames, NamesAndDevices) {
  EXPECT_EQ(serial_port_number("COM 1"), 1);
  EXPECT_EQ(serial_port_number("COM4"), 4);
  EXPECT_EQ(serial_port_number("com 3"), 3);
  EXPECT_EQ(serial_port_number("COM 0"), 0);
  EXPECT_EQ(serial_port_number("LPT 1"), 0);
  EXPECT_EQ(serial_port_number("COM"), 0);
  EXPECT_EQ(serial_port_number("COM\t255"), 255);
  EXPECT_EQ(serial_port_number("COM 256"), 0);
  EXPECT_EQ(serial_port_number("COM -1"), 0);
  EXPECT_EQ(serial_port_number("COM +2"), 0);
  EXPECT_EQ(serial_port_number("COM 4294967298"), 0);  // 2 past 32 bits

  // A value inherited from the environment would hide the default, which counts from zero: port 3
  // is ttyS2.
  unsetenv("CORVANE_COM3");
  EXPECT_EQ(serial_device(1), "/dev/ttyS0");
  EXPECT_EQ(serial_device(3), "/dev/ttyS2");
  setenv("CORVANE_COM3", "/dev/ttyUSB0", 1);
  // The same call now gives another answer, so the variable has to be read on each call and not
  // remembered from the first.
  EXPECT_EQ(serial_device(3), "/dev/ttyUSB0");
  unsetenv("CORVANE_COM3");
}

// The master side of a pty; its slave is named as COM 2.
struct Pty {
  int master = -1;
  // Stays empty when a step of the setup fails; a test that needs the pty can check this first.
  std::string slave;
  Pty() {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    // The slave can be opened only after both grantpt and unlockpt have succeeded. ptsname returns
    // a static buffer, so the name is copied into the string.
    if (master >= 0 && grantpt(master) == 0 && unlockpt(master) == 0) slave = ptsname(master);
    setenv("CORVANE_COM2", slave.c_str(), 1);
  }
  ~Pty() {
    unsetenv("CORVANE_COM2");
    if (master >= 0) ::close(master);
  }
  // Collects output until the expected count is there, or until a second passes with no data. A
  // short result is returned as it is, and the caller's comparison then fails. The count only says
  // when to stop waiting; surplus bytes are kept too.
  std::string read_all(size_t expected) {
    std::string got;
    char buf[4096];
    while (got.size() < expected) {
      pollfd p{master, POLLIN, 0};
      if (poll(&p, 1, 1000) <= 0) break;
      ssize_t n = ::read(master, buf, sizeof buf);
      if (n <= 0) break;
      got.append(buf, size_t(n));
    }
    // Nothing more than what was written.
    pollfd p{master, POLLIN, 0};
    // Once the slave is closed, poll also wakes for the hang-up alone, so POLLIN is checked before
    // reading. The 50 ms give stray bytes time to show up.
    if (poll(&p, 1, 50) > 0 && (p.revents & POLLIN)) {
      ssize_t n = ::read(master, buf, sizeof buf);
      if (n > 0) got.append(buf, size_t(n));
    }
    return got;
  }
};

// The pty is declared before the port because open() finds the device through the variable that
// Pty sets. It also means the port is destroyed first, while the master is still open.
TEST(SerialPort, WritesExactBytesWithSettingsAppliedToAPty) {
  Pty pty;
  ASSERT_FALSE(pty.slave.empty());
  SerialPort port;
  ASSERT_TRUE(port.set_port_name("COM 2"));
  ASSERT_TRUE(port.set_settings("19200,e,7,2"));
  ASSERT_TRUE(port.open()) << port.last_error();

  // The slave's line settings, as the master sees them. (A pty keeps the
  // speed and stop bits but always forces 8 data bits without parity;
  // those are shown on the record itself below.)
  termios t{};
  ASSERT_EQ(tcgetattr(pty.master, &t), 0);
  EXPECT_EQ(cfgetospeed(&t), speed_t(B19200));
  EXPECT_TRUE(t.c_cflag & CSTOPB);
  EXPECT_TRUE(t.c_cflag & CLOCAL);
  EXPECT_FALSE(t.c_oflag & OPOST);  // no "\n" to "\r\n" or other changes
  EXPECT_FALSE(t.c_lflag & (ICANON | ECHO | ISIG));

  // Every byte value once, then line ends and control characters again, 261 bytes in all. A line
  // setting that translates, swallows or acts on a byte would change what the master reads.
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes.push_back(char(b));
  bytes += "\r\n\n\x04\x03";
  ASSERT_TRUE(port.write(bytes)) << port.last_error();
  // The literal is split after \x02 because a hex escape takes every hex digit that follows, and
  // "A0abc" would be drawn into it. The length is 5 + 1 + 2 + 1 + 5 + 1 = 15.
  ASSERT_TRUE(
      port.write(std::string("\x01\x01\x01\x01\x01?00\x02"
                             "A0abc\x04",
                             15)));
  port.close();
  EXPECT_FALSE(port.is_open());
  // Both writes are read back as one stream of 261 + 15 = 276 bytes, few enough to wait in the
  // pty's buffer until now.
  EXPECT_EQ(pty.read_all(bytes.size() + 15), bytes + std::string("\x01\x01\x01\x01\x01?00\x02"
                                                                 "A0abc\x04",
                                                                 15));
}

// Checks the termios record directly, with no device. Mark and space parity both use CMSPAR with
// PARENB; PARODD tells them apart, set for mark and clear for space.
TEST(SerialPort, LineRecordForEachSetting) {
  struct {
    SerialSettings s;
    tcflag_t size;
    bool parity, odd, mark_space, two_stop;
    speed_t speed;
  } cases[] = {
      {{9600, 'n', 8, 1}, CS8, false, false, false, false, B9600},
      {{4800, 'e', 7, 1}, CS7, true, false, false, false, B4800},
      {{1200, 'o', 6, 2}, CS6, true, true, false, true, B1200},
      {{57600, 'm', 5, 1}, CS5, true, true, true, false, B57600},
      {{300, 's', 8, 2}, CS8, true, false, true, true, B300},
  };
  for (const auto& c : cases) {
    termios t{};
    // Starting from flags that are mostly wrong shows that settings are cleared as well as set.
    // For 4800,e,7,1 only PARENB may survive of the parity flags, and CSTOPB must go.
    t.c_cflag = CRTSCTS | PARENB | PARODD | CMSPAR | CSTOPB | CS5;  // left over
    t.c_iflag = IXON | IXOFF | ICRNL;
    t.c_oflag = OPOST | ONLCR;
    apply_serial_settings(c.s, t);
    SCOPED_TRACE(c.s.baud);
    EXPECT_EQ(t.c_cflag & CSIZE, c.size);
    EXPECT_EQ(bool(t.c_cflag & PARENB), c.parity);
    EXPECT_EQ(bool(t.c_cflag & PARODD), c.odd);
    EXPECT_EQ(bool(t.c_cflag & CMSPAR), c.mark_space);
    EXPECT_EQ(bool(t.c_cflag & CSTOPB), c.two_stop);
    EXPECT_FALSE(t.c_cflag & CRTSCTS);
    EXPECT_FALSE(t.c_iflag & (IXON | IXOFF | ICRNL));
    EXPECT_FALSE(t.c_oflag & OPOST);
    EXPECT_EQ(cfgetospeed(&t), c.speed);
    EXPECT_EQ(cfgetispeed(&t), c.speed);
  }
}

// One port object goes through both failures, so a failed open must leave it closed and fit for
// another try.
TEST(SerialPort, FailuresAreReportedNotFatal) {
  testing_support::TempFolder folder;
  SerialPort port;
  setenv("CORVANE_COM4", (folder.path() / "missing").c_str(), 1);
  port.set_port(4);
  EXPECT_FALSE(port.open());
  EXPECT_NE(port.last_error().find("missing"), std::string::npos);
  EXPECT_FALSE(port.write("x"));

  // A plain file is no serial port.
  folder.write("plain", "");
  // The port keeps number 4 and only the variable changes, so the second open() has to look the
  // device up again.
  setenv("CORVANE_COM4", (folder.path() / "plain").c_str(), 1);
  EXPECT_FALSE(port.open());
  EXPECT_FALSE(port.is_open());
  unsetenv("CORVANE_COM4");
}

// The 4 MiB text is far larger than a pty's buffer, so the write cannot finish unread. The limit
// of 50 makes it return false with a reason instead of blocking the test run.
TEST(SerialPort, DeviceThatTakesNothingTimesOut) {
  Pty pty;
  SerialPort port;
  port.set_port(2);
  ASSERT_TRUE(port.open());
  // Nobody reads the master, so its buffer fills and the write gives up.
  std::string big(4 << 20, 'x');
  EXPECT_FALSE(port.write(big, 50));
  EXPECT_FALSE(port.last_error().empty());
}

}  // namespace
