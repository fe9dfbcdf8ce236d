// The ID3v2.3 reader class over generated tags.
#include "tags/id3v2_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "tags/tests/id3_fixtures.h"
#include "testing/temp_folder.h"

using namespace id3_fixtures;
using tags::clsID3V230Reader;
using R = clsID3V230Reader;

namespace {

std::string nul(std::string_view s) { return std::string(s); }

}  // namespace

// Each body is wrapped in a v2.3 tag, read by a new object and checked through one getter, so a
// single table covers texts, tracks, links, lyrics and pictures.
TEST(Id3v2Reader, FramesToProperties) {
  struct Case {
    const char* name;
    std::string body;
    // False does not mean that nothing was read: frames ahead of the failing one keep their
    // values, as the "Kept" cases show.
    bool present;
    std::function<std::string(const R&)> get;
    std::string want;
  };
  auto title = [](const R& r) { return r.SongTitle(); };
  // Joins both numbers, so a missing total shows as 0: "3" gives "3/0".
  auto track = [](const R& r) { return std::to_string(r.Track()) + "/" + std::to_string(r.Tracks()); };
  // An APIC body is the encoding byte, the MIME type and its NUL, the picture type, the
  // description and its NUL, then the data. This one has 1 + 10 + 2 + 5 + 1 + 8 = 27 bytes.
  std::string apic1 = bytes({0}) + "image/jpeg" + bytes({0, 3}) + "Cover" + bytes({0}) + "JPEGDATA";
  std::string apic2 = bytes({0}) + "image/png" + bytes({0, 4}) + bytes({0}) + "PNGDATA";
  // After the encoding and language, the 2 means times in milliseconds. Each line is its text, a
  // NUL and a 4-byte time. The 15500 comes out as 00:15, so the fraction is cut, not rounded.
  std::string sylt = bytes({0}) + "eng" + bytes({2, 1}) + "desc" + bytes({0}) + "\nHello" + bytes({0}) + be32(12000) +
                     "\nWorld" + bytes({0}) + be32(15500) + "x";
  // Positions count from the start of the file and point at the frame header: the first APIC
  // stands at 10, after the tag header, and the second at 10 + 10 + 27 = 47. Sizes are those of
  // the frame body, without its header. Several pictures or links are joined with "|". The
  // 513-byte text is an encoding byte and 512 letters, so the cut at 512 leaves 511 of them. The
  // last argument of frame23 sets format flags: 0x80 compressed, 0x40 encrypted, 0x20 grouped.
  const Case cases[] = {
      {"NULs kept in a text", frame23("TIT2", nul(std::string("\0Hi\0", 4))), true, title, std::string("Hi\0", 3)},
      {"encoding byte only", frame23("TIT2", bytes({0})), true, title, ""},
      {"UTF-16 title decoded", frame23("TIT2", bytes({1, 0xFF, 0xFE, 'H', 0, 0xE9, 0})), true, title, "H\xE9"},
      {"second TIT2 wins", frame23("TIT2", text0("One")) + frame23("TIT2", text0("Two")), true, title, "Two"},
      {"COMM comment", frame23("COMM", bytes({0}) + "eng" + bytes({0}) + "Nice"), true, [](const R& r) { return r.Comment(); }, "Nice"},
      {"UTF-16 COMM", frame23("COMM", bytes({1}) + "eng" + bytes({0xFF, 0xFE, 0, 0, 0xFF, 0xFE, 'O', 0, 'k', 0})), true,
       [](const R& r) { return r.Comment(); }, "Ok"},
      {"COMM without NUL fails", frame23("TIT2", text0("Kept")) + frame23("COMM", bytes({0}) + "engNice"), false, title, "Kept"},
      {"TRCK 3/12", frame23("TRCK", text0("3/12")), true, track, "3/12"},
      {"TRCK 3", frame23("TRCK", text0("3")), true, track, "3/0"},
      {"TRCK A/12", frame23("TRCK", text0("A/12")), true, track, "0/12"},
      {"TRCK with a trailing NUL", frame23("TRCK", text0(std::string("7\0", 2))), true, track, "7/0"},
      {"TRCK 300 fails", frame23("TRCK", text0("300")), false, track, "0/0"},
      {"two WXXX", frame23("WXXX", bytes({0, 0}) + "http://a") + frame23("WXXX", bytes({0}) + "Home" + bytes({0}) + "http://b"), true,
       [](const R& r) { return r.URL(); }, "http://a|Home->http://b"},
      {"USLT ending in NUL", frame23("USLT", bytes({0}) + "eng" + bytes({0}) + "words" + bytes({0})), true,
       [](const R& r) { return r.Lyrics(); }, "words\r\n"},
      {"TXXX into Unknown", frame23("TXXX", bytes({0, 'k', 0, 'v'})), true, [](const R& r) { return r.Unknown(); }, "\"TXXX\"=k v"},
      {"a 600-byte PRIV is cut, not fatal", frame23("PRIV", std::string(600, 'p')) + frame23("TIT2", text0("After")), true, title, "After"},
      {"a 513-byte text is cut at 512", frame23("TIT2", text0(std::string(512, 't'))), true, title, std::string(511, 't')},
      {"two APIC", frame23("APIC", apic1) + frame23("APIC", apic2), true,
       [](const R& r) { return r.GraphicExtended() + "#" + r.GraphicTitle() + "#" + r.GraphicStartPos() + "#" + r.GraphicSize(); },
       "Front Cover|Back Cover#Cover|#10|" + std::to_string(20 + apic1.size()) + "#" + std::to_string(apic1.size()) + "|" + std::to_string(apic2.size())},
      {"compressed APIC only placed", frame23("APIC", apic1, 0x80), true,
       [](const R& r) { return r.GraphicExtended() + "#" + r.GraphicStartPos(); }, "#10"},
      {"SYLT one byte a character", frame23("SYLT", sylt), true, [](const R& r) { return r.SyncLyrics(); },
       "\r\n[00:12]Hello\r\n[00:15]World"},
      {"encrypted last frame", frame23("TIT2", text0("Seen")) + frame23("TPE1", text0("Secret"), 0x40), true,
       [](const R& r) { return r.SongTitle() + "|" + r.artist(); }, "Seen|"},
      {"grouped frame keeps its group byte", frame23("TALB", bytes({0, 'g'}) + "Alb", 0x20), true,
       [](const R& r) { return r.album(); }, "gAlb"},
      {"genre reference as stored", frame23("TCON", text0("(17)")), true, [](const R& r) { return r.Genre(); }, "(17)"},
      {"frame size past the file fails", frame23("TIT2", text0("Kept")) + "TPE1" + be32(1u << 30) + bytes({0, 0}), false, title, "Kept"},
      {"zero frame size fails", frame23("TIT2", text0("Kept")) + "TPE1" + be32(0) + bytes({0, 0}), false, title, "Kept"},
  };
  testing_support::TempFolder dir;
  Reports reports;
  int n = 0;
  for (const Case& c : cases) {
    R r;
    // The 64 bytes of padding end the frames inside the tag. The 0x55 bytes after it stand for
    // audio.
    auto p = dir.write("r" + std::to_string(n++) + ".mp3", tag(3, 0, c.body, 64) + std::string(100, '\x55'));
    r.ReadID3V230Tag(p.string(), false, false);
    EXPECT_EQ(r.TagPresent(), c.present) << c.name;
    EXPECT_EQ(c.get(r), c.want) << c.name;
  }
  // A failing frame shows in TagPresent alone; none of these cases may raise a notice.
  EXPECT_TRUE(reports.seen.empty());
}

