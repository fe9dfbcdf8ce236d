// The album list and its editing tools: the list loaded from the chosen
// library's album index, sorting, editing and removing one album, and the
// change of the folder that every stored path of a library lies in.
#include <algorithm>

#include "library_builder/builder.h"
#include "platform/files/paths.h"
#include "platform/runtime/runtime.h"

namespace setlister {

std::string library_index_name(Library l) {
  switch (l) {
    case Library::Videos: return "videos.cvr";
    case Library::Karaoke: return "karaoke.cvr";
    default: return "Records.cvr";
  }
}

std::string library_test_name(Library l) {
  switch (l) {
    case Library::Videos: return "videos.rec";
    case Library::Karaoke: return "karaoke.rec";
    default: return "Records.cvr";
  }
}

fs::path program_file(const std::string& name) {
  auto r = platform::resolve(platform::program_folder(), name);
  return r ? *r : platform::program_folder() / name;
}

bool any_library_present() {
  for (const char* n : {"Records.cvr", "videos.rec", "karaoke.rec"})
    if (platform::file_exists(program_file(n))) return true;
  return false;
}

void Builder::load_db2() {
  album_list.clear();
  if (!platform::file_exists(program_file(library_test_name(library)))) {
    view_->album_list_changed();
    return;
  }
  listed_index_ = program_file(library_index_name(library));
  auto all = records::read_albums(listed_index_);
  view_->albums_loaded(static_cast<int64_t>(all.size()));
  int64_t n = 0;
  for (auto& a : all)
    album_list.add({std::move(a.artist), std::move(a.album), std::move(a.folder_path), std::move(a.date_added), "",
                    ++n});
  view_->album_list_changed();
}

void Builder::sort_album_list(int column) {
  album_list.set_sort_key(std::clamp(column, 0, 4));
  view_->album_list_changed();
}

void Builder::sort_track_list(int column) {
  track_list.set_sort_key(std::clamp(column, 0, 6));
  view_->track_list_changed();
}

std::optional<records::AlbumRecord> Builder::read_album(int64_t record) const {
  if (listed_index_.empty() || !platform::file_exists(listed_index_)) return std::nullopt;
  auto f = records::AlbumFile::open(listed_index_);
  if (!f) return std::nullopt;
  return f->read(record);
}

bool Builder::save_album(int64_t record, records::AlbumRecord held, const std::string& artist,
                         const std::string& album) {
  if (listed_index_.empty() || !platform::file_exists(listed_index_)) return false;
  auto f = records::AlbumFile::open(listed_index_);
  // A record that is no longer there is not written past the end.
  if (!f || record < 1 || record > f->count()) return false;
  held.artist = artist;
  held.album = album;
  if (!f->write(record, held)) return fail(listed_index_.string());
  return true;
}

bool Builder::remove_album(int64_t record) {
  if (listed_index_.empty() || !platform::file_exists(listed_index_)) return false;
  auto all = records::read_albums(listed_index_);
  if (record < 1 || record > static_cast<int64_t>(all.size())) return false;
  all.erase(all.begin() + (record - 1));
  // The work file is written whole, then renamed over the index: the index
  // is either the old one or the new one, never half of either.
  fs::path work = listed_index_;
  work.replace_extension(".tmp");
  std::error_code ec;
  fs::remove(work, ec);
  if (!records::write_albums(work, all)) {
    fs::remove(work, ec);
    return fail(listed_index_.string());
  }
  fs::rename(work, listed_index_, ec);
  if (ec) {
    fs::remove(work, ec);
    return fail(listed_index_.string());
  }
  auto& rows = album_list.edit_rows();
  rows.erase(std::remove_if(rows.begin(), rows.end(), [&](const AlbumRow& r) { return r.record == record; }),
             rows.end());
  for (auto& r : rows)
    if (r.record > record) --r.record;
  view_->album_list_changed();
  return true;
}

namespace {

std::string without_closing_slashes(std::string s) {
  while (!s.empty() && s.back() == '/') s.pop_back();
  return s;
}

// path moved from the folder `from` to the folder `to` (both without a
// closing "/"); nullopt when it does not lie in `from`.
std::optional<std::string> moved(const std::string& path, const std::string& from, const std::string& to) {
  if (path.size() < from.size() || !platform::iequals(std::string_view(path).substr(0, from.size()), from))
    return std::nullopt;
  if (path.size() > from.size() && path[from.size()] != '/') return std::nullopt;
  if (path.size() == from.size() && from.empty()) return std::nullopt;
  return to + path.substr(from.size());
}

}  // namespace

int64_t Builder::change_prefix(const std::string& from_text, const std::string& to_text) {
  std::string from_trimmed = platform::trim(from_text);
  std::string from = without_closing_slashes(from_trimmed);
  std::string to = without_closing_slashes(platform::trim(to_text));
  int64_t changed = 0;
  std::vector<std::string> missing;

  // One file's records, each path field moved when it lies in `from`;
  // the file is written whole again only when a path changed.
  auto rewrite = [&](const fs::path& file, auto read, auto write, auto path_of) {
    if (!platform::file_exists(file)) {
      missing.push_back(file.string());
      return;
    }
    auto all = read(file);
    int64_t n = static_cast<int64_t>(all.size()), i = 0, before = changed;
    for (auto& r : all) {
      yield();
      if (!from_trimmed.empty())
        if (auto p = moved(path_of(r), from, to)) {
          path_of(r) = *p;
          ++changed;
        }
      view_->set_progress(n + 2, ++i);
    }
    if (changed != before && !write(file, all)) fail(file.string());
  };
  rewrite(library_file(".rec"), records::read_tracks, records::write_tracks,
          [](records::TrackRecord& t) -> std::string& { return t.path; });
  rewrite(library_file(".cvr"), records::read_albums, records::write_albums,
          [](records::AlbumRecord& a) -> std::string& { return a.folder_path; });
  for (const auto& m : missing) view_->message("Cannot find " + m);
  view_->message("Done");
  return changed;
}

}  // namespace setlister
