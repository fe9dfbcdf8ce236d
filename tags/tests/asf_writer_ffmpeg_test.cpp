// Files made by ffmpeg (wmav1, wmav2, with and without tags, a video):
// read, saved and read again give the same values, the header is written
// in the writer's order, ffprobe and GStreamer read the saved tag, the
// data packets are the same bytes and GStreamer decodes the same sound.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include "platform/files/binary_file.h"
#include "tags/info_tag.h"
#include "tags/tests/asf_fixture.h"
#include "tags/tests/asf_test_support.h"
#include "tags/tests/writer_test_support.h"
#include "testing/temp_folder.h"

namespace {

using writer_test::capture;
using writer_test::run;

std::map<std::string, std::string> ffprobe_tags(const std::string& path) {
  std::map<std::string, std::string> m;
  std::string out = capture("ffprobe -v error -show_entries format_tags -of default=nw=1 '" + path + "'");
  size_t at = 0;
  while (at < out.size()) {
    size_t end = out.find('\n', at);
    if (end == std::string::npos) end = out.size();
    std::string line = out.substr(at, end - at);
    size_t eq = line.find('=');
    if (line.rfind("TAG:", 0) == 0 && eq != std::string::npos) m[line.substr(4, eq - 4)] = line.substr(eq + 1);
    at = end + 1;
  }
  return m;
}

std::string from_data(const std::string& file) {
  size_t at = file.find(asf_fixture::guid(asf_fixture::guids::Data));
  return at == std::string::npos ? std::string() : file.substr(at);
}

// GStreamer's view of a file: the tags its pipeline reports and the
// decoded sound as 16-bit samples.
struct GstView {
  bool ok = false;
  std::map<std::string, std::string> tags;
  std::string pcm;
};

GstView gst_view(const std::string& path, const std::filesystem::path& raw) {
  GstView v;
  int status = -1;
  // The demuxer's first audio stream alone: a video stream is not decoded.
  std::string out = capture("timeout 60 gst-launch-1.0 -t filesrc location='" + path +
                                "' ! asfdemux name=d d.audio_0 ! queue ! decodebin ! audioconvert ! "
                                "audio/x-raw,format=S16LE ! filesink location='" + raw.string() + "' 2>&1",
                            &status);
  v.ok = status == 0 && out.find("Got EOS") != std::string::npos;
  size_t at = 0;
  while (at < out.size()) {
    size_t end = out.find('\n', at);
    if (end == std::string::npos) end = out.size();
    std::string line = out.substr(at, end - at);
    line.erase(0, line.find_first_not_of(' '));
    size_t colon = line.find(": ");
    if (colon != std::string::npos && colon > 0) v.tags[line.substr(0, colon)] = line.substr(colon + 2);
    at = end + 1;
  }
  v.pcm = platform::read_whole_file(raw).value_or("");
  std::filesystem::remove(raw);
  return v;
}

// The GUIDs of the header's objects in order, a header extension's
// members in brackets after it.
std::string object_order(const std::string& file) {
  using asf_fixture::guid;
  namespace g = asf_fixture::guids;
  const std::pair<const char*, const char*> names[] = {
      {g::ContentDescription, "CD"}, {g::ExtContent, "ECD"},     {g::FileProperties, "FP"},
      {g::HeaderExtension, "HE"},    {g::Compatibility, "Comp"}, {g::Metadata, "Meta"},
      {g::Padding, "Pad"},           {g::ExtStream, "XS"},       {g::Placeholder, "PH"},
      {g::MetadataLibrary, "Lib"},   {g::CodecList, "Codecs"},   {g::StreamProperties, "SP"},
      {g::StreamBitrate, "Rates"}};
  auto name_at = [&](size_t at) {
    for (const auto& [id, n] : names)
      if (file.compare(at, 16, guid(id)) == 0) return std::string(n);
    return std::string("?");
  };
  std::string order;
  const size_t header_end = platform::get_le64(file, 16);
  for (size_t at = 30; at + 24 <= header_end;) {
    const size_t size = platform::get_le64(file, at + 16);
    if (size < 24) break;
    order += name_at(at) + " ";
    if (name_at(at) == "HE") {
      order += "[ ";
      for (size_t in = at + 46; in + 24 <= at + size;) {
        const size_t member = platform::get_le64(file, in + 16);
        if (member < 24) break;
        order += name_at(in) + " ";
        in += member;
      }
      order += "] ";
    }
    at += size;
  }
  return order;
}

struct Values {
  std::string title, artist, album, year, genre, composer, mode, frequency;
  int32_t track = 0, length = 0, bitrate = 0;
  bool operator==(const Values&) const = default;
};

Values values_of(const tags::InfoTag& t) {
  return {t.Title(), t.artist(), t.album(),   t.Year(),        t.Genre(),  t.Composer(),
          t.Mode(),  t.Frequency(), t.TrackNumber(), t.Length(), t.Bitrate()};
}

std::ostream& operator<<(std::ostream& os, const Values& v) {
  return os << v.title << "|" << v.artist << "|" << v.album << "|" << v.year << "|" << v.genre << "|" << v.composer
            << "|" << v.mode << "|" << v.frequency << "|" << v.track << "|" << v.length << "|" << v.bitrate;
}

// The header's top-level objects of a file, in order.
std::vector<std::string> top_objects(const std::string& file) {
  std::vector<std::string> objects;
  const size_t header_end = platform::get_le64(file, 16);
  for (size_t at = 30; at + 24 <= header_end;) {
    const size_t size = platform::get_le64(file, at + 16);
    if (size < 24 || at + size > header_end) break;
    objects.push_back(file.substr(at, size));
    at += size;
  }
  return objects;
}

// The file again with these top-level objects, the header's count of
// objects, and its sizes and File Size field made to add up; what follows
// the header as it was.
std::string with_objects(const std::string& file, const std::vector<std::string>& objects,
                         size_t count) {
  using asf_fixture::guid;
  using asf_fixture::le64;
  std::string body;
  for (const auto& o : objects) body += o;
  std::string out = file.substr(0, 30) + body + file.substr(platform::get_le64(file, 16));
  out.replace(16, 8, le64(30 + body.size()));
  out.replace(24, 4, asf_fixture::le32(uint32_t(count)));
  const size_t fp = out.find(guid(asf_fixture::guids::FileProperties));
  if (fp != std::string::npos && fp < 30 + body.size()) out.replace(fp + 40, 8, le64(out.size()));
  return out;
}

bool put_file(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  return bool(out.flush());
}

bool is_object(const std::string& o, const char* g) {
  return o.compare(0, 16, asf_fixture::guid(g)) == 0;
}

}  // namespace

