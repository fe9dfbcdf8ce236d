// The header walk: which objects it reads, its counters, ObjectNames, the
// size bookkeeping and what a damaged file leaves.
#include <gtest/gtest.h>

#include "tags/tests/asf_fixture.h"
#include "tags/tests/asf_test_support.h"

using namespace asf_fixture;
using asf_test::Walk;

namespace {
// Builds small ASF files in memory, walks them with the header reader and checks the tag values,
// counters, object names and byte accounting it leaves. Most tests go through Walk, which clears
// the current tag, writes the bytes to a temporary file and reads them at once, so the results are
// ready when its constructor returns. The tag is shared by the whole program while the image
// belongs to one reader, so a tag must be checked before another walk begins. Objects the reader
// does not recognise still take a place in ObjectNames, under the text held here.
const std::string kUnknown = "Error!  We received another GUID";

// Three members, so a typical walk names three objects between the header extension and the stream
// properties.
std::string std_extension() {
  return header_extension({compatibility(), metadata({{"IsVBR", boolean(false)}}), padding(100)});
}

// The order matters to the tests that edit this list by position: index 2 is the stream properties
// and index 4 the content description. The truncation test also needs the extended content
// description to come after the file properties and the content description. The duration is in
// units of 100 ns: 1234500000 is 123.45 s, read as a Length of 123.
std::vector<std::string> typical_members(const std::string& ext = std_extension()) {
  return {
      file_properties(1234500000),
      ext,
      stream_properties(Audio{}),
      codec_list({{2, "Windows Media Audio 9.2", "128 kbps, 44 kHz, stereo 1-pass CBR", le16(0x0161)}}),
      content_description(utf16z("Song Title"), utf16z("The Artist")),
      ext_content({{"WM/AlbumTitle", text("The Album")},
                   {"WM/Year", text("1999")},
                   {"WM/Genre", text("Rock")},
                   {"WM/TrackNumber", dword(7)}}),
      stream_bitrate({128000}),
  };
}

std::vector<std::string> names_of(const tags::clsWMAHeadReader& r) { return r.ObjectNames; }
}  // namespace

TEST(AsfReader, TypicalFileGivesItsTagAndCounters) {
  std::string bytes = typical_file();
  Walk w(bytes);
  ASSERT_EQ(w.error, "");
  const auto& t = w.tag();
  EXPECT_EQ(t.Title, "Song Title");
  EXPECT_EQ(t.artist, "The Artist");
  EXPECT_EQ(t.album, "The Album");
  EXPECT_EQ(t.Year, "1999");
  EXPECT_EQ(t.Genre, "Rock");
  EXPECT_EQ(t.TrackNumber, 7);
  EXPECT_EQ(t.Length, 123);
  EXPECT_EQ(t.Duration, " 2:03");
  // The codec list comes after the stream properties and wins.
  EXPECT_EQ(t.Bitrate, 128000);
  // The rate comes out as the rounded 44 kHz of a codec description, not as 44100, and Mode keeps
  // the space that follows the comma before it.
  EXPECT_EQ(t.Frequency, 44000);
  EXPECT_EQ(t.Mode, " stereo 1-pass CBR");
  EXPECT_FALSE(t.IsCopyright);
  EXPECT_EQ(t.FileSize, std::to_string(bytes.size()));

  EXPECT_TRUE(w.reader.HeaderParsed);
  EXPECT_EQ(w.reader.ObjectsRead, 7);
  EXPECT_EQ(w.reader.ExtObjectsRead, 4);
  // The header, its seven members, the three inside the extension and the data object: 1 + 7 + 3 +
  // 1 = 12.
  EXPECT_EQ(w.reader.ObjectNameCount, 12);
  // The names are in file order, with extension members right after their extension. The list is
  // one longer than the count, the last entry being an empty slot.
  std::vector<std::string> expected = {"ASF_Header_Object",
                                       "ASF_File_Properties_Object",
                                       "ASF_Header_Extension_Object",
                                       "ASF_Undocumented_Compatibility_GUID",
                                       "ASF_Metadata_Object",
                                       "ASF_Padding_Object",
                                       "ASF_Stream_Properties_Object",
                                       "ASF_Codec_List_Object",
                                       "ASF_Content_Description_Object",
                                       "ASF_Extended_Content_Description_Object",
                                       "ASF_Stream_Bitrate_Properties_Object",
                                       "ASF_Data_Object",
                                       ""};
  EXPECT_EQ(names_of(w.reader), expected);

  const auto& img = w.img();
  EXPECT_EQ(img.Accum_HeaderQSize, img.ASF_QSize);
  EXPECT_EQ(img.Accum_QSize, static_cast<int64_t>(bytes.size()));
  EXPECT_EQ(img.AccumRead_QSize, img.Accum_QSize);
  EXPECT_EQ(img.calcFileQSize, static_cast<int64_t>(bytes.size()));
  // Zero means the extension's members used up exactly the data size it declared.
  EXPECT_EQ(img.ExtDataBytesLeft, 0);
  EXPECT_EQ(img.ExcessDataCount, 0);
  EXPECT_EQ(img.PacketDataLength, 3200);
  EXPECT_EQ(img.PacketDataOffset + 3200, static_cast<int64_t>(bytes.size()));
  // DataStart counts bytes from 1 and PacketDataOffset from 0, so the two differ by one for the
  // same byte.
  EXPECT_EQ(img.DataStart, img.PacketDataOffset + 1);
  EXPECT_EQ(img.LastAddress, static_cast<int64_t>(bytes.size()));
}

