// The LED sign page of the options screen and the sign's messages.
#include "platform/files/ansi.h"
#include "platform/files/binary_file.h"
#include "platform/files/paths.h"
#include "player/debug_log.h"
#include "player/form1.h"

namespace player {

namespace {
constexpr const char* kSignFile = "\\betabrite.ini";
}

void Form1::save_sign_config() {
  SignConfig c{Text10.Text(), Combo11.ListIndex(), Combo10.ListIndex(), Check34.Value()};
  auto file = platform::resolve(kSignFile);
  if (!file || !platform::write_file_atomic(*file, write_sign_config(c))) debug_log("betabrite.ini could not be written");
}

void Form1::load_sign_config() {
  auto file = platform::resolve_existing(platform::program_folder(), kSignFile);
  auto bytes = file ? platform::read_whole_file(*file) : std::nullopt;
  if (!bytes) return;
  SignConfig base{Text10.Text(), Combo11.ListIndex(), Combo10.ListIndex(), Check34.Value()};
  SignConfig c = read_sign_config(*bytes, base);
  Text10.set_Text(c.settings);
  // A list index the lists do not hold keeps the one shown.
  if (c.port_index >= 0 && c.port_index < Combo11.ListCount()) Combo11.set_ListIndex(c.port_index);
  if (c.sign_type >= 0 && c.sign_type < Combo10.ListCount()) Combo10.set_ListIndex(c.sign_type);
  if (c.enabled == 0 || c.enabled == 1) Check34.set_Value(c.enabled);
  nxButtons_H32_Click();
}

void Form1::nxButtons_H32_Click() {
  MSComm1.Settings = Text10.Text();
  MSComm1.CommPort = Combo11.ListIndex() + 1;
}

void Form1::send_sign_message(const std::string& text1, const std::string& text2) {
  // The sign takes Windows-1252; a text read from a file name is UTF-8.
  auto ansi = [](const std::string& s) { return platform::is_valid_utf8(s) ? platform::utf8_to_ansi(s) : s; };
  auto writes = sign_frame(Combo10.ListIndex(), ansi(text1), ansi(text2));
  if (writes.empty()) return;
  // A sign that is missing or stops answering drops the message; the
  // player goes on.
  if (!MSComm1.send(writes)) debug_log("LED sign message not sent: " + MSComm1.last_error);
}

}  // namespace player
