#pragma once
// The paid requests not yet started, kept in "\paid_requests.dat" so that
// what a patron paid for outlives the player: after any stop, each one
// either plays or its credits come back, once.
//
// Every change of the credits that a request makes is bracketed by two
// writes of this file. Before the credits file is written the entry says
// what is about to happen and how many credits were held before; after,
// it says what happened. So a restart that finds an entry mid-way tells
// from the credits held whether the change was made.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace player::requests {

inline constexpr const char* kPaidRequestsFile = "\\paid_requests.dat";

struct PaidEntry {
  enum State {
    kQueued,     // paid, waiting in the queue
    kCharging,   // its price is being taken; mark: the credits held before
    kStarting,   // taken from the queue to play; mark: the plays logged before
    kRefunding,  // its price is being given back; mark: the credits held before
  };
  State state = kQueued;
  int price = 0;
  long long mark = 0;
  std::string path;
  // The queue entry it paid for, as List1's item data names it (not kept
  // in the file: a restart ties it to its entry of the saved queue again).
  long id = 0;
  bool operator==(const PaidEntry&) const = default;
};

// A path a line-based file holds whole: no line feed, no carriage return.
bool line_safe(std::string_view path);

std::string write_paid_requests(const std::vector<PaidEntry>& entries);
struct PaidRead {
  std::vector<PaidEntry> entries;  // the entries read up to the first fault
  bool damaged = false;
};
PaidRead parse_paid_requests(std::string_view content);

// What a restart owes: every entry made kQueued or dropped. A charge that
// the credits held do not show was never made (dropped); a refund they do
// not show is still owed (kQueued) and one they show was given (dropped);
// a start that the play history shows was played (dropped), one it does
// not is owed.
std::vector<PaidEntry> owed_after_stop(const std::vector<PaidEntry>& entries, long long credits_held,
                                       const std::function<bool(const PaidEntry&)>& played_since_mark);

}  // namespace player::requests