TEST(AsfWriterFfmpeg, ReadSaveReadAgain) {
  if (!run("ffmpeg -version") || !run("ffprobe -version")) GTEST_SKIP() << "ffmpeg is not installed";
  const std::string tags_args =
      "-metadata title='Night Train' -metadata artist='The Porters' -metadata album='Late Hours' "
      "-metadata WM/Year=2004 -metadata genre=Blues -metadata track=3 ";
  struct Case {
    const char* name;
    std::string args;
    const char* file;
  } cases[] = {
      {"wmav1 with tags", "-f lavfi -i sine=duration=3 -c:a wmav1 -b:a 64k " + tags_args, "a.wma"},
      {"wmav2 with tags", "-f lavfi -i sine=duration=3 -ac 2 -c:a wmav2 -b:a 128k " + tags_args, "b.wma"},
      {"wmav2 without tags", "-f lavfi -i sine=duration=3 -c:a wmav2 -b:a 48k -fflags +bitexact", "c.wma"},
      {"a video", "-f lavfi -i testsrc=size=64x48:rate=10:duration=2 -f lavfi -i sine=duration=2 -c:v wmv2 "
                  "-c:a wmav2 -b:a 64k -f asf " + tags_args, "d.wmv"},
  };
  testing_support::TempFolder dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    asf_test::ReportLog log;
    const std::string path = (dir.path() / c.file).string();
    ASSERT_TRUE(run("ffmpeg -nostdin -loglevel error -y " + c.args + " '" + path + "'"));
    const std::string original = platform::read_whole_file(path).value();
    const std::string streams = "ffprobe -v error -show_entries stream=codec_name,channels,sample_rate,width,height "
                                "-of default=nw=1 '" + path + "'";
    const std::string streams_before = capture(streams);
    const GstView gst_before = gst_view(path, dir.path() / "before.raw");
    ASSERT_TRUE(gst_before.ok);
    const bool video = std::string(c.file).ends_with(".wmv");

    // Unchanged: the same values come back and the packets are the same.
    Values before;
    {
      tags::InfoTag tag;
      tag.Find_Header_Tags(path);
      ASSERT_TRUE(tag.reader().HeaderParsed);
      before = values_of(tag);
      tag.Save_Header_Tags(path);
      tags::InfoTag again;
      again.Find_Header_Tags(path);
      EXPECT_EQ(values_of(again), before);
    }
    std::string saved = platform::read_whole_file(path).value();
    EXPECT_EQ(from_data(saved), from_data(original));
    EXPECT_EQ(object_order(saved),
              std::string("CD ECD FP HE [ Comp Meta Pad XS PH Lib ] Codecs SP ") +
                  (video ? "SP " : "") + "Rates ");
    // Written in the writer's order with every value it sets, the file is
    // what a second save writes.
    {
      tags::InfoTag tag;
      tag.Find_Header_Tags(path);
      tag.Save_Header_Tags(path);
      EXPECT_EQ(platform::read_whole_file(path).value(), saved);
    }

    // Changed: the new values come back, in our reader and in ffprobe.
    Values want = before;
    {
      tags::InfoTag tag;
      tag.Find_Header_Tags(path);
      tag.set_Title("Other Title");
      tag.set_artist("Other Artist");
      tag.set_album("Other Album");
      tag.set_Year("1987");
      tag.set_Genre("Jazz");
      tag.set_Composer("Writer");
      tag.set_TrackNumber(11);
      tag.Save_Header_Tags(path);
      want.title = "Other Title";
      want.artist = "Other Artist";
      want.album = "Other Album";
      want.year = "1987";
      want.genre = "Jazz";
      want.composer = "Writer";
      want.track = 11;
      tags::InfoTag again;
      again.Find_Header_Tags(path);
      EXPECT_EQ(values_of(again), want);
    }
    saved = platform::read_whole_file(path).value();
    EXPECT_EQ(from_data(saved), from_data(original));
    auto f = ffprobe_tags(path);
    EXPECT_EQ(f["title"], "Other Title");
    EXPECT_EQ(f["artist"], "Other Artist");
    EXPECT_EQ(f["album"], "Other Album");
    EXPECT_EQ(f["WM/Year"], "1987");
    EXPECT_EQ(f["genre"], "Jazz");
    EXPECT_EQ(f["composer"], "Writer");
    EXPECT_EQ(f["track"], "11");
    EXPECT_TRUE(run("ffmpeg -nostdin -v error -xerror -i '" + path + "' -f null -"));
    EXPECT_EQ(capture(streams), streams_before);
    GstView gst = gst_view(path, dir.path() / "after.raw");
    EXPECT_TRUE(gst.ok);
    EXPECT_EQ(gst.tags["title"], "Other Title");
    EXPECT_EQ(gst.tags["artist"], "Other Artist");
    EXPECT_EQ(gst.tags["album"], "Other Album");
    EXPECT_EQ(gst.tags["datetime"], "1987");
    EXPECT_EQ(gst.tags["track number"], "11");  // GStreamer reports no genre or composer of ASF files
    EXPECT_FALSE(gst.pcm.empty());
    EXPECT_TRUE(gst.pcm == gst_before.pcm) << "the decoded sound differs";
    // The reader's one notice for a file with a video codec.
    for (const auto& t : log.texts()) EXPECT_EQ(t, "This is not an audio codec!");
  }
}

