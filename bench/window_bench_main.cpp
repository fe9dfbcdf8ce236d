// The main of the benchmarks that drive the player's windows: offscreen
// unless a platform is named, no modal loops, message boxes answered by
// script.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/ui/testing/scripted_responder.h"
#include "platform/ui/core.h"

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  platform::ui::testing::ensure_scripted_application();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