TEST(Id3v2Reader, TagBoundaries) {
  testing_support::TempFolder dir;
  // Writes the bytes to b.mp3, reads them with a new object and returns that object, so each check
  // below starts from empty fields.
  auto read = [&](const std::string& bytes_) {
    R r;
    r.ReadID3V230Tag(dir.write("b.mp3", bytes_).string(), false, false);
    return r;
  };
  // No padding: the walk ends when the running offset reaches the tag size.
  std::string body = frame23("TIT2", text0("A")) + frame23("TPE1", text0("B"));
  // Two frames of 10 + 2 bytes give a tag size of 24. The TALB frame starts right behind them,
  // outside the tag, so album has to stay empty.
  R exact = read(tag(3, 0, body) + frame23("TALB", text0("Beyond")));
  EXPECT_TRUE(exact.TagPresent());
  EXPECT_EQ(exact.artist(), "B");
  EXPECT_EQ(exact.album(), "");
  // A size field of 0 still reads the first frame, and only that one.
  std::string zero = "ID3" + bytes({3, 0, 0, 0, 0, 0, 0}) + body;
  // After the first frame the offset is 12, already past the size of 0, so TPE1 is not reached.
  R first = read(zero);
  EXPECT_TRUE(first.TagPresent());
  EXPECT_EQ(first.SongTitle(), "A");
  EXPECT_EQ(first.artist(), "");
  // Extended header with a CRC.
  std::string ext = be32(10) + bytes({0x80, 0, 0, 0, 0, 0}) + be32(0xDEADBEEF);
  // The tag flags 0x60 are 0x40 for an extended header and 0x20 for an experimental tag. The
  // extended size of 10 leaves out its own four bytes: 2 of flags, 4 of padding size and 4 of CRC.
  // The frames start after all of these.
  R crc = read(tag(3, 0x60, ext + body, 20));
  EXPECT_TRUE(crc.ExtendedHeader());
  EXPECT_TRUE(crc.ExperimentalTag());
  EXPECT_TRUE(crc.CRC());
  // 0xDEADBEEF as an unsigned number. It is above the int32_t range, where a signed reading would
  // turn it negative.
  EXPECT_EQ(crc.CRCValue(), 3735928559.0);
  EXPECT_EQ(crc.artist(), "B");
}

