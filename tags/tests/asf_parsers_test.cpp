// What each object parser keeps, hands to the tag and reports.
#include <gtest/gtest.h>

#include <cstring>

#include "tags/tests/asf_fixture.h"
#include "tags/tests/asf_test_support.h"

using namespace asf_fixture;
using asf_test::ReportLog;
using asf_test::Walk;

namespace {

// A header with the given members (file properties first, and a header
// extension when none is given, so that the walk goes on to the data
// object) and a data object.
std::string file_with(std::vector<std::string> members, uint64_t packets = 1, uint16_t data_reserved = 257,
                      uint32_t flags = 2) {
  // The walk reaches the data object only past a header extension, so an empty one is appended
  // unless a member already starts with that object's GUID, which fills the first 16 bytes of an
  // object.
  bool has_extension = false;
  for (const auto& m : members) has_extension |= m.compare(0, 16, guid(guids::HeaderExtension)) == 0;
  if (!has_extension) members.push_back(header_extension({}));
  // Inserted at the front after the extension is appended, so file properties lead whatever the
  // caller passes. The duration of 10000000 units of 100 ns is one second. The data object below
  // always declares one packet, so a `packets` other than 1 makes the two counts disagree and adds
  // a report.
  members.insert(members.begin(), file_properties(10000000, packets, flags));
  return header(members) + data_object(16, 1, data_reserved);
}

// Changes the first occurrence in a copy of `s`. `from` must occur in it: otherwise find gives
// npos and replace throws std::out_of_range.
std::string replace_once(std::string s, const std::string& from, const std::string& to) {
  s.replace(s.find(from), from.size(), to);
  return s;
}

// Serves both as bytes, through guid(), and as the text expected back in reports and image fields,
// so its upper case and hyphens must match the form the parser prints.
const char* kOtherGuid = "01234567-89AB-CDEF-0123-456789ABCDEF";

}  // namespace

// Compares the whole list of reports for a walk, so a missing, extra or reordered report fails as
// much as a wrong text. An empty list demands silence.
TEST(AsfParsers, ReportTexts) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::pair<std::string, std::string>> reports;  // title, text
  };
  // Numbers in brackets are the same value in hexadecimal. Sizes follow from the layout:
  // padding(76) takes 24 + 76 = 100 bytes of extension data, and the extension's own 46 bytes make
  // 146, so a claimed 150 disagrees. Passing 6 as the reserved word is accepted, 5 is reported,
  // and with both faults the size message stands alone.
  Case cases[] = {
      {"regular extension", file_with({header_extension({padding(76)})}), {}},
      {"extension size disagrees",
       file_with({header_extension({padding(76)}, -1, 6, 150)}),
       {{"ASF_Header_Extension_Object",
         "There may be an error with the size of the extended data...\r\nObjectSize    = 150 (96)\r\n"
         "ExtDataSize   = 100 (64)"}}},
      {"extension reserved word", file_with({header_extension({padding(76)}, -1, 5)}),
       {{"ASF_Header_Extension_Object", "\r\n** Error in Reserved2 = 5 (5)"}}},
      {"both extension faults: the size message alone",
       file_with({header_extension({padding(76)}, -1, 5, 150)}),
       {{"ASF_Header_Extension_Object",
         "There may be an error with the size of the extended data...\r\nObjectSize    = 150 (96)\r\n"
         "ExtDataSize   = 100 (64)"}}},
      {"extension reserved GUID",
       replace_once(file_with({header_extension({padding(8)})}), guid(guids::ExtReserved1), guid(kOtherGuid)),
       {{"Setlister", std::string("\r\n** Error in ASF_Reserved_1 = ") + kOtherGuid}}},
      {"compatibility size", file_with({header_extension({compatibility(2, 1, 27)})}),
       {{"Compatibility Object", "\r\n** Error in ObjectSize = 27 (00000001B) - always 26"}}},
      {"compatibility profile and mode", file_with({header_extension({compatibility(3, 0)})}),
       {{"Compatibility Object", "\r\n** Error in Profile = 3 (3)\r\n** Error in Mode = 0 (0)"}}},
      {"codec list reserved GUID", file_with({codec_list({}, kOtherGuid)}),
       {{"ASF_Codec_List_Object", std::string("\r\n** GUID Error in ASF_Reserved_2 = ") + kOtherGuid}}},
      {"a video codec beside the audio codec",
       file_with({codec_list({{1, "Windows Media Video 9", "", "WMV3"}, {2, "Windows Media Audio 9", "", ""}})}),
       {{"Setlister", "This is not an audio codec!"}}},
      {"data reserved word", file_with({}, 1, 0),
       {{"ASF_Data_Object", "\r\n** Error in Reserved = 0 (0)"}}},
      {"broadcast file", file_with({}, 1, 257, 3), {{"Setlister", "BroadcastFlag = 1"}}},
      {"GUID value without bytes",
       file_with({header_extension({metadata({{"WM/Guid", {6, ""}}})})}),
       {{"Setlister", "Get a Guid in ParseMetaDataData"}}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The log is not handed to the walk, so it must exist before Walk, whose constructor does the
    // reading and raises the reports.
    ReportLog log;
    Walk w(c.bytes);
    // A reported field does not stop the walk: even the faulty cases end without an error.
    EXPECT_EQ(w.error, "");
    std::vector<std::pair<std::string, std::string>> got;
    for (const auto& r : log.reports) got.emplace_back(r.title, r.text);
    EXPECT_EQ(got, c.reports);
  }
}

