#include "shell/skin_pictures.h"

#include <system_error>

#include "platform/files/binary_file.h"
#include "platform/files/paths.h"
#include "preview/button_handlers.h"

namespace restyler {

namespace fs = std::filesystem;

namespace {

bool same_bytes(const fs::path& a, const fs::path& b) {
  auto x = platform::read_whole_file(a), y = platform::read_whole_file(b);
  return x && y && *x == *y;
}

// "\images\play.bmp" with " 2", " 3"... before the extension.
std::string numbered(const std::string& name, int k) {
  const size_t slash = name.find_last_of('\\');
  const size_t dot = name.find_last_of('.');
  const size_t at = dot != std::string::npos && (slash == std::string::npos || dot > slash) ? dot : name.size();
  return name.substr(0, at) + " " + std::to_string(k) + name.substr(at);
}

enum class Placed { ok, failed };

// Makes the skin hold the chosen picture where its name points, so that
// the name the skin files store finds it when the skin is loaded. A file
// of that name already there with other bytes is kept: the copy then
// takes the next free numbered name.
Placed place_in_skin(const fs::path& skin, const fs::path& chosen, std::string& name) {
  for (int k = 1; k < 1000; ++k) {
    const std::string candidate = k == 1 ? name : numbered(name, k);
    auto target = platform::resolve(skin, candidate);
    if (!target) return Placed::failed;
    std::error_code ec;
    if (fs::exists(*target, ec)) {
      if (fs::equivalent(*target, chosen, ec) || same_bytes(*target, chosen)) {
        name = candidate;
        return Placed::ok;
      }
      continue;
    }
    auto bytes = platform::read_whole_file(chosen);
    if (!bytes) return Placed::failed;
    fs::create_directories(target->parent_path(), ec);
    if (!platform::write_file_atomic(*target, *bytes)) return Placed::failed;
    name = candidate;
    return Placed::ok;
  }
  return Placed::failed;
}

// A picture already inside the skin's folder is named by its place there
// ("\images\play.bmp", "\play.bmp"), so the name finds it without a copy.
std::optional<std::string> name_inside(const std::optional<fs::path>& skin, const fs::path& chosen) {
  if (!skin) return std::nullopt;
  std::error_code ec;
  const fs::path root = fs::weakly_canonical(*skin, ec);
  if (ec) return std::nullopt;
  const fs::path rel = chosen.lexically_relative(root);
  if (rel.empty() || *rel.begin() == "..") return std::nullopt;
  std::string name;
  for (const auto& part : rel) name += "\\" + part.string();
  return name;
}

}  // namespace

std::optional<std::string> take_picture_into_skin(const std::optional<fs::path>& skin, const fs::path& chosen) {
  std::string name;
  if (auto inside = name_inside(skin, chosen)) {
    name = *inside;
  } else {
    // A file at the top of the file system has no folder to name: it goes
    // to the top of the skin's folder.
    name = picture_name_of(chosen.string()).value_or("\\" + chosen.filename().string());
  }
  if (skin && place_in_skin(*skin, chosen, name) == Placed::failed) return std::nullopt;
  return name;
}

}  // namespace restyler
