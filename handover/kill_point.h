#pragma once
#include <string_view>

namespace handover {

// For kill tests: when the environment's CORVANE_KILL_AT names `step`, the
// program dies there at once, as it would in a power cut.
void kill_point(std::string_view step);

}  // namespace handover
