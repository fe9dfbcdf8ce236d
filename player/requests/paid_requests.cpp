/*
 * Turns the list of paid requests into text and back, and settles what a restart still owes. The
 * text is a count, then four lines per entry: state word, price, mark and path. The reader reports
 * trouble through a damaged flag and still returns the entries before it. The settling step then
 * tests each entry's mark against the credits held or the play history.
 */
#include "player/requests/paid_requests.h"

#include <optional>

#include "platform/files/line_file.h"
#include "platform/runtime/runtime.h"

namespace player::requests {

namespace {

// In the order of PaidEntry::State: the writer indexes by state and the parser casts the position
// back.
const char* const kStateWords[] = {"Queued", "Charging", "Starting", "Refunding"};

// More entries than a queue holds is a damaged file.
constexpr long long kMostEntries = 32767 + 64;

}  // namespace

bool line_safe(std::string_view path) { return path.find_first_of("\r\n") == std::string_view::npos; }

std::string write_paid_requests(const std::vector<PaidEntry>& entries) {
  platform::LineWriter w;
  long long n = 0;
  // Counts just what the loop below writes; a count that included skipped entries would read back
  // as damaged.
  for (const auto& e : entries) n += line_safe(e.path) ? 1 : 0;
  w.number(n);
  for (const auto& e : entries) {
    if (!line_safe(e.path)) continue;
    w.raw(kStateWords[e.state]).number((long long)e.price).number(e.mark).raw(e.path);
  }
  return w.contents();
}

PaidRead parse_paid_requests(std::string_view content) {
  PaidRead out;
  auto lines = platform::split_lines(content);
  // The program always writes a count: a file without one was cut short.
  if (lines.empty()) {
    out.damaged = true;
    return out;
  }
  // Each number of the file is one whole line, nothing else on it.
  auto n = platform::whole_number(lines[0], {.lo = 0, .hi = kMostEntries});
  if (!n) {
    out.damaged = true;
    return out;
  }
  for (long long i = 0; i < *n; ++i) {
    size_t at = 1 + size_t(i) * 4;
    if (at + 3 >= lines.size()) {
      out.damaged = true;
      break;
    }
    PaidEntry e;
    int state = -1;
    for (int s = 0; s < 4; ++s)
      if (platform::trim(lines[at]) == kStateWords[s]) state = s;
    auto price = platform::whole_number(lines[at + 1], {.lo = 1, .hi = 32767});
    auto mark = platform::whole_number(lines[at + 2]);
    if (state < 0 || !price || !mark || lines[at + 3].empty()) {
      out.damaged = true;
      break;
    }
    e.state = PaidEntry::State(state);
    e.price = int(*price);
    e.mark = *mark;
    e.path = lines[at + 3];
    out.entries.push_back(std::move(e));
  }
  if (lines.size() > 1 + size_t(*n) * 4) out.damaged = true;  // more than its count says
  return out;
}

std::vector<PaidEntry> owed_after_stop(const std::vector<PaidEntry>& entries, long long credits_held,
                                       const std::function<bool(const PaidEntry&)>& played_since_mark) {
  std::vector<PaidEntry> owed;
  for (PaidEntry e : entries) {
    bool keep = true;
    switch (e.state) {
      case PaidEntry::kQueued: break;
      // With mark 10, holding 10 drops the charge and holding 7 keeps it; a refund is judged the
      // other way round.
      case PaidEntry::kCharging: keep = credits_held != e.mark; break;
      case PaidEntry::kRefunding: keep = credits_held == e.mark; break;
      case PaidEntry::kStarting: keep = !played_since_mark(e); break;
    }
    if (!keep) continue;
    e.state = PaidEntry::kQueued;
    e.mark = 0;
    owed.push_back(std::move(e));
  }
  return owed;
}

}  // namespace player::requests