// Built without file_with, which fixes the data object's count at one packet. Both counts are
// plausible alone; the report comes from comparing the data object with the file properties read
// before it.
TEST(AsfParsers, DataPacketCountMustMatchTheFileProperties) {
  // File properties say 99 packets, the data object 100.
  std::string bytes = header({file_properties(10000000, 99), header_extension({})}) + data_object(16, 100);
  ReportLog log;
  Walk w(bytes);
  // Asserted rather than expected, because the lines below index the first report.
  ASSERT_EQ(log.reports.size(), 1u);
  EXPECT_EQ(log.reports[0].title, "ASF_Data_Object");
  EXPECT_EQ(log.reports[0].text,
            "\r\n** Error in TotalDataPackets = 100 (64)\r\n"
            "It must be equal to the Data Packet Count field in the File Properties Object.");
}

TEST(AsfParsers, ContentDescriptionTexts) {
  struct Case {
    const char* what;
    std::string title, artist, copyright;
    std::string want_title, want_artist, want_copyright;
    bool is_copyright;
  };
  // One UTF-16 terminator. The length is given because a literal of zero bytes would convert to an
  // empty string.
  std::string nul(2, '\0');
  // Texts are raw bytes, so lengths can be odd or lack a terminator. Whole two-byte characters
  // count, and the last one is taken as the terminator: the five bytes of "a\0b\0c" hold two
  // characters and read "a", while the seven of "ab", its terminator and "x" hold three and read
  // "ab". One byte holds none and reads empty.
  Case cases[] = {
      {"all texts empty", "", "", "", "", "", "", false},
      {"copyright of the terminator alone", "", "", nul, "", "", "", true},
      {"title of one byte reads empty, the rest is kept", "a", utf16z("Band"), "", "", "Band", "", false},
      {"odd byte after the terminator", utf16z("ab") + "x", utf16z("Band"), "", "ab", "Band", "", false},
      {"odd length without terminator", std::string("a\0b\0c", 5), "", "", "a", "", "", false},
      {"Latin-1 letters", utf16z("Caf\xE9"), "", utf16z("(c) 2001"), "Caf\xE9", "", "(c) 2001", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Walk w(file_with({content_description(c.title, c.artist, c.copyright, utf16z("desc"), utf16z("PG"))}));
    EXPECT_EQ(w.error, "");
    EXPECT_EQ(w.tag().Title, c.want_title);
    EXPECT_EQ(w.tag().artist, c.want_artist);
    EXPECT_EQ(w.tag().Copyright, c.want_copyright);
    EXPECT_EQ(w.tag().IsCopyright, c.is_copyright);
    // Description and rating lie behind the three varied texts, so they read correctly only if the
    // walk steps over the stored byte lengths, odd ones included, and not over the decoded text.
    EXPECT_EQ(w.tag().Description, "desc");
    EXPECT_EQ(w.tag().RATING, "PG");
    // The image keeps the title's bytes as stored, with terminator and odd byte, even where the
    // decoded title is shorter.
    EXPECT_EQ(w.img().content.TitleBytes, c.title);
  }
}

TEST(AsfParsers, ExtendedContentValuesReachTheTag) {
  struct Case {
    const char* what;
    std::vector<Descriptor> ds;
    int32_t track;
    std::string year, genre;
  };
  // Values are converted by their stored type, then assigned in file order: WORD 4 followed by
  // QWORD 9 leaves track 9. "3/12" gives 3, and "one" leaves the track at 0 without stopping the
  // year after it. The over-long DWORD has six bytes, of which the first four give 2002.
  Case cases[] = {
      {"track as DWORD", {{"WM/TrackNumber", dword(5)}}, 5, "", ""},
      {"track as text", {{"WM/TrackNumber", text("5")}}, 5, "", ""},
      {"track of a set, by its leading digits", {{"WM/TrackNumber", text("3/12")}, {"WM/Genre", text("Pop")}}, 3,
       "", "Pop"},
      {"track text without digits is skipped", {{"WM/TrackNumber", text("one")}, {"WM/Year", text("2001")}}, 0,
       "2001", ""},
      {"track as WORD and as QWORD", {{"WM/TrackNumber", word(4)}, {"WM/TrackNumber", qword(9)}}, 9, "", ""},
      {"zero-based track is not the track", {{"WM/Track", dword(4)}}, 0, "", ""},
      {"year as DWORD", {{"WM/Year", dword(1999)}}, 0, "1999", ""},
      {"names compare with case", {{"wm/genre", text("Jazz")}}, 0, "", ""},
      {"the later value wins", {{"WM/Genre", text("Jazz")}, {"WM/Genre", text("Blues")}}, 0, "", "Blues"},
      {"a Boolean as text", {{"WM/Genre", boolean(true)}}, 0, "", "True"},
      {"a DWORD longer than its width", {{"WM/Year", {3, le32(2002) + "\x01\x01"}}}, 0, "2002", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Walk w(file_with({ext_content(c.ds)}));
    EXPECT_EQ(w.error, "");
    EXPECT_EQ(w.tag().TrackNumber, c.track);
    EXPECT_EQ(w.tag().Year, c.year);
    EXPECT_EQ(w.tag().Genre, c.genre);
  }
}

TEST(AsfParsers, ExtendedContentRecordsAreKeptForTheWriter) {
  std::string ecd = ext_content({{"WM/AlbumTitle", text("Blue")},
                                 {"WM/AlbumArtist", text("Various")},
                                 {"WM/Composer", text("Bach")},
                                 {"WM/Publisher", text("Label")},
                                 {"WM/ProviderRating", text("8")},
                                 {"WM/EncodingTime", qword(0x01C2A3B4C5D6E7F8ull)},
                                 {"WM/Picture", {1, "\x01\x02\x03"}},
                                 {"Odd", {9, "zz"}}});
  Walk w(file_with({ecd}));
  const auto& img = w.img();
  EXPECT_EQ(w.tag().album, "Blue");
  EXPECT_EQ(w.tag().AlbumArtist, "Various");
  EXPECT_EQ(w.tag().Composer, "Bach");
  EXPECT_EQ(w.tag().Publisher, "Label");
  EXPECT_EQ(w.tag().ProviderRating, "8");
  ASSERT_EQ(img.ExtContentRecords.size(), 9u);  // eight and an empty one
  EXPECT_EQ(img.ExtRecordCount, 8);
  // The size kept for the extended content covers the complete object, its 24-byte GUID and size
  // fields included.
  EXPECT_EQ(img.ExtContSize, static_cast<int64_t>(img.ext_content.ObjectSize));
  const auto& q = img.ExtContentRecords[5];
  EXPECT_EQ(q.Name, "WM/EncodingTime");
  EXPECT_EQ(q.DataBytes, le64(0x01C2A3B4C5D6E7F8ull));
  // A QWORD is held as a double with the same 64 bits, not as a converted number. Conversion would
  // lose low bits of a value this far above 2^53, so the test copies the bits out instead of
  // comparing doubles.
  ASSERT_TRUE(std::holds_alternative<double>(q.Data.v));
  uint64_t bits;
  double d = std::get<double>(q.Data.v);
  std::memcpy(&bits, &d, 8);
  EXPECT_EQ(bits, 0x01C2A3B4C5D6E7F8ull);
  EXPECT_EQ(std::get<tags::ByteArray>(img.ExtContentRecords[6].Data.v).bytes, "\x01\x02\x03");
  // Type 9 has no decoded form, so Data stays empty while DataBytes still holds the two bytes for
  // writing back.
  EXPECT_TRUE(img.ExtContentRecords[7].Data.empty());
  EXPECT_EQ(img.ExtContentRecords[7].DataBytes, "zz");
  // The extra record sits at the end, so ExtRecordCount, not the list's size, tells how many
  // records came from the file.
  EXPECT_EQ(img.ExtContentRecords[8].Name, "");
}

TEST(AsfParsers, EmptyExtendedContentAndShortNames) {
  Walk empty(file_with({ext_content({})}));
  EXPECT_EQ(empty.img().ExtContentRecords.size(), 1u);
  // 16 bytes of GUID, 8 of size and 2 of record count, with no records after them.
  EXPECT_EQ(empty.img().ExtContSize, 26);

  // Names of 0 and 1 bytes hold no character: read as empty, walk goes on.
  std::string body = le16(2) + le16(0) + le16(3) + le16(4) + le32(3) + le16(1) + "x" + le16(0) + le16(0);
  // The body holds two records: an empty name with DWORD 3, then the one-byte name "x" with an
  // empty value. The title of the object behind them shows that both records were stepped over
  // exactly.
  Walk w(file_with({object(guids::ExtContent, body), content_description(utf16z("After"), "")}));
  EXPECT_EQ(w.error, "");
  EXPECT_EQ(w.img().ExtContentRecords[0].Name, "");
  EXPECT_EQ(std::get<int32_t>(w.img().ExtContentRecords[0].Data.v), 3);
  EXPECT_EQ(w.img().ExtContentRecords[1].Name, "");
  EXPECT_EQ(w.tag().Title, "After");
}

// Durations are in 100 ns units and the preroll in milliseconds. 1235000000 is 123.5 s and goes up
// to the even 124, 1225000000 is 122.5 s and goes down to 122. With a preroll, 8.115 s less 3.1 s
// is 5.015 s, hence 5.
TEST(AsfParsers, PlayTimeRoundsHalvesToEven) {
  struct Case {
    uint64_t duration;
    uint64_t preroll_ms;
    int32_t seconds;
    const char* text;
  } cases[] = {
      {1234500000, 0, 123, " 2:03"},     {1235000000, 0, 124, " 2:04"},
      {1225000000, 0, 122, " 2:02"},     {0, 0, 0, " 0:00"},
      {37250000000ull, 0, 3725, "01:02:05"},
      {81150000, 3100, 5, " 0:05"},      // the preroll is not play time
      {1265000000, 3100, 123, " 2:03"},  // 126.5 s less 3.1 s
      {10000000, 5000, 1, " 0:01"},      // a preroll longer than the file is ignored
  };
  for (const auto& c : cases) {
    Walk w(header({file_properties(c.duration, 1, 2, c.preroll_ms)}) + data_object(0));
    EXPECT_EQ(w.tag().Length, c.seconds) << c.duration;
    // Under an hour the text has a leading blank and unpadded minutes; 3725 s switches to
    // two-digit hours, minutes and seconds.
    EXPECT_EQ(w.tag().Duration, c.text) << c.duration;
  }
}

TEST(AsfParsers, MetadataAndLibraryRecordsShareOneList) {
  // Longer than 32767 bytes, so a length squeezed into a signed 16-bit value would fail here.
  std::string big(40000, '\x7F');
  std::string ext = header_extension(
      {metadata({{"A", text("1")}, {"WM/TrackNumber", dword(7)}, {"C", word(3)}}),
       metadata({{"WM/Picture", {1, big}}, {"ID", {6, guid(guids::Header)}}}, guids::MetadataLibrary)});
  Walk w(file_with({ext, content_description(utf16z("Kept"), "")}));
  EXPECT_EQ(w.error, "");
  const auto& img = w.img();
  // Three metadata records and two library records; the second object appends to the list and must
  // not restart it.
  ASSERT_EQ(img.MetaDataTotal, 5);
  ASSERT_EQ(img.MetaDataRecords.size(), 5u);
  EXPECT_EQ(img.MetaDataRecords[0].Name, "A");
  EXPECT_EQ(img.MetaDataRecords[1].Name, "WM/TrackNumber");
  EXPECT_EQ(img.MetaDataRecords[2].Name, "C");
  EXPECT_EQ(img.MetaDataRecords[3].DataLen, 40000u);
  EXPECT_EQ(img.MetaDataRecords[3].DataBytes.size(), 40000u);
  EXPECT_EQ(std::get<std::string>(img.MetaDataRecords[4].Data.v), guids::Header);
  EXPECT_EQ(w.tag().TrackNumber, 7);
  EXPECT_EQ(w.tag().Title, "Kept");
  // Both counters must come out even: no extension bytes left over, and the sizes added up along
  // the walk equal to the header's size.
  EXPECT_EQ(img.ExtDataBytesLeft, 0);
  EXPECT_EQ(img.Accum_HeaderQSize, img.ASF_QSize);
}

TEST(AsfParsers, PaddingAndPlaceholder) {
  std::string ext = header_extension({padding(0), object(guids::Placeholder, le16(1) + le16(2) + le16(3) +
                                                                                 le16(4) + le16(0xFFFF))});
  std::string bytes = file_with({ext});
  Walk w(bytes);
  size_t pad_at = bytes.find(guid(guids::Padding));
  EXPECT_EQ(w.img().PaddingLen, 0);
  // The empty padding ends at offset pad_at + 24, straight after its GUID and size; the kept
  // position is one more than that offset.
  EXPECT_EQ(w.img().PaddingEnd, static_cast<int64_t>(pad_at) + 24 + 1);
  // 0xFFFF reads as -1 because the words are signed 16-bit values. The size below is 24 bytes of
  // object header plus five words of 2.
  EXPECT_EQ(w.img().placeholder.Word5, -1);
  EXPECT_EQ(w.img().PH_QSize, 34);
}

TEST(AsfParsers, ExtendedStreamNamesAndPayloadSystems) {
  std::string name = utf16z("Music");  // 12 bytes: five letters and a NUL
  // The 64 fixed bytes of the object. The last two words are the counts, one stream name and one
  // payload extension system, and must match the records in `rest`.
  std::string fixed = le64(0) + le64(0) + std::string(32, '\0') + le16(1) + le16(0) + le64(0) + le16(1) + le16(1);
  std::string rest = le16(0) + le16(name.size()) + name + guid(kOtherGuid) + le16(0xFFFF) + le32(3) + "abc";
  std::string ext_stream = object(guids::ExtStream, fixed + rest);
  // A stream properties object embedded after it is walked as an ordinary object.
  std::string embedded = stream_properties(Audio{0x0161, 1, 22050, 4000});
  std::string ext = header_extension({ext_stream + embedded});
  Walk w(header({file_properties(0), ext}, 3) + data_object(0));
  EXPECT_EQ(w.error, "");
  const auto& img = w.img();
  ASSERT_EQ(img.StreamNames.size(), 1u);
  // The stored name keeps its terminator, so the expected string needs an explicit length of 6.
  EXPECT_EQ(img.StreamNames[0], std::string("Music\0", 6));
  ASSERT_EQ(img.PayloadExtensionSystems.size(), 1u);
  EXPECT_EQ(img.PayloadExtensionSystems[0].ExtSystemIDText, kOtherGuid);
  EXPECT_EQ(img.PayloadExtensionSystems[0].ExtSystemInfo, "abc");
  EXPECT_EQ(w.tag().Frequency, 22050);
  EXPECT_EQ(w.tag().Mode, "Mono");
}

TEST(AsfParsers, CodecDescriptions) {
  struct Case {
    const char* name;
    const char* description;
    int32_t bitrate, frequency;
    std::string mode;
  } cases[] = {
      {"Windows Media Audio 9.2", "64 kbps, 44 kHz, stereo 1-pass CBR", 64000, 44000, " stereo 1-pass CBR"},
      {"Windows Media Audio 9.2", "192 kbps, 44 kHz, stereo 1-pass CBR", 192000, 44000, " stereo 1-pass CBR"},
      {"Windows Media Audio 9 Professional", "Quality 90, 48 kHz, 2 channel 24 bit VBR", 0, 48000,
       " 2 channel 24 bit VBR"},
      {"Windows Media Audio 9.2", "48 kbps, 22.05 kHz, mono", 48000, 22050, " mono"},
      {"Windows Media Audio 9.2", "32 kbps", 32000, 0, ""},  // too few parts: the rest skipped
      {"Windows Media Audio 9.2", "", 0, 0, ""},
      {"Windows Media Audio V8", "64 kbps, 44 kHz, stereo", 0, 0, ""},
      {"windows media audio 9", "64 kbps, 44 kHz, stereo", 0, 0, ""},
  };
  // The description is split at commas: "64 kbps" gives 64000, "22.05 kHz" gives 22050, and what
  // follows the second comma becomes the mode with its leading blank. "Quality 90" gives no bit
  // rate. The "V8" and lower-case names leave the tag untouched, though their entries are still
  // kept in the image.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " / " + c.description);
    Walk w(file_with({codec_list({{2, c.name, c.description, le16(0x0161)}})}));
    EXPECT_EQ(w.error, "");
    EXPECT_EQ(w.tag().Bitrate, c.bitrate);
    EXPECT_EQ(w.tag().Frequency, c.frequency);
    EXPECT_EQ(w.tag().Mode, c.mode);
    ASSERT_EQ(w.img().CodecEntries.size(), 1u);
    EXPECT_EQ(w.img().CodecEntries[0].FormatTag, 0x0161);
    EXPECT_EQ(w.img().CodecEntries[0].Name, c.name);
  }
}

TEST(AsfParsers, AudioStreamFormat) {
  struct Case {
    uint16_t bits, channels;
    uint32_t avg_bytes, rate;
    int32_t bitrate;
    std::string mode;
  } cases[] = {
      {16, 2, 16000, 44100, 128000, "Stereo"},
      {16, 1, 8000, 44100, 64000, "Mono"},  // 8 x bytes per second, whatever the channels
      {16, 2, 16061, 44100, 128000, "Stereo"},
      {16, 4, 24000, 48000, 192000, ""},
      {24, 6, 96000, 48000, 768000, "5.1 Surround"},
      {16, 0, 4000, 8000, 32000, ""},  // no channels: no failure
  };
  // Bit rate is bytes per second times 8, in whole thousands: 16061 x 8 = 128488 reads as 128000.
  // Modes are named for 1, 2 and 6 channels here; 0 and 4 leave the text empty.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.avg_bytes);
    Walk w(file_with({stream_properties(Audio{0x0161, c.channels, c.rate, c.avg_bytes, 100, c.bits})}));
    EXPECT_EQ(w.error, "");
    EXPECT_EQ(w.tag().Bitrate, c.bitrate);
    EXPECT_EQ(w.tag().Frequency, static_cast<int32_t>(c.rate));
    EXPECT_EQ(w.tag().Mode, c.mode);
    EXPECT_EQ(w.img().audio.CodecData.size(), 10u);
    EXPECT_EQ(w.img().ErrorCorrectionData, std::string(8, '\x01'));
  }
}

TEST(AsfParsers, StreamBitrateRecords) {
  Walk w(file_with({stream_bitrate({128000, 64000})}));
  ASSERT_EQ(w.img().BitrateRecordList.size(), 2u);
  EXPECT_EQ(w.img().BitrateRecordList[1].Flags, 2);
  EXPECT_EQ(w.img().BitrateRecordList[1].AvgBitrate, 64000);
  // The records are kept in the image but do not set the tag's bit rate, and this file has no
  // codec list or stream properties to supply one.
  EXPECT_EQ(w.tag().Bitrate, 0);
}
