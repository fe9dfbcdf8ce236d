// libFuzzer target: any bytes read as an MP3 file by the ID3v2 reader,
// its values written back by the ID3v2.3 writer and read again. What
// follows the tag never changes, and the title comes back.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files/binary_file.h"
#include "tags/id3v2_reader.h"
#include "tags/id3v2_writer.h"
#include "tags/tests/id3_fixtures.h"

namespace {

std::string scratch() {
  return (std::filesystem::temp_directory_path() / ("id3_writer_fuzz_" + std::to_string(getpid()) + ".mp3")).string();
}

void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The bytes an ID3v2 tag at the start takes, as the writer counts them.
size_t tag_bytes(const std::string& f) {
  if (f.size() < 10 || f.compare(0, 3, "ID3") != 0) return 0;
  auto b = [&](int i) { return static_cast<size_t>(static_cast<unsigned char>(f[i])); };
  size_t n = b(6) * 2097152 + b(7) * 16384 + b(8) * 128 + b(9) + 10;
  return n > f.size() ? 0 : n;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (const char* dir = std::getenv("ID3_FUZZ_SEED_DIR")) {
    using namespace id3_fixtures;
    std::filesystem::create_directories(dir);
    std::string body = frame23("TIT2", text0("Title")) + frame23("TPE1", text0("Artist")) +
                       frame23("COMM", bytes({0}) + "eng" + bytes({0}) + "Comment") +
                       frame23("WXXX", bytes({0, 0}) + "http://a") +
                       frame23("SYLT", bytes({0}) + "eng" + bytes({2, 1, 0}) + "\nOne" + bytes({0}) + be32(1000));
    write_file(std::string(dir) + "/tagged.mp3", tag(3, 0, body, 64) + mpeg_frame({0xFF, 0xFB, 0x90, 0x64}, 100));
  }
  tags::set_tag_report(nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = scratch();
  const std::string input(reinterpret_cast<const char*>(data), size);
  write_file(path, input);
  tags::clsID3V230Reader r;
  r.ReadID3V230Tag(path, false, false);
  tags::clsID3V230Writer w;
  w.SongTitle(r.SongTitle());
  w.artist(r.artist());
  w.album(r.album());
  w.Year(r.Year());
  w.Genre(r.Genre());
  w.Comment(r.Comment());
  w.Composer(r.Composer());
  w.OriginalArtist(r.OriginalArtist());
  w.Copyright(r.Copyright());
  w.URL(r.URL());
  w.EncodedBy(r.EncodedBy());
  w.SubTitle(r.SubTitle());
  w.Language(r.Language());
  w.Lyrics(r.Lyrics());
  w.SyncLyrics(r.SyncLyrics());
  w.Track(r.Track() ? std::to_string(r.Track()) : std::string());
  const size_t old_tag = tag_bytes(input);
  if (!w.WriteID3V230Tag(path)) return 0;
  const std::string written = platform::read_whole_file(path).value_or("");
  // The new tag's length from the sizes, not from a header at the start:
  // with every value empty no tag is written, and what follows the old one
  // may itself begin with "ID3".
  if (written.size() + old_tag < input.size()) std::abort();
  const size_t new_tag = written.size() + old_tag - input.size();
  if (new_tag != 0 && new_tag != tag_bytes(written)) std::abort();
  if (written.compare(new_tag, std::string::npos, input, old_tag, std::string::npos) != 0) std::abort();
  tags::clsID3V230Reader again;
  again.ReadID3V230Tag(path, false, false);
  const std::string& t = w.SongTitle();
  if (!t.empty() && t.size() < 500 && again.SongTitle() != t) std::abort();
  return 0;
}
