// Tags written to MP3 files made by ffmpeg, read back by mutagen and by
// ffprobe: every frame kind the writer makes, and the audio and ID3v1
// block behind the tag unchanged.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "platform/files/binary_file.h"
#include "tags/id3v2_writer.h"
#include "tags/tests/writer_test_support.h"
#include "testing/temp_folder.h"

namespace {

using writer_test::capture;
// Serves two ends: as a probe, where false leads to a skip, and as a setup step, where false stops
// the test.
bool have(const std::string& command) { return writer_test::run(command); }

// "key=value" lines into a map.
std::map<std::string, std::string> lines(const std::string& text) {
  // A key that comes twice keeps its last value, since the assignment below overwrites. A line
  // without an equals sign is dropped.
  std::map<std::string, std::string> m;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    // Takes in a last line that has no newline. The step past end then puts at beyond the text,
    // which ends the loop.
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    size_t eq = line.find('=');
    // Cuts at the first equals sign, so a value may itself contain more of them: "a=b=c" gives key
    // "a" and value "b=c".
    if (eq != std::string::npos) m[line.substr(0, eq)] = line.substr(eq + 1);
    at = end + 1;
  }
  return m;
}

// Prints each frame mutagen finds as ID=value (pictures as their MIME
// type, picture type, description and size).
constexpr const char* kMutagenScript = R"PY(
import sys
from mutagen.id3 import ID3
t = ID3(sys.argv[1], translate=False)
print("version=%d.%d" % t.version[:2])
for f in t.values():
    k = f.FrameID
    if k == "APIC":
        print("APIC:%s=%s|%d|%s|%d" % (f.desc, f.mime, f.type, f.desc, len(f.data)))
    elif k == "WXXX":
        print("WXXX=%s" % f.url)
    elif k == "COMM":
        print("COMM=%s|%s" % (f.lang, f.text[0]))
    elif k == "USLT":
        print("USLT=%s|%s" % (f.lang, f.text))
    elif k == "SYLT":
        print("SYLT=%d|%s" % (f.format, ";".join("%s@%d" % (s.replace("\n", "|"), ms) for s, ms in f.text)))
    else:
        print("%s=%s" % (k, "/".join(str(x) for x in f.text)))
)PY";

}  // namespace

