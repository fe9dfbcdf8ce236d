/*
 * Supplies the replaceable clock and random source, and converts dates to and from day counts and
 * text. Callers get the time and random numbers through current_clock and current_random, which
 * start at built-in objects and return to them when set to null. Weekdays and add_days work on the
 * count of days from 1970-01-01, so month ends and leap years are dealt with in the two conversion
 * functions. parse_date checks a date against the calendar before handing it out.
 */
#include "clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <optional>
#include <random>

#include "runtime.h"

namespace platform {

namespace {

// Counts in years that start in March, so that a leap day comes last and shifts no other month.
// Each 400-year era has 146097 days. For 1970-01-01: year 1969, era 4, yoe 369, doy 306, doe
// 135080, and 4 * 146097 + 135080 - 719468 = 0.
long days_from_civil(int y, int m, int d) {
  y -= m <= 2;
  // Division truncates toward zero; the 399 makes it round down for negative years, keeping yoe in
  // 0..399.
  const long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // March is month 0 and February 11. The term (153 * month + 2) / 5 gives the days before it: 0,
  // 31, 61, 92 and so on.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long>(doe) - 719468;
}

// The inverse of days_from_civil, with the same March years and eras.
void civil_from_days(long z, int& y, int& m, int& d) {
  z += 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes the leap days out before dividing by 365. The era's last day, 146096, gives 146096 - 100
  // + 4 - 1 = 145999, so year 399 and not 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long yy = static_cast<long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February belong to the March year before, so they get one added back.
  y = static_cast<int>(yy + (m <= 2));
}

int days_in_month(int y, int m) {
  static const int n[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) return 29;
  // A month out of range has 0 days, so no day can be valid in it.
  return (m >= 1 && m <= 12) ? n[m - 1] : 0;
}

class SystemClock : public Clock {
 public:
  DateTime now() const override {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
  }
  int64_t ticks_ms() const override {
    using namespace std::chrono;
    // Not tied to the time of day, so only the difference between two readings means anything.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  }
};

class DefaultRandom : public RandomSource {
 public:
  double next() override { return std::uniform_real_distribution<double>(0.0, 1.0)(gen_); }
  void seed(uint64_t s) override { gen_.seed(s); }
 private:
  // The fixed seed gives the same sequence in each run until seed or randomize is called.
  std::mt19937_64 gen_{12345};
};

SystemClock system_clock;
const Clock* current_clock = &system_clock;
DefaultRandom default_random;
RandomSource* current_random = &default_random;

}  // namespace

int DateTime::weekday() const {
  long z = days_since_epoch();  // 1970-01-01 was a Thursday (5)
  // The remainder takes the sign of z; adding 7 brings it into 0..6 for dates before 1970. Day -1
  // gives 6, then (6 + 4) % 7 + 1 = 4, a Wednesday.
  long w = (z % 7 + 7) % 7;
  return static_cast<int>((w + 4) % 7) + 1;
}

long DateTime::days_since_epoch() const { return days_from_civil(year, month, day); }

const Clock& clock() { return *current_clock; }
void set_clock(const Clock* c) { current_clock = c ? c : &system_clock; }
DateTime now() { return current_clock->now(); }
DateTime today() {
  DateTime d = now();
  d.hour = d.minute = d.second = 0;
  return d;
}

std::string iso_date(const DateTime& d) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
  return buf;
}

namespace {

// A number of a date read as scanf's %d read it (white space before it,
// then a sign and digits) but through the one reader, which refuses one
// that no int holds.
std::optional<int> date_number(std::string_view t, size_t& at) {
  while (at < t.size() && std::string_view(" \t\n\v\f\r").find(t[at]) != std::string_view::npos)
    ++at;
  const size_t start = at;
  if (at < t.size() && (t[at] == '+' || t[at] == '-')) ++at;
  while (at < t.size() && t[at] >= '0' && t[at] <= '9') ++at;
  // Passes on just the sign and digits found, leaving at on the separator for parse_date.
  auto n = whole_number(t.substr(start, at - start),
                        {.lo = INT32_MIN, .hi = INT32_MAX, .blanks = Blanks::none});
  if (!n) return std::nullopt;
  return static_cast<int>(*n);
}

}  // namespace

// Writes out only on success, with the time of day at midnight. Text after the third number is
// ignored, so "2024-05-06 10:00" reads as that day.
bool parse_date(std::string_view text, DateTime& out) {
  const std::string t = trim(text);
  size_t at = 0;
  int n[3];
  char sep[2] = {};
  for (int i = 0; i < 3; ++i) {
    auto v = date_number(t, at);
    if (!v) return false;
    n[i] = *v;
    if (i == 2) break;
    if (at >= t.size()) return false;
    sep[i] = t[at++];
  }
  DateTime d;
  if (sep[0] == '-' && sep[1] == '-') {
    d.year = n[0];
    d.month = n[1];
    d.day = n[2];
  } else if (sep[0] == '/' && sep[1] == '/') {
    d.month = n[0];
    d.day = n[1];
    d.year = n[2];
    // Only the slash form widens short years: 29 becomes 2029 and 30 becomes 1930. In the dash
    // form, year 24 stays 24.
    if (d.year < 100) d.year += d.year < 30 ? 2000 : 1900;
  } else {
    return false;
  }
  // Years the four-digit form writes; beyond them the day counts overflow.
  if (d.year < 0 || d.year > 9999) return false;
  if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > days_in_month(d.year, d.month)) return false;
  out = d;
  return true;
}

// Keeps the time of day. 2024-02-28 plus 2 days gives 2024-03-01; negative days go back.
DateTime add_days(const DateTime& d, long days) {
  DateTime r = d;
  civil_from_days(d.days_since_epoch() + days, r.year, r.month, r.day);
  return r;
}

std::string short_date_text(const DateTime& d) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d/%d/%04d", d.month, d.day, d.year);
  return buf;
}

std::string long_time_text(const DateTime& d) {
  char buf[32];
  // Hours 0 and 12 both show as 12: 0:05:00 gives "12:05:00 AM" and 12:05:00 gives "12:05:00 PM".
  int h = d.hour % 12;
  if (h == 0) h = 12;
  std::snprintf(buf, sizeof buf, "%d:%02d:%02d %s", h, d.minute, d.second, d.hour < 12 ? "AM" : "PM");
  return buf;
}

RandomSource& random_source() { return *current_random; }
// The source is not owned, so it must outlive its use here or be replaced first.
void set_random_source(RandomSource* r) { current_random = r ? r : &default_random; }
double rnd() { return current_random->next(); }
// Also mixes in the system time directly, so a fixed clock does not fix the seed. Use the overload
// below for a repeatable run.
void randomize() { current_random->seed(static_cast<uint64_t>(clock().ticks_ms()) ^ static_cast<uint64_t>(std::time(nullptr))); }
void randomize(uint64_t seed) { current_random->seed(seed); }

}  // namespace platform
