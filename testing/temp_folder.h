#pragma once
// A fresh program folder for one test, removed when the test ends.
#include <filesystem>
#include <string>
#include <string_view>

namespace testing_support {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  // Writes bytes to a file under the folder, creating its folders.
  std::filesystem::path write(std::string_view relative, std::string_view bytes) const;
  std::string read(std::string_view relative) const;
  // Makes this folder the program folder until destroyed.
  void make_program_folder();

 private:
  std::filesystem::path path_;
  bool program_ = false;
};

// Removes every folder still alive: for a test program that ends with
// _exit, where the static folders' destructors never run.
void remove_live_temp_folders();

}  // namespace testing_support
