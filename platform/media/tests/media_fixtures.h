#pragma once
// Short media files made by sox, lame and ffmpeg, cached in the build tree
// so that the test processes running side by side make each file once.
#include <filesystem>
#include <string>

namespace media_test {

// The path of the named fixture, made on first use; empty when the tool
// that makes it failed.
std::filesystem::path fixture(const std::string& name);

}  // namespace media_test
