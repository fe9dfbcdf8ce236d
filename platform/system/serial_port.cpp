/*
 * Turns settings texts and port names into values, and drives a serial line through termios with
 * them. Settings and port number are only stored until open() maps the port to a device file, puts
 * the line in raw mode and keeps the descriptor. write() then pushes bytes through that
 * non-blocking descriptor, polling when the device is full. A write that gives up leaves a mark
 * that close() reads to choose between draining and discarding the queued output.
 */
#include "platform/system/serial_port.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include "platform/runtime/runtime.h"

namespace platform {

namespace {

std::string_view trim_blanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Returns 0 for a speed without a constant here, which the parser takes as a refusal: 14400 lies
// inside its 110 to 230400 range but is still turned down.
speed_t speed_constant(int baud) {
  switch (baud) {
    case 110:
      return B110;
    case 300:
      return B300;
    case 600:
      return B600;
    case 1200:
      return B1200;
    case 2400:
      return B2400;
    case 4800:
      return B4800;
    case 9600:
      return B9600;
    case 19200:
      return B19200;
    case 38400:
      return B38400;
    case 57600:
      return B57600;
    case 115200:
      return B115200;
    case 230400:
      return B230400;
    default:
      return 0;
  }
}

}  // namespace

std::optional<SerialSettings> parse_serial_settings(std::string_view text) {
  std::string_view items[4];
  int count = 0;
  // Cuts one item per round. "9600,n,8,1" ends at the fourth item, where no comma is left;
  // "9600,n,8" ends with a count of 3 and is refused below.
  while (count < 4) {
    size_t comma = text.find(',');
    items[count++] = text.substr(0, comma);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
    if (count == 4) return std::nullopt;  // a fifth item
  }
  if (count != 4) return std::nullopt;
  SerialSettings s;
  // The numbers of a setting and a port name: digits, blanks and tabs around them.
  auto baud = whole_number(
      items[0], {.lo = 110, .hi = 230'400, .sign = false, .blanks = Blanks::spaces_and_tabs});
  if (!baud || speed_constant(int(*baud)) == 0) return std::nullopt;
  s.baud = int(*baud);
  std::string_view parity = trim_blanks(items[1]);
  if (parity.size() != 1) return std::nullopt;
  // Setting bit 0x20 lowers an ASCII letter, so 'E' becomes 'e'. It also means p is never zero,
  // which strchr would otherwise find as the terminator of the list.
  char p = char(parity[0] | 0x20);
  if (std::strchr("neoms", p) == nullptr) return std::nullopt;
  s.parity = p;
  auto data =
      whole_number(items[2], {.lo = 5, .hi = 8, .sign = false, .blanks = Blanks::spaces_and_tabs});
  if (!data) return std::nullopt;
  s.data_bits = int(*data);
  std::string_view stop = trim_blanks(items[3]);
  if (stop == "1")
    s.stop_bits = 1;
  else if (stop == "1.5" || stop == "2")
    s.stop_bits = 2;  // termios has no 1.5
  else
    return std::nullopt;
  return s;
}

int serial_port_number(std::string_view name) {
  name = trim_blanks(name);
  // Guards the three index reads below and demands something after the prefix. "COM 2" leaves " 2"
  // for the number parser, which gives 2; "COM256" is out of range and gives 0.
  if (name.size() < 4) return 0;
  if ((name[0] | 0x20) != 'c' || (name[1] | 0x20) != 'o' || (name[2] | 0x20) != 'm') return 0;
  auto n = whole_number(name.substr(3),
                        {.lo = 1, .hi = 255, .sign = false, .blanks = Blanks::spaces_and_tabs});
  return n ? int(*n) : 0;
}

std::string serial_device(int port) {
  std::string var = "CORVANE_COM" + std::to_string(port);
  // A variable that is set but empty counts as unset, so port 1 then falls back to /dev/ttyS0.
  if (const char* dev = std::getenv(var.c_str()); dev && *dev) return dev;
  return "/dev/ttyS" + std::to_string(port - 1);
}

void apply_serial_settings(const SerialSettings& settings, termios& t) {
  cfmakeraw(&t);
  // The fields are cleared before any are set because the switches below only OR bits in; an old
  // size, parity or stop bit would otherwise mix with the new one.
  t.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS | CMSPAR);
  t.c_cflag |= CLOCAL | CREAD;
  switch (settings.data_bits) {
    case 5:
      t.c_cflag |= CS5;
      break;
    case 6:
      t.c_cflag |= CS6;
      break;
    case 7:
      t.c_cflag |= CS7;
      break;
    default:
      t.c_cflag |= CS8;
      break;
  }
  switch (settings.parity) {
    case 'e':
      t.c_cflag |= PARENB;
      break;
    case 'o':
      t.c_cflag |= PARENB | PARODD;
      break;
    // With CMSPAR the parity bit is constant, and PARODD picks its value: set for mark, clear for
    // space.
    case 'm':
      t.c_cflag |= PARENB | CMSPAR | PARODD;
      break;
    case 's':
      t.c_cflag |= PARENB | CMSPAR;
      break;
    default:
      break;
  }
  if (settings.stop_bits == 2) t.c_cflag |= CSTOPB;
  t.c_iflag &= ~(IXON | IXOFF | IXANY);
  speed_t speed = speed_constant(settings.baud);
  cfsetispeed(&t, speed);
  cfsetospeed(&t, speed);
  // With both at zero a read returns at once with whatever has arrived, even nothing.
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
}

SerialPort::~SerialPort() { close(); }

bool SerialPort::set_settings(std::string_view text) {
  auto parsed = parse_serial_settings(text);
  if (!parsed) {
    error_ = "invalid port settings \"" + std::string(text) + "\"";
    return false;
  }
  // Reached only after a full parse, so a bad text leaves the old settings whole. A port already
  // open keeps its line setup until the next open().
  settings_ = *parsed;
  return true;
}

bool SerialPort::set_port_name(std::string_view name) {
  int n = serial_port_number(name);
  if (n == 0) return false;
  port_ = n;
  return true;
}

bool SerialPort::open() {
  close();
  error_.clear();
  // set_port() stores any number unchecked, so the range is tested here.
  if (port_ < 1) {
    error_ = "no port";
    return false;
  }
  std::string device = serial_device(port_);
  // Non-blocking so that a modem line that never comes up cannot hang us.
  int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error_ = device + ": " + std::strerror(errno);
    return false;
  }
  termios t{};
  if (tcgetattr(fd, &t) != 0) {
    // The message is built before the descriptor is closed, since closing may change errno.
    error_ = device + ": not a serial port (" + std::strerror(errno) + ")";
    ::close(fd);
    return false;
  }
  apply_serial_settings(settings_, t);
  if (tcsetattr(fd, TCSANOW, &t) != 0) {
    error_ = device + ": cannot apply settings (" + std::strerror(errno) + ")";
    ::close(fd);
    return false;
  }
  // Stored only once every step has succeeded, so after a failure is_open() stays false and
  // close() has nothing to do.
  fd_ = fd;
  return true;
}

bool SerialPort::write(std::string_view bytes, int timeout_ms) {
  if (fd_ < 0) {
    error_ = "port not open";
    return false;
  }
  while (!bytes.empty()) {
    // May take only part of the bytes; the view shrinks by what was taken and the loop offers the
    // rest.
    ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(size_t(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
      stalled_ = true;
      error_ = std::string("write failed: ") + std::strerror(errno);
      return false;
    }
    // Reached when the device has no room at the moment; the descriptor is non-blocking, so the
    // waiting happens here rather than in the write.
    pollfd p{fd_, POLLOUT, 0};
    int ready = ::poll(&p, 1, timeout_ms);
    if (ready <= 0 || (p.revents & (POLLERR | POLLHUP))) {
      stalled_ = true;
      error_ = "the device does not take the bytes";
      return false;
    }
  }
  return true;
}

void SerialPort::close() {
  if (fd_ < 0) return;
  // Draining waits until the queued output has been sent, which might never end on a device that
  // stopped taking bytes, so after a failed write the queue is thrown away instead.
  if (stalled_)
    tcflush(fd_, TCOFLUSH);
  else
    tcdrain(fd_);
  stalled_ = false;
  ::close(fd_);
  fd_ = -1;
}

}  // namespace platform
