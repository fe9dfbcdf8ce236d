/*
 * Keeps one set of tag values and one current InfoTag for the program, each created on first use.
 * Find_Header_Tags installs a new current InfoTag, clears the values and reads the file with the
 * called instance's own reader. Save_Header_Tags uses that same reader, so call it on the instance
 * that did the reading.
 */
#include "tags/info_tag.h"

#include "platform/runtime/runtime.h"

namespace tags {

TagValues& current_tag() {
  static TagValues values;
  return values;
}

namespace {
std::unique_ptr<InfoTag>& current_slot() {
  static std::unique_ptr<InfoTag> slot;
  return slot;
}
}  // namespace

InfoTag& current_info_tag() {
  auto& slot = current_slot();
  if (!slot) slot = std::make_unique<InfoTag>();
  return *slot;
}

InfoTag::InfoTag() = default;
InfoTag::~InfoTag() = default;

clsWMAHeadReader& InfoTag::reader() {
  if (!reader_) reader_ = std::make_unique<clsWMAHeadReader>();
  return *reader_;
}

std::string InfoTag::Frequency() const { return std::to_string(current_tag().Frequency); }

void InfoTag::set_Frequency(const std::string& v) { current_tag().Frequency = platform::clng(platform::val(v)); }

std::string InfoTag::FileExtension(const std::string& name) {
  size_t dot = name.rfind('.');
  // A name without a dot is returned whole, so a file named just "wma" passes as WMA.
  if (dot == std::string::npos) return platform::ucase(name);
  return platform::ucase(name.substr(dot + 1));
}

void InfoTag::SecondsToMinSec(int32_t seconds, int32_t& minutes, int16_t& rest) {
  // 125 seconds give 2 and 5.
  minutes = seconds / 60;
  rest = static_cast<int16_t>(seconds % 60);
}

void InfoTag::ClearTagValues() { current_tag() = TagValues{}; }

void InfoTag::Save_Header_Tags(const std::string& strFileName) { reader().SaveWMAHeader(strFileName); }

bool InfoTag::Find_Header_Tags(const std::string& strFileName) {
  // A fresh current InfoTag; the one it replaces (which may be this very
  // instance) lives until this call ends.
  std::unique_ptr<InfoTag> previous = std::move(current_slot());
  current_slot() = std::make_unique<InfoTag>();

  ClearTagValues();
  const bool is_wma = FileExtension(strFileName) == "WMA";
  clsWMAHeadReader& r = reader();
  for (;;) {
    try {
      r.ReadWMAHeader(strFileName);
    } catch (const RunTimeError& e) {
      int answer = procedure_error_box("Find_Header_Tags", e);
      // A retry reads again without clearing the values first.
      if (answer == vbRetry) continue;
      // Abort and Ignore both keep what the reader got before the failure.
    }
    break;
  }
  // Other extensions are read too, but give false.
  return is_wma && r.HeaderParsed;
}

}  // namespace tags
