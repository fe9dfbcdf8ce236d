#pragma once
// The admin and delegate PIN records of the settings file: salted one-way
// digests (platform/secrets), never the digits themselves.
#include <string>
#include <string_view>

namespace player {

// True for one or more of the digits 1 to 9.
bool is_pin_text(std::string_view s);

class PinRecord {
 public:
  // The settings line: empty (no PIN), a digest, or (from an older writer)
  // a PIN in the clear, which is saved as its digest. The digest is made
  // when first needed, not at every start before the settings are saved:
  // each one costs the start-up a deliberately slow hash.
  void load_line(std::string_view line);
  // The line the settings writer stores.
  const std::string& stored() const;
  // A PIN typed by the operator replaces the record; an empty entry keeps it.
  void replace_with(std::string_view pin);
  bool empty() const { return stored_.empty() && clear_.empty(); }
  // Read in the clear and not yet replaced by its digest.
  bool holds_clear() const { return !clear_.empty(); }
  // The entered digits against the record; an empty record never matches.
  bool matches(std::string_view entered) const;

 private:
  mutable std::string stored_;
  mutable std::string clear_;  // a PIN read in the clear, not yet digested
};

}  // namespace player
