#pragma once
// For the kill tests: whether a program has begun to save into a folder,
// so a kill is timed from the save itself rather than from the program's
// start, which takes longer the busier the machine is.
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>

namespace testing_support {

class SaveWatch {
 public:
  explicit SaveWatch(const std::filesystem::path& folder) : folder_(folder), before_(inodes()) {}
  // A file is there that was not (a whole-file writer's temporary file), or
  // one was replaced. Files taken away (a killed save's leftovers, tidied
  // by the start-up) say nothing.
  bool begun() const {
    for (const auto& [name, inode] : inodes()) {
      auto was = before_.find(name);
      if (was == before_.end() || was->second != inode) return true;
    }
    return false;
  }

 private:
  std::map<std::string, ino_t> inodes() const {
    std::map<std::string, ino_t> out;
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(folder_, ec)) {
      struct stat st {};
      if (::stat(e.path().c_str(), &st) == 0 && S_ISREG(st.st_mode)) out[e.path().filename().string()] = st.st_ino;
    }
    return out;
  }
  std::filesystem::path folder_;
  std::map<std::string, ino_t> before_;
};

}  // namespace testing_support
