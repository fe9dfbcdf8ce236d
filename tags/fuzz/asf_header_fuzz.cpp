// libFuzzer target: any bytes, read as a WMA file through InfoTag, must
// neither crash, hang nor allocate without bound.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tags/info_tag.h"
#include "tags/tests/asf_fixture.h"

namespace {

std::string scratch_path() {
  static std::string p =
      (std::filesystem::temp_directory_path() / ("asf_fuzz_" + std::to_string(getpid()) + ".wma")).string();
  return p;
}

void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Seeds for a fresh corpus: a typical file and one with every object kind.
  if (const char* dir = std::getenv("ASF_FUZZ_SEED_DIR")) {
    using namespace asf_fixture;
    std::filesystem::create_directories(dir);
    write_file(std::string(dir) + "/typical.wma", typical_file({}, 64));
    write_file(std::string(dir) + "/all.wma", every_object_file());
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = scratch_path();
  write_file(path, std::string(reinterpret_cast<const char*>(data), size));
  tags::InfoTag tag;
  tag.Find_Header_Tags(path);
  return 0;
}
