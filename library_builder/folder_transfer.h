#pragma once
// Copying or moving one album folder, with everything in it, into a
// destination folder: what the import hands to the shell's file operation
// on Windows. A move within one file system is a rename; across file
// systems it copies and then removes from the source only what was copied
// whole. Links are copied as links, never followed out of the tree.
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

namespace setlister {

namespace fs = std::filesystem;

// Operation codes and flags, as the import's options give them.
inline constexpr int FO_MOVE = 1, FO_COPY = 2;
inline constexpr int FOF_SILENT = 0x0004, FOF_RENAMEONCOLLISION = 0x0008, FOF_NOCONFIRMATION = 0x0010,
                     FOF_SIMPLEPROGRESS = 0x0100;

// The file-system steps, replaceable so that tests can make one fail.
struct TransferSteps {
  std::function<std::error_code(const fs::path& from, const fs::path& to)> rename;
  std::function<std::error_code(const fs::path& from, const fs::path& to)> copy_file;
  TransferSteps();
};

struct TransferResult {
  bool ok = false;
  bool cancelled = false;             // the operator declined to merge into an existing folder
  fs::path target;                    // the folder the album went to
  std::vector<std::string> failures;  // one line for each thing that could not be copied or moved
};

// source: the album folder (without a closing "/"); destination: the folder
// to put it in. confirm_merge is asked, when the target folder exists and
// neither FOF_NOCONFIRMATION nor FOF_RENAMEONCOLLISION is set, whether to
// copy into it (files of the same name are replaced).
TransferResult transfer_folder(const fs::path& source, const fs::path& destination, int operation, int flags,
                               const std::function<bool(const fs::path& target)>& confirm_merge,
                               const TransferSteps& steps = TransferSteps());

}  // namespace setlister