TEST(Id3v2Reader, OtherVersionsAndUnsynchronisedTags) {
  testing_support::TempFolder dir;
  Reports reports;
  std::string body = frame23("TIT2", text0("T"));
  auto v2 = dir.write("v2.mp3", tag(2, 0, frame22("TT2", text0("T")))).string();
  auto v4 = dir.write("v4.mp3", tag(4, 0, frame24("TIT2", text0("T")))).string();
  auto unsync = dir.write("u.mp3", tag(3, 0x80, body)).string();
  // Tags of versions 2.2 and 2.4 count as not present for this class, although their title frames
  // are whole.
  for (const auto& p : {v2, v4}) {
    R r;
    r.ReadID3V230Tag(p, false, false);
    EXPECT_FALSE(r.TagPresent());
    EXPECT_EQ(r.SongTitle(), "");
  }
  R u;
  // Read with true, false, the unsynchronised tag is refused with one notice. Read below with
  // false, true, the same file counts as present and adds none, so the count stays at 1.
  u.ReadID3V230Tag(unsync, true, false);
  EXPECT_FALSE(u.TagPresent());
  ASSERT_EQ(reports.seen.size(), 1u);
  EXPECT_EQ(reports.seen[0], tags::kUnsyncNotice);
  R d;
  d.ReadID3V230Tag(unsync, false, true);
  EXPECT_TRUE(d.TagPresent());
  EXPECT_EQ(reports.seen.size(), 1u);

  // A damaged SYLT frame is reported; the read goes on.
  std::string bad_sylt = frame23("SYLT", bytes({0}) + "eng" + bytes({2, 1}) + "desc" + bytes({0}) + "Line" + bytes({0, 0})) +
                         frame23("TIT2", text0("Still"));
  R s;
  // After "Line" and its NUL one byte is left where a 4-byte time should stand. The lyrics stay
  // empty, but the title frame behind them is still read.
  s.ReadID3V230Tag(dir.write("s.mp3", tag(3, 0, bad_sylt, 10)).string(), false, false);
  EXPECT_TRUE(s.TagPresent());
  EXPECT_EQ(s.SyncLyrics(), "");
  EXPECT_EQ(s.SongTitle(), "Still");
  // One notice from the unsynchronised tag and one from the SYLT frame.
  EXPECT_EQ(reports.seen.size(), 2u);

  // A missing file changes nothing; a later untagged file clears all.
  s.ReadID3V230Tag((dir.path() / "none.mp3").string(), false, false);
  EXPECT_EQ(s.SongTitle(), "Still");
  s.ReadID3V230Tag(dir.write("plain.mp3", std::string(50, 'x')).string(), false, false);
  EXPECT_FALSE(s.TagPresent());
  EXPECT_EQ(s.SongTitle(), "");
}

