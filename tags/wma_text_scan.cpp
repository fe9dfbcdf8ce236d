/*
 * Picks tag values out of the first 5000 non-zero bytes found from byte 10 of a WMA file. With the
 * zero bytes gone, plain Latin text stored as UTF-16 reads as one character per letter, so
 * markers, names and words are found by simple search, and lengths stored in bytes are halved to
 * count characters. Title and author are placed by their lengths, bitrate and frequency by the
 * words behind them, and the play time is worked out from bitrate and file size. The helpers count
 * positions from 1, and 0 stands for not found.
 */
#include "tags/wma_text_scan.h"

#include <algorithm>
#include <cctype>

#include "platform/files/binary_file.h"
#include "tags/id3_text.h"

namespace tags {
namespace {

// The text part of an ASF header lies in its first few kilobytes; a file of
// zero bytes is not read further than this looking for text.
constexpr int64_t kScanLimit = 4 * 1024 * 1024;
constexpr size_t kHeaderChars = 5000;

// 1-based helpers over the header text, safe outside it.
int code_at(const std::string& s, int64_t pos) {
  // In the header text a 0 can only mean a position outside it, since zero bytes were dropped on
  // reading.
  if (pos < 1 || pos > static_cast<int64_t>(s.size())) return 0;
  return static_cast<unsigned char>(s[pos - 1]);
}

std::string mid(const std::string& s, int64_t pos, double len) {
  // Lengths worked out as zero or less give an empty text, so callers need not test them; substr
  // cuts a length that runs past the end.
  if (pos < 1 || len <= 0 || pos > static_cast<int64_t>(s.size())) return {};
  return s.substr(pos - 1, static_cast<size_t>(len));
}

// The result counts from the start of hay even when from skips characters.
int64_t instr(const std::string& hay, std::string_view needle, bool ignore_case, size_t from = 0) {
  auto eq = [&](char a, char b) {
    return ignore_case ? std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b)) : a == b;
  };
  if (from > hay.size()) return 0;
  auto it = std::search(hay.begin() + from, hay.end(), needle.begin(), needle.end(), eq);
  return it == hay.end() ? 0 : (it - hay.begin()) + 1;
}

std::string trim(std::string s) {
  size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  size_t e = s.find_last_not_of(' ');
  return s.substr(a, e - a + 1);
}

double half(int code) { return detail::round_even(code / 2.0); }

}  // namespace

std::string Double_digits(int16_t v) {
  std::string t = std::to_string(v);
  return t.size() == 1 ? "0" + t : t;
}

std::string fTime(int32_t seconds) {
  int32_t hours = seconds / 3600, minutes = (seconds % 3600) / 60, rest = seconds % 60;
  if (hours > 0)
    return Double_digits(static_cast<int16_t>(hours)) + ":" + Double_digits(static_cast<int16_t>(minutes)) + ":" +
           Double_digits(static_cast<int16_t>(rest));
  // Hours are zero here, so a space pads a single minute digit and the text stays five characters
  // wide: 185 seconds give 3 and 5, " 3:05".
  if (minutes < 10) return " " + std::to_string(minutes) + ":" + Double_digits(static_cast<int16_t>(rest));
  return Double_digits(static_cast<int16_t>(minutes)) + ":" + Double_digits(static_cast<int16_t>(rest));
}

