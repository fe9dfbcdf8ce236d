// Fuzz target: the ID3 module's two tag readers.
#include "tags/fuzz/id3_fuzz_input.h"
#include "tags/id3_module.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string p = id3_fuzz::write_input(data, size, ".mp3");
  tags::id3_info info;
  tags::ReadID3v1Tag(p, info);
  tags::ClearTagInfo(info);
  tags::ReadID3v2Tag(p, info);
  return 0;
}
