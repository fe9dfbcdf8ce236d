#pragma once
// The LED sign on a serial port: the bytes each kind of sign is sent, its
// settings file "betabrite.ini", and the port that is opened for the
// length of one message.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/serial_port.h"

namespace player {

// Sign types, as listed in the type chooser.
enum SignType { sign_betabrite = 0, sign_bigboard = 1, sign_name_badge = 2 };

// The separate writes of one message to a sign of that type (none for a
// name badge and any other type). A Betabrite message is one write and
// never carries the second text.
std::vector<std::string> sign_frame(int sign_type, std::string_view text1, std::string_view text2);

struct SignConfig {
  std::string settings = "9600,n,8,1";
  int port_index = 0;  // "COM 1" is 0
  int sign_type = sign_betabrite;
  int enabled = 0;
};

std::string write_sign_config(const SignConfig& c);
// Reads what the file holds over `base`: a value that is missing or cannot
// be read keeps the one in base, and so does every value after it.
SignConfig read_sign_config(std::string_view bytes, SignConfig base);

// The serial port control of the sign page: its settings text and port
// number, applied to the device only when a message is sent.
struct SignPort {
  std::string Settings = "9600,n,8,1";
  int CommPort = 1;
  // Opens the port, makes the writes and closes it; false (the message
  // dropped, the reason in last_error) when the port cannot be opened or
  // does not take the bytes in time.
  bool send(const std::vector<std::string>& writes, int timeout_ms = 2000);
  std::string last_error;
};

}  // namespace player
