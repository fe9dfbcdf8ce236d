/*
 * Writes the library's album index out as CSV or as a three-line-per-album compare list, and
 * reports the albums that a given compare list lacks. Both dumps share one routine that streams
 * the index and writes the finished text in one go. The comparison turns the list into a set of
 * normalised keys and looks up each album's key in it, so both sides must be built by the same key
 * function. Output names pass one check that keeps them in the program folder, and the form
 * disabled at the start is enabled again on each return path.
 */
#include "library_builder/list_exports.h"

#include "platform/files/binary_file.h"
#include "platform/files/paths.h"
#include "platform/runtime/runtime.h"

namespace setlister {

namespace {

void append_csv_field(std::string& out, std::string_view text, bool always) {
  bool quote = always || text.find_first_of(",\"\r\n") != std::string_view::npos;
  if (!quote) {
    out += text;
    return;
  }
  out += '"';
  // Each pass copies up to and including the next quote, then adds a second one. For a"b the first
  // pass gives a"" and the next adds b, so with the outer quotes the field reads "a""b".
  for (size_t at = 0;;) {
    size_t q = text.find('"', at);
    out += text.substr(at, q == std::string_view::npos ? std::string_view::npos : q + 1 - at);
    if (q == std::string_view::npos) break;
    out += '"';
    at = q + 1;
  }
  out += '"';
}

}  // namespace

std::string csv_field(std::string_view text, bool always) {
  std::string out;
  append_csv_field(out, text, always);
  return out;
}

std::string without_commas(std::string_view text) {
  // The second trim is needed because removing a comma can bare a blank: ", Abba" becomes " Abba"
  // and then "Abba".
  return platform::trim(platform::replace_all(platform::trim(text), ",", ""));
}

std::string album_key(std::string_view artist, std::string_view album) {
  // A line break cannot stand in a compare list's line, so it parts the two.
  return platform::ucase(without_commas(artist)) + "\n" + platform::ucase(without_commas(album));
}

std::unordered_set<std::string> compare_list_keys(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
    // A carriage return and line feed pair counts as one line end; otherwise an empty line would
    // slip in and shift the three-line entries. Empty lines that are really there are kept, since
    // an album may have an empty field.
    if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
  std::unordered_set<std::string> keys;
  // Steps by whole entries: with seven lines, i takes 0 and 3, and the lone seventh line is left
  // out. The third line, the path, plays no part in the key.
  for (size_t i = 0; i + 2 < lines.size(); i += 3)
    keys.insert(album_key(lines[i], lines[i + 1]));
  return keys;
}

fs::path ListExports::output_file(const std::string& base, const std::string& library_text,
                                  const std::string& ending) {
  // The ending is simply appended, so base "My", library text "Records" and ending ".csv" give
  // "MyRecords.csv".
  std::string name = base + library_text + ending;
  // The name is typed by the operator: it names a file of the program
  // folder, never one elsewhere.
  if (name.find('/') != std::string::npos || name.find('\0') != std::string::npos) {
    b_.view().message("The file name " + name + " may not hold a \"/\"");
    return {};
  }
  auto p = platform::resolve(platform::program_folder(), name);
  if (!p) {
    b_.view().message("The file name " + name + " is not a file of the program folder");
    return {};
  }
  return *p;
}

namespace {

// A text of a compare list's line: a line break inside would part the entry.
std::string one_line(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c == '\r' || c == '\n') c = ' ';
  return out;
}

// Every whole record of an index in record order, read a slice at a time
// so that a large index is never held whole.
template <class F>
void for_each_album(const fs::path& index, F f) {
  platform::BinaryFile file(index);
  if (!file.is_open()) return;
  constexpr int64_t kSlice = 512 * records::kAlbumRecordLength;
  // Integer division drops an incomplete record at the end of the file. Since a slice is also a
  // whole number of records, no record is ever split between two reads.
  int64_t whole = file.size() / records::kAlbumRecordLength * records::kAlbumRecordLength;
  for (int64_t at = 0; at < whole; at += kSlice) {
    std::string slice = file.read(at, std::min(kSlice, whole - at));
    // The bound uses the length actually read, so a short read yields only the complete records it
    // holds.
    for (size_t off = 0; off + records::kAlbumRecordLength <= slice.size(); off += records::kAlbumRecordLength)
      f(records::decode_album(std::string_view(slice).substr(off, records::kAlbumRecordLength)));
  }
}

}  // namespace

