#pragma once
// Fixture GIFs made by ImageMagick and gifsicle in a temporary folder, and
// ImageMagick's own reading of them as raw RGBA.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace gif_test {

inline std::string convert_tool() {
  return std::filesystem::exists("/usr/bin/convert") ? "/usr/bin/convert" : "convert";
}

inline bool run(const std::string& command) { return std::system(command.c_str()) == 0; }

inline bool have_tool(const std::string& name) {
  return run("command -v " + name + " >/dev/null 2>&1");
}

inline std::vector<uint8_t> read_bytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_bytes(const std::filesystem::path& p, const std::vector<uint8_t>& b) {
  std::ofstream out(p, std::ios::binary);
  out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

}  // namespace gif_test
