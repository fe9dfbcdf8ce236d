#include "player/devices/led_sign.h"

#include "platform/files/line_file.h"
#include "platform/runtime/runtime.h"

namespace player {

namespace {
std::string bytes(std::initializer_list<unsigned char> b) { return std::string(b.begin(), b.end()); }
}  // namespace

std::vector<std::string> sign_frame(int sign_type, std::string_view text1, std::string_view text2) {
  if (sign_type == sign_betabrite) {
    // Five start-of-header bytes, type code "?", address "00", start of
    // text, "write text file" "A" to file "0", the text, end of transmission.
    std::string f = bytes({0x01, 0x01, 0x01, 0x01, 0x01}) + "?00" + bytes({0x02}) + "A0";
    f.append(text1);
    f += bytes({0x04});
    return {f};
  }
  if (sign_type == sign_bigboard) {
    std::vector<std::string> w;
    w.push_back(bytes({0x00, 0xFF, 0xFF, 0x00, 0x0B}));
    w.push_back(bytes({0x00}));
    for (int b = 1; b <= 0x7F; ++b) w.push_back(std::string(1, char(b)));
    w.push_back(bytes({0xFF, 0x01}) + "01" + bytes({0xEF, 0xB7, 0xEF, 0xA2}));
    w.emplace_back(text1);
    w.push_back(bytes({0xEF, 0xB1, 0xEF, 0xA0, 0xFF, 0xEF, 0xB0, 0xEF, 0xA2}));
    w.emplace_back(text2);
    w.push_back(bytes({0xEF, 0xB1, 0xEF, 0xA0, 0xFF, 0xFF, 0x00}));
    return w;
  }
  return {};
}

std::string write_sign_config(const SignConfig& c) {
  platform::LineWriter w;
  w.raw("Betabrite config").raw(c.settings).number((long long)c.port_index).number((long long)c.sign_type)
      .number((long long)c.enabled);
  return w.contents();
}

SignConfig read_sign_config(std::string_view content, SignConfig c) {
  platform::LineReader r{std::string(content)};
  std::string title, line;
  if (!r.read_item(title) || !r.read_line(line)) return c;
  c.settings = line;
  // List indexes and a tick, rounded as a control takes them; the first item
  // that is no such number ends the read.
  for (int* slot : {&c.port_index, &c.sign_type, &c.enabled}) {
    std::string item;
    if (!r.read_item(item)) return c;
    auto n = platform::whole_number(item, {.lo = INT32_MIN, .hi = INT32_MAX, .fraction = true});
    if (!n) return c;
    *slot = int(*n);
  }
  return c;
}

bool SignPort::send(const std::vector<std::string>& writes, int timeout_ms) {
  last_error.clear();
  if (writes.empty()) return true;
  platform::SerialPort port;
  port.set_port(CommPort);
  if (!port.set_settings(Settings)) {
    last_error = "the settings \"" + Settings + "\" are not a port setting";
    return false;
  }
  if (!port.open()) {
    last_error = port.last_error();
    return false;
  }
  bool ok = true;
  for (const auto& w : writes) {
    // A sign that stops taking bytes costs at most one time-out, not one per write.
    if (!port.write(w, timeout_ms)) {
      last_error = port.last_error();
      ok = false;
      break;
    }
  }
  port.close();
  return ok;
}

}  // namespace player
