#pragma once
// corvane.ini / corvane.def: one value a line, read strictly by position,
// N skin names after line 11. This layer knows only the file; the options
// screen moves the values into its controls (settings_store.h).
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace player {

template <class T>
using Maybe = std::optional<T>;

// Every value the file holds. On reading, a value that cannot be read (text
// where a number is due, a number out of its fixed range) stays empty and
// is named in `rejected`; on writing, every value is expected to be set.
struct SettingsFile {
  Maybe<int> check8_0;                 // "Shuffle Queue Each Play"
  Maybe<std::string> text1;            // cover image file name
  Maybe<int> check4, check5;
  std::vector<std::string> skins;      // Combo1(0) items
  Maybe<int> check7;                   // "Enable Credit mode"
  Maybe<std::string> text14_0, text14_1;
  Maybe<std::string> current_skin;
  Maybe<int> show_album_details;
  Maybe<int> file6_index;              // cover layout; any number, -1 or less means entry 0
  Maybe<int> check9;
  Maybe<int> slider1, slider3;         // 32-bit positions
  Maybe<int> check10, check1_0, check12, check13, check6, check14;
  Maybe<int> animation_style;
  std::array<Maybe<int>, 13> check17;
  Maybe<int> check8_1;
  Maybe<int> check20, combo8_index, check21;
  Maybe<double> text16;                // dead-air wait, a number
  Maybe<int> check24_0, check24_1;
  std::array<Maybe<int>, 6> check22_tabs;   // Check22(0..5)
  std::array<Maybe<int>, 11> check26;
  std::array<Maybe<int>, 4> check23;
  Maybe<int> check18_0, check18_1, check27;
  Maybe<std::string> text11;           // command run at power-down
  Maybe<std::string> admin_pin, delegate_pin;  // stored PIN lines
  Maybe<int> check15_1;
  Maybe<std::string> text8_0;
  Maybe<int> check24_2, check31, combo12_index, check32, check29, check33, combo13_index;
  Maybe<int> check15_0, combo14_index;
  Maybe<int> slider2_1, slider2_0;
  Maybe<int> combo15_index;
  Maybe<bool> option3_0, option3_1;
  Maybe<int> check19;
  Maybe<std::string> attract_folder;   // Dir2
  Maybe<int> check36, combo5_index;
  Maybe<std::string> text15;
  std::array<Maybe<bool>, 5> option1;
  Maybe<int> check35, combo17_index;
  Maybe<int> check22_7, check22_8, check22_9, check8_2;
  Maybe<int> check22_6;                // only in files that go past the "Enable MIC" value

  std::vector<int> rejected;           // line numbers of values that could not be read

  bool operator==(const SettingsFile&) const = default;
};

// The lines of the file: the layout does not fit when line 11 is not a
// count of 0 or more or the file ends before line N + 180.
enum class ParseResult { Ok, LayoutError };
ParseResult parse_settings(std::string_view content, SettingsFile& out);

// A file of an older version: the layout as far as it goes, every caption
// as written and every value readable, ending before line N + 180.
bool is_older_layout(std::string_view content);

// Lines of the tail, N + these: credit mode, "Require Pin", the two PIN records.
inline constexpr int kCreditModeLine = 13, kRequirePinLine = 40, kAdminPinLine = 121, kDelegatePinLine = 123;

// The whole file, N + 182 lines, CR LF ends.
std::string write_settings(const SettingsFile& s);

// Line readers of the small text files: blanks around the value ignored.
// An integer is digits with an optional sign (and fraction, rounded);
// anything else is no integer.
Maybe<long> parse_integer_line(std::string_view line);
Maybe<bool> parse_flag_line(std::string_view line);
// The text with its line number `line` (from 1) replaced by `value`, every
// other byte and the line's own end kept; a text without that line is
// returned as it is.
std::string replace_line(std::string_view text, int line, std::string_view value);

// An integer line in signed form with a trailing blank (" 7 ", "-1 ").
std::string integer_line(long v);

}  // namespace player
