/*
 * Pins the side file down to its bytes and checks that values survive being written and read back.
 * The text functions are tested on strings alone, both against a layout written out in full and by
 * round trips, so a mistake that writer and parser share still shows in the byte comparison. Two
 * tests go to disk, each in its own temporary folder, for naming, whole replacement and a failed
 * write.
 */
#include "records/tag_side_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "testing/temp_folder.h"

namespace {

using records::SideFileTag;

// Written out as literal text and not built from the element table, so a changed name, order,
// indent or line end in the code shows up as a difference.
const std::string kEmptyFile =
    "<NonMP3Tag>\r\n"
    "   <Artist></Artist>\r\n"
    "   <Title></Title>\r\n"
    "   <Album></Album>\r\n"
    "   <Band></Band>\r\n"
    "   <Track></Track>\r\n"
    "   <Year></Year>\r\n"
    "   <Genre></Genre>\r\n"
    "   <CommentTitle></CommentTitle>\r\n"
    "   <CommentText></CommentText>\r\n"
    "   <Seconds></Seconds>\r\n"
    "   <Duration></Duration>\r\n"
    "</NonMP3Tag>\r\n";

// The ten values all differ, so one that lands on another's line is noticed. None has blanks at
// its ends, which lets the whole tag compare equal after a round trip although four values are
// trimmed.
SideFileTag full_tag() {
  SideFileTag t;
  t.artist = "Some Band";
  t.title = "First Song";
  t.album = "Greatest Hits";
  t.band = "The Orchestra";
  t.track = "07";
  t.year = "1999";
  t.genre = "Pop";
  t.comment_title = "Note";
  t.comment_text = "live take";
  t.duration = "3:05";
  return t;
}

TEST(TagSideFile, EmptyTagIsTheFixedLayoutByteForByte) {
  const std::string text = records::side_file_text(SideFileTag{});
  EXPECT_EQ(text.size(), 281u);
  EXPECT_EQ(text, kEmptyFile);
  EXPECT_EQ(records::parse_side_file(text), SideFileTag{});
}

TEST(TagSideFile, EveryValueStandsOnItsOwnLine) {
  const std::string text = records::side_file_text(full_tag());
  EXPECT_EQ(text,
            "<NonMP3Tag>\r\n"
            "   <Artist>Some Band</Artist>\r\n"
            "   <Title>First Song</Title>\r\n"
            "   <Album>Greatest Hits</Album>\r\n"
            "   <Band>The Orchestra</Band>\r\n"
            "   <Track>07</Track>\r\n"
            "   <Year>1999</Year>\r\n"
            "   <Genre>Pop</Genre>\r\n"
            "   <CommentTitle>Note</CommentTitle>\r\n"
            "   <CommentText>live take</CommentText>\r\n"
            "   <Seconds></Seconds>\r\n"
            "   <Duration>3:05</Duration>\r\n"
            "</NonMP3Tag>\r\n");
  EXPECT_EQ(records::parse_side_file(text), full_tag());
}

TEST(TagSideFile, FirstFourValuesAreTrimmedTheRestKeepTheirBlanks) {
  SideFileTag t;
  t.artist = "  Some Band ";
  t.title = " First Song ";
  t.album = " A ";
  t.band = " B ";
  t.track = " 07 ";
  t.year = " 1999";
  t.genre = "Pop ";
  t.comment_title = " x";
  t.comment_text = "y ";
  t.duration = " 1:01 ";
  const SideFileTag back = records::parse_side_file(records::side_file_text(t));
  EXPECT_EQ(back.artist, "Some Band");
  EXPECT_EQ(back.title, "First Song");
  EXPECT_EQ(back.album, "A");
  EXPECT_EQ(back.band, "B");
  // The parser trims the line, not the value: in "   <Track> 07 </Track>" the blanks around 07
  // stand inside the tags and are kept.
  EXPECT_EQ(back.track, " 07 ");
  EXPECT_EQ(back.year, " 1999");
  EXPECT_EQ(back.genre, "Pop ");
  EXPECT_EQ(back.comment_title, " x");
  EXPECT_EQ(back.comment_text, "y ");
  EXPECT_EQ(back.duration, " 1:01 ");
}

TEST(TagSideFile, ValuesHoldingTagTextComeBackUnchanged) {
  SideFileTag t;
  // A parser that searched for the first "</Title>" would return only "a " here. Cutting a fixed
  // length from both ends leaves tag text inside a value alone.
  t.title = "a </Title> b <c> & d";
  t.artist = "<Artist>";
  t.comment_text = "</CommentText></CommentText>";
  const SideFileTag back = records::parse_side_file(records::side_file_text(t));
  EXPECT_EQ(back.title, t.title);
  EXPECT_EQ(back.artist, t.artist);
  EXPECT_EQ(back.comment_text, t.comment_text);
}

TEST(TagSideFile, ReadersGoByLineNumberAndLengthsNotByNames) {
  struct Case {
    const char* what;
    std::string bytes;
    SideFileTag want;
  };
  SideFileTag artist_only;
  artist_only.artist = "X";
  SideFileTag odd_names;
  odd_names.artist = "Some Band";  // "<Xxxxxx>" is as long as "<Artist>"
  odd_names.duration = "1:01";
  SideFileTag lf_only;
  lf_only.title = "T";
  lf_only.duration = "9:59";
  // The short lines test the length check. "<Title></Title" has 14 bytes where its two tags need
  // 15; without the check the unsigned length would wrap around and "</Title" would come back as
  // the value. The cut-off "<Ti" in the first case is dropped the same way.
  const Case cases[] = {
      {"cut short inside a line", "<NonMP3Tag>\r\n   <Artist>X</Artist>\r\n   <Ti", artist_only},
      {"nothing at all", "", SideFileTag{}},
      {"first, eleventh and thirteenth lines hold anything; extra lines ignored",
       "garbage\r\n<Xxxxxx>Some Band</Xxxxxx>\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\nnot seconds\r\n"
       "  <Duration>1:01</Duration>\r\nend\r\n   <Title>late</Title>\r\n",
       odd_names},
      {"LF line ends, blanks around a line", "<NonMP3Tag>\n\n  <Title>T</Title>   \n\n\n\n\n\n\n\n\n"
       " <Duration>9:59</Duration>\n</NonMP3Tag>\n", lf_only},
      {"lines shorter than their two tags", "\r\n<Artist>\r\n<Title></Title\r\n", SideFileTag{}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(records::parse_side_file(c.bytes), c.want);
  }
}

TEST(TagSideFile, FileIsNamedByTheWholeMediaPathAndReplacedWhole) {
  testing_support::TempFolder dir;
  const std::string media = (dir.path() / "clip.avi").string();
  EXPECT_EQ(records::side_file_name(media), media + ".tag");
  EXPECT_FALSE(records::read_side_file(records::side_file_name(media)));

  ASSERT_TRUE(records::write_side_file(records::side_file_name(media), full_tag()));
  // The second text is shorter than the first, so writing over the old file without cutting it
  // would leave old bytes at the end.
  ASSERT_TRUE(records::write_side_file(records::side_file_name(media), SideFileTag{}));
  EXPECT_EQ(dir.read("clip.avi.tag"), kEmptyFile);
  // An optional equals a plain value only when it holds one, so this also shows that the read
  // succeeded.
  EXPECT_EQ(records::read_side_file(records::side_file_name(media)), SideFileTag{});
  // Nothing but the side file is left in the folder.
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 1);

  // A folder as the side file's name is no side file.
  std::filesystem::create_directory(dir.path() / "x.avi.tag");
  EXPECT_FALSE(records::read_side_file(dir.path() / "x.avi.tag"));
}

TEST(TagSideFile, UnwritableFolderKeepsTheOldFile) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  testing_support::TempFolder dir;
  const auto side = dir.path() / "ro" / "clip.avi.tag";
  std::filesystem::create_directories(side.parent_path());
  ASSERT_TRUE(records::write_side_file(side, full_tag()));
  // The folder loses its write permission, not the file. Making a temporary file and renaming it
  // both need that permission, so the replace fails while the old file is untouched.
  chmod(side.parent_path().c_str(), 0555);
  EXPECT_FALSE(records::write_side_file(side, SideFileTag{}));
  // The check above is an EXPECT, so even when it fails the permission is given back and the
  // folder's contents can be deleted again.
  chmod(side.parent_path().c_str(), 0755);
  EXPECT_EQ(records::read_side_file(side), full_tag());
}

TEST(TagSideFile, DurationIsMinutesAndTwoDigitSeconds) {
  // The pairs 59 and 60, and 3599 and 3600, stand on either side of a carry: seconds carry into
  // minutes, but minutes go on past 59 and never become hours.
  const std::pair<long, const char*> cases[] = {
      {0, "0:00"}, {7, "0:07"}, {59, "0:59"}, {60, "1:00"}, {61, "1:01"},
      {600, "10:00"}, {3599, "59:59"}, {3600, "60:00"}, {3725, "62:05"},
  };
  for (const auto& [s, want] : cases) EXPECT_EQ(records::duration_text(s), want) << s;
}

}  // namespace