// A stream properties object is never added: one made from an empty record
// declares an audio stream of no sample rate, and ffmpeg and GStreamer then
// refuse the whole file. A file whose stream properties stand inside its
// extended stream properties (as the format allows) plays, and plays
// after a save, which adds none.
TEST(AsfWriterFfmpeg, NoStreamPropertiesAreAddedToAFileWhoseStreamIsDeclaredElsewhere) {
  if (!run("ffmpeg -version") || !run("gst-launch-1.0 --version"))
    GTEST_SKIP() << "ffmpeg or GStreamer missing";
  namespace g = asf_fixture::guids;
  using asf_fixture::le16;
  using asf_fixture::le32;
  using asf_fixture::le64;
  testing_support::TempFolder dir;
  const std::string made = (dir.path() / "made.wma").string();
  ASSERT_TRUE(
      run("ffmpeg -nostdin -loglevel error -y -f lavfi -i sine=duration=2 -c:a wmav2 -b:a 64k "
          "-metadata title=Inside '" +
          made + "'"));
  const std::string original = platform::read_whole_file(made).value();
  const std::vector<std::string> objects = top_objects(original);
  std::string stream;
  std::vector<std::string> moved;
  for (const auto& o : objects)
    if (is_object(o, g::StreamProperties)) stream = o;
  ASSERT_FALSE(stream.empty());
  const uint16_t number = platform::get_le16(stream, 72) & 0x7F;
  for (const auto& o : objects) {
    if (is_object(o, g::StreamProperties)) continue;
    if (!is_object(o, g::HeaderExtension)) {
      moved.push_back(o);
      continue;
    }
    // The stream's extended properties, holding its stream properties.
    std::string fixed = le64(0) + le64(0);
    for (uint32_t v : {64000u, 0u, 0u, 0u, 0u, 0u, 0u, 0u}) fixed += le32(v);
    fixed += le16(number) + le16(0) + le64(0) + le16(0) + le16(0);
    std::vector<std::string> members;
    for (size_t in = 46; in + 24 <= o.size();) {
      const size_t size = platform::get_le64(o, in + 16);
      members.push_back(o.substr(in, size));
      in += size;
    }
    members.push_back(asf_fixture::object(g::ExtStream, fixed + stream));
    moved.push_back(asf_fixture::header_extension(members));
  }
  const std::string inside = with_objects(original, moved, moved.size());
  // What an added stream properties object of an empty record would be.
  const std::string empty_audio = asf_fixture::object(
      g::StreamProperties, asf_fixture::guid(g::AudioMedia) + asf_fixture::guid(g::AudioSpread) +
                               le64(0) + le32(18) + le32(8) + le16(0) + le32(0) +
                               std::string(18, '\0') + std::string(8, '\0'));
  std::vector<std::string> with_added = moved;
  with_added.push_back(empty_audio);

  struct Case {
    const char* name;
    std::string bytes;
    bool plays;
  } cases[] = {{"declared inside", inside, true},
               {"with an empty one added", with_objects(original, with_added, with_added.size()), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = (dir.path() / "case.wma").string();
    ASSERT_TRUE(put_file(path, c.bytes));
    EXPECT_EQ(run("ffmpeg -nostdin -v error -xerror -i '" + path + "' -f null -"), c.plays);
    EXPECT_EQ(gst_view(path, dir.path() / "case.raw").ok, c.plays);
  }

  // Our reader counts the stream properties inside as one of the header's
  // objects (GStreamer takes the count as the top-level objects'): read so,
  // the file is written with the count of its top-level objects.
  const std::string path = (dir.path() / "inside.wma").string();
  ASSERT_TRUE(put_file(path, with_objects(original, moved, objects.size())));
  asf_test::ReportLog log;
  tags::InfoTag tag;
  ASSERT_TRUE(tag.Find_Header_Tags(path));
  tag.set_Title("Saved");
  tag.Save_Header_Tags(path);
  const std::string saved = platform::read_whole_file(path).value();
  for (const auto& o : top_objects(saved))
    EXPECT_FALSE(is_object(o, g::StreamProperties)) << "none added";
  EXPECT_TRUE(run("ffmpeg -nostdin -v error -xerror -i '" + path + "' -f null -"));
  EXPECT_TRUE(gst_view(path, dir.path() / "saved.raw").ok);
  tags::InfoTag again;
  ASSERT_TRUE(again.Find_Header_Tags(path));
  EXPECT_EQ(again.Title(), "Saved");
}
