// Every cut and many single-byte changes of a file holding every object
// kind read without an error escaping, and a cut after the header keeps
// the whole header's values; saves of changed headers refuse or read back.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files/binary_file.h"
#include "tags/info_tag.h"
#include "tags/tests/asf_fixture.h"
#include "tags/tests/asf_test_support.h"

namespace {
struct Values {
  std::string title, artist, year;
  int32_t track, length, bitrate;
  bool operator==(const Values&) const = default;
};
Values values_of(const tags::InfoTag& t) {
  return {t.Title(), t.artist(), t.Year(), t.TrackNumber(), t.Length(), t.Bitrate()};
}
}  // namespace

TEST(AsfMutations, CutsAndChangedBytesNeverEscape) {
  const std::string whole = asf_fixture::every_object_file();
  testing_support::TempFolder folder;
  asf_test::ReportLog log;
  auto path = folder.write("whole.wma", whole).string();
  tags::InfoTag reference;
  ASSERT_TRUE(reference.Find_Header_Tags(path));
  const Values full = values_of(reference);
  ASSERT_EQ(full.title, "T");
  ASSERT_EQ(full.year, "2001");
  ASSERT_EQ(full.track, 3);
  ASSERT_EQ(full.length, 5);
  ASSERT_EQ(reference.reader().img.StreamNames.size(), 1u);
  ASSERT_EQ(reference.reader().img.ExcessDataCount, 32);
  const size_t header_end = static_cast<size_t>(reference.reader().img.ASF_QSize);

  for (size_t n = 0; n < whole.size(); ++n) {
    auto p = folder.write("cut.wma", whole.substr(0, n)).string();
    tags::InfoTag tag;
    bool ok = false;
    EXPECT_NO_THROW(ok = tag.Find_Header_Tags(p)) << "cut at " << n;
    EXPECT_EQ(ok, n >= 30) << "cut at " << n;
    if (n >= header_end) {
      EXPECT_EQ(values_of(tag), full) << "cut at " << n;
    }
  }
  for (size_t i = 0; i < whole.size(); ++i) {
    for (unsigned char b : {0x00, 0xFF, 0x7F}) {
      std::string changed = whole;
      changed[i] = static_cast<char>(b);
      auto p = folder.write("changed.wma", changed).string();
      tags::InfoTag tag;
      EXPECT_NO_THROW(tag.Find_Header_Tags(p)) << "byte " << i;
    }
  }

  // Every object (header included; not the padding, whose size is a length
  // to read, nor an unknown object, which is skipped by it) claiming the
  // largest sizes at once: the size sums must not
  // overflow.
  for (uint64_t huge : {0x7FFFFFFFFFFFFFFFull, 0xFFFFFFFFFFFFFFFFull, 0x8000000000000000ull}) {
    std::string changed = whole;
    using namespace asf_fixture;
    for (const char* g : {guids::Header, guids::FileProperties, guids::HeaderExtension, guids::Compatibility,
                          guids::Metadata, guids::ExtStream, guids::Placeholder,
                          guids::MetadataLibrary, guids::CodecList, guids::StreamProperties, guids::StreamBitrate,
                          guids::ContentDescription, guids::ExtContent, guids::Data}) {
      size_t at = changed.find(guid(g));
      ASSERT_NE(at, std::string::npos) << g;
      changed.replace(at + 16, 8, le64(huge));
    }
    auto p = folder.write("huge.wma", changed).string();
    tags::InfoTag tag;
    bool ok = false;
    EXPECT_NO_THROW(ok = tag.Find_Header_Tags(p));
    EXPECT_TRUE(ok);
    EXPECT_EQ(tag.Title(), "T");
  }
}

// Saves of a file in the writer's own order with one byte of its header
// changed: each refuses, or writes a file whose header reads back with the
// new title and whose packets and what follows them are the bytes read.
TEST(AsfMutations, SavesOfChangedHeadersRefuseOrReadBack) {
  const std::string whole = asf_fixture::written_order_file({.packet_bytes = 64});
  const size_t header_end = platform::get_le64(whole, 16);
  testing_support::TempFolder folder;
  asf_test::ReportLog log;
  size_t saved = 0;
  for (size_t i = 0; i < header_end; ++i) {
    // Each save is flushed to disk: one change a byte, 0 and FF by turns.
    {
      std::string changed = whole;
      changed[i] = static_cast<char>(i % 2 ? 0xFF : 0x00);
      auto p = folder.write("changed.wma", changed).string();
      auto out = (folder.path() / "saved.wma").string();
      tags::InfoTag tag;
      tag.Find_Header_Tags(p);
      tag.set_Title("New");
      try {
        tag.Save_Header_Tags(out);
      } catch (const tags::RunTimeError&) {
        EXPECT_FALSE(std::filesystem::exists(out)) << "byte " << i;
        continue;
      }
      ++saved;
      const std::string written = platform::read_whole_file(out).value_or("");
      tags::InfoTag again;
      EXPECT_TRUE(again.Find_Header_Tags(out)) << "byte " << i;
      EXPECT_EQ(again.Title(), "New") << "byte " << i;
      const size_t read_end = static_cast<size_t>(platform::get_le64(changed, 16));
      const size_t written_end = static_cast<size_t>(platform::get_le64(written, 16));
      ASSERT_LE(written_end + 50, written.size()) << "byte " << i;
      EXPECT_EQ(written.substr(written_end + 50), changed.substr(read_end + 50)) << "byte " << i;
      std::filesystem::remove(out);
    }
  }
  // Most changed bytes are values the header keeps or rewrites.
  EXPECT_GT(saved, header_end / 2);
}