TEST(Id3v2Reader, TimeStampsAndPictureNames) {
  // 83500 ms is 83 whole seconds, so 1 minute and 23; the half second is dropped.
  EXPECT_EQ(R::TimeStampText(83500), "01:23");
  // Minutes do not carry into hours: 6000 seconds are 100 minutes.
  EXPECT_EQ(R::TimeStampText(6000000), "100:00");
  // The top bit is set, which puts the value above the int32_t range; such a time gives zero.
  EXPECT_EQ(R::TimeStampText(0x80000000u), "00:00");
  EXPECT_EQ(R::PictureTypeName(17), "A Bright Colored Fish???");
  EXPECT_EQ(R::PictureTypeName(0), "Other");
  // The picture types of ID3v2.3 end at 20, so 21 falls back to the same name as 0.
  EXPECT_EQ(R::PictureTypeName(21), "Other");
  // Two bytes a character, each line led by its own mark.
  std::string wide = bytes({1}) + "eng" + bytes({2, 1}) + bytes({0xFF, 0xFE, 'd', 0, 0, 0}) +
                     bytes({0xFF, 0xFE, 'H', 0, 'i', 0, 0, 0}) + be32(61000) + "z";
  // Starts false, so that the true checked below has to come from the call.
  bool ok = false;
  // The byte order marks do not show in the text, and 61000 ms gives 01:01.
  EXPECT_EQ(R::ReadSyncLyrics(wide, &ok), "[01:01]Hi");
  EXPECT_TRUE(ok);
}

TEST(Id3v2Reader, ExtractGraphic) {
  testing_support::TempFolder dir;
  std::string apic = bytes({0}) + "image/jpeg" + bytes({0, 3}) + "Front" + bytes({0}) + "\xFF\xD8 picture bytes";
  // The subtype is whatever follows "image/", here with path parts in it.
  std::string odd = bytes({0}) + "image/../../evil" + bytes({0, 3}) + bytes({0}) + "data";
  auto song = dir.write("song.mp3", tag(3, 0, frame23("APIC", apic) + frame23("APIC", odd), 10)).string();
  R r;
  r.ReadID3V230Tag(song, false, false);
  ASSERT_TRUE(r.TagPresent());
  std::string info, type;
  // Takes the position of the frame header and the size of the body, the pair that GraphicStartPos
  // and GraphicSize give. The new name is the song's whole path, a running number and the
  // extension, with "jpeg" written as "jpg".
  std::string out = r.ExtractGraphic(song, 10, static_cast<int32_t>(apic.size()), info, type);
  EXPECT_EQ(out, song + "0.jpg");
  EXPECT_EQ(dir.read("song.mp30.jpg"), "\xFF\xD8 picture bytes");
  EXPECT_EQ(info, "Front");
  EXPECT_EQ(type, "jpeg");
  // The same picture again gets the next number, so the first file is not overwritten.
  EXPECT_EQ(r.ExtractGraphic(song, 10, static_cast<int32_t>(apic.size()), info, type), song + "1.jpg");
  // A subtype from the file cannot lead the name out of the folder.
  int32_t second = 10 + 10 + static_cast<int32_t>(apic.size());
  // The first APIC body has 35 bytes, so this frame starts at 10 + 10 + 35 = 55.
  std::string odd_out = r.ExtractGraphic(song, second, static_cast<int32_t>(odd.size()), info, type);
  EXPECT_EQ(std::filesystem::path(odd_out).parent_path(), dir.path());
  // The type is handed back as the file stores it; it is the output name that keeps to the folder.
  EXPECT_EQ(type, "../../evil");
  // Sizes beyond the file fail and change nothing.
  info = "same";
  EXPECT_EQ(r.ExtractGraphic(song, 10, 1 << 30, info, type), "");
  EXPECT_EQ(r.ExtractGraphic(song, 10, 0, info, type), "");
  EXPECT_EQ(info, "same");
}
