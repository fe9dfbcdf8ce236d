#pragma once
// What the editor's skin-file tests share: numbers printed as the tests
// compare them, files written and read as lines with CR LF, a table of
// elements dressed and looked at, and an editor started on a skin.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "shell/restyler.h"
#include "tests/editor_fixture.h"

namespace restyler::testing {

inline std::string num(double v) {
  std::ostringstream o;
  o << v;
  return o.str();
}

// Each line followed by CR LF, the folder made.
inline void write_lines(const std::filesystem::path& p, const std::vector<std::string>& lines) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  for (const auto& l : lines) out << l << "\r\n";
}

inline std::string read_file(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The lines ended by CR LF; a last line without one is not counted.
inline std::vector<std::string> split_lines(const std::string& bytes) {
  std::vector<std::string> out;
  size_t at = 0;
  for (size_t end; (end = bytes.find("\r\n", at)) != std::string::npos; at = end + 2)
    out.push_back(bytes.substr(at, end - at));
  return out;
}

// What each element of a table carries, in order.
template <class Table>
std::vector<std::string> looks(const Table& e) {
  std::vector<std::string> out;
  for (const auto& el : e.v) out.push_back(el.look());
  return out;
}
// Every element of a table dressed with the values of a seed.
template <class Table>
void dress(const Table& e, int seed) {
  for (const auto& el : e.v) el.dress(seed);
}

// An editor started on the skin "Blue"; dir is its folder.
struct OnSkin : ::testing::Test {
  EditorFixture fx;
  Restyler* app = nullptr;
  std::filesystem::path dir;
  void SetUp() override {
    dir = fx.start_on_skin("Blue");
    app = fx.app.get();
  }
  Form1& f() { return app->form1; }
};

// The same for a table of files: path is the case's file in the skin.
template <class Case>
struct OnSkinFile : ::testing::TestWithParam<Case> {
  EditorFixture fx;
  Restyler* app = nullptr;
  std::filesystem::path path;
  void SetUp() override {
    path = fx.start_on_skin("Blue") / this->GetParam().file;
    app = fx.app.get();
  }
};

}  // namespace restyler::testing
