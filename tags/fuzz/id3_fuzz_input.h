#pragma once
// The readers take file names: each fuzz input becomes one file, rewritten
// in place for every run.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace id3_fuzz {

inline std::string input_path(const char* ext) {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir && *dir ? dir : "/tmp") + "/id3_fuzz_" + std::to_string(getpid()) + ext;
}

inline std::string write_input(const uint8_t* data, size_t size, const char* ext) {
  std::string p = input_path(ext);
  if (FILE* f = std::fopen(p.c_str(), "wb")) {
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  return p;
}

}  // namespace id3_fuzz
