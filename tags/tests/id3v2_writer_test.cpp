// The ID3v2.3 writer class over small generated files: the bytes it writes,
// what the readers give back, and files left whole when a write fails.
#include "tags/id3v2_writer.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <vector>

#include "platform/files/binary_file.h"
#include "tags/id3v2_reader.h"
#include "tags/tests/id3_fixtures.h"
#include "tags/tests/writer_test_support.h"
#include "testing/temp_folder.h"

using namespace id3_fixtures;
using tags::clsID3V230Writer;
using W = clsID3V230Writer;

namespace {

// Stands for audio: two MPEG frame headers and an ID3v1 block, so that
// what follows the tag can be compared byte for byte.
std::string audio() {
  // A Layer III frame at 128 kbps and 44100 Hz has 144 * 128000 / 44100 bytes, 417 when rounded
  // down.
  return mpeg_frame({0xFF, 0xFB, 0x90, 0x64}, 417) + mpeg_frame({0xFF, 0xFB, 0x90, 0x64}, 417) +
         id3v1("v1 title", "v1 artist", "v1 album", "1990", "", 4, 17);
}

// A file that cannot be read gives a text no expected content equals, so the comparison fails and
// says why.
std::string read(const std::filesystem::path& p) { return platform::read_whole_file(p).value_or("<missing>"); }

// Sorted because directory_iterator gives no fixed order. The tests compare the whole list to show
// that a failed write leaves no extra file behind.
std::vector<std::string> folder_names(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Uses the length of frames, not their content. The size leaves out the 10 header bytes and holds
// 7 bits a byte: 215 bytes of frames are 1 * 128 + 87, written 00 00 01 57.
std::string head(std::string_view frames) { return "ID3" + bytes({3, 0, 0}) + syncsafe(frames.size()); }

}  // namespace

TEST(Id3v2Writer, WritesTheFramesByteForByte) {
  testing_support::TempFolder dir;
  auto jpeg = dir.write("cover.JPEG", "JPEGBYTES");
  auto png = dir.write("back.png", "PNG");
  struct Case {
    const char* name;
    // Sets the properties of a new writer, and frames is what has to stand between the tag header
    // and the audio.
    std::function<void(W&)> set;
    std::string frames;
  };
  // Long enough to tell the two size formats apart. The COMM body is 1 + 3 + 1 + 200 = 205 bytes,
  // and a v2.3 frame size is plain big-endian, so 00 00 00 CD. In the 7-bit form of the tag header
  // it would be 00 00 01 4D.
  const std::string comment200(200, 'c');
  // A SYLT body starts with 7 bytes: encoding, three of language, time format, content type and
  // the NUL of an empty description. Each line adds a newline, its text, a NUL and a 4-byte time,
  // so "One" and "Two" take 9 bytes each and the size is 7 + 18 = 25. The time 2.6 is rounded to 3
  // seconds and stored as 3000.
  const Case cases[] = {
      {"a five-character title", [](W& w) { w.SongTitle("Hello"); },
       "TIT2" + be32(6) + bytes({0, 0, 0}) + "Hello"},
      {"a 200-character comment, no language",
       [&](W& w) { w.Comment(comment200); },
       "COMM" + bytes({0, 0, 0, 0xCD, 0, 0, 0}) + "eng" + bytes({0}) + comment200},
      {"a three-letter language goes to COMM and TLAN",
       [](W& w) {
         // Three letters exactly fill the language field of COMM, so the code goes there as well
         // as into TLAN.
         w.Language("deu");
         w.Comment("Gut");
       },
       frame23("COMM", bytes({0}) + "deu" + bytes({0}) + "Gut") + frame23("TLAN", text0("deu"))},
      {"a longer language is written but COMM says eng",
       [](W& w) {
         // Six letters do not fit the three-byte field of COMM, while TLAN is a text frame of free
         // length.
         w.Language("German");
         w.Comment("Gut");
       },
       frame23("COMM", bytes({0}) + "eng" + bytes({0}) + "Gut") + frame23("TLAN", text0("German"))},
      {"two URLs, the last one empty",
       [](W& w) { w.URL("http://a|"); },
       frame23("WXXX", bytes({0, 0}) + "http://a") + frame23("WXXX", bytes({0, 0}))},
      {"lyrics", [](W& w) { w.Lyrics("La la"); }, frame23("USLT", bytes({0}) + "eng" + bytes({0}) + "La la")},
      {"synchronised lyrics, a fraction of a second rounded",
       [](W& w) { w.SyncLyrics("[00:01]One\r\n[00:02.6]Two\r\n"); },
       "SYLT" + be32(25) + bytes({0, 0}) + bytes({0}) + "eng" + bytes({2, 1, 0}) + "\nOne" + bytes({0}) + be32(1000) +
           "\nTwo" + bytes({0}) + be32(3000)},
      {"synchronised lyrics starting with a bracket write no frame",
       [](W& w) {
         w.SyncLyrics("]00:01[One");
         // Gives the tag one frame to hold, since a writer with nothing to write adds no tag at
         // all.
         w.Year("2001");
       },
       frame23("TYER", text0("2001"))},
      {"lines without a time write nothing; a time without a colon is 0",
       [](W& w) { w.SyncLyrics("no time\r\n[12]x"); },
       "SYLT" + be32(7 + 7) + bytes({0, 0}) + bytes({0}) + "eng" + bytes({2, 1, 0}) + "\nx" + bytes({0}) + be32(0)},
      {"pictures: jpeg and png, a missing one left out",
       [&](W& w) {
         // Three parallel lists split at "|": entry n of the pictures, types and titles belong
         // together. The missing gone.jpg takes its type 5 and its title out with it, so back.png
         // still gets type 4. The MIME type follows the file name, with case ignored, as the
         // contents are no real pictures.
         w.Graphic(jpeg.string() + "|" + (dir.path() / "gone.jpg").string() + "|" + png.string());
         w.GraphicType("3|5|4");
         // Two bars make three titles, the last two empty. There must be as many titles as
         // pictures, or the write is refused.
         w.GraphicTitle("Front||");
       },
       frame23("APIC", bytes({0}) + "image/jpeg" + bytes({0, 3}) + "Front" + bytes({0}) + "JPEGBYTES") +
           frame23("APIC", bytes({0}) + "image/png" + bytes({0, 4, 0}) + "PNG")},
      {"every text frame in its order",
       [](W& w) {
         // Set in another order than the frames are expected in, which shows that the writer's own
         // order decides.
         w.Genre("Rock");
         w.Track("3/12");
         w.Year("1999");
         w.album("Al");
         w.artist("Ar");
         w.SongTitle("Ti");
         w.EncodedBy("En");
         w.Copyright("Co");
         w.SubTitle("Su");
         w.OriginalArtist("Or");
         w.Composer("Cm");
       },
       frame23("TIT2", text0("Ti")) + frame23("TPE1", text0("Ar")) + frame23("TALB", text0("Al")) +
           frame23("TYER", text0("1999")) + frame23("TRCK", text0("3/12")) + frame23("TCON", text0("Rock")) +
           frame23("TCOM", text0("Cm")) + frame23("TOPE", text0("Or")) + frame23("TIT3", text0("Su")) +
           frame23("TCOP", text0("Co")) + frame23("TENC", text0("En"))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The file starts without a tag in each case, so there is no old space to reuse.
    auto mp3 = dir.write("song.mp3", audio());
    W w;
    c.set(w);
    ASSERT_TRUE(w.WriteID3V230Tag(mp3.string()));
    // Compares the whole file, so padding, a stray byte or a change in the audio would fail here.
    EXPECT_EQ(read(mp3), head(c.frames) + c.frames + audio());
  }
}

TEST(Id3v2Writer, AFiveCharacterTitleLeavesTheAudioAtByte26) {
  testing_support::TempFolder dir;
  auto mp3 = dir.write("song.mp3", audio());
  W w;
  w.SongTitle("Title");
  ASSERT_TRUE(w.WriteID3V230Tag(mp3.string()));
  std::string f = read(mp3);
  // The last size byte, 0x10, is 16: a 10-byte frame header, the encoding byte and five letters.
  EXPECT_EQ(f.substr(0, 10), "ID3" + bytes({3, 0, 0, 0, 0, 0, 0x10}));
  EXPECT_EQ(f.substr(10, 10), "TIT2" + bytes({0, 0, 0, 6, 0, 0}));
  // 10 bytes of tag header and 16 of frame put the audio at 26.
  EXPECT_EQ(f.substr(26), audio());
}

TEST(Id3v2Writer, TwoWritesOfOneObjectGiveTheSameFile) {
  testing_support::TempFolder dir;
  W w;
  w.Comment("Nice");
  w.Lyrics("Words");
  w.Language("fra");
  auto a = dir.write("a.mp3", audio());
  auto b = dir.write("b.mp3", audio());
  ASSERT_TRUE(w.WriteID3V230Tag(a.string()));
  // The second write starts from whatever the first left in the object. A writer that put the
  // language or encoding into its own properties would add them twice here.
  ASSERT_TRUE(w.WriteID3V230Tag(b.string()));
  EXPECT_EQ(read(a), read(b));
  EXPECT_EQ(w.Comment(), "Nice");
  EXPECT_EQ(w.Lyrics(), "Words");
  tags::clsID3V230Reader r;
  r.ReadID3V230Tag(b.string(), false, false);
  EXPECT_EQ(r.Comment(), "Nice");
}

TEST(Id3v2Writer, ReplacesAnyOldTagAndRemovesIt) {
  struct Case {
    const char* name;
    std::string old_tag;
  };
  const Case cases[] = {
      {"no tag", ""},
      {"a v2.3 tag", tag(3, 0, frame23("TIT2", text0("Old title")))},
      {"a v2.4 tag", tag(4, 0, frame24("TIT2", text0("Old")), 20)},
      {"a v2.2 tag", tag(2, 0, frame22("TT2", text0("Old")))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempFolder dir;
    auto mp3 = dir.write("song.mp3", c.old_tag + audio());
    W w;
    // The new frame takes 10 + 1 + 44 = 55 bytes. The roomiest old tag, v2.4 with padding, has 34,
    // so the new one cannot go into the old space and comes out without padding.
    w.SongTitle("A much longer new title than the old one was");
    ASSERT_TRUE(w.WriteID3V230Tag(mp3.string()));
    std::string frames = frame23("TIT2", text0(w.SongTitle()));
    EXPECT_EQ(read(mp3), head(frames) + frames + audio());
    // Every property empty: the tag goes and none comes.
    ASSERT_TRUE(W().WriteID3V230Tag(mp3.string()));
    EXPECT_EQ(read(mp3), audio());
    // Removing from a file without a tag succeeds and changes nothing.
    ASSERT_TRUE(W().RemoveID3V230Tag(mp3.string()));
    EXPECT_EQ(read(mp3), audio());
  }
}

TEST(Id3v2Writer, RemovalTakesTheSizeBytesWhole) {
  testing_support::TempFolder dir;
  // Size bytes 00 00 02 01: 2 * 128 + 1 + 10 = 267 bytes go.
  std::string file = "ID3" + bytes({3, 0, 0, 0, 0, 2, 1}) + std::string(257, 'x') + audio();
  auto mp3 = dir.write("song.mp3", file);
  ASSERT_TRUE(W().RemoveID3V230Tag(mp3.string()));
  EXPECT_EQ(read(mp3), audio());
  // A tag claiming more than the file holds is left as it is.
  std::string claims = "ID3" + bytes({3, 0, 0, 0x7F, 0x7F, 0x7F, 0x7F}) + audio();
  mp3 = dir.write("song.mp3", claims);
  // The size bytes claim 268435455 bytes. The call still returns true, so success does not prove
  // that a tag was removed.
  ASSERT_TRUE(W().RemoveID3V230Tag(mp3.string()));
  EXPECT_EQ(read(mp3), claims);
}

TEST(Id3v2Writer, ATagThatFitsTheOldSpaceIsWrittenInPlace) {
  testing_support::TempFolder dir;
  // The old tag has 10 bytes of header, 20 of frame and 1000 of padding, 1030 in all.
  std::string old = tag(3, 0, frame23("TIT2", text0("Old title")), 1000);
  auto mp3 = dir.write("song.mp3", old + audio());
  // The inode number tells writing in place from a new file put under the old name; equal contents
  // could not.
  struct stat before {};
  ASSERT_EQ(::stat(mp3.c_str(), &before), 0);
  W w;
  w.SongTitle("New");
  w.artist("Someone");
  ASSERT_TRUE(w.WriteID3V230Tag(mp3.string()));
  std::string f = read(mp3);
  // Has to stop the test on a mismatch, because substr below throws when the file is shorter than
  // the old tag.
  ASSERT_EQ(f.size(), old.size() + audio().size());
  EXPECT_EQ(f.substr(old.size()), audio());
  std::string frames = frame23("TIT2", text0("New")) + frame23("TPE1", text0("Someone"));
  // The size field still covers the old space of 1020 bytes. The new frames take 14 + 18 = 32 of
  // them and zeros fill the other 988, so the audio stays where it was.
  EXPECT_EQ(f.substr(0, old.size()), head(std::string(old.size() - 10, '\0')) + frames +
                                         std::string(old.size() - 10 - frames.size(), '\0'));
  struct stat after {};
  ASSERT_EQ(::stat(mp3.c_str(), &after), 0);
  EXPECT_EQ(before.st_ino, after.st_ino);  // the same file: nothing was copied
  tags::clsID3V230Reader r;
  r.ReadID3V230Tag(mp3.string(), false, false);
  EXPECT_TRUE(r.TagPresent());
  EXPECT_EQ(r.SongTitle(), "New");
  EXPECT_EQ(r.artist(), "Someone");
}

TEST(Id3v2Writer, GraphicTypeNames) {
  EXPECT_EQ(W::GetGraphicType("Front Cover"), 3);
  // Case is ignored.
  EXPECT_EQ(W::GetGraphicType("32X32 ICON"), 1);
  EXPECT_EQ(W::GetGraphicType("a bright colored fish"), 17);
  EXPECT_EQ(W::GetGraphicType("publisher logo"), 20);
  // The full name is needed: a part of one gives 0, the number of "Other".
  EXPECT_EQ(W::GetGraphicType("cover"), 0);
}

TEST(Id3v2Writer, RefusedWritesLeaveTheFileAlone) {
  testing_support::TempFolder dir;
  auto pic = dir.write("cover.jpg", "J");
  // A sparse picture of 256 MB: a frame too large for the tag's size field.
  auto huge = dir.path() / "huge.jpg";
  {
    FILE* f = std::fopen(huge.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    // Grows the empty file without writing data. Its 268435456 bytes are one more than four 7-bit
    // bytes can state.
    std::filesystem::resize_file(huge, 1u << 28);
  }
  struct Case {
    const char* name;
    std::function<void(W&)> set;
  };
  const Case cases[] = {
      {"a picture type that is no number", [&](W& w) {
         w.Graphic(pic.string());
         w.GraphicType("front");
       }},
      {"a picture type above 255", [&](W& w) {
         w.Graphic(pic.string());
         // The type is stored in one byte, so 256 is the first number that does not fit.
         w.GraphicType("256");
       }},
      {"fewer titles than pictures", [&](W& w) {
         w.Graphic(pic.string() + "|" + pic.string());
         w.GraphicType("3|4");
         // An empty text counts as one empty title, one short of the two pictures.
         w.GraphicTitle("");
       }},
      {"a tag too large for its size field", [&](W& w) {
         w.Graphic(huge.string());
         w.GraphicType("3");
       }},
  };
  // The old tag is there so that a refusal coming after its removal would show.
  const std::string original = tag(3, 0, frame23("TIT2", text0("Kept"))) + audio();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto mp3 = dir.write("song.mp3", original);
    Reports reports;
    W w;
    // A valid title goes with each bad value, so the whole write has to be refused, not just the
    // picture.
    w.SongTitle("New");
    c.set(w);
    EXPECT_FALSE(w.WriteID3V230Tag(mp3.string()));
    EXPECT_EQ(read(mp3), original);
    EXPECT_EQ(reports.seen.size(), 1u);
  }
  // Removed before the listing, which must then show the two expected files and no leftover.
  std::filesystem::remove(huge);
  EXPECT_EQ(folder_names(dir.path()), (std::vector<std::string>{"cover.jpg", "song.mp3"}));
}

TEST(Id3v2Writer, AMissingFileIsReportedAndNotCreated) {
  testing_support::TempFolder dir;
  Reports reports;
  W w;
  w.SongTitle("x");
  EXPECT_FALSE(w.WriteID3V230Tag((dir.path() / "gone.mp3").string()));
  EXPECT_FALSE(w.RemoveID3V230Tag((dir.path() / "gone.mp3").string()));
  EXPECT_EQ(reports.seen.size(), 2u);
  // Neither call may create the file it was asked to change.
  EXPECT_TRUE(folder_names(dir.path()).empty());
}

// The write is cut by the file-size limit, as a full disk would cut it.
TEST(Id3v2Writer, AWriteCutMidwayLeavesTheOriginalIdentical) {
  testing_support::TempFolder dir;
  std::string big_audio;
  // Makes the file large, so that half its size is a limit reached well into the copying.
  for (int i = 0; i < 200; ++i) big_audio += audio();
  const std::string original = tag(3, 0, frame23("TIT2", text0("Kept"))) + big_audio;
  auto mp3 = dir.write("song.mp3", original);
  Reports reports;
  W w;
  // Longer than the old title and its tag has no padding, so the writer cannot stay in the old
  // space.
  w.SongTitle("A title longer than the old one, so the file is rewritten");
  // Kept outside the block, so that the results are checked after the limit's object is gone.
  bool wrote = false, removed = false;
  {
    // Half the original size is too small for a full copy, with the new tag or without one.
    writer_test::FileSizeLimit cut(original.size() / 2);
    // Without the limit in force both calls could succeed and the test would show nothing.
    ASSERT_TRUE(cut.ok());
    wrote = w.WriteID3V230Tag(mp3.string());
    removed = w.RemoveID3V230Tag(mp3.string());
  }
  EXPECT_FALSE(wrote);
  EXPECT_FALSE(removed);
  EXPECT_EQ(reports.seen.size(), 2u);
  EXPECT_EQ(read(mp3), original);
  // The half-written copy has to be gone as well.
  EXPECT_EQ(folder_names(dir.path()), std::vector<std::string>{"song.mp3"});
}

TEST(Id3v2Writer, TheReaderClassReadsBackWhatWasWritten) {
  testing_support::TempFolder dir;
  auto pic = dir.write("f.jpg", "JJJJ");
  auto mp3 = dir.write("song.mp3", audio());
  W w;
  w.SongTitle("T");
  w.artist("A");
  w.album("L");
  w.Year("1999");
  w.Track("4/9");
  w.Genre("Pop");
  w.Comment("C");
  w.Composer("Cm");
  w.OriginalArtist("O");
  w.Copyright("Cp");
  w.EncodedBy("E");
  w.SubTitle("S");
  w.URL("u1|u2");
  w.Lyrics("Ly");
  w.SyncLyrics("[00:12]Hello\r\n[01:15]World");
  w.Graphic(pic.string());
  w.GraphicType("3");
  w.GraphicTitle("Front");
  ASSERT_TRUE(w.WriteID3V230Tag(mp3.string()));
  tags::clsID3V230Reader r;
  r.ReadID3V230Tag(mp3.string(), false, false);
  // The checks below mean nothing without a tag, so the test stops here if the reader finds none.
  ASSERT_TRUE(r.TagPresent());
  EXPECT_EQ(r.SongTitle() + "|" + r.artist() + "|" + r.album() + "|" + r.Year() + "|" + r.Genre() + "|" + r.Comment(),
            "T|A|L|1999|Pop|C");
  EXPECT_EQ(int(r.Track()), 4);
  EXPECT_EQ(int(r.Tracks()), 9);
  EXPECT_EQ(r.Composer() + "|" + r.OriginalArtist() + "|" + r.Copyright() + "|" + r.EncodedBy() + "|" + r.SubTitle(),
            "Cm|O|Cp|E|S");
  EXPECT_EQ(r.URL(), "u1|u2");
  EXPECT_EQ(r.Lyrics(), "Ly");
  // Not the text that was set: the reader puts a line break before the first line too.
  EXPECT_EQ(r.SyncLyrics(), "\r\n[00:12]Hello\r\n[01:15]World");
  // The writer takes the type as a number, and the reader gives its name back.
  EXPECT_EQ(r.GraphicExtended(), "Front Cover");
  EXPECT_EQ(r.GraphicTitle(), "Front");
  // The size of the frame body: 4 single bytes (encoding, type and two NULs), 10 for "image/jpeg",
  // 5 for "Front" and 4 of data, so 23.
  EXPECT_EQ(r.GraphicSize(), std::to_string(4 + 10 + 5 + 4));
}