TEST(Id3v2WriterTools, MutagenAndFfprobeReadEveryFrameKind) {
  // A machine without the tools skips the test instead of failing it. All probes come before the
  // temporary folder is made, so a skip leaves nothing behind.
  if (!have("ffmpeg -version") || !have("ffprobe -version") || !have("lame --version"))
    GTEST_SKIP() << "ffmpeg or lame is not installed";
  // The full path matters: the script below runs with the same interpreter, so the module found
  // here is the one used there.
  if (!have("/usr/bin/python3 -c 'import mutagen'")) GTEST_SKIP() << "python3-mutagen is not installed";
  testing_support::TempFolder dir;
  const std::string mp3 = (dir.path() / "song.mp3").string();
  const std::string wav = (dir.path() / "tone.wav").string();
  // The paths stand in single quotes because the command goes through a shell. The WAV must exist
  // before lame can encode it in the next step.
  ASSERT_TRUE(have("ffmpeg -nostdin -loglevel error -y -f lavfi -i sine=frequency=440:duration=2 '" + wav + "'"));
  // Asks lame for the old tag block alone, so the MP3 starts without an ID3v2 tag and the writer
  // has to put one in front.
  ASSERT_TRUE(have("lame --quiet -b 128 --id3v1-only --tt 'Old v1' '" + wav + "' '" + mp3 + "'"));
  // Two small real pictures.
  const std::string jpg = (dir.path() / "front.jpg").string(), png = (dir.path() / "back.png").string();
  ASSERT_TRUE(have("ffmpeg -nostdin -loglevel error -y -f lavfi -i color=red:size=16x16 -frames:v 1 '" + jpg + "'"));
  ASSERT_TRUE(have("ffmpeg -nostdin -loglevel error -y -f lavfi -i color=blue:size=8x8 -frames:v 1 '" + png + "'"));
  const std::string before = platform::read_whole_file(mp3).value();
  // An ID3v1 block is the last 128 bytes of a file and opens with "TAG". Without this check the
  // byte comparison further down could pass without any such block in the file.
  ASSERT_EQ(before.substr(before.size() - 128, 3), "TAG");

  tags::clsID3V230Writer w;
  w.SongTitle("Night Train");
  w.artist("The Porters");
  w.album("Late Hours");
  w.Year("2004");
  w.Track("3/12");
  w.Genre("Blues");
  w.Comment("Recorded live");
  w.Language("deu");
  w.Composer("A. Writer");
  w.OriginalArtist("First Band");
  w.SubTitle("Live take");
  w.Copyright("2004 Label");
  w.EncodedBy("Encoder");
  // The bar parts two addresses, and each is expected to become a WXXX frame of its own.
  w.URL("http://one.example|http://two.example");
  w.Lyrics("Words of the song");
  // The times come back in milliseconds, [00:01] as 1000. In the wanted text
  // "2||One@1000;|Two@2000" the 2 is the time format and the first bar is the script's separator.
  // The other bars are newlines that the script rewrites, so each lyric text starts with a
  // newline.
  w.SyncLyrics("[00:01]One\r\n[00:02]Two");
  // This list and the two after it are matched by position: the JPEG gets type 3 and "Front", the
  // PNG type 4 and "Back".
  w.Graphic(jpg + "|" + png);
  w.GraphicType("3|4");
  w.GraphicTitle("Front|Back");
  ASSERT_TRUE(w.WriteID3V230Tag(mp3));

  const std::string after = platform::read_whole_file(mp3).value();
  // Has to be an ASSERT: were the file shorter than before, the unsigned subtraction in the next
  // check would wrap and substr would throw.
  ASSERT_GT(after.size(), before.size());
  // What follows the tag is the file as it was: audio frames and ID3v1.
  EXPECT_EQ(after.substr(after.size() - before.size()), before);

  // The script is passed inside single quotes, so it must not contain one itself; its Python
  // strings all use double quotes. Error output is merged in, so a Python failure shows up as a
  // wrong map.
  auto m = lines(capture("/usr/bin/python3 -c '" + std::string(kMutagenScript) + "' '" + mp3 + "' 2>&1"));
  // The script prints the byte count of the stored picture data, so the wanted value is the size
  // of the picture file itself.
  const std::string jpg_size = std::to_string(std::filesystem::file_size(jpg));
  const std::string png_size = std::to_string(std::filesystem::file_size(png));
  // Compared as a whole, so an extra frame fails as surely as a missing one. The language set
  // above is expected in COMM and TLAN, while USLT is expected with "eng".
  const std::map<std::string, std::string> want = {
      {"version", "2.3"},
      {"TIT2", "Night Train"},
      {"TPE1", "The Porters"},
      {"TALB", "Late Hours"},
      {"TYER", "2004"},
      {"TRCK", "3/12"},
      {"TCON", "Blues"},
      {"COMM", "deu|Recorded live"},
      {"TCOM", "A. Writer"},
      {"TOPE", "First Band"},
      {"TLAN", "deu"},
      {"TIT3", "Live take"},
      {"TCOP", "2004 Label"},
      {"TENC", "Encoder"},
      // Both URL frames have the empty description, which mutagen keys
      // them by: it keeps the last.
      {"WXXX", "http://two.example"},
      {"USLT", "eng|Words of the song"},
      {"SYLT", "2||One@1000;|Two@2000"},
      {"APIC:Front", "image/jpeg|3|Front|" + jpg_size},
      {"APIC:Back", "image/png|4|Back|" + png_size},
  };
  EXPECT_EQ(m, want);

  // ffprobe puts "TAG:" before tag keys. Format and stream values land in one map, where a
  // repeated key such as codec_name keeps only its last value. For a missing tag the lookups below
  // yield an empty string and so fail as a plain mismatch.
  auto f = lines(capture("ffprobe -v error -show_entries format_tags:stream=codec_name,codec_type:stream_tags "
                         "-of default=noprint_wrappers=1 '" + mp3 + "' 2>&1"));
  EXPECT_EQ(f["TAG:title"], "Night Train");
  EXPECT_EQ(f["TAG:artist"], "The Porters");
  EXPECT_EQ(f["TAG:album"], "Late Hours");
  EXPECT_EQ(f["TAG:date"], "2004");
  EXPECT_EQ(f["TAG:track"], "3/12");
  EXPECT_EQ(f["TAG:genre"], "Blues");
  EXPECT_EQ(f["TAG:comment"], "Recorded live");
  EXPECT_EQ(f["TAG:composer"], "A. Writer");
  EXPECT_EQ(f["TAG:language"], "deu");
  EXPECT_EQ(f["TAG:copyright"], "2004 Label");
  EXPECT_EQ(f["TAG:encoded_by"], "Encoder");
  EXPECT_EQ(f["TAG:lyrics-eng"], "Words of the song");
  // Starts at a value that is not success, so the check on 0 holds only if capture stores the exit
  // status.
  int st = -1;
  std::string streams = capture("ffprobe -v error -show_entries stream=codec_name -of default=nw=1:nk=1 '" + mp3 + "'", &st);
  EXPECT_EQ(st, 0);
  // The audio comes first, then one stream for each picture in the order they were given to
  // Graphic.
  EXPECT_EQ(streams, "mp3\nmjpeg\npng\n");
  // The audio decodes whole after the tag.
  EXPECT_TRUE(have("ffmpeg -nostdin -v error -xerror -i '" + mp3 + "' -map 0:a -f null -"));
}
