/*
 * Copies or moves one folder tree into a destination folder and gathers failures as text instead
 * of stopping at the first. The entry function checks both paths, settles the target's name and
 * tries a single rename for a move to a free name. Otherwise a recursive helper merges the tree
 * entry by entry, writing its failures into the caller's result, and success means that list
 * stayed empty.
 */
#include "library_builder/folder_transfer.h"

#include <cerrno>

namespace setlister {

TransferSteps::TransferSteps() {
  rename = [](const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    return ec;
  };
  copy_file = [](const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    return ec;
  };
}

namespace {

// Compares path text only, so links must be resolved beforehand. For "/m/a/b" in "/m/a" the
// relative path is "b", which is inside; for "/m/c" it is "../c", which is not.
bool inside(const fs::path& p, const fs::path& folder) {
  auto rel = p.lexically_normal().lexically_relative(folder.lexically_normal());
  return !rel.empty() && *rel.begin() != "..";
}

struct Mover {
  int operation;
  const TransferSteps& steps;
  TransferResult& result;

  void failed(const fs::path& p, const std::string& why) { result.failures.push_back(p.string() + ": " + why); }

  // One file (or link): copied to a temporary name beside the target and
  // renamed, so a failed copy leaves no half file; on a move the source
  // goes only after its copy is whole.
  void file(const fs::path& from, const fs::path& to, bool is_link) {
    std::error_code ec;
    if (operation == FO_MOVE) {
      ec = steps.rename(from, to);
      if (!ec) return;
      // Only a move across file systems falls through to copying; any other rename error is
      // reported and the source stays where it is.
      if (ec != std::errc::cross_device_link) {
        failed(from, ec.message());
        return;
      }
    }
    fs::path part = to;
    part += ".part";
    // A leftover from an interrupted run would make copy_symlink fail, so it is cleared first.
    fs::remove(part, ec);
    if (is_link) {
      fs::copy_symlink(from, part, ec);
    } else {
      ec = steps.copy_file(from, part);
      if (!ec) {
        // A copy that reports success but differs in size from its source counts as an I/O error,
        // so a move does not go on to delete the source.
        std::error_code e1, e2;
        auto want = fs::file_size(from, e1), got = fs::file_size(part, e2);
        if (e1 || e2 || want != got) ec = std::make_error_code(std::errc::io_error);
      }
    }
    if (!ec) {
      fs::remove(to, ec);
      ec.clear();
      fs::rename(part, to, ec);
    }
    if (ec) {
      std::error_code ignore;
      fs::remove(part, ignore);
      failed(from, ec.message());
      return;
    }
    if (operation == FO_MOVE) {
      fs::remove(from, ec);
      if (ec) failed(from, ec.message());
    }
  }

  void folder(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    if (!fs::is_directory(to, ec)) {
      fs::create_directory(to, ec);
      if (ec) {
        failed(to, ec.message());
        return;
      }
    }
    // The listing is completed before anything is transferred, because a move takes entries out of
    // the very folder being read.
    std::vector<fs::directory_entry> entries;
    for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(*it);
    if (ec) {
      failed(from, ec.message());
      return;
    }
    for (const auto& e : entries) {
      fs::path target = to / e.path().filename();
      auto status = e.symlink_status(ec);
      if (ec) {
        failed(e.path(), ec.message());
      } else if (fs::is_symlink(status)) {
        file(e.path(), target, true);
      } else if (fs::is_directory(status)) {
        folder(e.path(), target);
      } else if (fs::is_regular_file(status)) {
        file(e.path(), target, false);
      } else {
        failed(e.path(), "not a file or folder");
      }
    }
    // fs::remove refuses a folder that still has entries, so whatever failed to move stays in the
    // source along with its parent folders.
    if (operation == FO_MOVE) fs::remove(from, ec);  // only when emptied
  }
};

}  // namespace

TransferResult transfer_folder(const fs::path& source, const fs::path& destination, int operation, int flags,
                               const std::function<bool(const fs::path& target)>& confirm_merge,
                               const TransferSteps& steps) {
  TransferResult r;
  std::error_code ec;
  fs::path src = source.lexically_normal();
  // "/music/Abba/" normalises to a path with an empty file name; its parent path "/music/Abba"
  // supplies the name "Abba" for the target.
  if (src.has_filename() == false) src = src.parent_path();
  if (!fs::is_directory(fs::symlink_status(src, ec))) {
    r.failures.push_back(source.string() + ": no such folder");
    return r;
  }
  if (destination.empty() || !fs::is_directory(destination, ec)) {
    r.failures.push_back(destination.string() + ": no such destination folder");
    return r;
  }
  // Links are resolved here so that a destination reaching into the source through a link is also
  // caught; copying a folder into itself would keep meeting its own output.
  fs::path dest_real = fs::weakly_canonical(destination, ec);
  fs::path src_real = fs::weakly_canonical(src, ec);
  if (dest_real == src_real || inside(dest_real, src_real)) {
    r.failures.push_back(source.string() + ": the destination lies inside it");
    return r;
  }
  fs::path target = destination / src.filename();
  bool exists = fs::exists(fs::symlink_status(target, ec));
  // This flag wins over FOF_NOCONFIRMATION: with "Abba" and "Abba (2)" taken, the loop settles on
  // "Abba (3)" and nothing is merged.
  if (exists && (flags & FOF_RENAMEONCOLLISION)) {
    for (int k = 2; exists; ++k) {
      target = destination / (src.filename().string() + " (" + std::to_string(k) + ")");
      exists = fs::exists(fs::symlink_status(target, ec));
    }
  } else if (exists && !(flags & FOF_NOCONFIRMATION)) {
    if (!confirm_merge || !confirm_merge(target)) {
      r.cancelled = true;
      r.target = target;
      return r;
    }
  }
  r.target = target;
  if (exists && !fs::is_directory(fs::symlink_status(target, ec))) {
    r.failures.push_back(target.string() + ": a file of that name is in the way");
    return r;
  }
  if (operation == FO_MOVE && !exists) {
    ec = steps.rename(src, target);
    if (!ec) {
      r.ok = true;
      return r;
    }
    if (ec != std::errc::cross_device_link) {
      r.failures.push_back(source.string() + ": " + ec.message());
      return r;
    }
  }
  Mover m{operation == FO_MOVE ? FO_MOVE : FO_COPY, steps, r};
  m.folder(src, target);
  r.ok = r.failures.empty();
  return r;
}

}  // namespace setlister
