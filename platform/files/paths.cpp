/*
 * Turns stored names, written with either slash and in whatever letter case, into real paths, and
 * lists folders by wildcard. A name is first split by relative_components, which refuses one that
 * would leave the base; resolve then walks the parts down the disk, and the lookups under the
 * program folder build on it. Listings split their patterns once, read the folder in a single pass
 * and sort what matched, so the order does not depend on the directory. The one piece of shared
 * state is the override folder, which program_folder reads afresh at each call.
 */
#include "paths.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "platform/runtime/runtime.h"

namespace platform {

namespace {

fs::path override_folder;

// The link names the binary itself, so the answer does not depend on where the program was
// started. The current folder is used only when the link cannot be read.
fs::path executable_folder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return fs::current_path(ec);
  return exe.parent_path();
}

}  // namespace

fs::path program_folder() {
  if (!override_folder.empty()) return override_folder;
  // A variable set to nothing counts as unset; otherwise the base would be an empty path and names
  // would resolve against the current folder.
  if (const char* home = std::getenv("CORVANE_HOME"); home && *home) return fs::path(home);
  return executable_folder();
}

void set_program_folder(const fs::path& p) { override_folder = p; }

std::optional<std::vector<std::string>> relative_components(std::string_view name) {
  if (name.size() >= 2 && name[1] == ':') return std::nullopt;               // drive letter
  // Both characters are tested for either slash, so the mixed forms "\/" and "/\" are refused too.
  if (name.size() >= 2 && (name[0] == '\\' || name[0] == '/') && (name[1] == '\\' || name[1] == '/'))
    return std::nullopt;                                                     // UNC or //root
  // A single leading "\" means the base folder itself, as the data files write it;
  // a leading "/" is an absolute POSIX path.
  if (!name.empty() && name[0] == '/') return std::nullopt;
  std::vector<std::string> parts;
  std::string cur;
  auto flush = [&]() -> bool {
    // Empty parts and "." vanish, so a leading, doubled or trailing separator does no harm:
    // "\skins\\Blue\" gives "skins" and "Blue".
    if (cur.empty() || cur == ".") { cur.clear(); return true; }
    // One ".." refuses the whole name, even "a\..\b", which would end up inside the base.
    if (cur == "..") return false;
    parts.push_back(cur);
    cur.clear();
    return true;
  };
  for (char c : name) {
    if (c == '\\' || c == '/') {
      if (!flush()) return std::nullopt;
    } else if (c == '\0') {
      // A NUL would end the path early in a system call, so the file reached would not be the one
      // the name spells.
      return std::nullopt;
    } else {
      cur.push_back(c);
    }
  }
  // The last part has no separator after it, so it is taken here; a name ending in ".." is refused
  // at this point. For "" or "\" the list stays empty, and resolve then gives the base itself.
  if (!flush()) return std::nullopt;
  return parts;
}