bool Get_WMA_Header(const std::filesystem::path& file_name, wma_text_values& v, WmaScanForm form) {
  platform::BinaryFile file(file_name);
  if (!file.is_open()) return false;
  const bool builder = form == WmaScanForm::builder;
  if (builder) v.FullHeader = file.read(0, 0x3000);

  std::string H;
  H.reserve(kHeaderChars);
  for (int64_t at = 10; H.size() < kHeaderChars && at < file.size() && at < kScanLimit; at += 8192) {
    std::string blk = file.read(at, 8192);
    if (blk.empty()) break;
    for (char c : blk) {
      if (c == 0) continue;
      H += c;
      if (H.size() == kHeaderChars) break;
    }
  }
  v.Header = H;
  const int64_t length = file.size();
  v.FileSize = std::to_string(length);

  // Title and author from the content description's lengths.
  static const std::string kContent("\x33\x26\xB2\x75\x8E\x66\xCF\x11\xA6\xD9\xAA\x62\xCE\x6C", 14);
  static const std::string kExtended("\x40\xA4\xD0\xD2", 4);
  // The marker's 16 bytes are 14 characters without its two zeros. A marker at 20 fills 20 to 33,
  // and p is 35, one past the character that follows it.
  int64_t p = instr(H, kContent, false) + 15;
  int64_t q = p;
  // The part from position p + 1 to one character before the end.
  int64_t part_len = static_cast<int64_t>(H.size()) - 1 - p;
  if (part_len > 0) {
    std::string part = H.substr(static_cast<size_t>(p), static_cast<size_t>(part_len));
    int64_t k = instr(part, kExtended, false);
    // k counts from p + 1, so q is the position of the extended marker itself and C below ends
    // just before it.
    if (k > 0) q = p + k;
  }
  if (q > p) {
    std::string C = mid(H, p, static_cast<double>(q - p));
    int64_t s = (code_at(C, 1) == 1 || code_at(C, 1) == 2) ? 2 : 1;
    double tl = half(code_at(C, s)) - 1;
    double cl = half(code_at(C, s + 2)) - 1;
    double al = code_at(C, s + 1) / 2.0 - 1;
    double clen = static_cast<double>(C.size());
    // Two lengths, then two texts: codes 10 and 8 give tl = 4 and al = 3, which fits a C of 9
    // characters, as 4 + 3 = 9 - 2. When neither this sum nor the next fits, title and artist stay
    // as they were.
    if (tl + al == clen - 2) {
      v.Title = mid(C, s + 2, tl);
      v.artist = mid(C, s + static_cast<int64_t>(tl) + 2, al);
    }
    // The same check with a third length in front, so both texts start one character later.
    if (tl + al + cl == clen - s - 2) {
      v.artist = mid(C, s + static_cast<int64_t>(tl) + 3, al);
      v.Title = mid(C, s + 3, tl);
      v.IsCopyright = true;
    }
  }

  v.Bitrate = 0;
  int64_t r = instr(H, "KBPS", true);
  if (r > 4) {
    // Takes three characters and leaves out the one just before the word: "128 kbps" gives "128",
    // and " 64 kbps" gives "64" after trimming.
    std::string t = trim(mid(H, r - 4, 3));
    double num = 0;
    if (!t.empty() && detail::parse_number(t, num)) v.Bitrate = static_cast<int32_t>(detail::round_even(num));
  }
  if (v.Bitrate > 0) {
    // 4,000,000 bytes at 128 kbit/s: (32,000,000 - 217,480) / 128,000 is 248.3, so 248 seconds and
    // " 4:08".
    double secs = (static_cast<double>(length) * 8 - 217480) / (static_cast<double>(v.Bitrate) * 1000);
    v.Length = static_cast<int32_t>(detail::round_even(secs));
    if (builder) v.Duration = fTime(v.Length);
  }

  int64_t f = instr(H, "KHZ", true);
  if (f > 5) {
    // In "128 kbps, 44 kHz" the four characters are ", 44"; without comma and space "44" is left,
    // and the zeros added as text make it 44000 Hz.
    std::string t = mid(H, f - 5, 4);
    t.erase(std::remove(t.begin(), t.end(), ','), t.end());
    t = trim(t);
    double num = 0;
    if (detail::parse_number(t, num) && detail::parse_number(t + "000", num))
      v.Frequency = static_cast<int32_t>(detail::round_even(num));
  }

  if (instr(H, "STEREO", true) > 0) v.Mode = "Stereo";
  // Tested after stereo, so mono wins when the text holds both words.
  if (instr(H, "MONO", true) > 0) v.Mode = "Mono";
  if (instr(H, "SIGNATURE", true) > 0) v.IsLicensed = true;

  struct Item {
    const char* name;
    std::string* target;
    bool player_too;
  };
  const Item items[] = {{"WM/YEAR", &v.Year, true},
                        {"WM/ALBUMTITLE", &v.album, true},
                        {"WM/COMPOSER", &v.Composer, false},
                        {"WM/PUBLISHER", &v.Publisher, false},
                        {"WM/GENRE", &v.Genre, false}};
  for (const Item& it : items) {
    if (!builder && !it.player_too) continue;
    int64_t L = static_cast<int64_t>(std::string_view(it.name).size());
    int64_t w = instr(H, it.name, true);
    if (w > 0) {
      // The character after the name is the value's length in bytes with its terminator: "1999"
      // has code 10, half of it is 5, less one leaves 4 characters.
      double n = half(code_at(H, w + L)) - 1;
      *it.target = mid(H, w + L + 1, n);
    }
  }
  if (builder) {
    int64_t w = instr(H, "WM/TRACKNUMBER", true);
    if (w > 0) {
      double n = half(code_at(H, w + 14)) - 1;
      // The number is a character's code, not digits: code 7 is track 7. The size test keeps the
      // caller's number when the text ends too early, where code_at would give 0.
      if (n >= 1 && w + 16 <= static_cast<int64_t>(H.size())) v.TrackNumber = code_at(H, w + 16);
    }
  }
  return true;
}

}  // namespace tags
