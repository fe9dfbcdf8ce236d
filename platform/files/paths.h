#pragma once
// The program folder and the "\name" paths of the data files, resolved on a
// case-sensitive file system without regard to letter case.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

namespace fs = std::filesystem;

// CORVANE_HOME when set, else the folder of the running executable.
fs::path program_folder();
// Overrides the program folder for this process (tests); empty restores.
void set_program_folder(const fs::path& p);

// Splits a stored name ("\skins\Blue\main.ini", "images/a.jpg") into its
// components. Returns nullopt for names that would leave the base: "..",
// an absolute POSIX path, a drive letter or a UNC name.
std::optional<std::vector<std::string>> relative_components(std::string_view name);

// The real path of name under base. Each component that exists is matched
// without regard to case (an exact match wins); components that do not
// exist keep the spelling given, so the result can be written to.
std::optional<fs::path> resolve(const fs::path& base, std::string_view name);
// The same under the program folder.
std::optional<fs::path> resolve(std::string_view name);
// resolve(), then a check that an ordinary file or folder is there.
std::optional<fs::path> resolve_existing(const fs::path& base, std::string_view name);

bool file_exists(const fs::path& p);     // an ordinary file (links followed)
bool folder_exists(const fs::path& p);   // a folder
bool program_file_exists(std::string_view name);  // "\name" in the program folder
int64_t file_length(const fs::path& p);  // -1 when absent

// The entries of folder whose names match one of the ";"-separated
// patterns ("*.mp3;*.wma"; "*" and "?" wildcards, no regard to case),
// sorted by name without regard to case. Hidden entries (".name") are
// listed only when include_hidden.
enum class ListKind { Files, Folders };
std::vector<std::string> list_folder(const fs::path& folder, std::string_view patterns,
                                     ListKind kind = ListKind::Files, bool include_hidden = false);
// The files matching file_patterns and all the folders, from one read of
// the folder; each list sorted as list_folder sorts.
struct FolderEntries {
  std::vector<std::string> files, folders;
};
FolderEntries list_folder_entries(const fs::path& folder, std::string_view file_patterns, bool include_hidden = false);
bool wildcard_match(std::string_view pattern, std::string_view name);

// The folder part of a stored path, up to (not including) the last "/" or "\".
std::string folder_part(std::string_view path);
// The name after the last "/" or "\".
std::string name_part(std::string_view path);
// The extension without the dot, "" when none.
std::string extension_of(std::string_view path);

}  // namespace platform
