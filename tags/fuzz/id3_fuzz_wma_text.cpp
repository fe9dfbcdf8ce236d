// Fuzz target: the WMA header text scan, both forms.
#include "tags/fuzz/id3_fuzz_input.h"
#include "tags/wma_text_scan.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string p = id3_fuzz::write_input(data, size, ".wma");
  tags::wma_text_values a, b;
  tags::Get_WMA_Header(p, a, tags::WmaScanForm::builder);
  tags::Get_WMA_Header(p, b, tags::WmaScanForm::player);
  return 0;
}
