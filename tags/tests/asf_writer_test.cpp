// The ASF header writer over generated files: what it keeps, what it
// changes, and files left whole when a save cannot be made.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <functional>

#include "platform/files/binary_file.h"
#include "tags/info_tag.h"
#include "tags/tests/asf_fixture.h"
#include "tags/tests/asf_test_support.h"
#include "tags/tests/writer_test_support.h"
#include "testing/temp_folder.h"

using namespace asf_fixture;

namespace {

std::string read(const std::filesystem::path& p) { return platform::read_whole_file(p).value_or("<missing>"); }

// The bytes from the data object on.
std::string from_data(const std::string& file) {
  size_t at = file.find(guid(guids::Data));
  return at == std::string::npos ? std::string() : file.substr(at);
}

size_t count(const std::string& hay, const std::string& needle) {
  size_t n = 0;
  for (size_t at = hay.find(needle); at != std::string::npos; at = hay.find(needle, at + 1)) ++n;
  return n;
}

// The offset just past the last padding object, 0 for none.
size_t padding_end(const std::string& file) {
  size_t at = file.rfind(guid(guids::Padding));
  return at == std::string::npos ? 0 : at + platform::get_le64(file, at + 16);
}

std::vector<std::string> folder_names(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

struct Saved {
  std::string error;
  std::string bytes;
};

// Reads the file, lets change alter the current tag, saves to the same
// path and reads it again.
Saved save(const std::filesystem::path& p, const std::function<void(tags::InfoTag&)>& change) {
  Saved s;
  tags::InfoTag tag;
  tag.Find_Header_Tags(p.string());
  change(tag);
  try {
    tag.Save_Header_Tags(p.string());
  } catch (const tags::RunTimeError& e) {
    s.error = e.what();
  }
  s.bytes = read(p);
  return s;
}

}  // namespace

// A file already in the writer's order, every field as the writer sets
// it: read and saved with nothing changed, it is the same file.
TEST(AsfWriter, AFileInTheWritersOrderIsWrittenBackByteForByte) {
  asf_test::ReportLog log;
  testing_support::TempFolder dir;
  const std::string original = written_order_file();
  auto p = dir.write("song.wma", original);
  Saved s = save(p, [](tags::InfoTag&) {});
  ASSERT_EQ(s.error, "");
  EXPECT_EQ(s.bytes, original);
  // Empty texts keep the content description's texts read.
  s = save(p, [](tags::InfoTag& t) {
    t.set_Title("");
    t.set_artist("");
  });
  ASSERT_EQ(s.error, "");
  EXPECT_EQ(s.bytes, original);
  EXPECT_TRUE(log.reports.empty());
}

// The format lets an extended stream properties object end with its
// stream's own stream properties object: it stays inside it.
TEST(AsfWriter, KeepsAStreamPropertiesObjectInsideTheExtendedStreamProperties) {
  asf_test::ReportLog log;
  testing_support::TempFolder dir;
  std::string xs = ext_stream_properties(1, {{0, utf16z("Audio")}}, {}) + stream_properties(Audio{}, 5);
  xs.replace(16, 8, le64(xs.size()));
  // The reader counts the inner object as one of the header's: the count
  // says one more, or the walk would stop before the data object.
  const std::string original =
      header({content_description(utf16z("T"), utf16z("A")), file_properties(50000000),
              header_extension({compatibility(), padding(100), xs}), stream_properties(Audio{}), stream_bitrate({1})},
             6) +
      data_object(100);
  auto p = dir.write("song.wma", original);
  Saved s = save(p, [](tags::InfoTag& t) { t.set_Title("New"); });
  ASSERT_EQ(s.error, "");
  EXPECT_NE(s.bytes.find(xs), std::string::npos);
  EXPECT_EQ(from_data(s.bytes), from_data(original));
  tags::InfoTag again;
  ASSERT_TRUE(again.Find_Header_Tags(p.string()));
  EXPECT_EQ(again.Title(), "New");
}

// What the writer sets whatever was read: each case's file is written as
// the default layout.
TEST(AsfWriter, WritesTheFieldsItSetsWhateverWasRead) {
  struct Case {
    const char* name;
    Layout read;
    std::function<void(std::string&)> patch;
  } cases[] = {
      {"padding bytes", Layout{.padding_fill = '\xAB'}, nullptr},
      {"placeholder words", Layout{.placeholder_words = "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A"}, nullptr},
      {"data object's reserved word", Layout{.data_reserved = 0}, nullptr},
      {"a File Size of 0", Layout{.file_size = false}, nullptr},
      {"codec list's reserved GUID", Layout{.codec_reserved = guids::Metadata}, nullptr},
      {"an audio stream's error correction", Layout{.error_correction = guids::NoErrorCorrection}, nullptr},
      {"header's reserved bytes", {}, [](std::string& f) { f[28] = 0, f[29] = 7; }},
      {"header's object count", {}, [](std::string& f) { f.replace(24, 4, le32(9)); }},
      {"temporary header GUID", {}, [](std::string& f) { f.replace(0, 16, guid(guids::TempHeader)); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    asf_test::ReportLog log;
    testing_support::TempFolder dir;
    std::string original = written_order_file(c.read);
    if (c.patch) c.patch(original);
    auto p = dir.write("song.wma", original);
    Saved s = save(p, [](tags::InfoTag&) {});
    ASSERT_EQ(s.error, "");
    EXPECT_EQ(s.bytes, written_order_file());
  }
}

// The padding ends where the read padding ended, so every change of the
// tag's size before it is taken up and the data stays where it was.
TEST(AsfWriter, TheTagChangesLandInTheirObjectsAndThePaddingTakesUpTheirSize) {
  asf_test::ReportLog log;
  testing_support::TempFolder dir;
  const std::string original = written_order_file();
  auto p = dir.write("song.wma", original);
  Saved s = save(p, [](tags::InfoTag& t) {
    t.set_Title("Song Title Live");  // 5 characters longer
    t.set_Year("2020");
    t.set_Composer("Someone");
    t.set_TrackNumber(5);
  });
  ASSERT_EQ(s.error, "");
  Layout want;
  want.title = "Song Title Live";
  want.descriptors = {{"WM/AlbumTitle", text("The Album")},
                      {"WM/Year", text("2020")},
                      {"WM/TrackNumber", dword(5)},
                      {"WM/Composer", text("Someone")}};
  want.padding = 200 - 10 - (2 + 24 + 2 + 2 + 16);
  EXPECT_EQ(s.bytes, written_order_file(want));
  EXPECT_EQ(s.bytes.size(), original.size());

  tags::InfoTag again;
  ASSERT_TRUE(again.Find_Header_Tags(p.string()));
  EXPECT_EQ(again.Title(), "Song Title Live");
  EXPECT_EQ(again.artist(), "The Artist");
  EXPECT_EQ(again.album(), "The Album");
  EXPECT_EQ(again.Year(), "2020");
  EXPECT_EQ(again.Composer(), "Someone");
  EXPECT_EQ(again.TrackNumber(), 5);
  EXPECT_EQ(again.Length(), 123);
  EXPECT_TRUE(log.reports.empty());
}

// ffmpeg's order (file properties, an empty header extension, content
// description, extended content description, stream properties, codec
// list) is written in the writer's, with the objects the file lacks: a
// compatibility object, empty metadata and metadata library objects (no
// default records), a padding of no bytes (there was no room to keep),
// extended stream properties of an empty record, an index placeholder and
// stream bitrate properties without records.
TEST(AsfWriter, AFileInAnotherOrderIsWrittenInTheWritersOrderWithTheObjectsItLacks) {
  asf_test::ReportLog log;
  testing_support::TempFolder dir;
  const std::string cd = content_description(utf16z("T"), utf16z("A"));
  const std::string ext_cd = ext_content({{"WM/AlbumTitle", text("Al")}, {"WM/TrackNumber", dword(3)}});
  const std::string codecs = codec_list({{2, "Windows Media Audio 9.2", "64 kbps, 44 kHz, stereo", le16(0x0161)}});
  const std::string stream = stream_properties(Audio{});
  const std::string original = header({file_properties(50000000), header_extension({}), cd, ext_cd, stream, codecs}) +
                               data_object(100);
  auto p = dir.write("ffmpeg.wma", original);
  Saved s = save(p, [](tags::InfoTag&) {});
  ASSERT_EQ(s.error, "");
  std::string want =
      header({cd, ext_cd, file_properties(50000000),
              header_extension({compatibility(), metadata({}), padding(0),
                                object(guids::ExtStream, std::string(64, '\0')), placeholder(),
                                metadata({}, guids::MetadataLibrary)}),
              codecs, stream, stream_bitrate({})}) +
      data_object(100);
  size_t fp = want.find(guid(guids::FileProperties));
  want.replace(fp + 40, 8, le64(want.size()));
  EXPECT_EQ(s.bytes, want);
  EXPECT_EQ(s.bytes.find(utf16z("WM/WMContentID")), std::string::npos);
}

// A file without file properties is written with one (104 bytes, the
// File Size the file's length, the rest of an empty record); one without
// stream properties is written without (see the ffmpeg tests for why).
TEST(AsfWriter, AddsFilePropertiesAFileLacksButNoStreamProperties) {
  struct Case {
    const char* name;
    std::vector<std::string> objects;
    size_t file_properties, streams;
  } cases[] = {
      {"no file properties",
       {header_extension({compatibility()}), stream_properties(Audio{})},
       1,
       1},
      {"no stream properties",
       {file_properties(50000000), header_extension({compatibility()})},
       1,
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    asf_test::ReportLog log;
    testing_support::TempFolder dir;
    auto p = dir.write("lacking.wma", header(c.objects) + data_object(100));
    Saved s = save(p, [](tags::InfoTag& t) { t.set_Title("T"); });
    ASSERT_EQ(s.error, "");
    EXPECT_EQ(count(s.bytes, guid(guids::FileProperties)), c.file_properties);
    EXPECT_EQ(count(s.bytes, guid(guids::StreamProperties)), c.streams);
    const size_t fp = s.bytes.find(guid(guids::FileProperties));
    ASSERT_NE(fp, std::string::npos);
    EXPECT_EQ(platform::get_le64(s.bytes, fp + 16), 104u);
    EXPECT_EQ(platform::get_le64(s.bytes, fp + 40), s.bytes.size());
    tags::InfoTag again;
    ASSERT_TRUE(again.Find_Header_Tags(p.string()));
    EXPECT_EQ(again.Title(), "T");
  }
}

TEST(AsfWriter, KeepsWhatTheTagDoesNotTouch) {
  asf_test::ReportLog log;
  testing_support::TempFolder dir;
  // A metadata record with a reserved word of 7, a language list the
  // reader does not know, a QWORD descriptor and an index after the data.
  std::string rec_name = utf16z("WM/Odd");
  std::string odd_metadata = object(guids::Metadata, le16(1) + le16(7) + le16(0) + le16(rec_name.size()) + le16(3) +
                                                        le32(4) + rec_name + le32(9));
  std::string language = object(guids::LanguageList, le16(1) + std::string{2} + utf16z("e", false));
  std::string ext = header_extension({compatibility(), odd_metadata, language, padding(200)});
  std::string hdr = header({file_properties(1234500000, 1, 2, 0, 0), ext, stream_properties(Audio{}),
                            content_description(utf16z("T"), utf16z("A"), utf16z("C")),
                            ext_content({{"WM/EncodingTime", qword(0x0102030405060708ull)}, {"WM/Year", dword(1999)},
                                         {"wm/genre", text("lower")}}),
                            stream_bitrate({128000})});
  std::string index = object(guids::SimpleIndex, std::string(40, '\x11'));
  const std::string original = hdr + data_object(300) + index;
  auto p = dir.write("song.wma", original);
  Saved s = save(p, [](tags::InfoTag& t) {
    t.set_album("New Album");
    t.set_Year("2020");
  });
  ASSERT_EQ(s.error, "");
  EXPECT_EQ(from_data(s.bytes), from_data(original));  // packets and the index
  EXPECT_NE(s.bytes.find(odd_metadata), std::string::npos);
  EXPECT_NE(s.bytes.find(language), std::string::npos);
  EXPECT_NE(s.bytes.find(stream_properties(Audio{})), std::string::npos);
  EXPECT_NE(s.bytes.find(compatibility()), std::string::npos);
  EXPECT_NE(s.bytes.find(utf16z("WM/EncodingTime") + le16(4) + le16(8) + le64(0x0102030405060708ull)),
            std::string::npos);
  // A year read as a DWORD is written as text; "wm/genre" is not the tag's.
  EXPECT_NE(s.bytes.find(utf16z("WM/Year") + le16(0) + le16(10) + utf16z("2020")), std::string::npos);
  EXPECT_NE(s.bytes.find(utf16z("wm/genre") + le16(0) + le16(12) + utf16z("lower")), std::string::npos);
  // Only the missing album is added; nothing is invented.
  EXPECT_NE(s.bytes.find(utf16z("WM/AlbumTitle") + le16(0) + le16(20) + utf16z("New Album")), std::string::npos);
  for (const char* absent : {"WMFSDKVersion", "WM/Provider", "WM/MediaPrimaryClassID", "WM/WMContentID", "WM/Track"})
    EXPECT_EQ(s.bytes.find(utf16z(absent)), std::string::npos) << absent;
  EXPECT_NE(s.bytes.find(metadata({}, guids::MetadataLibrary)), std::string::npos);
  EXPECT_EQ(count(s.bytes, guid(guids::ExtContent)), 1u);
  // The header's count and sizes add up: it still reads whole.
  tags::InfoTag again;
  ASSERT_TRUE(again.Find_Header_Tags(p.string()));
  EXPECT_EQ(again.album(), "New Album");
  EXPECT_EQ(again.Year(), "2020");
  EXPECT_EQ(again.Title(), "T");
  EXPECT_EQ(again.Copyright(), "C");
  EXPECT_EQ(again.reader().img.header.HeaderObjects, 7u);
  EXPECT_EQ(again.reader().img.Accum_QSize + 64, static_cast<int64_t>(s.bytes.size()));
}

// The members of every header extension, and a padding that stood in the
// header itself, go into the one header extension written; the padding
// written is the last one read and ends where it ended.
TEST(AsfWriter, OneHeaderExtensionHoldsTheMembersOfAllAndTheLastPadding) {
  asf_test::ReportLog log;
  testing_support::TempFolder dir;
  std::string language = object(guids::LanguageList, le16(1) + std::string{2} + utf16z("e", false));
  std::string hdr = header({file_properties(50000000, 1, 2, 0, 0), header_extension({compatibility(), padding(300)}),
                            stream_properties(Audio{}), content_description(utf16z("T"), utf16z("A")),
                            header_extension({language}), stream_bitrate({128000}), padding(400)});
  const std::string original = hdr + data_object(200);
  auto p = dir.write("two.wma", original);

  Saved s = save(p, [](tags::InfoTag& t) { t.set_Title("A Longer Title"); });

  ASSERT_EQ(s.error, "");
  EXPECT_EQ(from_data(s.bytes), from_data(original));
  EXPECT_EQ(count(s.bytes, guid(guids::HeaderExtension)), 1u);
  EXPECT_EQ(count(s.bytes, guid(guids::Padding)), 1u);
  EXPECT_EQ(count(s.bytes, language), 1u);
  EXPECT_EQ(padding_end(s.bytes), padding_end(original));
  size_t ext = s.bytes.find(guid(guids::HeaderExtension));
  size_t ext_end = ext + platform::get_le64(s.bytes, ext + 16);
  EXPECT_GT(s.bytes.find(language), ext);
  EXPECT_LT(s.bytes.find(language), ext_end);
  EXPECT_LT(padding_end(s.bytes), ext_end);
  tags::InfoTag again;
  ASSERT_TRUE(again.Find_Header_Tags(p.string()));
  EXPECT_EQ(again.Title(), "A Longer Title");
  EXPECT_EQ(again.artist(), "A");
  EXPECT_EQ(again.reader().img.header.HeaderObjects, 7u);
  EXPECT_EQ(again.reader().img.Accum_QSize, static_cast<int64_t>(s.bytes.size()));
  EXPECT_TRUE(log.reports.empty());
}

TEST(AsfWriter, AddsTheTagObjectsAFileLacks) {
  struct Case {
    const char* name;
    std::string padding;  // "" for none
  } cases[] = {{"with padding", padding(500)}, {"without padding", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    asf_test::ReportLog log;
    testing_support::TempFolder dir;
    std::vector<std::string> members = {compatibility()};
    if (!c.padding.empty()) members.push_back(c.padding);
    std::string original = header({file_properties(50000000, 1, 2, 0, 0), header_extension(members),
                                   stream_properties(Audio{}), stream_bitrate({64000})},
                                  -1, guids::TempHeader) +
                           data_object(100);
    auto p = dir.write("bare.wma", original);
    Saved s = save(p, [](tags::InfoTag& t) {
      t.set_Title("ab");
      t.set_artist("Me");
      t.set_Genre("Jazz");
      t.set_TrackNumber(2);
    });
    ASSERT_EQ(s.error, "");
    EXPECT_EQ(s.bytes.substr(0, 16), guid(guids::Header));
    EXPECT_NE(s.bytes.find(content_description(utf16z("ab"), utf16z("Me"))), std::string::npos);
    EXPECT_NE(s.bytes.find(ext_content({{"WM/TrackNumber", dword(2)}, {"WM/Genre", text("Jazz")}})),
              std::string::npos);
    EXPECT_EQ(from_data(s.bytes), from_data(original));
    if (c.padding.empty())
      EXPECT_EQ(count(s.bytes, padding(0)), 1u) << "one padding, of no bytes";
    else
      EXPECT_EQ(padding_end(s.bytes), padding_end(original));
    tags::InfoTag again;
    ASSERT_TRUE(again.Find_Header_Tags(p.string()));
    EXPECT_EQ(again.Title(), "ab");
    EXPECT_EQ(again.artist(), "Me");
    EXPECT_EQ(again.Genre(), "Jazz");
    EXPECT_EQ(again.TrackNumber(), 2);
  }
}

// Every written file has one compatibility object (26 bytes, Profile 2,
// Mode 1) as the header extension's first member; nothing else of the
// file is dropped.
TEST(AsfWriter, WritesACompatibilityObjectFirstInTheHeaderExtension) {
  std::string language = object(guids::LanguageList, le16(1) + std::string{2} + utf16z("e", false));
  struct Case {
    const char* name;
    std::vector<std::string> members;  // of the read file's header extension
    bool extension;                    // false: the file has none
  } cases[] = {
      {"no compatibility", {language, padding(200)}, true},
      {"other profile and mode", {compatibility(5, 9), padding(200)}, true},
      // One that says 50 bytes, the reader taking its last 24 for an
      // object of their own: written as the format's 26 bytes.
      {"a compatibility object of 50 bytes",
       {object(guids::Compatibility, std::string("\x02\x01") + object("0BADC0DE-0000-4000-8000-000000000050", "")),
        padding(200)},
       true},
      {"two compatibility objects", {compatibility(), compatibility(), padding(200)}, true},
      {"no header extension", {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    asf_test::ReportLog log;
    testing_support::TempFolder dir;
    std::vector<std::string> members = {content_description(utf16z("T"), utf16z("A")),
                                        file_properties(50000000, 1, 2, 0, 0)};
    if (c.extension) members.push_back(header_extension(c.members));
    members.push_back(stream_properties(Audio{}));
    // Without an extension the walk reaches the data object only when the
    // header counts one member more than it holds.
    std::string original = header(members, c.extension ? -1 : 4) + data_object(100);
    auto p = dir.write("song.wma", original);
    Saved s = save(p, [](tags::InfoTag& t) { t.set_Title("N"); });
    ASSERT_EQ(s.error, "");
    EXPECT_EQ(count(s.bytes, guid(guids::Compatibility)), 1u);
    EXPECT_EQ(s.bytes.find(compatibility()), s.bytes.find(guid(guids::HeaderExtension)) + 46);
    if (c.extension) {
      EXPECT_EQ(padding_end(s.bytes), padding_end(original));
      if (c.members[0] == language) {
        EXPECT_EQ(count(s.bytes, language), 1u);
      }
    }
    EXPECT_EQ(from_data(s.bytes), from_data(original));
    tags::InfoTag again;
    ASSERT_TRUE(again.Find_Header_Tags(p.string()));
    EXPECT_EQ(again.Title(), "N");
    EXPECT_EQ(again.artist(), "A");
    EXPECT_EQ(again.reader().img.header.HeaderObjects, 7u);
    EXPECT_EQ(again.reader().img.compatibility.Profile, 2);
    EXPECT_EQ(again.reader().img.Accum_QSize, static_cast<int64_t>(s.bytes.size()));
  }
}

// A video file's streams: the image holds the last stream properties
// object read (the audio), which is written from it; the video stream's is
// kept as read, and so is its codec entry's four-byte codec information.
// A data object whose File ID is not the file properties' keeps its own.
TEST(AsfWriter, KeepsAVideoStreamAndItsCodecEntryAndTheDataObjectsFileID) {
  asf_test::ReportLog log;
  testing_support::TempFolder dir;
  std::string video_type = le32(64) + le32(48) + std::string(1, '\x02') + le16(40) + std::string(40, '\x07');
  std::string video = object(guids::StreamProperties, guid(guids::VideoMedia) + guid(guids::NoErrorCorrection) +
                                                          le64(0) + le32(video_type.size()) + le32(0) + le16(2) +
                                                          le32(0) + video_type);
  std::string codecs = codec_list({{1, "Windows Media Video 8", "", "WMV2"},
                                   {2, "Windows Media Audio 9.2", "64 kbps, 44 kHz, stereo", le16(0x0161)}});
  std::string other_id = "0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F1";
  std::string packets = object(guids::Data, guid(other_id) + le64(1) + le16(257) + std::string(80, 'Z'));
  std::string original = header({content_description(utf16z("T"), utf16z("A")), file_properties(50000000),
                                 header_extension({compatibility(), padding(100)}), codecs, video,
                                 stream_properties(Audio{})}) +
                         packets;
  auto p = dir.write("clip.wma", original);
  Saved s = save(p, [](tags::InfoTag&) {});
  ASSERT_EQ(s.error, "");
  EXPECT_NE(s.bytes.find(video + stream_properties(Audio{})), std::string::npos);
  // The empty description is written without its terminator.
  EXPECT_NE(s.bytes.find(le16(1) + le16(22) + utf16z("Windows Media Video 8") + le16(0) + le16(4) + "WMV2"),
            std::string::npos);
  EXPECT_EQ(from_data(s.bytes), packets);
  const std::vector<std::string> boxes = {
      "This is not an audio codec!",  // the read
      "This is not an audio codec!",  // the save
      "\r\n*** Error in FileID *** \r\nIt must be identical to the value of the File ID field of the Header "
      "Object.\r\nstrDataFileID_GUID  = " + other_id + "\r\nFP strFile_GUID = " + guids::FileId};
  EXPECT_EQ(log.texts(), boxes);
  EXPECT_EQ(log.titles().back(), "ASF_Header_Object");
  tags::InfoTag again;
  ASSERT_TRUE(again.Find_Header_Tags(p.string()));
  EXPECT_EQ(again.reader().img.header.HeaderObjects, 8u);
  EXPECT_EQ(again.reader().img.strStreamType_GUID, guids::AudioMedia);
  EXPECT_EQ(again.reader().img.Accum_QSize, static_cast<int64_t>(s.bytes.size()));
}

TEST(AsfWriter, ATagLargerThanThePaddingMovesTheDataAndNeverGoesNegative) {
  asf_test::ReportLog log;
  testing_support::TempFolder dir;
  const std::string original = typical_file({}, 640);
  auto p = dir.write("song.wma", original);
  Saved s = save(p, [](tags::InfoTag& t) { t.set_Title(std::string(300, 'x')); });
  ASSERT_EQ(s.error, "");
  EXPECT_NE(s.bytes.find(padding(0)), std::string::npos);
  EXPECT_EQ(from_data(s.bytes), from_data(original));
  tags::InfoTag again;
  ASSERT_TRUE(again.Find_Header_Tags(p.string()));
  EXPECT_EQ(again.Title(), std::string(300, 'x'));
  EXPECT_EQ(again.reader().img.Accum_QSize, static_cast<int64_t>(s.bytes.size()));
}

TEST(AsfWriter, ASaveToAnotherPathLeavesTheReadFile) {
  asf_test::ReportLog log;
  testing_support::TempFolder dir;
  const std::string original = typical_file();
  auto p = dir.write("song.wma", original);
  tags::InfoTag tag;
  ASSERT_TRUE(tag.Find_Header_Tags(p.string()));
  tag.set_Title("Copy");
  tag.Save_Header_Tags((dir.path() / "copy.wma").string());
  tag.Save_Header_Tags((dir.path() / "copy2.wma").string());
  EXPECT_EQ(read(p), original);
  EXPECT_EQ(read(dir.path() / "copy.wma"), read(dir.path() / "copy2.wma"));
  tags::InfoTag copy;
  ASSERT_TRUE(copy.Find_Header_Tags((dir.path() / "copy.wma").string()));
  EXPECT_EQ(copy.Title(), "Copy");
}

TEST(AsfWriter, RefusedSavesLeaveTheFileAlone) {
  asf_test::ReportLog log;
  testing_support::TempFolder dir;
  const std::string original = typical_file();
  auto p = dir.write("song.wma", original);
  {
    tags::InfoTag never_read;
    EXPECT_THROW(never_read.Save_Header_Tags(p.string()), tags::RunTimeError);
  }
  {
    tags::InfoTag tag;
    ASSERT_TRUE(tag.Find_Header_Tags(p.string()));
    dir.write("song.wma", original + "more");  // changed since it was read
    tag.set_Title("x");
    EXPECT_THROW(tag.Save_Header_Tags(p.string()), tags::RunTimeError);
    EXPECT_EQ(read(p), original + "more");
  }
  {
    p = dir.write("song.wma", original);
    tags::InfoTag tag;
    ASSERT_TRUE(tag.Find_Header_Tags(p.string()));
    std::filesystem::remove(p);  // vanished: not created anew
    EXPECT_THROW(tag.Save_Header_Tags(p.string()), tags::RunTimeError);
    EXPECT_FALSE(std::filesystem::exists(p));
  }
  {
    p = dir.write("song.wma", original);
    tags::InfoTag tag;
    ASSERT_TRUE(tag.Find_Header_Tags(p.string()));
    tag.set_Title(std::string(40000, 'x'));  // beyond a 16-bit length
    EXPECT_THROW(tag.Save_Header_Tags(p.string()), tags::RunTimeError);
    EXPECT_EQ(read(p), original);
  }
  EXPECT_EQ(folder_names(dir.path()), std::vector<std::string>{"song.wma"});
}

// The write is cut by the file-size limit, as a full disk would cut it.
TEST(AsfWriter, ASaveCutMidwayLeavesTheOriginalIdentical) {
  asf_test::ReportLog log;
  testing_support::TempFolder dir;
  const std::string original = typical_file({}, 200000);
  auto p = dir.write("song.wma", original);
  tags::InfoTag tag;
  ASSERT_TRUE(tag.Find_Header_Tags(p.string()));
  tag.set_Title("New title");
  std::string error;
  {
    writer_test::FileSizeLimit cut(original.size() / 2);
    ASSERT_TRUE(cut.ok());
    try {
      tag.Save_Header_Tags(p.string());
    } catch (const tags::RunTimeError& e) {
      error = e.what();
    }
  }
  EXPECT_NE(error, "");
  EXPECT_EQ(read(p), original);
  EXPECT_EQ(folder_names(dir.path()), std::vector<std::string>{"song.wma"});
}
