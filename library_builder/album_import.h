#pragma once
// The album import: a source folder is scanned into the import's own
// track database and album index, and every album folder of it that the
// chosen library lacks is copied or moved into the destination folder.
#include <functional>
#include <string>
#include <vector>

#include "library_builder/builder.h"
#include "library_builder/folder_transfer.h"

namespace setlister {

// The Import Tools options as they stand when an album is copied.
struct ImportSettings {
  int operation = FO_COPY;  // Option1: 1 move, 2 copy
  int flags = 0;            // shell_flags of Check8(0) to Check8(3)
  bool log = false;         // Check7 "Generate Log Files"
  bool prompt = false;      // Check8(4): ask before each copy or move
};

// The flags of the four option boxes Check8(0) to Check8(3), each ticked
// when its value is not 0.
int shell_flags(int silent, int simple_progress, int no_confirmation, int rename_on_collision);

class AlbumImport {
 public:
  explicit AlbumImport(Builder& b);

  // The options are read for each album at the moment of its copy.
  std::function<ImportSettings()> settings;
  // The file operation; replaceable for tests.
  std::function<TransferResult(const fs::path& source, const fs::path& destination, int operation, int flags)>
      transfer;

  // "Import Files". source is the text of the source box; it gets its
  // closing "/" (the caller shows the text as it comes back). Refuses to
  // start without a destination or while an import runs. Returns the
  // number of album folders copied or moved, -1 when it did not run.
  int64_t import(std::string& source, const std::string& destination);
  // The comparison of "import.cvr" with the library's album index, with the
  // copy or move of each album that the library lacks.
  int64_t Compare_cvr(const std::string& destination);
  // One copy or move of an album folder into the destination.
  TransferResult PerformShellAction(const std::string& source, const std::string& destination);

  bool running() const { return running_; }

 private:
  void log_line(const records::AlbumRecord& a);
  Builder& b_;
  bool running_ = false;
};

// The import's log in the program folder.
inline constexpr const char* kCopyLog = "Copy_log.csv";

}  // namespace setlister
