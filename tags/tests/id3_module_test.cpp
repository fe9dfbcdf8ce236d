// The ID3 module over byte fixtures built here.
#include "tags/id3_module.h"

#include <gtest/gtest.h>

#include "platform/files/binary_file.h"
#include "tags/tests/id3_fixtures.h"
#include "testing/temp_folder.h"

using namespace id3_fixtures;
using tags::id3_info;

namespace tags {
// Sits in namespace tags so that GoogleTest finds it by argument-dependent lookup and prints a
// record's fields when a comparison of two id3_info values fails.
void PrintTo(const id3_info& i, std::ostream* os) {
  *os << "{artist=" << i.artist << " album=" << i.album << " title=" << i.title << " year=" << i.year
      << " genre=" << i.genre << " comments=" << i.comments << " track=" << i.track << " enc=" << i.encoded_by
      << " url=" << i.url << " copy=" << i.copyright << " comp=" << i.composer << " orig=" << i.original_artist << "}";
}
}  // namespace tags

namespace {

// Gives each fixture its own file in one temporary folder. The counter makes the names f0.mp3,
// f1.mp3 and so on, so a later case does not overwrite an earlier one.
struct Files {
  testing_support::TempFolder dir;
  std::filesystem::path put(const std::string& bytes_) { return dir.write("f" + std::to_string(n++) + ".mp3", bytes_); }
  int n = 0;
};

// The filler byte 0x55 is neither 0xFF nor a letter of "ID3", "3DI" or "TAG", so the filler itself
// cannot pass for a tag marker.
std::string audio(size_t n = 400) { return std::string(n, '\x55'); }

}  // namespace

TEST(Id3v1Block, FieldsByLayout) {
  struct Case {
    const char* name;
    std::string block;
    std::string title, comments, track, genre;
  };
  std::string c30(30, 'c');
  std::string b125 = id3v1("T", "A", "L", "1999", c30, -1, 17);  // a 30-byte comment: byte 125 not zero
  // The short comment is zero-padded, so bytes 125 and 126 are both zero. That must read as no
  // track, not as track 0.
  std::string b126zero = id3v1("T", "A", "L", "1999", "short", -1, 17);
  // The layout turns on byte 125. With 28 x's the comment fills bytes 97 to 124, byte 125 is zero
  // and byte 126 holds 7, so the track is "7"; with 30 c's byte 125 is a letter and the whole
  // field is comment. The title with an inner zero needs its explicit length of 5, or the literal
  // would end at "Ab" before reaching the reader.
  const Case cases[] = {
      {"v1.1 track", id3v1("Title", "A", "L", "1999", std::string(28, 'x'), 7, 17), "Title", std::string(28, 'x'), "7", "Rock"},
      {"bytes 125 and 126 zero", b126zero, "T", "short", "", "Rock"},
      {"byte 125 not zero", b125, "T", c30, "", "Rock"},
      {"blank-padded title", id3v1("  Hey   ", "A", "L", "1999", "", -1, 147), "Hey", "", "", "SynthPop"},
      {"zero after the second letter", id3v1(std::string("Ab\0cd", 5), "A", "L", "1999", "", -1, 148), "Ab", "", "", ""},
      {"genre 255", id3v1("T", "A", "L", "1999", "", -1, 255), "T", "", "", ""},
  };
  Files f;
  for (const Case& c : cases) {
    // A fresh record per case keeps one case's values from satisfying the next.
    id3_info info;
    ASSERT_TRUE(tags::ReadID3v1Tag(f.put(audio() + c.block), info)) << c.name;
    EXPECT_EQ(info.title, c.title) << c.name;
    EXPECT_EQ(info.comments, c.comments) << c.name;
    EXPECT_EQ(info.track, c.track) << c.name;
    EXPECT_EQ(info.genre, c.genre) << c.name;
    EXPECT_EQ(info.artist, "A") << c.name;
    EXPECT_EQ(info.year, "1999") << c.name;
  }
}

TEST(Id3v1Block, AbsentLeavesTheRecordUntouched) {
  Files f;
  id3_info info;
  info.title = "kept";
  // One byte short of the 128 that a block needs.
  EXPECT_FALSE(tags::ReadID3v1Tag(f.put(std::string(127, 'x')), info));
  // Long enough for a block, but the marker is in lower case, so the match has to be
  // case-sensitive.
  EXPECT_FALSE(tags::ReadID3v1Tag(f.put(audio() + "tag" + std::string(125, 'x')), info));
  EXPECT_FALSE(tags::ReadID3v1Tag(f.dir.path() / "missing.mp3", info));
  // Checked after the three failures together: a reader that cleared the record before finding the
  // block would lose this title.
  EXPECT_EQ(info.title, "kept");
}

