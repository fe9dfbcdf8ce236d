/*
 * Builds the text of a skin file line by line and turns names into paths inside a given folder.
 * Each text is checked before it reaches the line buffer; the first one refused is remembered and
 * blocks save(), which copies the reason to a string shared by all writers. The path functions
 * split a name into components first and resolve it only when that succeeds.
 */
#include "skin/value_writer.h"

#include "platform/files/paths.h"
#include "platform/runtime/runtime.h"

namespace skin {

namespace fs = std::filesystem;

namespace {

std::string& last_refusal_text() {
  static std::string text;
  return text;
}

}  // namespace

std::string why_not_writable(std::string_view s) {
  if (s.find_first_of("\r\n") != std::string_view::npos) return "it holds a line break";
  if (s.find('"') == std::string_view::npos) return "";
  // s[0] exists, since a quote was found above. With it, 12" Mixes passes, but 12", Mixes is
  // refused for its comma.
  if (s[0] == '"') return "it begins with a double quote";
  if (s[0] == ' ' || s[0] == '\t') return "it begins with a blank and holds a double quote";
  if (s.find(',') != std::string_view::npos) return "it holds both a comma and a double quote";
  return "";
}

bool writable_text(std::string_view s) { return why_not_writable(s).empty(); }

std::string ValueWriter::refusal() const {
  if (!refused_) return "";
  return "the text \"" + refused_text_ + "\" cannot be written: " + why_not_writable(refused_text_);
}

const std::string& last_refusal() { return last_refusal_text(); }
void clear_last_refusal() { last_refusal_text().clear(); }

ValueWriter& ValueWriter::text(std::string_view s) {
  if (!writable_text(s)) {
    if (!refused_) refused_text_ = std::string(s);
    refused_ = true;
    // The empty line keeps later values on their own line numbers.
    lines_.raw("");
    return *this;
  }
  lines_.text(s);
  return *this;
}

ValueWriter& ValueWriter::empty() {
  lines_.raw("");
  return *this;
}

ValueWriter& ValueWriter::whole(long long n) {
  lines_.number(n);
  return *this;
}

ValueWriter& ValueWriter::colour(int32_t c) { return whole(c); }

ValueWriter& ValueWriter::single(float v) {
  lines_.raw(platform::str_single(v) + " ");
  return *this;
}

bool ValueWriter::save(const fs::path& p) const {
  // Only a refusal sets the shared reason. A failed file write leaves it as it was and a
  // successful save does not clear it, so call clear_last_refusal() before a batch.
  if (refused()) {
    last_refusal_text() = refusal();
    return false;
  }
  return lines_.save(p);
}

std::optional<fs::path> skin_folder(const fs::path& skins_root, std::string_view skin_name) {
  auto parts = platform::relative_components(skin_name);
  if (!parts || parts->size() != 1) return std::nullopt;
  return platform::resolve(skins_root, skin_name);
}

std::optional<fs::path> skin_file(const fs::path& folder, std::string_view file_name) {
  auto parts = platform::relative_components(file_name);
  if (!parts || parts->empty()) return std::nullopt;
  return platform::resolve(folder, file_name);
}

std::optional<fs::path> picture_file(const fs::path& folder, std::string_view picture_name) {
  // The empty test must come first, as it guards picture_name[0].
  if (picture_name.empty() || (picture_name[0] != '\\' && picture_name[0] != '/')) return std::nullopt;
  auto parts = platform::relative_components(picture_name);
  if (!parts || parts->empty()) return std::nullopt;
  auto p = platform::resolve_existing(folder, picture_name);
  if (!p || !platform::file_exists(*p)) return std::nullopt;
  return p;
}

}  // namespace skin
