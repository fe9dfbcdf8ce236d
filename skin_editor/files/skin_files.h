#pragma once
// The skin files as a whole: the 33 reader and writer pairs, the orders in
// which a skin is read (at start-up, and when one is chosen) and saved,
// and the loading and saving of the Loaded Skin's folder.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace restyler {

struct Restyler;

struct SkinFilePair {
  std::string file;            // as the reader names it
  std::string reader, writer;  // "load_menu_ini", "save_menu_ini"
  // The reader: false when no file is there (nothing changes then).
  std::function<bool(Restyler&, const std::filesystem::path&)> load;
  // The writer: false when the file could not be written.
  std::function<bool(Restyler&, const std::filesystem::path&)> save;
};

// All 33, in the choice reading order.
const std::vector<SkinFilePair>& skin_file_pairs();
const SkinFilePair* skin_file_pair(std::string_view file);

enum class ReadingSequence { startup, choice };
// File names in the order they are read (33 each).
std::vector<std::string> reading_order(ReadingSequence s);
// File names in the order "Save Skin" writes them, as it spells them.
std::vector<std::string> saving_order();

struct LoadReport {
  std::vector<std::string> read;  // the files that were there, in order
  bool menu_picture = false;      // images\Menu.bmp was there
};
// Reads the Loaded Skin's folder in the sequence's order, then its menu
// bar picture. A refused skin name reads nothing.
LoadReport load_skin(Restyler& app, ReadingSequence s);

struct SaveReport {
  bool refused_name = false;
  std::vector<std::string> written, failed;
  // Pictures and cover layouts brought over from the skin's old folder
  // (relative paths), and those that could not be.
  std::vector<std::string> carried, not_carried;
};
// "Save Skin": creates the Loaded Skin's folder when it is missing; when
// that is not the folder the skin was read from, first copies the rest of
// that folder (pictures, cover layouts) so the names in the saved files
// point at something; writes the 33 files in order, each replaced whole,
// and tells the operator once what could not be written. The saved skin
// is then the loaded one: listed, and its folder in the cover-file list.
SaveReport save_skin(Restyler& app);

}  // namespace restyler
