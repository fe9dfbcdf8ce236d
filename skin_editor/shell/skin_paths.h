#pragma once
// Where a skin lies: the program folder's Skins folder, one folder a skin.
// A skin name is one folder name; a name with a separator or ".." names
// no skin. The empty name is the Skins folder itself.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace restyler {

// The Skins folder of the program folder (found without regard to case;
// its usual spelling when it is not there yet).
std::filesystem::path skins_root();
bool skin_name_refused(std::string_view name);
// The skin's folder, whether or not it exists; nullopt for a refused name.
std::optional<std::filesystem::path> skin_folder_of(std::string_view name);

}  // namespace restyler
