/*
 * Keeps one PIN either as clear digits or as a digest. load_line fills at most one of the two,
 * stored() turns clear digits into the digest on first use, and matches goes through stored()
 * first, so that stored_ is up to date when it is compared.
 */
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
  clear_.clear();
  stored_.clear();
  if (platform::looks_like_clear_pin(line)) {
    std::string pin = platform::trim(line);
    // Only digits 1 to 9 make a PIN; any other digits line is no PIN.
    if (is_pin_text(pin)) clear_ = std::move(pin);
    return;
  }
  stored_ = std::string(line);
}

const std::string& PinRecord::stored() const {
  if (!clear_.empty()) {
    stored_ = platform::make_pin_digest(clear_);
    clear_.clear();
  }
  return stored_;
}

void PinRecord::replace_with(std::string_view pin) {
  if (!is_pin_text(pin)) return;
  std::string d = platform::make_pin_digest(pin);
  // The old record is touched after the new digest exists, so a failed digest leaves it in force.
  if (d.empty()) return;
  stored_ = d;
  clear_.clear();
}

bool PinRecord::matches(std::string_view entered) const {
  if (stored().empty() || !is_pin_text(entered)) return false;
  return platform::pin_matches(entered, stored_);
}

}  // namespace player