// The header claims three members but holds two, and plain filler follows it instead of a data
// object. The 40 expected in Info is the content description: 24 bytes of object header, five
// 2-byte lengths and 6 bytes for "ab" with its terminator.
TEST(AsfReader, InfoSummarisesTheLengthAndSizes) {
  std::string bytes = header({content_description(utf16z("ab"), ""), stream_properties(Audio{}, 0)}, 3) +
                      std::string(2000, 'x');
  Walk w(bytes);
  std::string hdr_size = std::to_string(w.img().ASF_QSize);
  auto hex = [](int64_t v) {
    char b[32];
    std::snprintf(b, sizeof b, "%llX", (long long)v);
    return std::string(b);
  };
  int64_t len = static_cast<int64_t>(bytes.size());
  // Adding 1000 and dropping the first digit keeps leading zeros: 2045 gives "2" and "1045", hence
  // "2,045". This holds for lengths from 1000 to 999999.
  std::string grouped = std::to_string(len / 1000) + "," + std::to_string(len % 1000 + 1000).substr(1);
  std::string piece_header = hdr_size + " (" + hex(w.img().ASF_QSize) + ")";
  // Each size piece is right-aligned to ten characters. The comparison comes first because the
  // sizes are unsigned and 10 minus a longer length would wrap around.
  piece_header = std::string(piece_header.size() < 10 ? 10 - piece_header.size() : 0, ' ') + piece_header;
  EXPECT_EQ(w.tag().Info, grouped + " (" + hex(len) + ") | " + piece_header + " | " + "   40 (28) | " +
                              "     0 (0) | ");
}

TEST(AsfReader, WalksPastDamageAsTheCaseSays) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string title;       // the title read
    std::string album;       // the album read
    int32_t name_count;      // ObjectNameCount
    std::string first_name;  // ObjectNames[0]
    std::string last_name;   // ObjectNames[name_count - 1]
  };
  std::string typical = header(typical_members()) + data_object(64);
  // The explicit length of 6 keeps the zero bytes inside the literal, which would otherwise end
  // the string at the first one.
  std::string ext_with_language = header_extension(
      {compatibility(), object(guids::LanguageList, le16(1) + "\x04" + std::string("e\0n\0\0\0", 6)),
       metadata({{"IsVBR", boolean(false)}}), padding(10)});
  std::vector<std::string> with_marker = typical_members();
  // Goes between the header extension and the stream properties; header() then counts eight
  // members, so the walk still reaches the data object and names 13.
  with_marker.insert(with_marker.begin() + 2, object(guids::Marker, std::string(40, '\0')));
  Case cases[] = {
      {"unknown objects before the header", object(guids::Marker, "abc") + object(guids::SimpleIndex, "") + typical,
       "Song Title", "The Album", 14, kUnknown, "ASF_Data_Object"},
      {"unknown object inside the header extension",
       header(typical_members(ext_with_language)) + data_object(64), "Song Title", "The Album", 13,
       "ASF_Header_Object", "ASF_Data_Object"},
      {"unknown top-level member counted by the header", header(with_marker) + data_object(64) +
           object(guids::SimpleIndex, std::string(100, '\0')),
       "Song Title", "The Album", 13, "ASF_Header_Object", "ASF_Data_Object"},
      {"temporary-file header GUID", header(typical_members(), -1, guids::TempHeader) + data_object(64),
       "Song Title", "The Album", 12, "ASF_TempFileHeader", "ASF_Data_Object"},
      {"first object is not the header",
       content_description(utf16z("Lone"), "") + typical, "Lone", "", 1,
       "ASF_Content_Description_Object", "ASF_Content_Description_Object"},
      {"no object at all", std::string(100, '\x11'), "", "", 0, kUnknown, ""},
      {"empty file", "", "", "", 0, kUnknown, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Walk w(c.bytes);
    EXPECT_EQ(w.error, "");
    EXPECT_EQ(w.tag().Title, c.title);
    EXPECT_EQ(w.tag().album, c.album);
    EXPECT_EQ(w.tag().FileSize, std::to_string(c.bytes.size()));
    EXPECT_EQ(w.reader.ObjectNameCount, c.name_count);
    ASSERT_GE(w.reader.ObjectNames.size(), 1u);
    EXPECT_EQ(w.reader.ObjectNames[0], c.first_name);
    // With no object counted, the index would be -1.
    if (c.name_count > 0) {
      EXPECT_EQ(w.reader.ObjectNames[c.name_count - 1], c.last_name);
    }
  }
}

