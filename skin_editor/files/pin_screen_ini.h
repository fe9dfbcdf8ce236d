#pragma once
// pin_screen.ini: the PIN pad's background, the pad's place and size, the
// label of the digits typed and the ten keys (0 ENTER, then 1 to 9).
#include <filesystem>

namespace restyler {

struct Restyler;

inline constexpr int kPinScreenIniLines = 133;

bool save_pin_screen_ini(Restyler& app, const std::filesystem::path& path);
// A skin without the file leaves the pad with no pictures: the names of
// its background and keys are emptied and so are the pictures they gave
// the pad, its thumbnail and the keys, so the preview shows what the next
// save writes; the pad's place, label and keys' looks stay. Returns false
// then. A value that cannot be read stops the reader; what it applied
// stays.
bool load_pin_screen_ini(Restyler& app, const std::filesystem::path& path);

}  // namespace restyler