bool ListExports::dump(const std::string& base, const std::string& library_text, bool csv) {
  BuilderView& view = b_.view();
  view.disable_form();
  bool written = false;
  if (any_library_present()) {
    fs::path out = output_file(base, library_text, csv ? ".csv" : ".cmp");
    if (!out.empty()) {
      std::string text;
      // The reservation is only an estimate to save regrowth, and the text may still outgrow it.
      // The lower limit of 0 keeps a negative length from turning into a huge unsigned size.
      text.reserve(static_cast<size_t>(std::max<int64_t>(0, platform::file_length(program_file(library_index_name(b_.library))))) / 3);
      for_each_album(program_file(library_index_name(b_.library)), [&](const records::AlbumRecord& a) {
        // The CSV form can keep line breaks because its fields are quoted; the compare list has no
        // quoting, so there they become blanks.
        if (csv) {
          append_csv_field(text, a.artist, true);
          text += ',';
          append_csv_field(text, a.album, true);
          text += ',';
          append_csv_field(text, a.folder_path, true);
          text += "\r\n";
        } else
          text += one_line(a.artist) + "\r\n" + one_line(a.album) + "\r\n" + one_line(a.folder_path) + "\r\n";
      });
      written = platform::write_file_atomic(out, text);
      if (written) view.message("File DUMP Complete\n" + out.string());  // the operator is told where it went
      else view.message("Could not write " + out.string());
    }
  }
  view.enable_form();
  return written;
}

bool ListExports::dump_csv(const std::string& base, const std::string& library_text) {
  return dump(base, library_text, true);
}

bool ListExports::dump_cmp(const std::string& base, const std::string& library_text) {
  return dump(base, library_text, false);
}

int64_t ListExports::compare(const std::string& base, const std::string& library_text,
                             const std::string& compare_list) {
  BuilderView& view = b_.view();
  view.disable_form();
  int64_t reported = -1;
  // Captures the count by reference, so each exit returns its value at that moment: -1 until both
  // texts have been read, then the running number.
  auto finish = [&] {
    view.enable_form();
    return reported;
  };
  if (!any_library_present()) return finish();
  if (compare_list.empty()) {
    view.message("Select a compare list first");
    return finish();
  }
  auto list_path = platform::resolve_existing(platform::program_folder(), compare_list);
  auto list_text = list_path ? platform::read_whole_file(*list_path) : std::nullopt;
  if (!list_text) {
    view.message("Cannot read the compare list " + compare_list);
    return finish();
  }
  fs::path out = output_file(base, library_text, " - DIFFERENT.csv");
  if (out.empty()) return finish();

  // The report is added to whatever earlier comparisons left in it; one
  // that is there but cannot be read is not written over.
  auto earlier = platform::read_whole_file(out);
  // A missing report is normal and starts empty. One that exists but gave no text ends the
  // comparison here, because the write below replaces the whole file and would lose its rows.
  if (!earlier && fs::exists(out)) {
    view.message("Cannot read " + out.string());
    return finish();
  }
  std::string text = earlier.value_or("");
  // Both lists whole first, then one look-up per album.
  auto keys = compare_list_keys(*list_text);
  auto albums = records::read_albums(program_file(library_index_name(b_.library)));
  int64_t n = static_cast<int64_t>(albums.size()), i = 0;
  reported = 0;
  for (const auto& a : albums) {
    if (!keys.count(album_key(a.artist, a.album))) {
      // Commas are already gone, so quotes appear only around a field holding a double quote or a
      // line break. Each library record lacking a match gets its own row, duplicates included.
      text += csv_field(without_commas(a.artist), false) + "," + csv_field(without_commas(a.album), false) + "," +
              csv_field(without_commas(a.folder_path), false) + "\r\n";
      ++reported;
    }
    view.set_progress(n > 0 ? n : 1, ++i);
    b_.yield();
  }
  if (!platform::write_file_atomic(out, text)) {
    view.message("Could not write " + out.string());
    // The rows counted so far never reached the file, so the count goes back to -1.
    reported = -1;
    return finish();
  }
  view.message("Completed....");
  return finish();
}

}  // namespace setlister
