/*
 * Runs a function in a child process under another user's id and reports its result through the
 * exit status. The parent must be root: it first opens the way to the folder, then forks, and the
 * child gives up its rights before it calls the function. Planting a file is one use of this.
 */
#include "testing/other_user.h"

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace testing_support {

std::string other_user_unavailable() {
  if (::geteuid() != 0) return "only root can act as another user here";
  return {};
}

// plant runs in the child, so what it changes in memory is lost to the caller; only its true or
// false comes back.
bool as_other_user(const std::filesystem::path& folder, const std::function<bool()>& plant) {
  if (!other_user_unavailable().empty()) return false;
  // Each folder on the way must let the other user through: the tests'
  // own are opened, any other must already be.
  const auto temp_root = std::filesystem::temp_directory_path();
  for (auto p = folder; !p.empty() && p != p.root_path(); p = p.parent_path()) {
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0) return false;
    // Only folders below the temporary root may be given the missing search right; the root itself
    // and those above it must already have it.
    const bool ours = p != temp_root && p.string().rfind(temp_root.string(), 0) == 0;
    if (p == folder) ::chmod(p.c_str(), 0777);
    else if ((st.st_mode & S_IXOTH) == 0 && (!ours || ::chmod(p.c_str(), st.st_mode | S_IXOTH) != 0)) return false;
  }
  // Empties the output buffers so that the child does not inherit unwritten text and print it a
  // second time.
  std::fflush(nullptr);
  pid_t pid = ::fork();
  if (pid < 0) return false;
  if (pid == 0) {
    // The user id goes last, since without root the groups could no longer be changed.
    if (::setgroups(0, nullptr) != 0 || ::setgid(kOtherUser) != 0 || ::setuid(kOtherUser) != 0) ::_exit(2);
    ::_exit(plant() ? 0 : 1);
  }
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool plant_as_other_user(const std::filesystem::path& folder, const std::string& name, const std::string& bytes) {
  return as_other_user(folder, [&] {
    const auto own = folder / (".planted-" + name);
    std::FILE* f = std::fopen(own.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (std::fclose(f) != 0 || !ok) return false;
    ::chmod(own.c_str(), 0644);
    // Renaming the finished file makes it appear under its name whole.
    return std::rename(own.c_str(), (folder / name).c_str()) == 0;
  });
}

}  // namespace testing_support
