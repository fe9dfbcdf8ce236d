#pragma once
// The length of a media file without playing it: read from its header
// where the format states it (header_length.h), else its container is
// parsed by GStreamer (no decoder, no sink that makes a sound or a window)
// until the duration is known.
#include <optional>
#include <string>

namespace platform {

// Seconds; nullopt when the file cannot be opened or parsed, carries no
// length, or the parse takes longer than timeout_ms.
std::optional<double> media_length(const std::string& path, int timeout_ms = 5000);

}  // namespace platform
