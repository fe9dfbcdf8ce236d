// Fuzz target: the ID3v1.1 reader class.
#include "tags/fuzz/id3_fuzz_input.h"
#include "tags/id3v1_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tags::clsID3V111Reader r;
  r.ReadID3V111Tag(id3_fuzz::write_input(data, size, ".mp3"), false);
  return 0;
}
