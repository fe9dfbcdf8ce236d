// The tag facade: which names it reads, what it clears, and how failures
// reach the report handler.
#include <gtest/gtest.h>

#include "tags/info_tag.h"
#include "tags/tests/asf_fixture.h"
#include "tags/tests/asf_test_support.h"
#include "testing/temp_folder.h"

using asf_test::ReportLog;
using tags::InfoTag;

// The result and the values read are checked apart: the result needs both a WMA extension in any
// case and a readable header, while the title depends on the bytes alone.
TEST(InfoTag, ResultFollowsTheExtensionAndTheHeader) {
  testing_support::TempFolder folder;
  std::string asf = asf_fixture::typical_file();
  struct Case {
    const char* name;
    std::string bytes;
    bool result;
    std::string title;  // the reader runs for every name
  } cases[] = {
      {"song.Wma", asf, true, "Song Title"},
      {"SONG.WMA", asf, true, "Song Title"},
      {"song.mp3", asf, false, "Song Title"},
      {"Music.old/song", asf, false, "Song Title"},
      {"noise.wma", std::string(500, '\x42'), false, ""},
      {"empty.wma", "", false, ""},
  };
  // Each case gets a fresh log and tag. Noise and an empty file must give false without a report,
  // so a bad header is not treated as an error.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReportLog log;
    auto path = folder.write(c.name, c.bytes);
    InfoTag tag;
    EXPECT_EQ(tag.Find_Header_Tags(path.string()), c.result);
    EXPECT_EQ(tag.Title(), c.title);
    EXPECT_EQ(tag.FileSize(), std::to_string(c.bytes.size()));
    EXPECT_TRUE(log.reports.empty());
  }
  // The extension is what follows the last dot of the whole path, in upper case. A dot in a folder
  // name counts too, and a name without a dot comes back whole.
  EXPECT_EQ(InfoTag::FileExtension("Music.old/song"), "OLD/SONG");
  EXPECT_EQ(InfoTag::FileExtension("song"), "SONG");
  EXPECT_EQ(InfoTag::FileExtension("a.b.wMa"), "WMA");
}

TEST(InfoTag, MissingFileIsReportedAndFails) {
  testing_support::TempFolder folder;
  auto path = folder.path() / "gone.wma";
  ReportLog log;
  InfoTag tag;
  EXPECT_FALSE(tag.Find_Header_Tags(path.string()));
  // The failed read must not leave an empty file behind under the missing name.
  EXPECT_FALSE(std::filesystem::exists(path));
  ASSERT_EQ(log.reports.size(), 1u);
  EXPECT_EQ(log.reports[0].kind, tags::BoxKind::ProcedureError);
  // The expected title ends in a space, which is part of the text compared.
  EXPECT_EQ(log.reports[0].title, "Setlister: Error in Subroutine Find_Header_Tags ");
  EXPECT_EQ(log.reports[0].text, "Error # 53 - File not found\r\nOccurred in Find_Header_Tags.");
  EXPECT_EQ(tags::error_box().error_box_answer, tags::vbAbort);
}

TEST(InfoTag, TruncatedHeaderKeepsWhatWasReadAndRetryReadsAgain) {
  using namespace asf_fixture;
  testing_support::TempFolder folder;
  std::string bytes = typical_file();
  // Of the 30 bytes kept, 16 are the GUID, 8 the object size and 2 the descriptor count. That
  // leaves 4 bytes of the first descriptor, so reading runs out inside it.
  bytes.resize(bytes.find(guid(guids::ExtContent)) + 30);
  auto path = folder.write("cut.wma", bytes);
  {
    ReportLog log;  // Abort, as unattended runs answer
    InfoTag tag;
    // Still true, because the header was recognised before the data ran out. Title and length lie
    // ahead of the cut and are kept; the album stays empty.
    EXPECT_TRUE(tag.Find_Header_Tags(path.string()));
    EXPECT_EQ(tag.Title(), "Song Title");
    EXPECT_EQ(tag.Length(), 123);
    EXPECT_EQ(tag.album(), "");
    ASSERT_EQ(log.reports.size(), 1u);
    EXPECT_EQ(log.reports[0].text, "Error # 62 - Input past end of file\r\nOccurred in Find_Header_Tags.");
  }
  {
    int boxes = 0;
    // Answers Retry to the first box and Ignore to the second. The file is still cut, so the
    // repeated read fails at the same place, and a count of 2 proves that it ran again.
    tags::set_report_handler([&](const tags::Report&) { return ++boxes < 2 ? tags::vbRetry : tags::vbIgnore; });
    InfoTag tag;
    EXPECT_TRUE(tag.Find_Header_Tags(path.string()));
    // The handler holds a reference to boxes, so it has to be removed before this block ends.
    tags::set_report_handler(nullptr);
    EXPECT_EQ(boxes, 2);
    EXPECT_EQ(tag.Title(), "Song Title");
  }
}

