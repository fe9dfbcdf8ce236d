/*
 * Builds ASF files in memory as byte strings. le16 to le64, guid and utf16z make single fields,
 * object puts the GUID and size in front of a body, and the builders for the object kinds lay out
 * those bodies. header wraps finished objects, and a data object is appended behind it. Some
 * builders take a size, count or reserved value, so that a test can make a field disagree with the
 * content. The three functions at the end put whole files together; no state is shared between
 * calls.
 */
#pragma once
// Builds ASF files from chosen objects for the header reader's tests. It
// is written from the published object layouts and uses nothing of the
// code under test.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace asf_fixture {

namespace guids {
// Kept as text, which tests can compare with names read back; guid() makes the stored bytes.
inline constexpr const char* Header = "75B22630-668E-11CF-A6D9-00AA0062CE6C";
// Differs from Header only in the first group's last byte, 68 for 30, which is the very first byte
// in the file.
inline constexpr const char* TempHeader = "75B22668-668E-11CF-A6D9-00AA0062CE6C";
inline constexpr const char* ContentDescription = "75B22633-668E-11CF-A6D9-00AA0062CE6C";
inline constexpr const char* ExtContent = "D2D0A440-E307-11D2-97F0-00A0C95EA850";
inline constexpr const char* FileProperties = "8CABDCA1-A947-11CF-8EE4-00C00C205365";
inline constexpr const char* HeaderExtension = "5FBF03B5-A92E-11CF-8EE3-00C00C205365";
// A field value inside the header extension object, not the GUID of an object.
inline constexpr const char* ExtReserved1 = "ABD3D211-A9BA-11CF-8EE6-00C00C205365";
inline constexpr const char* Compatibility = "26F18B5D-4584-47EC-9F5F-0E651F0452C9";
inline constexpr const char* Metadata = "C5F8CBEA-5BAF-4877-8467-AA8C44FA4CCA";
inline constexpr const char* Padding = "1806D474-CADF-4509-A4BA-9AABCB96AAE8";
inline constexpr const char* ExtStream = "14E6A5CB-C672-4332-8399-A96952065B5A";
inline constexpr const char* Placeholder = "D9AADE20-7C17-4F9C-BC28-8555DD98E2A2";
inline constexpr const char* MetadataLibrary = "44231C94-9498-49D1-A141-1D134E457054";
inline constexpr const char* CodecList = "86D15240-311D-11D0-A3A4-00A0C90348F6";
// Stands inside the codec list as its reserved field and differs from CodecList in one digit.
inline constexpr const char* CodecReserved = "86D15241-311D-11D0-A3A4-00A0C90348F6";
inline constexpr const char* StreamProperties = "B7DC0791-A9B7-11CF-8EE6-00C00C205365";
// Names the kind of stream inside the stream properties object.
inline constexpr const char* AudioMedia = "F8699E40-5B4D-11CF-A8FD-00805F5C442B";
inline constexpr const char* VideoMedia = "BC19EFC0-5B4D-11CF-A8FD-00805F5C442B";
inline constexpr const char* AudioSpread = "BFC3CD50-618F-11CF-8BB2-00AA00B4E220";
inline constexpr const char* StreamBitrate = "7BF875CE-468D-11D1-8D82-006097C9A2B2";
inline constexpr const char* Data = "75B22636-668E-11CF-A6D9-00AA0062CE6C";
inline constexpr const char* LanguageList = "7C4346A9-EFE0-4BFC-B229-393EDE415C85";  // not in the reader's table
inline constexpr const char* Marker = "F487CD01-A951-11CF-8EE6-00C00C205365";        // not in the reader's table
inline constexpr const char* SimpleIndex = "33000890-E5B1-11CF-89F4-00A0C90349CB";   // not in the reader's table
// file_properties and data_object both write this value, so the file ID agrees between header and
// data.
inline constexpr const char* FileId = "0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0";
// An alternative for the error_correction argument of stream_properties, in place of AudioSpread.
inline constexpr const char* NoErrorCorrection = "20FB5700-5B55-11CF-A8FD-00805F5C442B";
}  // namespace guids

// Only the low 16 bits are kept, so a larger size is cut silently: 0x0161 gives 61 01, and 0x10001
// gives 01 00. The braces build the string from two chars, so zero bytes are kept.
inline std::string le16(uint32_t v) { return {char(v & 0xFF), char((v >> 8) & 0xFF)}; }
inline std::string le32(uint32_t v) { return le16(v & 0xFFFF) + le16(v >> 16); }
inline std::string le64(uint64_t v) { return le32(uint32_t(v)) + le32(uint32_t(v >> 32)); }

