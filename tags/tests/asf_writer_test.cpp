// The ASF header writer over generated files: what it keeps, what it
// changes, and files left whole when a save cannot be made.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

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

TEST(AsfWriter, TheTagChangesAndThePaddingTakesUpItsSize) {
  asf_test::ReportLog log;
  testing_support::TempFolder dir;
  const std::string original = typical_file({}, 640);
  auto p = dir.write("song.wma", original);
  // The padding ends where it ended: it takes up every change of size.
  Saved s = save(p, [](tags::InfoTag& t) {
    t.set_Title("Song Title Extra");
    t.set_Genre("");
    t.set_Composer("Someone");
    t.set_TrackNumber(5);
  });
  ASSERT_EQ(s.error, "");
  EXPECT_EQ(s.bytes.size(), original.size());
  EXPECT_EQ(from_data(s.bytes), from_data(original));
  EXPECT_NE(s.bytes.find(utf16z("Song Title Extra")), std::string::npos);
  // +12 title bytes, -8 for the emptied genre, +46 for the composer added.
  EXPECT_NE(s.bytes.find(padding(100 - 12 + 8 - (2 + 24 + 2 + 2 + 16))), std::string::npos);

  tags::InfoTag again;
  ASSERT_TRUE(again.Find_Header_Tags(p.string()));
  EXPECT_EQ(again.Title(), "Song Title Extra");
  EXPECT_EQ(again.artist(), "The Artist");
  EXPECT_EQ(again.album(), "The Album");
  EXPECT_EQ(again.Year(), "1999");
  EXPECT_EQ(again.Genre(), "");
  EXPECT_EQ(again.Composer(), "Someone");
  EXPECT_EQ(again.TrackNumber(), 5);
  EXPECT_EQ(again.Length(), 123);
  // An empty genre is written as an empty text: its two zero bytes.
  EXPECT_NE(s.bytes.find(utf16z("WM/Genre") + le16(0) + le16(2) + le16(0)), std::string::npos);
  // The File Size field is the new file's length.
  size_t fp = s.bytes.find(guid(guids::FileProperties));
  EXPECT_EQ(platform::get_le64(s.bytes, fp + 40), 0u);  // 0 as read stays 0
  EXPECT_TRUE(log.reports.empty());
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
  EXPECT_EQ(count(s.bytes, guid(guids::MetadataLibrary)), 0u);
  EXPECT_EQ(count(s.bytes, guid(guids::ExtContent)), 1u);
  // The header's count and sizes add up: it still reads whole.
  tags::InfoTag again;
  ASSERT_TRUE(again.Find_Header_Tags(p.string()));
  EXPECT_EQ(again.album(), "New Album");
  EXPECT_EQ(again.Year(), "2020");
  EXPECT_EQ(again.Title(), "T");
  EXPECT_EQ(again.Copyright(), "C");
  EXPECT_EQ(again.reader().img.header.HeaderObjects, 6u);
  EXPECT_EQ(again.reader().img.Accum_QSize + 64, static_cast<int64_t>(s.bytes.size()));
}

