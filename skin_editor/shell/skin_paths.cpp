/*
 * Maps skin names to folders under the program's Skins folder, leaving the rule for acceptable
 * names to skin::skin_folder.
 */
#include "shell/skin_paths.h"

#include "platform/files/paths.h"
#include "skin/value_writer.h"

namespace restyler {

std::filesystem::path skins_root() {
  auto root = platform::resolve(platform::program_folder(), "\\Skins");
  return root ? *root : platform::program_folder() / "Skins";
}

// Agrees with skin_folder_of: true exactly for the names that give nullopt there.
bool skin_name_refused(std::string_view name) {
  if (name.empty()) return false;
  return !skin::skin_folder(skins_root(), name);
}

std::optional<std::filesystem::path> skin_folder_of(std::string_view name) {
  if (name.empty()) return skins_root();
  return skin::skin_folder(skins_root(), name);
}

}  // namespace restyler