// The 16 bytes of a GUID text: the first three groups little-endian.
inline std::string guid(std::string_view t) {
  // Takes digits and letters of either case and checks nothing: the text must be in the full
  // 36-character form, or the result is meaningless.
  auto hex = [&](size_t at, size_t n) {
    uint32_t v = 0;
    for (size_t i = 0; i < n; ++i) {
      char c = t[at + i];
      // Setting bit 0x20 makes a letter lower case: 'B' becomes 'b' and gives 11.
      v = v * 16 + uint32_t(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
    }
    return v;
  };
  // The hyphens are at 8, 13, 18 and 23, hence the starts 0, 9 and 14. The last two groups are
  // copied byte by byte in text order, with the step from 21 to 24 passing the last hyphen.
  std::string b = le32(hex(0, 8)) + le16(hex(9, 4)) + le16(hex(14, 4));
  for (size_t at : {19, 21, 24, 26, 28, 30, 32, 34}) b += char(hex(at, 2));
  return b;
}

// ASCII or Latin-1 text as UTF-16LE, with the two-byte terminator.
inline std::string utf16z(std::string_view s, bool terminator = true) {
  std::string b;
  // Each byte becomes the code unit of the same number, E9 giving E9 00. This holds for Latin-1
  // but not for the Windows-1252 characters from 0x80 to 0x9F.
  for (unsigned char c : s) b += std::string{char(c), '\0'};
  // Built from a count, because appending the literal "\0\0" would add nothing.
  if (terminator) b += std::string(2, '\0');
  return b;
}

// An object: GUID, 64-bit size (its 24 bytes included unless given), body.
inline std::string object(std::string_view g, const std::string& body, int64_t size = -1) {
  // 24 is the GUID's 16 bytes and the size field's 8, so a body of 10 bytes gives 34. A size
  // passed in is written as it is and leaves the body unchanged; only a negative one asks for the
  // computed value.
  return guid(g) + le64(size < 0 ? 24 + body.size() : uint64_t(size)) + body;
}

// count and size, when not negative, are written in place of the true ones, and g can put another
// GUID in front.
inline std::string header(const std::vector<std::string>& members, int64_t count = -1,
                          std::string_view g = guids::Header, int64_t size = -1) {
  // Four bytes of count and two reserved bytes make 6, so the first member starts 30 bytes into
  // the file. written_order_file relies on that number.
  std::string body = le32(uint32_t(count < 0 ? members.size() : count)) + "\x01\x02";
  for (const auto& m : members) body += m;
  return guid(g) + le64(size < 0 ? 24 + body.size() : uint64_t(size)) + body;
}

// Texts are given as their stored bytes (use utf16z, or odd bytes).
inline std::string content_description(const std::string& title, const std::string& artist,
                                       const std::string& copyright = "", const std::string& description = "",
                                       const std::string& rating = "") {
  // All five lengths come before the five texts. They count bytes, terminator included: "Song
  // Title" as utf16z is 22.
  std::string body = le16(title.size()) + le16(artist.size()) + le16(copyright.size()) +
                     le16(description.size()) + le16(rating.size()) + title + artist + copyright +
                     description + rating;
  return object(guids::ContentDescription, body);
}

// One typed attribute value. The type codes used here are 0 text, 1 raw bytes, 2 boolean, 3 dword,
// 4 qword, 5 word and 6 GUID; the bytes are stored unchanged, so a test can pair a code with bytes
// that do not suit it.
struct Value {
  uint16_t type;
  std::string bytes;
};
inline Value text(std::string_view s) { return {0, utf16z(s)}; }
inline Value dword(uint32_t v) { return {3, le32(v)}; }
inline Value qword(uint64_t v) { return {4, le64(v)}; }
inline Value word(uint16_t v) { return {5, le16(v)}; }
// Four bytes wide, the form an extended content descriptor uses.
inline Value boolean(bool v) { return {2, le32(v ? 1 : 0)}; }

struct Descriptor {
  std::string name;  // plain text; stored with its terminator
  Value value;
};

inline std::string ext_content(const std::vector<Descriptor>& ds) {
  std::string body = le16(ds.size());
  for (const auto& d : ds) {
    // The name's length counts bytes with the terminator: "WM/Year" is 16.
    std::string n = utf16z(d.name);
    // The value's length has only 16 bits here, so bytes beyond 65535 would be written but not
    // counted.
    body += le16(n.size()) + n + le16(d.value.type) + le16(d.value.bytes.size()) + d.value.bytes;
  }
  return object(guids::ExtContent, body);
}

// play_duration is in units of 100 nanoseconds, but preroll_ms in milliseconds.
inline std::string file_properties(uint64_t play_duration, uint64_t packets = 1, uint32_t flags = 2,
                                   uint64_t preroll_ms = 0, uint64_t file_size = 0) {
  // The file size field follows the 16-byte file ID, 40 bytes into the object, and
  // written_order_file overwrites it there. The duration is written twice, as play and as send
  // duration. The three last numbers are smallest and largest packet size and the maximum bit
  // rate.
  std::string body = guid(guids::FileId) + le64(file_size) + le64(0) + le64(packets) + le64(play_duration) +
                     le64(play_duration) + le64(preroll_ms) + le32(flags) + le32(100) + le32(100) + le32(128000);
  return object(guids::FileProperties, body);
}

// data_size changes only the length field of the member data, and object_size only the object's
// own size, so each can be made wrong by itself.
inline std::string header_extension(const std::vector<std::string>& members, int64_t data_size = -1,
                                    uint16_t reserved2 = 6, int64_t object_size = -1) {
  std::string data;
  for (const auto& m : members) data += m;
  uint32_t ds = uint32_t(data_size < 0 ? data.size() : data_size);
  // 16 + 2 + 4 bytes stand before the members, so the first one starts 46 bytes into the object.
  std::string body = guid(guids::ExtReserved1) + le16(reserved2) + le32(ds) + data;
  return object(guids::HeaderExtension, body, object_size < 0 ? -1 : object_size);
}

// The default of 26 is the true size: 24 bytes of object header and the two body bytes.
inline std::string compatibility(uint8_t profile = 2, uint8_t mode = 1, int64_t size = 26) {
  return object(guids::Compatibility, std::string{char(profile), char(mode)}, size);
}

// stream 0 makes the record apply to the whole file, any other number to that stream.
struct MetaRecord {
  std::string name;
  Value value;
  uint16_t stream = 0;
};

// The metadata library object has the same record layout, so it is built here too, with its GUID
// passed as g.
inline std::string metadata(const std::vector<MetaRecord>& rs, std::string_view g = guids::Metadata) {
  std::string body = le16(rs.size());
  for (const auto& r : rs) {
    std::string n = utf16z(r.name);
    // Unlike in ext_content, both lengths stand before the name, and the value's length has 32
    // bits, leaving room for values over 64 KiB. The first field is the language index.
    body += le16(0) + le16(r.stream) + le16(n.size()) + le16(r.value.type) + le32(r.value.bytes.size()) + n +
            r.value.bytes;
  }
  return object(g, body);
}

inline std::string padding(size_t n) { return object(guids::Padding, std::string(n, '\0')); }

// The callers in this file use type 2 for audio and put the two-byte wave format number in info.
struct Codec {
  uint16_t type;
  std::string name, description;
  std::string info;  // codec information bytes
};

inline std::string codec_list(const std::vector<Codec>& cs, std::string_view reserved = guids::CodecReserved) {
  std::string body = guid(reserved) + le32(cs.size());
  for (const auto& c : cs) {
    std::string n = utf16z(c.name), d = utf16z(c.description);
    // Name and description lengths count two-byte characters with the terminator, the info length
    // counts bytes: "Windows Media Audio 9.2" is stored as 24 but takes 48 bytes.
    body += le16(c.type) + le16(n.size() / 2) + n + le16(d.size() / 2) + d + le16(c.info.size()) + c.info;
  }
  return object(guids::CodecList, body);
}

// The defaults agree with each other and with the rates used below: 16000 bytes per second are
// 128000 bits per second.
struct Audio {
  uint16_t format = 0x0161;
  uint16_t channels = 2;
  uint32_t rate = 44100;
  uint32_t avg_bytes = 16000;
  uint16_t block = 2973;
  uint16_t bits = 16;
  std::string codec_data = std::string(10, '\0');
};

inline std::string stream_properties(const Audio& a, int32_t reserved = 0,
                                     std::string_view error_correction = guids::AudioSpread) {
  // The wave format block: 18 fixed bytes, the last two giving the length of the codec data behind
  // them. With the default 10 bytes of codec data it is 28 long.
  std::string ts = le16(a.format) + le16(a.channels) + le32(a.rate) + le32(a.avg_bytes) + le16(a.block) +
                   le16(a.bits) + le16(a.codec_data.size()) + a.codec_data;
  std::string ec = std::string(8, '\x01');
  // Both lengths come before both blocks, so ts and ec have to be complete before the body is put
  // together. The 1 in the flags field is the stream number.
  std::string body = guid(guids::AudioMedia) + guid(error_correction) + le64(0) + le32(ts.size()) +
                     le32(ec.size()) + le16(1) + le32(uint32_t(reserved)) + ts + ec;
  return object(guids::StreamProperties, body);
}

// Streams are numbered from 1 by their place in rates, so the first entry belongs to stream 1.
// Each record takes 6 bytes.
inline std::string stream_bitrate(const std::vector<uint32_t>& rates) {
  std::string body = le16(rates.size());
  for (size_t i = 0; i < rates.size(); ++i) body += le16(uint16_t(i + 1)) + le32(rates[i]);
  return object(guids::StreamBitrate, body);
}

// The packet bytes are filler, not decodable audio, and the packet count does not depend on their
// number. They start 50 bytes into the object; the reserved default of 257 is stored as 01 01.
inline std::string data_object(size_t packet_bytes, uint64_t packets = 1, uint16_t reserved = 257) {
  std::string body = guid(guids::FileId) + le64(packets) + le16(reserved) + std::string(packet_bytes, '\x5A');
  return object(guids::Data, body);
}

// The stored length counts bytes exactly as given, so a name may come with or without a
// terminator.
struct StreamNameEntry {
  uint16_t language;
  std::string bytes;  // as stored (use utf16z)
};
struct PayloadSystem {
  std::string id;  // GUID text
  uint16_t data_size;
  std::string info;
};

// The fixed part is 64 bytes and ends with the two counts; all names follow, then all payload
// systems.
inline std::string ext_stream_properties(uint16_t stream, const std::vector<StreamNameEntry>& names,
                                         const std::vector<PayloadSystem>& systems) {
  // Start and end time; the end matches the play duration that written_order_file uses.
  std::string body = le64(0) + le64(1234500000);
  for (uint32_t v : {128000u, 3000u, 3000u, 0u, 0u, 0u, 2973u, 2u}) body += le32(v);
  body += le16(stream) + le16(0) + le64(0) + le16(names.size()) + le16(systems.size());
  for (const auto& n : names) body += le16(n.language) + le16(n.bytes.size()) + n.bytes;
  for (const auto& p : systems) body += guid(p.id) + le16(p.data_size) + le32(p.info.size()) + p.info;
  return object(guids::ExtStream, body);
}

inline std::string placeholder(const std::string& words = std::string(10, '\0')) {
  return object(guids::Placeholder, words);
}

// A file laid out as the header writer writes one: content description,
// extended content description, file properties, a header extension with
// compatibility, metadata, padding, extended stream properties, index
// placeholder and metadata library, then codec list, stream properties
// and stream bitrate properties. With the defaults every field holds what
// the writer puts there, and the File Size field the file's length.
struct Layout {
  // Plain text; written_order_file converts both to UTF-16 with a terminator.
  std::string title = "Song Title", artist = "The Artist";
  std::vector<Descriptor> descriptors = {
      {"WM/AlbumTitle", text("The Album")}, {"WM/Year", text("1999")}, {"WM/TrackNumber", dword(7)}};
  // Length and fill byte are separate, so a test can put something other than zeros into the
  // padding.
  size_t padding = 200;
  char padding_fill = '\0';
  std::string placeholder_words = std::string(10, '\0');
  std::string codec_reserved = guids::CodecReserved;
  std::string error_correction = guids::AudioSpread;
  uint16_t data_reserved = 257;
  bool file_size = true;  // false: the File Size field says 0
  size_t packet_bytes = 640;
};

// Each Layout field replaces one part of the file, so a test can change a single detail and keep
// the rest.
inline std::string written_order_file(const Layout& l = {}) {
  std::string cd = content_description(utf16z(l.title), utf16z(l.artist));
  std::string ext_cd = ext_content(l.descriptors);
  // One stream name is written with its terminator and the other without, and one of the two
  // payload systems has no info bytes, so a reader has to go by the stored lengths.
  std::string ext = header_extension(
      {compatibility(), metadata({{"IsVBR", boolean(false)}, {"DeviceConformanceTemplate", text("L2")}}),
       object(guids::Padding, std::string(l.padding, l.padding_fill)),
       ext_stream_properties(1, {{0, utf16z("Audio")}, {9, utf16z("Ton", false)}},
                             {{guids::FileId, 0xFFFF, "info"}, {guids::Header, 2, ""}}),
       placeholder(l.placeholder_words),
       metadata({{"WM/MediaClassPrimaryID", {6, guid(guids::AudioMedia)}}, {"WM/Picture", {1, "JFIF..."}, 1}},
                guids::MetadataLibrary)});
  std::string file = header({cd, ext_cd, file_properties(1234500000), ext,
                             codec_list({{2, "Windows Media Audio 9.2", "128 kbps, 44 kHz, stereo 1-pass CBR",
                                          le16(0x0161)}},
                                        l.codec_reserved),
                             stream_properties(Audio{}, 0, l.error_correction), stream_bitrate({128000})}) +
                     data_object(l.packet_bytes, 1, l.data_reserved);
  if (l.file_size) {
    std::string size = le64(file.size());
    // The size is known only once the file is complete, so it is patched in last. 30 bytes of
    // header start, the two content objects and 40 bytes into the file properties lead to the
    // field. Replacing 8 bytes by 8 keeps the length just measured; moving or adding a member
    // before the file properties would break the offset.
    file.replace(30 + cd.size() + ext_cd.size() + 40, 8, size);
  }
  return file;
}

// A typical small file: every tag object the reader knows, then the data.
struct Tag {
  // Plain texts and numbers; typical_file encodes them, so a test can compare its results with
  // these same values.
  std::string title = "Song Title", artist = "The Artist", album = "The Album", year = "1999",
              genre = "Rock";
  uint32_t track = 7;
  uint64_t play_duration = 1234500000;  // 123.45 s
};

// The content objects stand behind the stream and codec objects here, unlike in
// written_order_file, so a reader passes both only if it does not depend on one order.
inline std::string typical_file(const Tag& t = {}, size_t packet_bytes = 3200) {
  std::string ext = header_extension(
      {compatibility(), metadata({{"IsVBR", boolean(false)}}), padding(100)});
  std::string hdr = header({
      file_properties(t.play_duration),
      ext,
      stream_properties(Audio{}),
      codec_list({{2, "Windows Media Audio 9.2", "128 kbps, 44 kHz, stereo 1-pass CBR", le16(0x0161)}}),
      content_description(utf16z(t.title), utf16z(t.artist)),
      ext_content({{"WM/AlbumTitle", text(t.album)},
                   {"WM/Year", text(t.year)},
                   {"WM/Genre", text(t.genre)},
                   {"WM/TrackNumber", dword(t.track)}}),
      stream_bitrate({128000}),
  });
  return hdr + data_object(packet_bytes);
}

// A file holding every object kind the reader knows, an unknown member in
// the header extension and an index after the data.
inline std::string every_object_file() {
  // The extended stream object is laid out by hand: 60 zero bytes cover the fields before the
  // counts, then come one name and one payload system. The name has language 0 and 2 bytes, the
  // letter a without a terminator; the system carries one info byte. The track number is in the
  // metadata object here, not among the content descriptors.
  std::string ext = header_extension(
      {compatibility(), metadata({{"WM/TrackNumber", dword(3)}, {"G", {6, guid(guids::Header)}}}), padding(4),
       object(guids::LanguageList, le16(0)),
       object(guids::ExtStream, std::string(60, '\0') + le16(1) + le16(1) + le16(0) + le16(2) + std::string("a\0", 2) +
                                    guid(guids::FileId) + le16(0) + le32(1) + "z"),
       object(guids::Placeholder, std::string(10, '\0')),
       metadata({{"WM/Picture", {1, std::string(300, 'p')}}}, guids::MetadataLibrary)});
  // The play duration of 81150000 is 8.115 seconds and includes 3100 ms of preroll, which leaves
  // 5.015 seconds of sound.
  return header({file_properties(81150000, 1, 2, 3100), ext,
                 codec_list({{2, "Windows Media Audio 9.2", "64 kbps, 44 kHz, stereo", le16(0x161)}}),
                 stream_properties(Audio{}), stream_bitrate({64000}),
                 content_description(utf16z("T"), utf16z("A"), utf16z("C")),
                 ext_content({{"WM/Year", text("2001")}, {"WM/EncodingTime", qword(5)}})}) +
         data_object(32) + object(guids::SimpleIndex, std::string(8, '\0'));
}

}  // namespace asf_fixture
