#pragma once
// The damage the mutation runs do to a file: random edits for runs by the
// thousand, and the named kinds of damage a sweep gives every file once.
#include <random>
#include <string>
#include <vector>

namespace mutations {

// One to four random edits: bytes flipped, cut, doubled, NULs and line
// ends put in, a number replaced by an odd one, a long run of digits.
inline std::string mutate(const std::string& seed, std::mt19937& rng) {
  std::string s = seed;
  auto pick = [&](size_t n) { return n == 0 ? size_t(0) : size_t(rng() % n); };
  static const char* numbers[] = {"999999999999999", "9999999999999999999", "-9223372036854775809", "-1", "-32769",
                                  "32768", "2147483648", "0", "1e308", "-", "+", ".", "\"", ",", "", "nan"};
  int edits = 1 + int(rng() % 4);
  for (int e = 0; e < edits; ++e) {
    switch (rng() % 9) {
      case 0: if (!s.empty()) s[pick(s.size())] ^= char(1 << (rng() % 8)); break;
      case 1: s.resize(pick(s.size() + 1)); break;                                   // cut short
      case 2: s.insert(pick(s.size() + 1), 1, char(rng() % 256)); break;              // a stray byte
      case 3: if (!s.empty()) s.erase(pick(s.size()), 1 + pick(8)); break;
      case 4: s.insert(pick(s.size() + 1), std::string(1, '\0')); break;
      case 5: s.insert(pick(s.size() + 1), (rng() % 2) ? "\r\n" : "\r"); break;
      case 6: {  // a number replaced by an odd one
        size_t at = s.find_first_of("0123456789", pick(s.size() + 1));
        if (at == std::string::npos) break;
        size_t end = s.find_first_not_of("0123456789", at);
        s.replace(at, (end == std::string::npos ? s.size() : end) - at, numbers[rng() % std::size(numbers)]);
        break;
      }
      case 7: {  // a stretch doubled
        size_t at = pick(s.size() + 1), n = pick(64);
        s.insert(at, s.substr(at, n));
        break;
      }
      case 8: s.insert(pick(s.size() + 1), std::string(1 + pick(20000), char('0' + rng() % 10))); break;
    }
  }
  return s;
}


// The kinds of damage a sweep gives each file, by name. removed and folder
// are done to the file's place, not its bytes (bytes_of returns nothing).
enum class Kind { emptied, removed, folder, cut_third, cut_two_thirds, flipped, long_line, nul_bytes, huge_number,
                  beyond_64_bits, negative };
inline const std::vector<std::pair<Kind, const char*>>& kinds() {
  static const std::vector<std::pair<Kind, const char*>> all = {
      {Kind::emptied, "emptied"},          {Kind::removed, "removed"},
      {Kind::folder, "a folder"},          {Kind::cut_third, "cut to a third"},
      {Kind::cut_two_thirds, "cut to two thirds"}, {Kind::flipped, "three bytes flipped"},
      {Kind::long_line, "a 5 MB line"},    {Kind::nul_bytes, "NUL bytes"},
      {Kind::huge_number, "99999999999 for a number"}, {Kind::beyond_64_bits, "9999999999999999999 for a number"},
      {Kind::negative, "every number negative"},
  };
  return all;
}

// The damaged bytes; the random kinds pick their place with rng.
inline std::string damaged(const std::string& seed, Kind kind, std::mt19937& rng) {
  auto pick = [&](size_t n) { return n == 0 ? size_t(0) : size_t(rng() % n); };
  std::string s = seed;
  switch (kind) {
    case Kind::emptied: case Kind::removed: case Kind::folder: return {};
    case Kind::cut_third: s.resize(s.size() / 3); break;
    case Kind::cut_two_thirds: s.resize(s.size() * 2 / 3); break;
    case Kind::flipped:
      for (int i = 0; i < 3 && !s.empty(); ++i) s[pick(s.size())] ^= char(1 << (rng() % 8));
      break;
    case Kind::long_line: {
      size_t at = s.find('\n', pick(s.size() + 1));
      s.insert(at == std::string::npos ? s.size() : at + 1, std::string(5 << 20, 'x') + "\r\n");
      break;
    }
    case Kind::nul_bytes:
      for (int i = 0; i < 4; ++i) s.insert(pick(s.size() + 1), 1, '\0');
      break;
    case Kind::huge_number:
    case Kind::beyond_64_bits: {
      // The whole part of one number, chosen at random, made enormous: past
      // 32 bits, or past what a 64-bit number holds.
      std::vector<size_t> starts;
      for (size_t i = 0; i < s.size(); ++i)
        if (s[i] >= '0' && s[i] <= '9' && (i == 0 || s[i - 1] < '0' || s[i - 1] > '9') && (i == 0 || s[i - 1] != '.'))
          starts.push_back(i);
      if (starts.empty()) break;
      size_t at = starts[pick(starts.size())];
      size_t end = s.find_first_not_of("0123456789", at);
      s.replace(at, (end == std::string::npos ? s.size() : end) - at,
                kind == Kind::huge_number ? "99999999999" : "9999999999999999999");
      break;
    }
    case Kind::negative: {
      // A number alone on its line (" 7 ") becomes "-7 ".
      std::string out;
      size_t line = 0;
      while (line < s.size()) {
        size_t e = s.find('\n', line);
        std::string l = s.substr(line, e == std::string::npos ? std::string::npos : e + 1 - line);
        if (l.size() > 1 && l[0] == ' ' && l[1] >= '0' && l[1] <= '9') l[0] = '-';
        out += l;
        line = e == std::string::npos ? s.size() : e + 1;
      }
      s = out;
      break;
    }
  }
  return s;
}

}  // namespace mutations
