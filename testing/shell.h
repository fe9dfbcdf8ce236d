#pragma once
// What a shell command prints on its standard output, for the process
// tests that ask X tools (xdotool) about the programs' windows.
#include <cstdio>
#include <string>

namespace testing_support {

inline std::string shell_output(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[256];
    while (fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
  }
  return out;
}

}  // namespace testing_support
