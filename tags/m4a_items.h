#pragma once
// M4A item texts. ReadM4AItems walks the MP4 box tree (moov/udta/meta/ilst)
// wherever it lies in the file; Class1::getItemData keeps the older contract
// of cutting an item text out of a file-head buffer at a given position.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tags {

// Texts of the items, Windows-1252; an item the file does not hold is empty.
struct m4a_items {
  std::string title;        // ©nam
  std::string artist;       // ©ART
  std::string composer;     // ©wrt
  std::string album;        // ©alb
  std::string genre;        // gnre (a genre number) or ©gen
  std::string track;        // trkn, the track number
  std::string disk;         // disk, the disc number
  std::string year;         // ©day
  std::string compilation;  // cpil, "1" or "0"
  std::string tempo;        // tmpo
  bool operator==(const m4a_items&) const = default;
};

// False when the file cannot be read or holds no item list; items then
// stay empty.
bool ReadM4AItems(const std::filesystem::path& path, m4a_items& items);

// The movie's length in seconds from its header ("moov/mvhd"); nullopt
// when the file cannot be read, has no such header or gives no length.
std::optional<double> ReadM4ADuration(const std::filesystem::path& path);

class Class1 {
 public:
  // ItemIndex: the 1-based position of an item's three-character name in
  // buffer; the text runs from ItemIndex + 19 to the next zero byte. A
  // position of 0 or less (name not found), one past the buffer, or a text
  // with no zero byte before the buffer ends gives "".
  std::string getItemData(std::string_view file_head_buffer, double ItemIndex) const;
};

}  // namespace tags
