/*
 * Turns the text of the settings file into a SettingsFile and back. One table, tail_layout,
 * describes the lines after the skin names; parse_settings, is_older_layout and write_settings all
 * walk it, so they agree on what stands where. An entry's kind picks the conversion, and its slot
 * function finds the member in the SettingsFile at hand. The lines up to the skin count are not in
 * the table: the three functions handle them by hand and must be changed together. replace_line
 * works on the raw text without the table.
 */
#include "player/settings/settings_file.h"

#include <cmath>
#include <functional>
#include <variant>

#include "platform/files/line_file.h"
#include "platform/runtime/runtime.h"

namespace player {

namespace {

// The kind fixes the accepted range as well as the type: Check, Int, Slider and Layout all fill a
// Maybe<int>, but each with its own limits in read_value.
enum class Kind { Caption, Zero, Check, Int, Slider, Text, Flag, Number, Layout };

using Slot = std::variant<std::monostate, Maybe<int>*, Maybe<bool>*, Maybe<std::string>*,
                          Maybe<double>*>;

// One line of the tail. The slot's pointer type must suit the kind (int for Check, Int, Slider and
// Layout, string for Text, bool for Flag, double for Number); std::get throws on a mismatch when
// the line is read or written.
struct Line {
  Kind kind;
  const char* caption = "";
  std::function<Slot(SettingsFile&)> slot;
};

// The text is part of the format: is_older_layout compares it byte for byte, so correcting the
// spelling of a caption would make older files fail that test.
Line cap(const char* text) { return {Kind::Caption, text, {}}; }
// Holds a place in the file without a member behind it: whatever stands there is passed over on
// reading, and 0 is written.
Line zero() { return {Kind::Zero, "", {}}; }
template <class F>
Line val_line(Kind k, F f) {
  // f returns a pointer to a member, and its type selects the variant's alternative. The pointer
  // is made anew for each SettingsFile, so the shared table keeps none.
  return {k, "", [f](SettingsFile& s) { return Slot(f(s)); }};
}

#define AT(member) [](SettingsFile& s) { return &s.member; }

// Lines N+12 to N+182, in file order.
const std::vector<Line>& tail_layout() {
  // Built once, on the first call. Entry k stands on line N + 12 + k, so an entry put in or taken
  // out moves every line after it, and with them the fixed line numbers in the header and the N +
  // 180 limit.
  static const std::vector<Line> lines = [] {
    std::vector<Line> v;
    v.push_back(cap("Credit Settings"));
    // Entry 1, so line N + 13: kCreditModeLine counts on this place.
    v.push_back(val_line(Kind::Check, AT(check7)));
    v.push_back(cap("Attract Mode Settings"));
    v.push_back(val_line(Kind::Text, AT(text14_0)));
    v.push_back(val_line(Kind::Text, AT(text14_1)));
    v.push_back(cap("[Current Skin]"));
    v.push_back(val_line(Kind::Text, AT(current_skin)));
    v.push_back(cap("Show Details on album view"));
    v.push_back(val_line(Kind::Check, AT(show_album_details)));
    v.push_back(cap("Number of covers to show settings"));
    v.push_back(val_line(Kind::Layout, AT(file6_index)));
    // Fixed text stands here where a value might be expected. Captions and values do not strictly
    // alternate, so a line's meaning comes from its position alone.
    v.push_back(cap("Null"));
    v.push_back(cap("Unused Option"));
    v.push_back(cap("Use Random Mode"));
    v.push_back(val_line(Kind::Check, AT(check9)));
    v.push_back(cap("Allow Random Songs In History"));
    v.push_back(zero());
    v.push_back(cap("Random Mode Volume"));
    v.push_back(val_line(Kind::Slider, AT(slider1)));
    v.push_back(cap("Main Volume"));
    v.push_back(val_line(Kind::Slider, AT(slider3)));
    v.push_back(cap("Allow Duplicates"));
    v.push_back(val_line(Kind::Check, AT(check10)));
    v.push_back(cap("Save Queue on Shutdown"));
    v.push_back(val_line(Kind::Check, AT(check1_0)));
    v.push_back(cap("Show mouse"));
    v.push_back(val_line(Kind::Check, AT(check12)));
    v.push_back(cap("Require Pin"));
    // Entry 28, line N + 40, which kRequirePinLine names.
    v.push_back(val_line(Kind::Check, AT(check13)));
    v.push_back(cap("Full Screen mode"));
    v.push_back(val_line(Kind::Check, AT(check6)));
    v.push_back(cap("Use Animations"));
    v.push_back(val_line(Kind::Check, AT(check14)));
    v.push_back(cap("Animation Style"));
    v.push_back(val_line(Kind::Int, AT(animation_style)));
    // The index is captured by value because the lambda is kept in the table and runs long after
    // the loop has ended. The 13 lines are N + 47 to N + 59.
    for (int i = 0; i < 13; ++i)
      v.push_back(val_line(Kind::Check, [i](SettingsFile& s) { return &s.check17[i]; }));
    v.push_back(cap("Mute Line Ine"));
    v.push_back(val_line(Kind::Check, AT(check8_1)));
    v.push_back(cap("Use Animated Help"));
    v.push_back(zero());
    v.push_back(cap("Show Help After Timeout"));
    v.push_back(cap("NULL"));
    v.push_back(cap("Use Second Screen for Videos"));
    v.push_back(val_line(Kind::Check, AT(check20)));
    v.push_back(cap("Monitor To Use"));
    v.push_back(val_line(Kind::Int, AT(combo8_index)));
    v.push_back(cap("Use WINAMP Visualisations if not video playing"));
    v.push_back(val_line(Kind::Check, AT(check21)));
    v.push_back(cap("Dead Air Time"));
    v.push_back(val_line(Kind::Number, AT(text16)));
    v.push_back(cap("Use Tag for track list"));
    v.push_back(zero());
    v.push_back(cap("Use Filename for tack list"));
    v.push_back(zero());
    v.push_back(cap("NEW track list"));
    v.push_back(zero());
    v.push_back(cap("Use Filename if no tag found"));
    v.push_back(val_line(Kind::Check, AT(check24_0)));
    v.push_back(cap("Display Track Numbers"));
    v.push_back(val_line(Kind::Check, AT(check24_1)));
    v.push_back(cap("Display Tabs"));
    for (int i = 0; i < 6; ++i)
      v.push_back(val_line(Kind::Check, [i](SettingsFile& s) { return &s.check22_tabs[i]; }));
    v.push_back(cap("Random Play Settings"));
    v.push_back(zero());
    v.push_back(cap("Play Button Settings"));
    for (int i = 0; i < 11; ++i)
      v.push_back(val_line(Kind::Check, [i](SettingsFile& s) { return &s.check26[i]; }));
    v.push_back(cap("Random play categories"));
    for (int i = 0; i < 4; ++i)
      v.push_back(val_line(Kind::Check, [i](SettingsFile& s) { return &s.check23[i]; }));
    v.push_back(cap("Use new graphic"));
    v.push_back(val_line(Kind::Check, AT(check18_0)));
    v.push_back(cap("Disable QUICKJUMP"));
    v.push_back(val_line(Kind::Check, AT(check18_1)));
    v.push_back(cap("Resolution"));
    v.push_back(cap("Null"));
    v.push_back(cap("Check Skins"));
    v.push_back(val_line(Kind::Check, AT(check27)));
    v.push_back(cap("Run Command On Shutdown"));
    v.push_back(val_line(Kind::Text, AT(text11)));
    v.push_back(cap("Admin Pin"));
    // Entry 109, line N + 121; the delegate record follows two lines on at N + 123. kAdminPinLine
    // and kDelegatePinLine must move with them.
    v.push_back(val_line(Kind::Text, AT(admin_pin)));
    v.push_back(cap("Delegate Pin"));
    v.push_back(val_line(Kind::Text, AT(delegate_pin)));
    v.push_back(cap("Auto back to album view"));
    v.push_back(val_line(Kind::Check, AT(check15_1)));
    v.push_back(cap("NULL"));
    v.push_back(cap("Time out to now playing screen"));
    v.push_back(val_line(Kind::Text, AT(text8_0)));
    v.push_back(cap("Show Track First on Comp Albums"));
    v.push_back(val_line(Kind::Check, AT(check24_2)));
    v.push_back(cap("Hide ADD Album and ADD Carasoule"));
    v.push_back(val_line(Kind::Check, AT(check31)));
    v.push_back(cap("Shutdown at"));
    v.push_back(val_line(Kind::Int, AT(combo12_index)));
    v.push_back(val_line(Kind::Check, AT(check32)));
    v.push_back(cap("Disable Key Mapping"));
    v.push_back(val_line(Kind::Check, AT(check29)));
    v.push_back(cap("Random Songs Repeated"));
    v.push_back(val_line(Kind::Check, AT(check33)));
    v.push_back(val_line(Kind::Int, AT(combo13_index)));
    v.push_back(cap("Double Click Options"));
    v.push_back(val_line(Kind::Check, AT(check15_0)));
    v.push_back(val_line(Kind::Int, AT(combo14_index)));
    v.push_back(cap("Cover animation speed"));
    v.push_back(val_line(Kind::Slider, AT(slider2_1)));
    v.push_back(cap("Attract mode animation speed"));
    v.push_back(val_line(Kind::Slider, AT(slider2_0)));
    v.push_back(cap("Attract mode animation style"));
    v.push_back(val_line(Kind::Int, AT(combo15_index)));
    // These two flags follow the style index without a caption of their own, on lines N + 150 and
    // N + 151.
    v.push_back(val_line(Kind::Flag, AT(option3_0)));
    v.push_back(val_line(Kind::Flag, AT(option3_1)));
    v.push_back(cap("Attract mode Enabled"));
    v.push_back(val_line(Kind::Check, AT(check19)));
    v.push_back(cap("Attract mode Path"));
    v.push_back(val_line(Kind::Text, AT(attract_folder)));
    v.push_back(cap("Enable Jingles"));
    v.push_back(val_line(Kind::Check, AT(check36)));
    v.push_back(cap("Play every x songs"));
    v.push_back(val_line(Kind::Int, AT(combo5_index)));
    v.push_back(cap("Jingles Path"));
    v.push_back(val_line(Kind::Text, AT(text15)));
    for (int i = 0; i < 5; ++i)
      v.push_back(val_line(Kind::Flag, [i](SettingsFile& s) { return &s.option1[i]; }));
    v.push_back(cap("Use Seperate Slider for Random"));
    v.push_back(val_line(Kind::Check, AT(check35)));
    v.push_back(cap("Random Genre"));
    v.push_back(cap("OLD GENRE"));
    v.push_back(cap("Start Up Database"));
    v.push_back(val_line(Kind::Int, AT(combo17_index)));
    v.push_back(cap("Read Only Queue"));
    v.push_back(val_line(Kind::Check, AT(check22_7)));
    v.push_back(cap("Show Key Pad Entry Display"));
    v.push_back(val_line(Kind::Check, AT(check22_8)));
    v.push_back(cap("Show Key Pad Entry On Album"));
    v.push_back(val_line(Kind::Check, AT(check22_9)));
    v.push_back(cap("Enable MIC for Videos"));
    v.push_back(val_line(Kind::Check, AT(check8_2)));
    // Lines N + 181 and N + 182, which a file may lack and still parse: check22_6 then stays empty
    // and is not listed in rejected.
    v.push_back(cap("Add all to queue"));
    v.push_back(val_line(Kind::Check, AT(check22_6)));
    return v;
  }();
  return lines;
}

#undef AT

// A number, integer or flag line: blanks around it, a sign, a fraction; an
// integer is rounded half to even, as the 16- and 32-bit conversions round.
constexpr platform::NumberForm kNumberLine{.fraction = true};
// The limits are those of 32 bits, the widest an integer line may need; narrower kinds check their
// own range afterwards.
constexpr platform::NumberForm kIntegerLine{.lo = INT32_MIN, .hi = INT32_MAX, .fraction = true};

// One value line into its slot; false when the line holds no such value.
bool read_value(const Line& l, const std::string& text, SettingsFile& s) {
  // Has to come before the slot is fetched: captions and zero lines carry an empty std::function,
  // and calling one throws.
  if (l.kind == Kind::Caption || l.kind == Kind::Zero) return true;
  Slot slot = l.slot(s);
  switch (l.kind) {
    case Kind::Text:
      *std::get<Maybe<std::string>*>(slot) = text;
      return true;
    case Kind::Check: {
      auto v = parse_integer_line(text);
      // The range applies after rounding: 2.5 rounds to 2 and is accepted, 2.6 rounds to 3 and is
      // refused.
      if (!v || *v < 0 || *v > 2) return false;
      *std::get<Maybe<int>*>(slot) = int(*v);
      return true;
    }
    case Kind::Int: {
      auto v = parse_integer_line(text);
      // The 16-bit range, again after rounding: 32767.4 passes as 32767, while 32767.5 becomes
      // 32768 and is refused.
      if (!v || *v < -32768 || *v > 32767) return false;
      *std::get<Maybe<int>*>(slot) = int(*v);
      return true;
    }
    case Kind::Slider: {
      auto v = parse_integer_line(text);
      if (!v || *v < INT32_MIN || *v > INT32_MAX) return false;
      *std::get<Maybe<int>*>(slot) = int(*v);
      return true;
    }
    case Kind::Layout: {
      // The number the line starts with, 0 when none.
      double v = platform::val(text);
      // Tested before the conversion, so that cint gets no number beyond this limit. Text without
      // a number counts as 0 and is accepted, unlike in the other numeric kinds.
      if (std::fabs(v) > 32767) return false;
      *std::get<Maybe<int>*>(slot) = platform::cint(v);
      return true;
    }
    case Kind::Flag: {
      auto v = parse_flag_line(text);
      if (!v) return false;
      *std::get<Maybe<bool>*>(slot) = *v;
      return true;
    }
    case Kind::Number: {
      // The whole line has to be a number. val alone would take the number a line starts with and
      // let the rest pass.
      if (!platform::is_number_text(text, kNumberLine)) return false;
      *std::get<Maybe<double>*>(slot) = platform::val(text);
      return true;
    }
    case Kind::Caption:
    case Kind::Zero:
      return true;
  }
  return true;
}

}  // namespace

Maybe<long> parse_integer_line(std::string_view line) {
  auto v = platform::whole_number(line, kIntegerLine);
  if (!v) return std::nullopt;
  return long(*v);
}

// Accepts the words in upper or lower case, or a number, where anything but 0 is true: "-1" and
// "0.5" both give true. The number is not rounded first, so 0.5 does not turn into false.
Maybe<bool> parse_flag_line(std::string_view line) {
  std::string t = platform::trim(line);
  if (platform::iequals(t, "True")) return true;
  if (platform::iequals(t, "False")) return false;
  if (!platform::is_number_text(t, kNumberLine)) return std::nullopt;
  return platform::val(t) != 0;
}

std::string integer_line(long v) { return platform::str((long long)v) + " "; }

ParseResult parse_settings(std::string_view content, SettingsFile& out) {
  // Cleared before the checks, so a LayoutError leaves an empty SettingsFile and no values from an
  // earlier call.
  out = SettingsFile{};
  std::vector<std::string> lines = platform::split_lines(content);
  if (lines.size() < 11) return ParseResult::LayoutError;
  auto n = parse_integer_line(lines[10]);
  // The count decides where every later line is looked for, so a bad one fails the whole file
  // instead of being listed in rejected.
  if (!n || *n < 0 || *n > 32767) return ParseResult::LayoutError;
  const size_t N = size_t(*n);
  if (lines.size() < N + 180) return ParseResult::LayoutError;

  auto line = [&](size_t number) -> const std::string& { return lines[number - 1]; };
  auto check = [&](size_t number, Maybe<int>& slot) {
    // A refused value leaves its slot empty and adds its line number, from 1. Since the lines are
    // read in order, rejected is in ascending order.
    auto v = parse_integer_line(line(number));
    if (v && *v >= 0 && *v <= 2) slot = int(*v);
    else out.rejected.push_back(int(number));
  };
  check(6, out.check8_0);
  out.text1 = line(8);
  check(9, out.check4);
  check(10, out.check5);
  for (size_t i = 0; i < N; ++i) out.skins.push_back(line(12 + i));

  const auto& tail = tail_layout();
  for (size_t k = 0; k < tail.size(); ++k) {
    size_t number = N + 12 + k;
    if (number > lines.size()) break;  // an older file ends after N + 180
    // Captions are not compared here, so a changed caption is neither refused nor listed;
    // is_older_layout is the one that compares them.
    if (!read_value(tail[k], line(number), out)) out.rejected.push_back(int(number));
  }
  return ParseResult::Ok;
}

bool is_older_layout(std::string_view content) {
  std::vector<std::string> lines = platform::split_lines(content);
  if (lines.size() < 11) return false;
  auto n = parse_integer_line(lines[10]);
  if (!n || *n < 0 || *n > 32767) return false;
  const size_t N = size_t(*n);
  // A file long enough for parse_settings is not an older one, so the two functions never both
  // accept the same text.
  if (lines.size() >= N + 180) return false;
  SettingsFile s;
  // The values are only tested, so all three lines go into the same member of a SettingsFile that
  // is thrown away.
  for (size_t number : {6, 9, 10})
    if (!read_value(val_line(Kind::Check, [](SettingsFile& f) { return &f.check4; }), lines[number - 1], s))
      return false;
  if (lines[6] != "Cover Settings") return false;
  const auto& tail = tail_layout();
  for (size_t k = 0; k < tail.size() && N + 12 + k <= lines.size(); ++k) {
    const std::string& line = lines[N + 11 + k];
    if (tail[k].kind == Kind::Caption ? line != tail[k].caption : !read_value(tail[k], line, s)) return false;
  }
  return true;
}

std::string write_settings(const SettingsFile& in) {
  // The table's slot functions take a SettingsFile that is not const, so the same table can serve
  // reading and writing.
  SettingsFile& s = const_cast<SettingsFile&>(in);  // slots are only read below
  std::string out;
  auto put = [&](std::string_view l) {
    out.append(l);
    out.append("\r\n");
  };
  // An unset value goes out as 0, an unset text as an empty line and an unset flag as False, so
  // the number of lines does not depend on what is set.
  auto put_int = [&](const Maybe<int>& v) { put(integer_line(v.value_or(0))); };
  put("Corvane Alpha INI File.");
  put("Settings of the Corvane player");
  put(integer_line(3));
  put(integer_line(0));
  put(integer_line(24));
  put_int(s.check8_0);
  put("Cover Settings");
  put(s.text1.value_or(""));
  put_int(s.check4);
  put_int(s.check5);
  // Taken from the list itself, so count and names agree. parse_settings takes counts up to 32767.
  // Each name, like each text value, must be a single line, or everything after it shifts.
  put(integer_line(long(s.skins.size())));
  for (const auto& name : s.skins) put(name);
  for (const Line& l : tail_layout()) {
    switch (l.kind) {
      case Kind::Caption: put(l.caption); break;
      case Kind::Zero: put(integer_line(0)); break;
      case Kind::Text: put(std::get<Maybe<std::string>*>(l.slot(s))->value_or("")); break;
      case Kind::Check:
      case Kind::Int:
      case Kind::Slider:
      case Kind::Layout: put_int(*std::get<Maybe<int>*>(l.slot(s))); break;
      case Kind::Flag: put(std::get<Maybe<bool>*>(l.slot(s))->value_or(false) ? "True" : "False"); break;
      case Kind::Number: put(platform::str(std::get<Maybe<double>*>(l.slot(s))->value_or(0.0)) + " "); break;
    }
  }
  return out;
}

std::string replace_line(std::string_view text, int line, std::string_view value) {
  size_t start = 0;
  for (int k = 1; k < line; ++k) {
    size_t nl = text.find('\n', start);
    if (nl == std::string_view::npos) return std::string(text);
    start = nl + 1;
  }
  if (start >= text.size() || line < 1) return std::string(text);
  size_t end = text.find('\n', start);
  if (end == std::string_view::npos) end = text.size();
  // Leaves the CR in place with its LF, so "b" becomes "c" and the text "a\r\nc\r\n". The test end
  // > start keeps the look back inside this line when it is empty.
  if (end > start && text[end - 1] == '\r') --end;
  return std::string(text.substr(0, start)) + std::string(value) + std::string(text.substr(end));
}

}  // namespace player