std::optional<fs::path> resolve(const fs::path& base, std::string_view name) {
  auto parts = relative_components(name);
  if (!parts) return std::nullopt;
  fs::path cur = base;
  // Once one part is missing nothing below it can exist, so the remaining parts are appended as
  // given without asking the disk.
  bool exists = true;
  for (const auto& part : *parts) {
    if (exists) {
      std::error_code ec;
      // The exact spelling is tried first: it wins over other spellings and saves reading the
      // folder.
      if (fs::exists(cur / part, ec)) {
        cur /= part;
        continue;
      }
      std::string found;
      if (fs::is_directory(cur, ec)) {
        // Errors go to ec rather than being thrown; one in mid-scan ends the loop, and the best
        // name found so far still counts.
        for (auto it = fs::directory_iterator(cur, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
          std::string n = it->path().filename().string();
          if (iequals(n, part)) {
            // Directory order is not fixed, so the lowest name in byte order is taken: asked for
            // "BLUE" with "Blue" and "blue" present, it is "Blue", as capitals sort first.
            if (found.empty() || n < found) found = n;  // the same pick every time
          }
        }
      }
      if (!found.empty()) {
        cur /= found;
        continue;
      }
      exists = false;
    }
    cur /= part;
  }
  return cur;
}

std::optional<fs::path> resolve(std::string_view name) { return resolve(program_folder(), name); }

std::optional<fs::path> resolve_existing(const fs::path& base, std::string_view name) {
  auto p = resolve(base, name);
  std::error_code ec;
  if (!p || !fs::exists(*p, ec)) return std::nullopt;
  return p;
}

bool file_exists(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

bool folder_exists(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

bool program_file_exists(std::string_view program_name) {
  auto p = resolve(program_name);
  return p && file_exists(*p);
}

int64_t file_length(const fs::path& p) {
  std::error_code ec;
  // Folders and devices give -1 as well, not only absent files.
  if (!fs::is_regular_file(p, ec)) return -1;
  auto n = fs::file_size(p, ec);
  return ec ? -1 : static_cast<int64_t>(n);
}

// Walks both strings and, on a mismatch, goes back to the last "*" and lets it take one more
// character. With "*ab" and "aab", the star first takes nothing, "b" fails against the second "a",
// the star then takes the first "a", and the rest matches. Going back to the last star alone is
// enough, which keeps the work within pattern length times name length.
bool wildcard_match(std::string_view pattern, std::string_view name) {
  size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
  auto same = [](char a, char b) { return icompare(std::string_view(&a, 1), std::string_view(&b, 1)) == 0; };
  while (n < name.size()) {
    // A "*" in the pattern must not be compared as a plain character, or a name that contains "*"
    // would use up the wildcard.
    if (p < pattern.size() && (pattern[p] == '?' || (pattern[p] != '*' && same(pattern[p], name[n])))) {
      ++p; ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // "*.*" also matches names without a dot, as the file lists take it.
  return p == pattern.size() || pattern.substr(p) == ".*";
}

namespace {

// Blank entries are dropped, so "*.mp3; *.wma;" gives two patterns; a list with nothing in it
// becomes "*" and matches every name.
std::vector<std::string> split_patterns(std::string_view patterns) {
  std::vector<std::string> pats;
  std::string cur;
  for (char c : patterns) {
    if (c == ';') { if (!trim(cur).empty()) pats.push_back(trim(cur)); cur.clear(); }
    else cur.push_back(c);
  }
  if (!trim(cur).empty()) pats.push_back(trim(cur));
  if (pats.empty()) pats.push_back("*");
  return pats;
}

bool any_match(const std::vector<std::string>& pats, const std::string& name) {
  for (const auto& pat : pats)
    if (wildcard_match(pat, name)) return true;
  return false;
}

void sort_names(std::vector<std::string>& names) {
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    int c = icompare(a, b);
    // Names that differ only in case are ordered by their bytes, so "A.txt" and "a.txt" come out
    // the same way each time.
    return c != 0 ? c < 0 : a < b;
  });
}

// One pass over the folder: matching files into files, matching folders
// into folders (either may be null).
void read_folder(const fs::path& folder, const std::vector<std::string>& file_pats,
                 const std::vector<std::string>& folder_pats, bool include_hidden, std::vector<std::string>* files,
                 std::vector<std::string>* folders) {
  // The entries' own types, as the directory gives them; a link (or an
  // entry of unknown type) is followed, as a folder's listing follows it.
  // No path is made for an entry that is not taken.
  if (DIR* dir = ::opendir(folder.c_str())) {
    while (const dirent* e = ::readdir(dir)) {
      const char* name = e->d_name;
      // "." and ".." are skipped even when hidden entries are wanted.
      if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
      if (!include_hidden && name[0] == '.') continue;
      unsigned char type = e->d_type;
      if (type == DT_LNK || type == DT_UNKNOWN) {
        struct stat st {};
        // A link whose target is gone ends as DT_UNKNOWN and goes into neither list.
        type = ::fstatat(::dirfd(dir), name, &st, 0) != 0 ? DT_UNKNOWN
               : S_ISDIR(st.st_mode)                     ? DT_DIR
               : S_ISREG(st.st_mode)                     ? DT_REG
                                                         : DT_UNKNOWN;
      }
      if (folders && type == DT_DIR) {
        std::string n = name;
        if (any_match(folder_pats, n)) folders->push_back(std::move(n));
      } else if (files && type == DT_REG) {
        std::string n = name;
        if (any_match(file_pats, n)) files->push_back(std::move(n));
      }
    }
    ::closedir(dir);
  }
  // A folder that could not be opened arrives here with nothing added, so its lists are simply
  // empty.
  if (files) sort_names(*files);
  if (folders) sort_names(*folders);
}

}  // namespace

std::vector<std::string> list_folder(const fs::path& folder, std::string_view patterns, ListKind kind,
                                     bool include_hidden) {
  const auto pats = split_patterns(patterns);
  std::vector<std::string> out;
  // The empty pattern list belongs to the kind whose output is null, so it is not consulted.
  if (kind == ListKind::Files) read_folder(folder, pats, {}, include_hidden, &out, nullptr);
  else read_folder(folder, {}, pats, include_hidden, nullptr, &out);
  return out;
}

FolderEntries list_folder_entries(const fs::path& folder, std::string_view file_patterns, bool include_hidden) {
  FolderEntries out;
  read_folder(folder, split_patterns(file_patterns), {"*"}, include_hidden, &out.files, &out.folders);
  return out;
}

std::string folder_part(std::string_view path) {
  size_t i = path.find_last_of("/\\");
  return i == std::string_view::npos ? std::string() : std::string(path.substr(0, i));
}

std::string name_part(std::string_view path) {
  size_t i = path.find_last_of("/\\");
  return std::string(i == std::string_view::npos ? path : path.substr(i + 1));
}

std::string extension_of(std::string_view path) {
  std::string n = name_part(path);
  // Only the name part is searched, so the dot in "v1.2/readme" is not taken for an extension. A
  // name such as ".hidden" gives "hidden".
  size_t i = n.rfind('.');
  return i == std::string::npos ? std::string() : n.substr(i + 1);
}

}  // namespace platform
