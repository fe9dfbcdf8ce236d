// Fuzz target: the ID3v2.3 reader class, and its lyrics decoder on the raw
// input.
#include <string_view>

#include "tags/fuzz/id3_fuzz_input.h"
#include "tags/id3v2_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (tags::set_tag_report(nullptr), true);
  (void)quiet;
  tags::clsID3V230Reader r;
  r.ReadID3V230Tag(id3_fuzz::write_input(data, size, ".mp3"), false, false);
  tags::clsID3V230Reader::ReadSyncLyrics(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
