#pragma once
// A full disk for the real writers: a small file system of its own (tmpfs)
// mounted on a test's folder, filled to its last byte and freed again.
// Mounting needs the right to mount (root); where it cannot be done,
// usable() is false and why() says so, for GTEST_SKIP.
//
//   testing_support::FullDisk disk(folder.path());   // before any file goes there
//   if (!disk.usable()) GTEST_SKIP() << disk.why();
//   disk.fill(); ... disk.free_space();
#include <cstdint>
#include <filesystem>
#include <string>

namespace testing_support {

class FullDisk {
 public:
  // Mounts a file system of `bytes` on folder, hiding what the folder held.
  explicit FullDisk(const std::filesystem::path& folder, int64_t bytes = 8 << 20);
  ~FullDisk();  // unmounts (lazily: a program still in it keeps it alive)
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;
  bool usable() const { return mounted_; }
  const std::string& why() const { return why_; }
  // Writes a filler file until no byte more fits; false if it could not.
  bool fill();
  // Removes the filler: the room is back.
  void free_space();

 private:
  std::filesystem::path folder_;
  bool mounted_ = false;
  std::string why_;
};

}  // namespace testing_support
