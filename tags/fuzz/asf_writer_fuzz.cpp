// libFuzzer target: any bytes read as a WMA file, saved with a changed
// tag and read again. A save either refuses or writes a file whose header
// reads back with the new title and the old data object's packets byte for
// byte.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files/binary_file.h"
#include "tags/info_tag.h"
#include "tags/tests/asf_fixture.h"

namespace {

std::string scratch(const char* name) {
  return (std::filesystem::temp_directory_path() / ("asf_writer_fuzz_" + std::to_string(getpid()) + name)).string();
}

void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string from_data(const std::string& file, size_t header_size) {
  return header_size <= file.size() ? file.substr(header_size) : std::string();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (const char* dir = std::getenv("ASF_FUZZ_SEED_DIR")) {
    using namespace asf_fixture;
    std::filesystem::create_directories(dir);
    write_file(std::string(dir) + "/typical.wma", typical_file({}, 64));
    write_file(std::string(dir) + "/all.wma", every_object_file());
    write_file(std::string(dir) + "/ordered.wma", written_order_file({.packet_bytes = 64}));
  }
  tags::set_report_handler([](const tags::Report& r) { return r.kind == tags::BoxKind::ProcedureError ? tags::vbAbort : tags::vbOK; });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string in = scratch(".wma"), out = scratch("_saved.wma");
  const std::string input(reinterpret_cast<const char*>(data), size);
  write_file(in, input);
  std::filesystem::remove(out);
  tags::InfoTag tag;
  tag.Find_Header_Tags(in);
  // The tag's values come from the input too, so their sizes vary.
  const std::string title = "T" + input.substr(0, size % 40);
  tag.set_Title(title);
  tag.set_Genre(input.substr(size / 2, size % 7));
  tag.set_TrackNumber(static_cast<int32_t>(size));
  bool saved = true;
  try {
    tag.Save_Header_Tags(out);
  } catch (const tags::RunTimeError&) {
    saved = false;
  }
  if (!saved) {
    if (std::filesystem::exists(out)) std::abort();  // a refused save leaves nothing behind
    return 0;
  }
  const int64_t read_header = tag.reader().img.ASF_QSize;
  tags::InfoTag again;
  again.Find_Header_Tags(out);
  const std::string written = platform::read_whole_file(out).value_or("");
  if (!again.reader().HeaderParsed) std::abort();
  // Titles hold only what Windows-1252 text can carry through UTF-16.
  if (title.find('\0') == std::string::npos && again.Title() != tags::utf16le_text_less_last(
                                                                     tags::text_to_utf16le(title, true)))
    std::abort();
  // The data object keeps its GUID, size, File ID and packet count, its
  // reserved word becomes 257, and its packets and all after them are the
  // same bytes.
  const std::string data_read = from_data(input, static_cast<size_t>(read_header));
  const std::string data_written = from_data(written, static_cast<size_t>(again.reader().img.ASF_QSize));
  if (data_read.size() < 50 || data_written.size() != data_read.size() ||
      data_written.compare(0, 48, data_read, 0, 48) != 0 || data_written.compare(48, 2, "\x01\x01", 2) != 0 ||
      data_written.compare(50, std::string::npos, data_read, 50) != 0)
    std::abort();
  return 0;
}
