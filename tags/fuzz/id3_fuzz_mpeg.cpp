// Fuzz target: the MPEG stream information.
#include "tags/fuzz/id3_fuzz_input.h"
#include "tags/mpeg_info.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tags::mpeg_info h;
  tags::ReadMPEGHeader(id3_fuzz::write_input(data, size, ".mp3"), h);
  return 0;
}