// An unrecognised member has to be passed over by its own declared size. Otherwise the padding
// after it would not be found and the bytes left in the extension would not come down to zero.
TEST(AsfReader, UnknownExtensionMemberKeepsTheSizesInBalance) {
  std::string ext = header_extension(
      {compatibility(), object(guids::LanguageList, le16(1) + "\x04" + std::string("e\0n\0\0\0", 6)), padding(8)});
  Walk w(header(typical_members(ext)) + data_object(10));
  EXPECT_EQ(w.reader.ExtObjectsRead, 4);
  EXPECT_EQ(w.img().ExtDataBytesLeft, 0);
  EXPECT_EQ(w.img().Accum_HeaderQSize, w.img().ASF_QSize);
  EXPECT_EQ(w.reader.ObjectNames[3], "ASF_Undocumented_Compatibility_GUID");
  EXPECT_EQ(w.reader.ObjectNames[4], kUnknown);
  EXPECT_EQ(w.reader.ObjectNames[5], "ASF_Padding_Object");
}

TEST(AsfReader, IndexAfterTheDataIsCountedAsExcess) {
  // 976 bytes of body and the 24-byte object header make the 1000 bytes of excess.
  std::string bytes = typical_file() + object(guids::SimpleIndex, std::string(976, '\0'));
  Walk w(bytes);
  EXPECT_EQ(w.img().ExcessDataCount, 1000);
  EXPECT_EQ(w.reader.ObjectNames[w.reader.ObjectNameCount - 1], "ASF_Data_Object");
}

TEST(AsfReader, PacketsAreNotReadIntoMemory) {
  std::string bytes = typical_file({}, 1 << 20);
  Walk w(bytes);
  EXPECT_EQ(w.img().PacketDataLength, 1 << 20);
  EXPECT_EQ(w.img().PacketBytesPresent, 1 << 20);
  // The header, the data object's 50 bytes and a 16-byte look at each GUID.
  EXPECT_LT(w.reader.BytesRead, w.img().ASF_QSize + 50 + 16 * 13);
}

// PacketDataLength is what the data object declares, PacketBytesPresent what the file really
// holds: 5000 less the 3000 cut off leaves 2000.
TEST(AsfReader, TruncatedPacketsKeepTheHeader) {
  std::string bytes = typical_file({}, 5000);
  bytes.resize(bytes.size() - 3000);
  Walk w(bytes);
  EXPECT_EQ(w.error, "");
  EXPECT_EQ(w.tag().Title, "Song Title");
  EXPECT_EQ(w.img().PacketDataLength, 5000);
  EXPECT_EQ(w.img().PacketBytesPresent, 2000);
  EXPECT_EQ(w.img().LastAddress, static_cast<int64_t>(bytes.size()));
}

