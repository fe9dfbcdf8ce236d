/*
 * Books register themselves in a per-thread list, and note_write passes each write's outcome to
 * those alive on the calling thread. There note adds, updates or drops a failure entry, matched by
 * file name without its folder. The retry loop clears nothing itself: an entry goes only when note
 * gets err 0 for that name, so a kept routine's write has to be reported. A book must be destroyed
 * on the thread that made it, whose list its destructor edits.
 */
#include "platform/files/unsaved_files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform {

namespace {

thread_local std::vector<UnsavedFiles*> books;

}  // namespace

UnsavedFiles::UnsavedFiles(bool every_write) : every_write_(every_write) { books.push_back(this); }

UnsavedFiles::~UnsavedFiles() { std::erase(books, this); }

void UnsavedFiles::keep(const std::string& name, std::function<void()> write_again) {
  // A name kept again gets the new routine but holds its first place, so the retry order stands.
  for (auto& [n, w] : kept_)
    if (n == name) {
      w = std::move(write_again);
      return;
    }
  kept_.emplace_back(name, std::move(write_again));
}

bool UnsavedFiles::answers_for(const std::string& name) const {
  if (every_write_) return true;
  return std::any_of(kept_.begin(), kept_.end(), [&](const auto& k) { return k.first == name; });
}

void UnsavedFiles::note(const std::filesystem::path& p, int err) {
  const std::string name = p.filename().string();
  if (!answers_for(name)) return;
  auto at = std::find_if(failures_.begin(), failures_.end(),
                         [&](const Failure& f) { return f.file.filename() == name; });
  if (err == 0) {
    if (at == failures_.end()) return;
    // Erased before on_written runs, so the callback already finds the file saved.
    failures_.erase(at);
    if (on_written) on_written(name);
  } else if (at == failures_.end()) {
    failures_.push_back({p, err});
    if (on_failed) on_failed(failures_.back());
  } else {
    at->error = err;
  }
}

bool UnsavedFiles::retry() {
  // By index and by copy: a routine may keep more files, or fail again or
  // succeed, changing both lists.
  for (size_t i = 0; i < kept_.size(); ++i) {
    const std::string name = kept_[i].first;
    auto again = kept_[i].second;
    // A null routine is skipped, and its file's failure still makes retry return false.
    if (again && unsaved(name)) again();
  }
  return failures_.empty();
}

bool UnsavedFiles::unsaved(std::string_view name) const {
  return std::any_of(failures_.begin(), failures_.end(),
                     [&](const Failure& f) { return f.file.filename() == name; });
}

std::string UnsavedFiles::told(std::string_view separator) const {
  std::string text;
  for (const auto& f : failures_) {
    if (!text.empty()) text += separator;
    text += f.file.filename().string() + " could not be saved: " + write_failure_reason(f.error);
  }
  return text;
}

void note_write(const std::filesystem::path& p, int err) {
  // A copy: a book's routine may open or close books.
  auto alive = books;
  // Looked up anew each time, so a book closed by an earlier one's callback is passed over.
  for (UnsavedFiles* b : alive)
    if (std::find(books.begin(), books.end(), b) != books.end()) b->note(p, err);
}

std::string write_failure_reason(int err) {
  // A quota reached is a full disk to the operator as well.
  if (err == ENOSPC || err == EDQUOT) return "the disk is full";
  return std::strerror(err ? err : EIO);
}

}  // namespace platform
