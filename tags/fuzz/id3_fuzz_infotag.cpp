// Fuzz target: the player's media header classes.
#include "player/playback/infotag.h"
#include "tags/fuzz/id3_fuzz_input.h"
#include "tags/id3v2_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (tags::set_tag_report(nullptr), true);
  (void)quiet;
  player_lib::Infotag t;
  // One Infotag takes both reads, so the second one starts from whatever state the first left
  // behind in the object.
  t.Find_Header_Tags(id3_fuzz::write_input(data, size, ".mp3"));
  t.Find_Header_Tags(id3_fuzz::write_input(data, size, ".wma"));
  return 0;
}