TEST(Id3Text, DecodeText) {
  struct Case {
    const char* name;
    std::string bytes;
    int encoding;
    // When false, a zero byte and the text behind it stay in the result.
    bool stop;
    std::string want;
  };
  // Results are single bytes in the Windows-1252 code page: AC 20 in little-endian order is
  // U+20AC, the euro sign, and comes out as 0x80. A character with no place there, such as U+3042,
  // becomes one question mark however many bytes it took. Under encoding 3, bytes that do not form
  // UTF-8 pass through unchanged, and an encoding number of 4 gives an empty text.
  const Case cases[] = {
      {"UTF-16 little-endian mark", bytes({0xFF, 0xFE, 'A', 0, 'B', 0, 0, 0}), 1, true, "AB"},
      {"UTF-16 big-endian mark", bytes({0xFE, 0xFF, 0, 'A', 0, 'B'}), 1, true, "AB"},
      {"UTF-16 no mark, little-endian", bytes({'A', 0, 'B', 0}), 1, true, "AB"},
      {"UTF-16BE without mark", bytes({0, 'A', 0, 'B'}), 2, true, "AB"},
      {"UTF-16 e-acute and euro", bytes({0xFF, 0xFE, 0xE9, 0, 0xAC, 0x20}), 1, true, "\xE9\x80"},
      {"UTF-16 outside the code page", bytes({0xFF, 0xFE, 0x42, 0x30, 'x', 0}), 1, true, "?x"},
      {"UTF-8 decoded", "Caf\xC3\xA9 \xE2\x82\xAC", 3, true, "Caf\xE9 \x80"},
      {"UTF-8 outside the code page", "\xE3\x81\x82z", 3, true, "?z"},
      {"Latin-1 byte that is no UTF-8 stays", "Caf\xE9", 3, true, "Caf\xE9"},
      {"ISO-8859-1 bytes kept", "Caf\xE9", 0, true, "Caf\xE9"},
      {"line feed becomes CR LF", "a\nb", 0, true, "a\r\nb"},
      {"CR LF stays one CR LF", "a\r\nb", 0, true, "a\r\nb"},
      {"zero ends the text", std::string("ab\0cd", 5), 0, true, "ab"},
      {"zero kept without stop", std::string("ab\0cd", 5), 0, false, std::string("ab\0cd", 5)},
      {"unknown encoding", "abc", 4, true, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(tags::DecodeText(c.bytes, c.encoding, c.stop), c.want) << c.name;
}

TEST(Id3Text, GenreTextsAndNames) {
  struct Case {
    std::string text, want;
    bool ok;
  };
  // A bracketed number is looked up and the text behind it is dropped, so "(17)Rock & Roll" gives
  // "Rock". RX and CR match in upper case, while "(rx)" and "()" come back as they are. A number
  // beyond the table, like 200, still counts as success with an empty name; a closing bracket
  // ahead of the opening one is the failing case.
  const Case cases[] = {
      {"(17)", "Rock", true},        {"(17)Rock & Roll", "Rock", true}, {"Rock", "Rock", true},
      {"(RX)", "Remix", true},       {"(CR)", "Cover", true},           {"(rx)", "(rx)", true},
      {"(200)", "", true},           {"()", "()", true},                {")x(", ")x(", false},
  };
  for (const Case& c : cases) {
    // Starts as true, so the ")x(" case proves that the function itself writes false.
    bool ok = true;
    EXPECT_EQ(tags::ResolveGenre(c.text, &ok), c.want) << c.text;
    EXPECT_EQ(ok, c.ok) << c.text;
  }
  // Spellings are compared exactly, so editing a name in the table can fail here. 147 is the last
  // index with a name; 148 and -1 test both sides of the range.
  const std::pair<int, const char*> names[] = {{0, "Blues"},       {40, "Alt. Rock"},  {81, "Folk-Rock"},
                                               {123, "A capella"}, {128, "Club-House"}, {133, "Negerpunk"},
                                               {136, "Christian Gangsta"}, {140, "Contemporary C"},
                                               {147, "SynthPop"},  {148, ""},           {-1, ""}};
  for (auto [n, name] : names) EXPECT_EQ(tags::ID3GenreName(n), name) << n;
}

TEST(Id3Text, RemoveUnsync) {
  // In the first string one zero behind FF goes and the second zero stays. In the second, the
  // first FF is followed by FF and is left alone, and the zero behind the other FF goes. Both
  // shrink from three bytes to two, and the expected result of 1 is the number of bytes removed.
  std::string a = bytes({0xFF, 0, 0}), b = bytes({0xFF, 0xFF, 0});
  EXPECT_EQ(tags::RemoveUnsync(reinterpret_cast<unsigned char*>(a.data()), 3), 1u);
  // The buffer is compacted in place and the string keeps its length of 3, so the comparison
  // covers just the two bytes that still count.
  EXPECT_EQ(a.substr(0, 2), bytes({0xFF, 0}));
  EXPECT_EQ(tags::RemoveUnsync(reinterpret_cast<unsigned char*>(b.data()), 3), 1u);
  EXPECT_EQ(b.substr(0, 2), bytes({0xFF, 0xFF}));
}

TEST(Id3Text, FrameTextOfCommentsAndLinks) {
  // COMM, UTF-16, empty description with its own mark, then "Hi".
  std::string comm = bytes({1}) + "eng" + bytes({0xFF, 0xFE, 0, 0, 0xFF, 0xFE, 'H', 0, 'i', 0});
  EXPECT_EQ(tags::FrameText(comm, "COMM"), "Hi");
  // A description without a terminator gives no text.
  EXPECT_EQ(tags::FrameText(bytes({0}) + "engdesc", "COMM"), "");
  // WXXX, UTF-16 one-character description, URL one byte a character.
  std::string wxxx = bytes({1, 0xFF, 0xFE, 'A', 0, 0, 0}) + "http://x.example/a";
  // The encoding byte applies to the description, which ends at a two-byte zero. Decoding the URL
  // as UTF-16 too would garble it.
  EXPECT_EQ(tags::FrameText(wxxx, "WXXX"), "http://x.example/a");
  // The four bytes are a big-endian number, 00 00 01 00, returned as decimal text.
  EXPECT_EQ(tags::FrameText(bytes({0, 0, 1, 0}), "SEEK"), "256");
  EXPECT_EQ(tags::FrameText(text0("a\0b"), "TXXX"), "a");
  // An empty body lacks even the encoding byte, so the length has to be checked before reading it.
  EXPECT_EQ(tags::FrameText("", "TIT2"), "");
}

namespace {

// found is kept apart from want because a tag can be found and still yield an empty record, as
// with version 5.
struct TagCase {
  const char* name;
  std::string file;
  bool found;
  id3_info want;
};

// Pointers to members let a case name just the fields it expects. The others stay empty and are
// compared as well, so a value landing in the wrong field fails the case.
id3_info texts(std::initializer_list<std::pair<std::string id3_info::*, std::string>> fields) {
  id3_info i;
  for (auto& [m, v] : fields) i.*m = v;
  return i;
}

}  // namespace

TEST(Id3v2Tag, VersionsAndLayouts) {
  using I = id3_info;
  std::string v22 = frame22("TT2", text0("Song")) + frame22("TP1", text0("Band")) + frame22("TAL", text0("Disc")) +
                    frame22("TYE", text0("1984")) + frame22("TCO", text0("(17)")) +
                    frame22("COM", bytes({0}) + "eng" + bytes({0}) + "Nice") + frame22("TRK", text0("4/9"));
  std::string v23 = frame23("TIT2", text0("Song")) + frame23("TDRC", text0("2001-02-03")) + frame23("TENC", text0("lame")) +
                    frame23("WXXX", bytes({0, 0}) + "http://u.example") + frame23("TCOP", text0("c")) +
                    frame23("TCOM", text0("Comp")) + frame23("TOPE", text0("Orig"));
  std::string v24 = frame24("TIT2", bytes({3}) + "Caf\xC3\xA9") + frame24("TPE1", bytes({1, 0xFE, 0xFF, 0, 'B', 0, 'e'})) +
                    frame24("TCON", text0("(CR)"));
  // Whole-tag unsynchronisation (v2.3): FF 00 in the body becomes FF and
  // the frame sizes count the compacted bytes.
  std::string unsync_body = frame23("TIT2", text0("a\xFF" "b"));  // stored with FF 00
  std::string stored = unsync_body;
  // The frame's header bytes hold no FF, so find() lands on the one in the text. The frame still
  // says 4 bytes while the stored body is one longer, and tag() measures the stored form.
  stored.insert(stored.find('\xFF') + 1, 1, '\0');
  // Per-frame unsynchronisation (v2.4 flag 0x02): the stored size counts the
  // stuffed byte.
  std::string v24u = frame24("TIT2", text0(std::string("x\xFF\0y", 4)), 0x02);
  // Extended headers: v2.3 plain size not counting itself; v2.4 syncsafe
  // size counting the whole header.
  std::string ext23 = be32(6) + bytes({0, 0, 0, 0, 0, 0}) + frame23("TIT2", text0("E3"));
  // Here 6 covers the four size bytes plus two more; in ext23 the same 6 leaves the size field
  // out, making ten bytes. Mixing up the two rules would start the frame walk at the wrong offset.
  std::string ext24 = syncsafe(6) + bytes({1, 0}) + frame24("TIT2", text0("E4"));
  // v2.4 writers that stored a plain size: 00 00 01 00 is 128 syncsafe,
  // but the frame is 256 bytes long.
  std::string long_text(255, 'l');
  // Taking the size as 128 would stop in the middle of the l's, so finding "After" in the next
  // frame proves that the plain reading was chosen.
  std::string plain24 = std::string("TIT2") + be32(256) + bytes({0, 0}) + text0(long_text) + frame24("TPE1", text0("After"));

  // The later cases fix how repeated and odd frames combine. A later frame replaces an earlier one
  // even with an empty text, but a malformed genre leaves the earlier genre in place. TDRC is cut
  // to "2001" while TYER keeps "1999 AD" whole. A frame claiming 5000 bytes ends the walk, yet the
  // tag still counts as found and "Kept" survives.
  const TagCase cases[] = {
      {"v2.2", tag(2, 0, v22, 20) + audio(), true,
       texts({{&I::title, "Song"}, {&I::artist, "Band"}, {&I::album, "Disc"}, {&I::year, "1984"},
              {&I::genre, "Rock"}, {&I::comments, "Nice"}, {&I::track, "4/9"}})},
      {"v2.3 common frames", tag(3, 0, v23, 10) + audio(), true,
       texts({{&I::title, "Song"}, {&I::year, "2001"}, {&I::encoded_by, "lame"}, {&I::url, "http://u.example"},
              {&I::copyright, "c"}, {&I::composer, "Comp"}, {&I::original_artist, "Orig"}})},
      {"v2.4 UTF-8 and UTF-16BE", tag(4, 0, v24) + audio(), true,
       texts({{&I::title, "Caf\xE9"}, {&I::artist, "Be"}, {&I::genre, "Cover"}})},
      {"v2.3 whole-tag unsync", tag(3, 0x80, stored) + audio(), true, texts({{&I::title, "a\xFF" "b"}})},
      {"v2.4 frame unsync", tag(4, 0, v24u) + audio(), true, texts({{&I::title, "x\xFF" "y"}})},
      {"v2.3 extended header", tag(3, 0x40, ext23) + audio(), true, texts({{&I::title, "E3"}})},
      {"v2.4 extended header", tag(4, 0x40, ext24) + audio(), true, texts({{&I::title, "E4"}})},
      {"v2.4 plain frame size", tag(4, 0, plain24) + audio(), true, texts({{&I::title, long_text}, {&I::artist, "After"}})},
      {"version 5 is found but not read", tag(5, 0, frame23("TIT2", text0("X"))) + audio(), true, I{}},
      {"no tag", audio(), false, I{}},
      {"TYER after TDRC wins", tag(3, 0, frame23("TDRC", text0("2001-02-03")) + frame23("TYER", text0("1999 AD"))), true,
       texts({{&I::year, "1999 AD"}})},
      {"second empty TIT2 wins", tag(3, 0, frame23("TIT2", text0("One")) + frame23("TIT2", text0(""))), true, I{}},
      {"compressed TPE1 is empty", tag(3, 0, frame23("TPE1", text0("Hidden"), 0x80)), true, I{}},
      {"genre with ) before ( keeps the former genre",
       tag(3, 0, frame23("TCON", text0("(17)")) + frame23("TCON", text0(")9("))), true, texts({{&I::genre, "Rock"}})},
      {"frame past the tag end ends the walk",
       tag(3, 0, frame23("TIT2", text0("Kept")) + std::string("TPE1") + be32(5000) + bytes({0, 0}) + "x"), true,
       texts({{&I::title, "Kept"}})},
  };
  Files f;
  for (const TagCase& c : cases) {
    id3_info info;
    EXPECT_EQ(tags::ReadID3v2Tag(f.put(c.file), info), c.found) << c.name;
    EXPECT_EQ(info, c.want) << c.name << ": title [" << info.title << "] artist [" << info.artist << "]";
  }
}

TEST(Id3v2Tag, FooterBeforeAnId3v1Block) {
  std::string body = frame24("TIT2", text0("At the end"));
  // Flag 0x10 announces the footer, which repeats the flags and the body size. That size counts
  // neither the header nor the footer.
  std::string tagged = std::string("ID3") + bytes({4, 0, 0x10}) + syncsafe(body.size()) + body + footer24(0x10, body.size());
  Files f;
  id3_info info;
  // The file starts with filler, so the tag must be located from its end. Here the footer stops
  // 128 bytes before the end of the file, ahead of the ID3v1 block, whose different title would
  // show if the wrong tag were read.
  EXPECT_TRUE(tags::ReadID3v2Tag(f.put(audio() + tagged + id3v1("v1", "", "", "", "", -1, 0)), info));
  EXPECT_EQ(info.title, "At the end");
  id3_info none;
  // Without the block, the footer is the last ten bytes of the file.
  EXPECT_TRUE(tags::ReadID3v2Tag(f.put(audio() + tagged), none));
  EXPECT_EQ(none.title, "At the end");
}

TEST(Id3v2Tag, SeekFramesLeadOnwardOnly) {
  // First tag: album and a SEEK to a second tag right behind it, which is an
  // update (extended header flag 0x40) carrying only a title.
  std::string second_body = syncsafe(6) + bytes({1, 0x40}) + frame24("TIT2", text0("Second"));
  std::string second = tag(4, 0x40, second_body);
  std::string gap(7, '\x55');
  // The SEEK distance counts from the end of the first tag, so 7 skips the gap and lands on the
  // second tag's "ID3".
  std::string first_body = frame24("TALB", text0("First album")) + frame24("SEEK", be32(gap.size()));
  std::string first = tag(4, 0, first_body);
  Files f;
  id3_info info;
  EXPECT_TRUE(tags::ReadID3v2Tag(f.put(first + gap + second + audio()), info));
  EXPECT_EQ(info.title, "Second");
  // The album survives because the second tag is marked as an update.
  EXPECT_EQ(info.album, "First album");

  // Without the update flag the second tag starts from empty texts.
  std::string plain_second = tag(4, 0, frame24("TIT2", text0("Second")));
  id3_info info2;
  EXPECT_TRUE(tags::ReadID3v2Tag(f.put(first + gap + plain_second + audio()), info2));
  EXPECT_EQ(info2.title, "Second");
  // The first tag did set an album, so an empty one shows that its texts were discarded.
  EXPECT_EQ(info2.album, "");

  // A SEEK of 0 to the same tag's end where no tag stands: the read ends.
  id3_info info3;
  // The distance of 0 points at filler. Following a SEEK to nothing must neither fail the read nor
  // lose the title already found.
  EXPECT_TRUE(tags::ReadID3v2Tag(f.put(tag(4, 0, frame24("TIT2", text0("Only")) + frame24("SEEK", be32(0))) + audio()), info3));
  EXPECT_EQ(info3.title, "Only");
}

TEST(Id3v2Tag, DamagedTagsNeitherCrashNorAllocate) {
  Files f;
  // A syncsafe size of 256 MB on a small file: only the bytes present are read.
  std::string huge = "ID3" + bytes({3, 0, 0}) + bytes({0x7F, 0x7F, 0x7F, 0x7F}) + frame23("TIT2", text0("Small"));
  id3_info info;
  EXPECT_TRUE(tags::ReadID3v2Tag(f.put(huge), info));
  EXPECT_EQ(info.title, "Small");
  // A plain frame size that does not fit 31 bits: the tag is reported absent
  // and the record keeps what the caller set.
  std::string bad = tag(3, 0, frame23("TIT2", text0("Before")) + std::string("TPE1") + bytes({0x80, 0, 0, 1, 0, 0}) + "x", 20);
  id3_info kept;
  kept.title = "caller";
  // The size 80 00 00 01 is 2^31 + 1. Unlike the merely overlong frame of 5000 bytes, it fails the
  // whole read, so "Before", from the frame ahead of it, must not reach the caller's record.
  EXPECT_FALSE(tags::ReadID3v2Tag(f.put(bad), kept));
  EXPECT_EQ(kept.title, "caller");
  // Truncated files of every length read without fault.
  std::string whole = tag(4, 0x10, frame24("TIT2", text0("T")) + frame24("TPE1", bytes({1, 0xFF, 0xFE, 'a', 0})), 0) +
                      footer24(0x10, 0);
  // Runs from the empty file up to and including the complete one, cutting inside the header, the
  // frames and the footer. Results are ignored, since the test is that each read returns.
  for (size_t n = 0; n <= whole.size(); ++n) {
    id3_info i;
    tags::ReadID3v2Tag(f.put(whole.substr(0, n)), i);
  }
}
