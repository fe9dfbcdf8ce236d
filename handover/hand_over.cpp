/*
 * Writes a hand-over as text and reads it back, so that credits within the limit and a valid batch
 * survive the round trip. The batch name has its own pair of functions, which the hand-over pair
 * calls for the part after the mark.
 */
#include "handover/hand_over.h"

#include <algorithm>

#include "platform/runtime/runtime.h"

namespace handover {

bool is_series(std::string_view s) {
  return s.size() == 16 &&
         std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string batch_name(const Batch& b) { return b.series + "-" + platform::number_text(b.number); }

std::optional<Batch> parse_batch_name(std::string_view text) {
  // The size is tested first because text[16] needs a 17th character; a text of just 17 has no
  // number after the dash.
  if (text.size() <= 17 || text[16] != '-' || !is_series(text.substr(0, 16))) return std::nullopt;
  // Digits only: no blank or sign inside a name.
  auto n = platform::whole_number(text.substr(17), {.lo = 1, .sign = false, .blanks = platform::Blanks::none});
  if (!n) return std::nullopt;
  return Batch{std::string(text.substr(0, 16)), *n};
}

std::string hand_over_text(const HandOver& h) {
  std::string text = platform::str(h.credits);
  if (h.batch) text += " #" + batch_name(*h.batch);
  return text;
}

std::optional<HandOver> parse_hand_over(std::string_view text) {
  const size_t mark = text.find(" #");
  // For " 5 #0123456789abcdef-17" the mark is at 2, the count is " 5" and the name starts at 4.
  // Without a mark, npos makes the whole text the count.
  std::string_view count = text.substr(0, mark);
  // A count: digits with blanks around them, no sign.
  auto n = platform::whole_number(count, {.lo = 0, .hi = kMostPerHandOver, .sign = false});
  if (!n) return std::nullopt;
  HandOver h{*n, std::nullopt};
  if (mark != std::string_view::npos) {
    h.batch = parse_batch_name(text.substr(mark + 2));
    // A mark with a bad name refuses the whole text, rather than letting its credits pass as a
    // bare count.
    if (!h.batch) return std::nullopt;
  }
  return h;
}

}  // namespace handover
