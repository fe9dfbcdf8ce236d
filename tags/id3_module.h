#pragma once
// The ID3 module: the ID3v1 block and ID3v2.2/2.3/2.4 tags of an MP3 file
// into one record of twelve texts. Used by the library builder's MP3 intake
// and the player's MP3 tag reader. Texts are Windows-1252 bytes.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform { class BinaryFile; }

namespace tags {

struct id3_info {
  std::string artist;
  std::string album;
  std::string title;
  std::string year;
  std::string genre;
  std::string comments;
  std::string track;
  std::string encoded_by;
  std::string url;
  std::string copyright;
  std::string composer;
  std::string original_artist;
  bool operator==(const id3_info&) const = default;
};

// One gathered frame of collect-all mode.
struct collected_frame {
  std::string id;
  int32_t size = 0;
  std::string data;
};

void ClearTagInfo(id3_info& info);
// True when the file ends in an ID3v1 block; info is cleared and filled.
// False leaves info untouched.
bool ReadID3v1Tag(const std::filesystem::path& path, id3_info& info);
// True when an ID3v2 header was found at byte 0 or through a footer (also
// when its version cannot be read). A damaged tag ends the walk; the texts
// mapped before the damage stay.
bool ReadID3v2Tag(const std::filesystem::path& path, id3_info& info);
// The same over a file already open, so that one open serves several readers.
bool ReadID3v1Tag(const platform::BinaryFile& file, id3_info& info);
bool ReadID3v2Tag(const platform::BinaryFile& file, id3_info& info);

// Reads the tag whose header is at byte `start`; returns the offset of a
// further tag named by a SEEK frame (always past this tag), or -1.
int64_t ParseID3v2Tag(const platform::BinaryFile& file, int64_t start, id3_info& info, bool collect_all);
std::string FrameText(std::string_view data, std::string_view id);
// ID3 text encodings 0 (ISO-8859-1), 1 (UTF-16 with byte-order mark),
// 2 (UTF-16BE), 3 (UTF-8) to Windows-1252; "?" for what it cannot hold,
// CR dropped, LF as CR LF.
std::string DecodeText(std::string_view bytes, int encoding, bool stop_at_zero);
// Four bytes to a size; -1 when a plain value does not fit 31 bits.
int64_t ReadSizeBytes(const unsigned char* b, bool syncsafe);
// Removes every zero byte that follows 0xFF in the first n bytes, in place;
// returns the number removed.
size_t RemoveUnsync(unsigned char* bytes, size_t n);
bool IsFrameID(const unsigned char* b);
// TCON text to a genre name: "(17)" -> "Rock", "(RX)" -> "Remix", "(CR)" ->
// "Cover". ok is false when ")" stands before "(" (the caller keeps its genre).
std::string ResolveGenre(const std::string& text, bool* ok = nullptr);
std::string ID3GenreName(int number);

// Collect-all mode (no caller uses it; kept with the module's tables).
const std::vector<collected_frame>& collected_frames();
void ConvertV22Frame(size_t index);
std::string V23FrameID(const std::string& id);
size_t TextToBytes(const std::string& text, size_t max, std::string& destination, bool add_zero);

}  // namespace tags
