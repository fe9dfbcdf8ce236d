#pragma once
// The time of day and the random source, both replaceable so that tests
// can run the timers' logic at chosen dates and with known picks.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

struct DateTime {
  int year = 2000, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
  int weekday() const;          // 1 Sunday .. 7 Saturday
  long days_since_epoch() const; // days since 1970-01-01, for date differences
  bool operator==(const DateTime&) const = default;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime now() const = 0;
  // Milliseconds of a steady clock, for durations.
  virtual int64_t ticks_ms() const = 0;
};

// The clock in force (the system's local time unless a test set another).
const Clock& clock();
// Installs c (not owned) as the clock; nullptr restores the system clock.
void set_clock(const Clock* c);

DateTime now();
DateTime today();  // now() with the time of day at midnight

// A clock that stays where a test puts it.
class FixedClock : public Clock {
 public:
  explicit FixedClock(DateTime t = {}) : t_(t) {}
  DateTime now() const override { return t_; }
  int64_t ticks_ms() const override { return ticks_; }
  void set(DateTime t) { t_ = t; }
  void advance_ms(int64_t ms) { ticks_ += ms; }
 private:
  DateTime t_;
  int64_t ticks_ = 0;
};

// Dates as stored in records: ISO "YYYY-MM-DD" written; "M/D/YYYY" read too.
std::string iso_date(const DateTime& d);
bool parse_date(std::string_view text, DateTime& out);
DateTime add_days(const DateTime& d, long days);
// Local date and time texts as the player logs them ("12/15/2026", "3:25:59 AM").
std::string short_date_text(const DateTime& d);
std::string long_time_text(const DateTime& d);

// Random numbers in [0, 1), as Rnd gives them.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual double next() = 0;
  virtual void seed(uint64_t s) = 0;
};
RandomSource& random_source();
void set_random_source(RandomSource* r);  // nullptr restores the default
double rnd();
void randomize();                // seeds from the clock
void randomize(uint64_t seed);

}  // namespace platform
