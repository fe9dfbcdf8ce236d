#pragma once
// The one record of whole-file writes the disk refused (a full disk, a
// folder that will not take the file): each file once, with why, until a
// write of it succeeds. The writers of this folder report every outcome to
// the books alive on their thread, so no caller carries the reason itself.
// A program keeps one book for its run over the files it must not lose a
// write of (credits, meters, journals), each with the routine that writes
// it again from what it holds in memory; a command that writes many files
// (the options' "Save Settings") opens one over every write for its span.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class UnsavedFiles {
 public:
  struct Failure {
    std::filesystem::path file;
    int error = 0;  // the errno of its latest failure
  };
  // every_write: notes each whole-file write of this thread while it lives;
  // otherwise only the files given to keep().
  explicit UnsavedFiles(bool every_write = false);
  ~UnsavedFiles();
  UnsavedFiles(const UnsavedFiles&) = delete;
  UnsavedFiles& operator=(const UnsavedFiles&) = delete;

  // A file this book answers for, by name ("credits_left.dat"), with what
  // writes it again; a null routine leaves it to the program. The order
  // files are kept in is the order they are written again.
  void keep(const std::string& name, std::function<void()> write_again = {});
  // Writes again every kept file whose last write failed, in the order they
  // were kept (a journal before the files it completes); true when none is
  // left unsaved. The one loop every program retries its refused writes by.
  bool retry();

  bool unsaved(std::string_view name) const;
  bool empty() const { return failures_.empty(); }
  const std::vector<Failure>& failures() const { return failures_; }
  // One line a file, "credits_left.dat could not be saved: the disk is full".
  std::string told(std::string_view separator = "\n") const;

  // Once when a file first fails, and once when it is written again.
  std::function<void(const Failure&)> on_failed;
  std::function<void(const std::string& name)> on_written;

  // How a write of p went (err 0: written). The writers here call it; a
  // caller notes what its own steps did (a file it removed is not unsaved).
  void note(const std::filesystem::path& p, int err);

 private:
  bool answers_for(const std::string& name) const;
  bool every_write_;
  std::vector<std::pair<std::string, std::function<void()>>> kept_;
  std::vector<Failure> failures_;
};

// Tells every book alive on this thread how a write of p went.
void note_write(const std::filesystem::path& p, int err);

// Why a write failed, as the operator is told: "the disk is full" for a
// device or quota with no room left, otherwise the system's text.
std::string write_failure_reason(int err);

}  // namespace platform