TEST(InfoTag, EachReadStartsFromAClearedTag) {
  using namespace asf_fixture;
  testing_support::TempFolder folder;
  auto with_copyright = folder.write(
      "a.wma", header({content_description(utf16z("First"), "", utf16z("(c)")), header_extension({})}) +
                   data_object(0));
  auto without = folder.write("b.wma", header({content_description(utf16z("Second"), ""),
                                               header_extension({})}) + data_object(0));
  InfoTag tag;
  ASSERT_TRUE(tag.Find_Header_Tags(with_copyright.string()));
  EXPECT_TRUE(tag.IsCopyright());
  EXPECT_EQ(tag.Copyright(), "(c)");
  // These values are set by hand and not by the first read, which shows that clearing also reaches
  // fields this file did not fill.
  tag.set_Comments("left over");
  tag.set_Layer(3);
  tag.set_IsProtected(true);
  tag.set_Header("old header");
  ASSERT_TRUE(tag.Find_Header_Tags(without.string()));
  EXPECT_EQ(tag.Title(), "Second");
  EXPECT_EQ(tag.Copyright(), "");
  EXPECT_FALSE(tag.IsCopyright());
  EXPECT_EQ(tag.Comments(), "");
  EXPECT_EQ(tag.Layer(), 0);
  EXPECT_FALSE(tag.IsProtected());
  EXPECT_EQ(tag.Header(), "");
}

// The values live in the one current tag and not in the instance: what is set through a shows
// through b and through current_info_tag().
TEST(InfoTag, OneCurrentTagSharedByEveryInstance) {
  InfoTag a, b;
  a.set_Frequency("44100");
  EXPECT_EQ(b.Frequency(), "44100");
  // The setter keeps only the number at the front, so "22050 Hz" is stored as "22050".
  a.set_Frequency("22050 Hz");
  EXPECT_EQ(b.Frequency(), "22050");
  b.set_Info("summary");
  EXPECT_EQ(a.Info(), "summary");
  a.set_Bitrate(128000);
  EXPECT_EQ(tags::current_info_tag().Bitrate(), 128000);
}

TEST(InfoTag, CurrentInfoTagIsReplacedByEachRead) {
  testing_support::TempFolder folder;
  auto path = folder.write("x.wma", asf_fixture::typical_file());
  InfoTag tag;
  ASSERT_TRUE(tag.Find_Header_Tags(path.string()));
  // Kept only to compare addresses. The next read replaces the current instance, so this pointer
  // must not be followed afterwards.
  InfoTag* first = &tags::current_info_tag();
  // Reading through the current instance itself replaces it safely.
  EXPECT_TRUE(tags::current_info_tag().Find_Header_Tags(path.string()));
  EXPECT_NE(&tags::current_info_tag(), first);
  EXPECT_EQ(tags::current_info_tag().Title(), "Song Title");
  // A reader stays with the instance that made the call: tag keeps its own, while the newly
  // installed current instance has none.
  EXPECT_FALSE(tags::current_info_tag().has_reader());
  EXPECT_TRUE(tag.has_reader());
}

TEST(InfoTag, SecondsToMinSec) {
  int32_t m;
  int16_t s;
  // Minutes are not carried into hours: 3725 = 62 x 60 + 5. Both results come back through the
  // references, the minutes as 32 bits and the seconds as 16.
  InfoTag::SecondsToMinSec(3725, m, s);
  EXPECT_EQ(m, 62);
  EXPECT_EQ(s, 5);
  InfoTag::SecondsToMinSec(59, m, s);
  EXPECT_EQ(m, 0);
  EXPECT_EQ(s, 59);
}
