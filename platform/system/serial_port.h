#pragma once
// Serial ports "COM 1" to "COM n" over termios, set up with settings texts
// such as "9600,n,8,1" (speed, parity n/e/o/m/s, data bits 5-8, stop bits
// 1/1.5/2; 1.5 is sent as 2). "COM n" is /dev/ttyS(n-1) unless the
// environment variable CORVANE_COMn names another device.
//
// Usage:
//   platform::SerialPort port;
//   port.set_port(2);                       // or port.set_port_name("COM 2")
//   if (!port.set_settings("9600,n,8,1")) ...;  // false keeps the old ones
//   if (port.open()) { port.write(bytes); port.close(); }
//   port.last_error() says why open or write failed.
#include <optional>
#include <string>
#include <string_view>

struct termios;

namespace platform {

struct SerialSettings {
  int baud = 9600;
  char parity = 'n';  // n, e, o, m, s
  int data_bits = 8;
  int stop_bits = 1;  // 1 or 2
  bool operator==(const SerialSettings&) const = default;
};

// Parses "speed,parity,data,stop"; blanks around items are ignored.
std::optional<SerialSettings> parse_serial_settings(std::string_view text);
// 1 for "COM 1" / "COM1" / "com 1"; 0 when the text names no port.
int serial_port_number(std::string_view name);
// The device file of port n.
std::string serial_device(int port);
// Sets a line's record to the settings: raw bytes both ways, no flow
// control, modem lines ignored.
void apply_serial_settings(const SerialSettings& settings, termios& t);

class SerialPort {
 public:
  SerialPort() = default;
  ~SerialPort();
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;

  bool set_settings(std::string_view text);
  const SerialSettings& settings() const { return settings_; }
  void set_port(int port) { port_ = port; }
  bool set_port_name(std::string_view name);
  int port() const { return port_; }

  // Opens the device with the settings applied; a port already open is
  // closed first.
  bool open();
  bool is_open() const { return fd_ >= 0; }
  // Writes every byte, waiting at most `timeout_ms` for the device to
  // take them; false (and the rest dropped) when it does not.
  bool write(std::string_view bytes, int timeout_ms = 2000);
  // Waits for the bytes to leave (drops them after a write that timed
  // out), then closes.
  void close();
  const std::string& last_error() const { return error_; }
  int native_handle() const { return fd_; }

 private:
  SerialSettings settings_;
  int port_ = 1;
  int fd_ = -1;
  bool stalled_ = false;  // a write gave up: drop what is queued on close
  std::string error_;
};

}  // namespace platform
