// The player's tag readers over generated media: which boxes each reader
// fills, empties or keeps, and the "No Tag" cases.
#include "player/playback/tag_readers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

#include "player/playback/infotag.h"
#include "player/side_windows.h"
#include "testing/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using player::Form2;
using player::TagReaders;

// The shell's "command -v" exits 0 only when it finds the tool. The name goes in unquoted, so pass
// a plain word.
bool have_tool(const char* name) {
  return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Only exit status 0 counts as success, so a tool that is installed but rejects its options gives
// false as well. Its output is dropped, which leaves the cause of a failure out of the test log.
bool run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

// Single quotes keep blanks and ampersands in a path from being read by the shell. The path itself
// must hold no single quote, which would end the quoting early.
std::string q(const fs::path& p) { return "'" + p.string() + "'"; }

// Every box set to "old" so a test sees which ones a read keeps.
void fill_old(Form2& f) {
  // No expected tag text is "old", so finding it after a read proves that the reader left the box
  // alone.
  for (auto* box : {&f.txtTrack, &f.txtTitle, &f.txtArtist, &f.txtAlbum, &f.txtYear, &f.txtGenre,
                    &f.txtComments, &f.txtComposer, &f.txtOrigArtist, &f.txtCopyright, &f.txtURL,
                    &f.txtEncodedBy, &f.txtmp3time})
    box->set_Text("old");
}

// The make_ helpers return an empty path when a tool is missing or fails. Tests that cannot do
// without the file check for that and skip themselves.
class TagReadersTest : public ::testing::Test {
 protected:
  testing_support::TempFolder dir;
  Form2 form;
  bool use_filename = false;
  // Declared after form and use_filename because it is built from both. The lambda looks at
  // use_filename when it is called, so a test can switch the option without building new readers.
  TagReaders readers{form, [this] { return use_filename; }};

  // A mono 8 kHz MP3 of the given length, with extra lame options for the tags.
  fs::path make_mp3(const std::string& name, int seconds, const std::string& tag_options) {
    if (!have_tool("sox") || !have_tool("lame")) return {};
    // The name already carries its extension: "full.mp3" is encoded from "full.mp3.wav" beside it.
    const fs::path wav = dir.path() / (name + ".wav");
    const fs::path mp3 = dir.path() / name;
    if (!run("sox -n -r 8000 -c 1 -b 16 " + q(wav) + " synth " + std::to_string(seconds) + " sine 440")) return {};
    if (!run("lame --quiet -b 32 " + tag_options + " " + q(wav) + " " + q(mp3))) return {};
    return mp3;
  }

  fs::path make_ffmpeg(const std::string& name, const std::string& codec) {
    if (!have_tool("ffmpeg")) return {};
    const fs::path out = dir.path() / name;
    // The sound comes from ffmpeg's own sine source, so no input file is needed. The artist holds
    // an ampersand so that tests can tell a reader that doubles it from one that does not.
    const std::string cmd = "ffmpeg -nostdin -loglevel error -y -f lavfi -i sine=frequency=440:duration=3 " + codec +
                            " -metadata title='Night Song' -metadata artist='Ann & Bo' -metadata album='Late'"
                            " -metadata date=2004 -metadata genre=Jazz -metadata comment='a note' " +
                            q(out);
    // An ffmpeg built without the wanted encoder fails here and gives the empty path too.
    return run(cmd) ? out : fs::path();
  }
};

TEST(TagReaderTexts, PlayTimeAndAmpersands) {
  // Seconds are padded to two digits and minutes are not: 185 is 3 * 60 + 5, so "3:05". 59 and 61
  // lie on either side of a full minute, and 600 needs two minute digits.
  struct { long s; const char* text; } times[] = {{185, "3:05"}, {59, "0:59"}, {600, "10:00"}, {0, "0:00"}, {61, "1:01"}};
  for (const auto& t : times) EXPECT_EQ(player::minutes_seconds(t.s), t.text) << t.s;
  // Each ampersand is doubled by itself, so a pair that is already there becomes four.
  EXPECT_EQ(player::double_ampersands("A & B && C"), "A && B &&&& C");
  EXPECT_EQ(player::double_ampersands("none"), "none");
}

TEST_F(TagReadersTest, Mp3WithId3v2FillsEveryBoxAndDoublesAmpersands) {
  const fs::path mp3 = make_mp3("full.mp3", 3,
      "--add-id3v2 --tt 'Rock & Roll' --ta 'Simon & Garfunkel' --tl 'Best Of' --ty 1970 --tc 'fine' --tn 7 --tg Rock");
  if (mp3.empty()) GTEST_SKIP() << "sox or lame missing";
  fill_old(form);
  readers.Readtag(mp3.string());
  EXPECT_EQ(form.txtTitle.Text(), "Rock && Roll");
  EXPECT_EQ(form.txtArtist.Text(), "Simon && Garfunkel");
  EXPECT_EQ(form.txtAlbum.Text(), "Best Of");
  EXPECT_EQ(form.txtYear.Text(), "1970");
  EXPECT_EQ(form.txtComments.Text(), "fine");
  EXPECT_EQ(form.txtTrack.Text(), "7");
  EXPECT_EQ(form.txtGenre.Text(), "Rock");
  // Boxes lame writes no frame for are emptied, not kept.
  EXPECT_EQ(form.txtComposer.Text(), "");
  EXPECT_EQ(form.txtURL.Text(), "");
  // An encoded MP3 can run slightly longer than its source because of padding; the box must still
  // show whole seconds.
  EXPECT_EQ(form.txtmp3time.Text(), "0:03");
  // The path is kept as it was passed in.
  EXPECT_EQ(readers.current_file(), mp3.string());
}

// A 128-byte ID3v1.1 block with the given title and track.
std::string id3v1_block(const std::string& title, char track) {
  // The parts must add up to the fixed size: 3 for "TAG", 3 * 30 for the names, 4 for the year, 28
  // for the comment, then three single bytes, 128 in all.
  std::string b = "TAG";
  // resize pads a short text with zero bytes and cuts a long one, so the fields after it stay at
  // their fixed offsets.
  auto field = [&b](std::string text, size_t n) { text.resize(n, '\0'); b += text; };
  field(title, 30);
  field("V1 Artist", 30);
  field("V1 Album", 30);
  field("1960", 4);
  field("v1 comment", 28);
  // In ID3v1.1 a zero in the comment's 29th byte marks the 30th as a track number. Without it the
  // track would read as comment text.
  b += '\0';
  b += track;
  b += '\x0c';
  return b;
}

TEST_F(TagReadersTest, Id3v2TextsReplaceTheId3v1Ones) {
  const fs::path mp3 = make_mp3("both.mp3", 2, "--id3v2-only --tt 'V2 Title' --ta 'V2 Artist' --tn 3");
  if (mp3.empty()) GTEST_SKIP() << "sox or lame missing";
  // An ID3v1 tag is looked for in the last 128 bytes of a file, so the block has to go at the very
  // end. Its title, artist and track all differ from the ID3v2 ones, which shows the source of
  // each text.
  const std::string bytes = dir.read("both.mp3") + id3v1_block("V1 Title", '\x05');
  dir.write("both.mp3", bytes);
  readers.Readtag(mp3.string());
  EXPECT_EQ(form.txtTitle.Text(), "V2 Title");
  EXPECT_EQ(form.txtArtist.Text(), "V2 Artist");
  EXPECT_EQ(form.txtTrack.Text(), "3");
  // Fields the ID3v2 tag lacks are its (empty) values, not the ID3v1 ones.
  EXPECT_EQ(form.txtAlbum.Text(), "");
  EXPECT_EQ(form.txtComments.Text(), "");
}

TEST_F(TagReadersTest, Mp3PlayTimeOfLongerStreams) {
  struct { int seconds; const char* text; } cases[] = {{59, "0:59"}, {185, "3:05"}, {600, "10:00"}};
  for (const auto& c : cases) {
    const fs::path mp3 = make_mp3("t" + std::to_string(c.seconds) + ".mp3", c.seconds, "");
    // The skip returns from the whole test, so a missing tool ends the loop at the first length.
    if (mp3.empty()) GTEST_SKIP() << "sox or lame missing";
    readers.Readtag(mp3.string());
    EXPECT_EQ(form.txtmp3time.Text(), c.text) << c.seconds;
  }
}

TEST_F(TagReadersTest, Mp3WithOnlyId3v1KeepsItsTexts) {
  const fs::path mp3 = make_mp3("v1.mp3", 2,
      "--id3v1-only --tt 'Old One' --ta 'Band & Co' --tl 'Disc' --ty 1981 --tc 'v1 note' --tn 4");
  if (mp3.empty()) GTEST_SKIP() << "sox or lame missing";
  fill_old(form);
  readers.Readtag(mp3.string());
  EXPECT_EQ(form.txtTitle.Text(), "Old One");
  EXPECT_EQ(form.txtArtist.Text(), "Band && Co");
  EXPECT_EQ(form.txtAlbum.Text(), "Disc");
  EXPECT_EQ(form.txtYear.Text(), "1981");
  EXPECT_EQ(form.txtComments.Text(), "v1 note");
  EXPECT_EQ(form.txtTrack.Text(), "4");
  // Nothing of the previous track stays in the boxes only ID3v2 fills.
  for (auto* box : {&form.txtComposer, &form.txtOrigArtist, &form.txtCopyright, &form.txtURL,
                    &form.txtEncodedBy, &form.txtGenre})
    EXPECT_EQ(box->Text(), "");
  EXPECT_EQ(form.txtmp3time.Text(), "0:02");
}

TEST_F(TagReadersTest, MissingFilesGiveNoTagNeverAnError) {
  const std::string gone_mp3 = (dir.path() / "gone.mp3").string();
  // The ampersand in this name shows whether a path used as the title is doubled the way tag texts
  // are.
  const std::string gone_wma = (dir.path() / "gone & lost.WMA").string();
  for (bool option : {false, true}) {
    use_filename = option;
    // With the option on, the path of a missing file takes the place of "No Tag", but in the title
    // box alone; the other texts stay "No Tag" in both passes.
    const std::string title_of_wma = option ? player::double_ampersands(gone_wma) : "No Tag";
    fill_old(form);
    readers.Readtag3(gone_wma);
    EXPECT_EQ(form.txtTitle.Text(), title_of_wma);
    for (auto* box : {&form.txtTrack, &form.txtArtist, &form.txtAlbum, &form.txtYear, &form.txtGenre,
                      &form.txtComments, &form.txtComposer, &form.txtOrigArtist, &form.txtCopyright,
                      &form.txtURL, &form.txtEncodedBy})
      EXPECT_EQ(box->Text(), "No Tag");
    EXPECT_EQ(form.txtmp3time.Text(), "old");  // Readtag3's own case keeps the play time

    readers.Readtag(gone_mp3);
    // The plain path is expected, which also fits a doubled one as long as the temp folder's path
    // has no ampersand.
    EXPECT_EQ(form.txtTitle.Text(), option ? gone_mp3 : "No Tag");
    EXPECT_EQ(form.txtArtist.Text(), "No Tag");
    readers.Readtag2((dir.path() / "gone.m4a").string());
    EXPECT_EQ(form.txtAlbum.Text(), "No Tag");
    // Empty after Readtag2, whereas Readtag3's missing file left the play time box untouched.
    EXPECT_EQ(form.txtmp3time.Text(), "");
  }
}

TEST_F(TagReadersTest, M4aFillsFourItemsItsPlayTimeAndEmptiesTheRest) {
  const fs::path m4a = make_ffmpeg("song.m4a", "-c:a aac -b:a 64k");
  if (m4a.empty()) GTEST_SKIP() << "ffmpeg missing or without aac";
  fill_old(form);
  readers.Readtag2(m4a.string());
  EXPECT_EQ(form.txtTitle.Text(), "Night Song");
  EXPECT_EQ(form.txtArtist.Text(), "Ann & Bo");  // not doubled by this reader
  EXPECT_EQ(form.txtAlbum.Text(), "Late");
  EXPECT_EQ(form.txtYear.Text(), "2004");
  // make_ffmpeg asks for a genre and a comment too, yet this reader leaves both boxes empty.
  for (auto* box : {&form.txtTrack, &form.txtGenre, &form.txtComments, &form.txtComposer,
                    &form.txtOrigArtist, &form.txtCopyright, &form.txtURL, &form.txtEncodedBy})
    EXPECT_EQ(box->Text(), "");
  // Three seconds of sound; the encoder's priming may add a fraction.
  EXPECT_EQ(form.txtmp3time.Text(), "0:03");
}

TEST_F(TagReadersTest, DamagedM4aGivesEmptyTextsNotThePreviousTrack) {
  // The head of a real file cut short, and bytes that are no MP4 at all.
  const fs::path m4a = make_ffmpeg("whole.m4a", "-c:a aac -b:a 64k");
  // Without ffmpeg the head is an empty string, so the test tries an empty file instead of
  // skipping.
  std::string head = m4a.empty() ? std::string() : dir.read("whole.m4a").substr(0, 40);
  for (const std::string& bytes : {head, std::string("\0\0\0\x08ftyp garbage ©nam\0\0\0 here")}) {
    const fs::path bad = dir.write("bad.m4a", bytes);
    // Refilled in each pass, so that empty boxes left by the first file cannot pass for the second
    // one's result.
    fill_old(form);
    readers.Readtag2(bad.string());
    for (auto* box : {&form.txtTitle, &form.txtArtist, &form.txtAlbum, &form.txtYear, &form.txtGenre,
                      &form.txtmp3time})
      EXPECT_EQ(box->Text(), "");
  }
}

TEST_F(TagReadersTest, WmaHeaderFillsTextsAndPlayTime) {
  const fs::path wma = make_ffmpeg("song.wma", "-c:a wmav2 -b:a 128k");
  if (wma.empty()) GTEST_SKIP() << "ffmpeg missing or without wmav2";
  fill_old(form);
  readers.Readtag3(wma.string());
  EXPECT_EQ(form.txtTitle.Text(), "Night Song");
  EXPECT_EQ(form.txtArtist.Text(), "Ann && Bo");
  EXPECT_EQ(form.txtAlbum.Text(), "Late");
  // The header scan's year and comments replace the old texts, found or not.
  EXPECT_NE(form.txtYear.Text(), "old");
  EXPECT_NE(form.txtComments.Text(), "old");
  // The play time comes from the size and the bit rate, or, for a header
  // that names no bit rate (as this encoder's), from the file's properties.
  EXPECT_TRUE(std::regex_match(form.txtmp3time.Text(), std::regex("0:0[234]"))) << form.txtmp3time.Text();
  // The genre is asked for in make_ffmpeg, but here its box keeps the old text, where Readtag2
  // would empty it.
  for (auto* box : {&form.txtTrack, &form.txtGenre, &form.txtComposer, &form.txtURL})
    EXPECT_EQ(box->Text(), "old");
}

// A side file as the tag editor writes it.
std::string side_file(const std::string& band_line_tail = "") {
  // Band ends up in the composer box, CommentText in the comments and Duration in the play time.
  // The tail lets a case put blanks between a closing tag and the line end.
  return "<NonMP3Tag>\r\n"
         "   <Artist>Cats & Dogs</Artist>\r\n"
         "   <Title>Rain & Sun</Title>\r\n"
         "   <Album>Weather</Album>\r\n"
         "   <Band>The Band</Band>" + band_line_tail + "\r\n"
         "   <Track>9</Track>\r\n"
         "   <Year>1999</Year>\r\n"
         "   <Genre>Pop</Genre>\r\n"
         "   <CommentTitle>t</CommentTitle>\r\n"
         "   <CommentText>said</CommentText>\r\n"
         "   <Seconds></Seconds>\r\n"
         "   <Duration>4:07</Duration>\r\n"
         "</NonMP3Tag>\r\n";
}

TEST_F(TagReadersTest, SideFileFillsItsBoxesAndKeepsTheOthers) {
  // The content is no playable sound: for the side file to be used, the media file only has to
  // exist.
  const fs::path wav = dir.write("clip.wav", "RIFF");
  struct { const char* name; std::string tail; std::string arg; } cases[] = {
      {"media path", "", wav.string()},
      {"blanks after the closing tag", "   ", wav.string()},
      {"side file's own path", "", wav.string() + ".tag"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dir.write("clip.wav.tag", side_file(c.tail));
    fill_old(form);
    readers.Readtag3(c.arg);
    EXPECT_EQ(form.txtArtist.Text(), "Cats && Dogs");
    EXPECT_EQ(form.txtTitle.Text(), "Rain && Sun");
    EXPECT_EQ(form.txtAlbum.Text(), "Weather");
    EXPECT_EQ(form.txtComposer.Text(), "The Band");
    EXPECT_EQ(form.txtTrack.Text(), "9");
    EXPECT_EQ(form.txtYear.Text(), "1999");
    EXPECT_EQ(form.txtGenre.Text(), "Pop");
    EXPECT_EQ(form.txtComments.Text(), "said");
    EXPECT_EQ(form.txtmp3time.Text(), "4:07");
    // The side file has no line for these four, so they are kept.
    for (auto* box : {&form.txtOrigArtist, &form.txtCopyright, &form.txtURL, &form.txtEncodedBy})
      EXPECT_EQ(box->Text(), "old");
  }
  // read_tag_file itself does not double.
  readers.read_tag_file(wav.string() + ".tag");
  EXPECT_EQ(form.txtTitle.Text(), "Rain & Sun");
}

TEST_F(TagReadersTest, ShortSideFileLeavesMissingAndShortLinesEmpty) {
  const fs::path wav = dir.write("short.wav", "RIFF");
  // The file stops after the album, and "<T>" stands where the title line belongs.
  dir.write("short.wav.tag", "<NonMP3Tag>\r\n   <Artist>Solo</Artist>\r\n   <T>\r\n   <Album>A</Album>\r\n");
  fill_old(form);
  readers.Readtag3(wav.string());
  EXPECT_EQ(form.txtArtist.Text(), "Solo");
  EXPECT_EQ(form.txtTitle.Text(), "");  // shorter than its two tags
  EXPECT_EQ(form.txtAlbum.Text(), "A");
  // Boxes whose lines are absent are emptied, unlike the four a side file never covers.
  for (auto* box : {&form.txtComposer, &form.txtTrack, &form.txtYear, &form.txtGenre, &form.txtComments,
                    &form.txtmp3time})
    EXPECT_EQ(box->Text(), "");
}

TEST_F(TagReadersTest, ExistingFileWithoutSideFileSaysNoTagEvenWithTheFilenameOption) {
  const fs::path wav = dir.write("video.mp4", "not really");
  // The option must change nothing here, since the path replaces the title only when the file
  // itself is missing.
  use_filename = true;
  fill_old(form);
  readers.Readtag3(wav.string());
  for (auto* box : {&form.txtTrack, &form.txtTitle, &form.txtArtist, &form.txtAlbum, &form.txtYear,
                    &form.txtGenre, &form.txtComments, &form.txtComposer, &form.txtOrigArtist,
                    &form.txtCopyright, &form.txtURL, &form.txtEncodedBy})
    EXPECT_EQ(box->Text(), "No Tag");
  EXPECT_EQ(form.txtmp3time.Text(), "");
}

TEST_F(TagReadersTest, MissingMediaFileIgnoresItsSideFile) {
  // A complete side file, so any use of it would show as "Rain && Sun" or "The Band".
  dir.write("away.ogg.tag", side_file());
  const std::string path = (dir.path() / "away.ogg").string();
  use_filename = true;
  fill_old(form);
  readers.Readtag3(path);
  EXPECT_EQ(form.txtTitle.Text(), path);
  EXPECT_EQ(form.txtArtist.Text(), "No Tag");
  EXPECT_EQ(form.txtComposer.Text(), "No Tag");
}

}  // namespace
