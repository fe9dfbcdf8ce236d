#pragma once
// Writes one frame of the strip as a one-image GIF89a file: the frame's
// colour table as a 256-entry global table, its transparency, and the
// pixels under a hashed LZW table (hash size 5003, secondary probing).
//
// Usage:
//   std::vector<uint8_t> file = controls::gif::EncodeFrame(gif, n);  // empty on failure
#include <cstdint>
#include <vector>

#include "controls/gif/gif_decoder.h"

namespace controls::gif {

std::vector<uint8_t> EncodeFrame(const GifData& gif, int n);

}  // namespace controls::gif
