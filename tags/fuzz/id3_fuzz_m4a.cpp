// Fuzz target: the M4A box walk and the item cut by position.
#include <string_view>

#include "tags/fuzz/id3_fuzz_input.h"
#include "tags/m4a_items.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tags::m4a_items items;
  tags::ReadM4AItems(id3_fuzz::write_input(data, size, ".m4a"), items);
  std::string_view head(reinterpret_cast<const char*>(data), size);
  tags::Class1 c1;
  for (double pos : {0.0, 1.0, 5.0, static_cast<double>(size)}) c1.getItemData(head, pos);
  return 0;
}
