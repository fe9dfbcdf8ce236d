#pragma once
// The length of a media file from its own headers, where the format states
// it plainly: RIFF WAVE with uncompressed samples (data bytes over bytes a
// second) and ASF (play duration less preroll). Much cheaper than a parse
// by GStreamer, which stays the road for every other file.
#include <optional>
#include <string>

namespace platform {

// Seconds; nullopt when the file is of another kind, or its header is
// damaged, short or gives no length to trust.
std::optional<double> header_length(const std::string& path);

}  // namespace platform
