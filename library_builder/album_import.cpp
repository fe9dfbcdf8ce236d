/*
 * Scans a source folder through the shared Builder, writes the albums found to import.cvr, then
 * reads that index back and transfers the folders whose albums the library lacks. The scan
 * replaces the Builder's track list and sets its type. Failed transfers do not stop the loop: they
 * are gathered and shown in one message at the end, while declined or cancelled ones are passed
 * over without a report.
 */
#include "library_builder/album_import.h"

#include <fstream>
#include <unordered_set>

#include "library_builder/list_exports.h"
#include "platform/files/paths.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/runtime.h"

namespace setlister {

int shell_flags(int silent, int simple_progress, int no_confirmation, int rename_on_collision) {
  return (silent ? FOF_SILENT : 0) | (simple_progress ? FOF_SIMPLEPROGRESS : 0) |
         (no_confirmation ? FOF_NOCONFIRMATION : 0) | (rename_on_collision ? FOF_RENAMEONCOLLISION : 0);
}

AlbumImport::AlbumImport(Builder& b) : b_(b) {
  settings = [] { return ImportSettings{}; };
  // Both lambdas hold this, so the object must stay where it was built: a copy's transfer would
  // still ask through the first object.
  transfer = [this](const fs::path& source, const fs::path& destination, int operation, int flags) {
    return transfer_folder(source, destination, operation, flags, [this](const fs::path& target) {
      return b_.view().confirm("The folder " + target.string() +
                                   " is there already.\r\n\r\nCopy the album into it, replacing files of the "
                                   "same name?",
                               "Warning");
    });
  };
}

int64_t AlbumImport::import(std::string& source, const std::string& destination) {
  // The scan and the copy loop both yield to the view's events, so a second call could arrive
  // while this one is still on the stack.
  if (running_) return -1;
  if (platform::trim(destination).empty()) {
    b_.view().message("Choose a destination with \"Select Destination\" first");
    return -1;
  }
  running_ = true;
  BuilderView& view = b_.view();
  view.disable_form();
  // Must be set before load_list2, which forms the track database's name from it, here Import.rec.
  b_.type = "Import";
  if (source.empty() || source.back() != '/') source += '/';
  int64_t moved = -1;
  if (!platform::folder_exists(source)) {
    view.message("Invalid Source Path");
  } else {
    // new_search only adds rows, so those of an earlier build would otherwise be imported as
    // albums too.
    b_.track_list.clear();
    view.track_list_changed();
    b_.new_search(source);
    b_.load_list2(true);
    fs::path cvr = program_file("import.cvr");
    fs::path bak = program_file(records::album_index_backup_name("import"));
    std::vector<records::AlbumRecord> albums;
    std::string today = records::date_text(platform::today());
    for (const auto& a : b_.albums_of_tracks()) albums.push_back({a.path, a.artist, a.album, today});
    // If the backup fails, the || stops before the old import.cvr is overwritten.
    if (!records::backup_file(cvr, bak) || !records::write_albums(cvr, albums)) {
      view.message("Could not write " + cvr.string());
    } else {
      view.message("Complete... No Errors Found");
      moved = Compare_cvr(destination);
    }
  }
  view.enable_form();
  running_ = false;
  return moved;
}

void AlbumImport::log_line(const records::AlbumRecord& a) {
  fs::path log = program_file(kCopyLog);
  std::ofstream out(log, std::ios::binary | std::ios::app);
  out << csv_field(without_commas(a.artist), false) << ',' << csv_field(without_commas(a.album), false) << ','
      << csv_field(without_commas(a.folder_path), false) << "\r\n";
  if (!out) b_.view().message("Could not write " + log.string());
}

TransferResult AlbumImport::PerformShellAction(const std::string& source, const std::string& destination) {
  ImportSettings s = settings();
  return transfer(source, destination, s.operation, s.flags);
}

int64_t AlbumImport::Compare_cvr(const std::string& destination) {
  if (!any_library_present()) return 0;
  BuilderView& view = b_.view();
  auto imported = records::read_albums(program_file("import.cvr"));
  std::unordered_set<std::string> held;
  // Albums are matched by artist and album, not by folder. The set is not extended during the
  // loop, so two source folders with the same artist and album are both transferred.
  for (const auto& a : records::read_albums(program_file(library_index_name(b_.library))))
    held.insert(album_key(a.artist, a.album));

  int64_t m = static_cast<int64_t>(imported.size()), j = 0, done = 0;
  std::vector<std::string> failures;
  std::vector<std::string> gone;  // folders copied or moved in this run, with their closing "/"
  for (const auto& a : imported) {
    view.set_progress(m > 0 ? m : 1, ++j);
    b_.yield();
    if (held.count(album_key(a.artist, a.album))) continue;
    std::string folder = platform::trim(a.folder_path);
    // An album in a folder that went along with an earlier one is there already.
    bool went_along = false;
    for (const auto& g : gone)
      if (folder.compare(0, g.size(), g) == 0) went_along = true;
    if (went_along) continue;
    std::string source = folder;
    while (source.size() > 1 && source.back() == '/') source.pop_back();
    ImportSettings s = settings();
    if (s.prompt &&
        !view.confirm("You have chosen to move or copy the folder and contents of :\r\n" + source +
                          "\r\n\r\nto the destination:\r\n" + destination +
                          "\r\n\r\nAre you sure that you want to proceed with this action?",
                      "Warning"))
      continue;
    TransferResult r = transfer(source, destination, s.operation, s.flags);
    // Neither a cancelled nor a failed album enters gone, so an album in a folder below it is
    // still tried on its own.
    if (r.cancelled) continue;
    if (!r.ok) {
      for (const auto& f : r.failures) failures.push_back(f);
      // A failure that names no file is listed by its album folder, so it still reaches the final
      // message.
      if (r.failures.empty()) failures.push_back(source);
      continue;
    }
    gone.push_back(source + "/");
    ++done;
    if (s.log) log_line(a);
  }
  if (!failures.empty()) {
    std::string text = "These could not be copied or moved:";
    for (const auto& f : failures) text += "\r\n" + f;
    view.message(text);
  }
  view.message("Completed....");
  return done;
}

}  // namespace setlister
