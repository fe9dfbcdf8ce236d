#include "testing/temp_folder.h"

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <stdexcept>

#include "platform/files/paths.h"

namespace testing_support {

namespace {
std::mutex live_mutex;
std::set<std::filesystem::path>& live() {
  static auto* folders = new std::set<std::filesystem::path>;  // outlives the static folders
  return *folders;
}

// What the programs under test remember of their writes (their records
// outside the program folder) stays out of the user's home: in one folder
// of the tests' own, inherited by every program a test starts.
const bool records_kept_aside = [] {
  const auto state = std::filesystem::temp_directory_path() / "corvane-test-state";
  return ::setenv("XDG_STATE_HOME", state.c_str(), 1) == 0;
}();
}  // namespace

TempFolder::TempFolder() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "corvane-test-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  path_ = tmpl;
  std::lock_guard lock(live_mutex);
  live().insert(path_);
}

TempFolder::~TempFolder() {
  if (program_) platform::set_program_folder({});
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
  std::lock_guard lock(live_mutex);
  live().erase(path_);
}

void remove_live_temp_folders() {
  std::lock_guard lock(live_mutex);
  for (const auto& p : live()) {
    std::error_code ec;
    std::filesystem::remove_all(p, ec);
  }
  live().clear();
}

std::filesystem::path TempFolder::write(std::string_view relative, std::string_view bytes) const {
  std::filesystem::path p = path_ / std::filesystem::path(std::string(relative));
  std::filesystem::create_directories(p.parent_path());
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return p;
}

std::string TempFolder::read(std::string_view relative) const {
  std::ifstream f(path_ / std::filesystem::path(std::string(relative)), std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

void TempFolder::make_program_folder() {
  platform::set_program_folder(path_);
  program_ = true;
}

}  // namespace testing_support