TEST(AsfReader, TruncatedHeaderFailsBothPassesAndKeepsWhatWasRead) {
  // Cut inside the extended content description, after the content description.
  std::string bytes = header(typical_members()) + data_object(64);
  // Forty bytes from the object's start is past its 24-byte header, 2-byte count and the first
  // name's 2-byte length, so the cut falls 12 bytes into the name "WM/AlbumTitle". No descriptor
  // is complete, which is why album stays empty.
  size_t cut = bytes.find(guid(guids::ExtContent)) + 40;
  bytes.resize(cut);
  Walk w(bytes);
  EXPECT_EQ(w.error, "62 Input past end of file");
  EXPECT_TRUE(w.reader.WatchdogOff);
  EXPECT_TRUE(w.reader.HeaderParsed);
  EXPECT_EQ(w.tag().Title, "Song Title");
  EXPECT_EQ(w.tag().Length, 123);
  EXPECT_EQ(w.tag().album, "");
  // The failed walk must still close its file.
  EXPECT_FALSE(w.reader.input().is_open());
}

TEST(AsfReader, MissingFileIsAFailedReadAndCreatesNothing) {
  testing_support::TempFolder folder;
  auto path = folder.path() / "absent.wma";
  tags::clsWMAHeadReader r;
  try {
    r.ReadWMAHeader(path.string());
    // Without this line a read that raised nothing would pass unnoticed.
    ADD_FAILURE() << "no error raised";
  } catch (const tags::RunTimeError& e) {
    EXPECT_EQ(e.number(), 53);
  }
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_FALSE(r.HeaderParsed);
}

// Uses one reader for both files, since Walk would make a new one and hide anything carried over.
TEST(AsfReader, EachWalkStartsFromAnEmptyImage) {
  tags::clsWMAHeadReader r;
  testing_support::TempFolder folder;
  auto first = folder.write("a.wma", typical_file());
  std::vector<std::string> members = typical_members();
  members.erase(members.begin() + 4);  // no content description
  auto second = folder.write("b.wma", header(members) + data_object(64));
  r.ReadWMAHeader(first.string());
  // Proves the first walk filled the field, so the zero after the second one shows a reset.
  ASSERT_GT(r.img.content.ObjectSize, 0u);
  size_t metadata_first = r.img.MetaDataRecords.size();
  r.ReadWMAHeader(second.string());
  EXPECT_EQ(r.img.content.ObjectSize, 0u);
  EXPECT_EQ(r.img.content.Title, "");
  EXPECT_EQ(r.img.calcFileQSize, static_cast<int64_t>(std::filesystem::file_size(second)));
  // Records appended to those of the first file would give a larger count here, and two codec
  // entries below.
  EXPECT_EQ(r.img.MetaDataRecords.size(), metadata_first);
  EXPECT_EQ(r.img.CodecEntries.size(), 1u);
}

TEST(AsfReader, WatchdogEndsAFirstPassAfterSixtySeconds) {
  // A clock that moves 20 seconds every time it is read.
  struct RunningClock : platform::Clock {
    // Mutable because the const ticks_ms moves the clock on.
    mutable int64_t t = 0;
    platform::DateTime now() const override { return {}; }
    int64_t ticks_ms() const override { return t += 20000; }
  } clock;
  platform::set_clock(&clock);
  Walk w(typical_file());
  // The clock is a local object, so it must be uninstalled before it goes out of scope.
  platform::set_clock(nullptr);
  // Started at 20 s; checked after each object at 40, 60, 80 and 100 s:
  // the fourth object is the last one read.
  EXPECT_EQ(w.reader.ObjectNameCount, 3);
  EXPECT_EQ(w.reader.ObjectNames[3], "ASF_Undocumented_Compatibility_GUID");
  EXPECT_EQ(w.tag().Title, "");
}

TEST(AsfReader, AFileOfCountlessTinyObjectsEndsAtTheNameCountsRange) {
  std::string tiny = object(guids::Marker, "");
  // The header claims 40000 members but holds one, so its count does not end the walk before the
  // names run out.
  std::string bytes = header({file_properties(0)}, 40000);
  for (int i = 0; i < 40000; ++i) bytes += tiny;
  Walk w(bytes);
  EXPECT_EQ(w.error, "");
  // 32767 is the largest signed 16-bit value; the walk stops there without an overflow error,
  // although more objects remain in the file.
  EXPECT_EQ(w.reader.ObjectNameCount, 32767);
  EXPECT_EQ(w.reader.ObjectNames.size(), 32769u);
}
