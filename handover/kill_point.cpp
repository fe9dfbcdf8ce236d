/*
 * Raises SIGKILL, so no cleanup runs, at the step read once from the environment.
 */
#include "handover/kill_point.h"

#include <csignal>
#include <cstdlib>

namespace handover {

void kill_point(std::string_view step) {
  static const char* wanted = std::getenv("CORVANE_KILL_AT");
  if (wanted && step == wanted) std::raise(SIGKILL);
}

}  // namespace handover
