// Starting the "Run when completed:" program minimised, without a shell.
#include "library_builder/builder.h"
#include "platform/system/process.h"

namespace setlister {

bool launch_minimised(const std::string& program) {
  return platform::start_executable(program, platform::StartHint::Minimised);
}

}  // namespace setlister