TEST(AsfWriter, TwoHeaderExtensionsEachKeepTheirOwnMembersAndTheFileReadsBack) {
  asf_test::ReportLog log;
  testing_support::TempFolder dir;
  std::string language = object(guids::LanguageList, le16(1) + std::string{2} + utf16z("e", false));
  std::string second = header_extension({language});
  std::string hdr = header({file_properties(50000000, 1, 2, 0, 0), header_extension({compatibility(), padding(300)}),
                            stream_properties(Audio{}), content_description(utf16z("T"), utf16z("A")), second,
                            stream_bitrate({128000})});
  const std::string original = hdr + data_object(200);
  auto p = dir.write("two.wma", original);
  {
    tags::InfoTag first;
    ASSERT_TRUE(first.Find_Header_Tags(p.string()));
  }

  Saved s = save(p, [](tags::InfoTag& t) { t.set_Title("A Longer Title"); });

  ASSERT_EQ(s.error, "");
  EXPECT_EQ(from_data(s.bytes), from_data(original));
  EXPECT_EQ(s.bytes.size(), original.size());  // the first extension's padding took the change
  EXPECT_NE(s.bytes.find(second), std::string::npos);  // the second as read, its member inside it
  EXPECT_EQ(count(s.bytes, language), 1u);
  EXPECT_EQ(count(s.bytes, guid(guids::HeaderExtension)), 2u);
  EXPECT_NE(s.bytes.find(header_extension({compatibility(), padding(300 - 26)})), std::string::npos);
  tags::InfoTag again;
  ASSERT_TRUE(again.Find_Header_Tags(p.string()));
  EXPECT_EQ(again.Title(), "A Longer Title");
  EXPECT_EQ(again.artist(), "A");
  EXPECT_EQ(again.reader().img.header.HeaderObjects, 6u);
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
    EXPECT_EQ(s.bytes.size() == original.size(), !c.padding.empty());
    tags::InfoTag again;
    ASSERT_TRUE(again.Find_Header_Tags(p.string()));
    EXPECT_EQ(again.Title(), "ab");
    EXPECT_EQ(again.artist(), "Me");
    EXPECT_EQ(again.Genre(), "Jazz");
    EXPECT_EQ(again.TrackNumber(), 2);
  }
}

// The header always says Reserved1 1 and Reserved2 2, and every written
// file has a compatibility object (26 bytes, Profile 2, Mode 1) as the
// header extension's first member; nothing else of the file is dropped.
TEST(AsfWriter, WritesTheFixedReservedBytesAndACompatibilityObject) {
  std::string language = object(guids::LanguageList, le16(1) + std::string{2} + utf16z("e", false));
  struct Case {
    const char* name;
    std::vector<std::string> members;  // of the read file's header extension; none: no extension
    bool extension;
    std::string written_extension;     // as the save writes it
  } cases[] = {
      {"no compatibility", {language, padding(200)}, true,
       header_extension({compatibility(), language, padding(200 - 26)})},
      {"other profile and mode", {compatibility(5, 9), padding(200)}, true,
       header_extension({compatibility(), padding(200)})},
      // One that says 50 bytes, the reader taking its last 24 for an
      // object of their own: written as the format's 26 bytes, the 24 more
      // going to the padding, which ends where it ended.
      {"a compatibility object of 50 bytes",
       {object(guids::Compatibility, std::string("\x02\x01") + object("0BADC0DE-0000-4000-8000-000000000050", "")),
        padding(200)},
       true, header_extension({compatibility(), padding(224)})},
      {"no header extension", {}, false, header_extension({compatibility()})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    asf_test::ReportLog log;
    testing_support::TempFolder dir;
    std::vector<std::string> members = {file_properties(50000000, 1, 2, 0, 0)};
    if (c.extension) members.push_back(header_extension(c.members));
    members.push_back(stream_properties(Audio{}));
    members.push_back(content_description(utf16z("T"), utf16z("A")));
    // Without an extension the walk reaches the data object only when the
    // header counts one member more than it holds.
    std::string original = header(members, c.extension ? -1 : 4) + data_object(100);
    original[28] = 0;
    original[29] = 7;
    auto p = dir.write("song.wma", original);
    Saved s = save(p, [](tags::InfoTag& t) { t.set_Title("N"); });  // the title's length stays
    ASSERT_EQ(s.error, "");
    EXPECT_EQ(s.bytes[28], 1);
    EXPECT_EQ(s.bytes[29], 2);
    EXPECT_EQ(count(s.bytes, guid(guids::Compatibility)), 1u);
    EXPECT_NE(s.bytes.find(c.written_extension), std::string::npos);
    EXPECT_EQ(from_data(s.bytes), from_data(original));
    tags::InfoTag again;
    ASSERT_TRUE(again.Find_Header_Tags(p.string()));
    EXPECT_EQ(again.Title(), "N");
    EXPECT_EQ(again.artist(), "A");
    EXPECT_EQ(again.reader().img.header.HeaderObjects, 4u);
    EXPECT_EQ(again.reader().img.compatibility.Profile, 2);
    EXPECT_EQ(again.reader().img.Accum_QSize, static_cast<int64_t>(s.bytes.size()));
  }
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
