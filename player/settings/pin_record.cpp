#include "player/settings/pin_record.h"

#include "platform/runtime/runtime.h"
#include "platform/secrets/pin_digest.h"

namespace player {

bool is_pin_text(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '1' || c > '9') return false;
  return true;
}

void PinRecord::load_line(std::string_view line) {
  if (platform::looks_like_clear_pin(line)) {
    std::string pin = platform::trim(line);
    // Only digits 1 to 9 make a PIN; any other digits line is no PIN.
    stored_ = is_pin_text(pin) ? platform::make_pin_digest(pin) : std::string();
    return;
  }
  stored_ = std::string(line);
}

void PinRecord::replace_with(std::string_view pin) {
  if (!is_pin_text(pin)) return;
  std::string d = platform::make_pin_digest(pin);
  if (!d.empty()) stored_ = d;
}

bool PinRecord::matches(std::string_view entered) const {
  if (stored_.empty() || !is_pin_text(entered)) return false;
  return platform::pin_matches(entered, stored_);
}

}  // namespace player
