/*
 * Builds the media files of the tests as byte strings, or has ffmpeg encode them, and writes them
 * to disk. The strings are put together from the inside out, because a frame, tag or box header
 * states the size of what follows and can only be written once that content exists. The ffmpeg
 * makers instead run a shell command and turn its exit status into a bool. Nothing is shared
 * between calls, so a test can build its files in any order.
 */
#include "fixtures.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>

namespace setlister_test {

namespace {

// Cuts or zero-pads to exactly n bytes; an empty text becomes n zeros, which keeps the later
// fields of an ID3v1 tag at their offsets.
std::string fixed(const std::string& s, size_t n) {
  std::string out = s.substr(0, n);
  out.resize(n, '\0');
  return out;
}

// Highest byte first: 417 is 0x1A1 and gives 00 00 01 A1.
std::string be32(uint32_t v) {
  std::string b(4, '\0');
  for (int i = 0; i < 4; ++i) b[i] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
  return b;
}

// The size counts the data alone, not the ten header bytes (id, size, two flag bytes), and is a
// plain 32-bit number, unlike the size in the tag header.
std::string frame(const std::string& id, const std::string& data) {
  return id + be32(static_cast<uint32_t>(data.size())) + std::string(2, '\0') + data;
}

std::string id3v2(const Id3& t) {
  std::string frames;
  // An empty value writes no frame at all, so a reader meets a missing frame, not a blank one. The
  // leading zero byte is the text encoding, Latin-1.
  auto text = [&](const char* id, const std::string& v) {
    if (!v.empty()) frames += frame(id, std::string(1, '\0') + v);
  };
  text("TIT2", t.title);
  text("TPE1", t.artist);
  text("TALB", t.album);
  text("TYER", t.year);
  text("TCON", t.genre);
  text("TRCK", t.track);
  // A comment frame holds encoding, language, a description ended by a zero (empty here), then the
  // text.
  if (!t.comments.empty()) frames += frame("COMM", std::string(1, '\0') + "eng" + std::string(1, '\0') + t.comments);
  frames += std::string(64, '\0');  // padding
  uint32_t n = static_cast<uint32_t>(frames.size());
  std::string h = "ID3";
  h += '\x03';
  h += '\0';
  h += '\0';
  // The tag size takes seven bits a byte, so no size byte has its top bit set and looks like an
  // MPEG sync: 300 gives 00 00 02 2C. The padding is counted, the ten header bytes are not.
  for (int shift : {21, 14, 7, 0}) h += static_cast<char>((n >> shift) & 0x7F);
  return h + frames;
}

// The parts must add up to 128 bytes, since readers look for "TAG" that far from the end: 3 + 30 +
// 30 + 30 + 4 + 28 + 3.
std::string id3v1(const Id3& t) {
  std::string b = "TAG" + fixed(t.title, 30) + fixed(t.artist, 30) + fixed(t.album, 30) + fixed(t.year, 4) +
                  fixed(t.comments, 28);
  // A zero here marks the next byte as a track number (ID3v1.1), which is why the comment gets 28
  // bytes and not 30.
  b += '\0';
  // atoi stops at the slash, so "4/12" stores 4.
  b += static_cast<char>(t.track.empty() ? 0 : std::atoi(t.track.c_str()));
  b += static_cast<char>(17);  // Rock: never shown by the intake
  return b;
}

}  // namespace

std::string mp3_bytes(const std::optional<Id3>& v1, const std::optional<Id3>& v2, int seconds) {
  std::string out;
  if (v2) out += id3v2(*v2);
  // MPEG-1 layer III, 128 kbit/s, 44.1 kHz, no padding: 417-byte frames.
  std::string f = "\xFF\xFB\x90\x64";
  f.resize(417, '\0');
  // The division rounds down and the 1 makes up for it: one second is 16000 / 417 = 38, so 39
  // frames, about 1.02 seconds of sound.
  int frames = seconds * 128000 / 8 / 417 + 1;
  for (int i = 0; i < frames; ++i) out += f;
  if (v1) out += id3v1(*v1);
  return out;
}

std::string m4a_bytes(const std::string& title, const std::string& artist, const std::string& album,
                      const std::string& year, size_t before, size_t after) {
  // A box's size includes its own eight header bytes, so an empty box says 8.
  auto box = [](const std::string& type, const std::string& content) {
    return be32(static_cast<uint32_t>(8 + content.size())) + type + content;
  };
  // The 1 marks the value as UTF-8 text; the zero after it is the locale.
  auto item = [&](const std::string& name, const std::string& text) {
    return box(name, box("data", be32(1) + be32(0) + text));
  };
  // The literals are split because a hex escape takes in every hex digit after it: the A of "ART"
  // would become part of the escape. The n of "nam" is no hex digit.
  std::string ilst = item("\xA9nam", title) + item("\xA9" "ART", artist) + item("\xA9" "alb", album) +
                     item("\xA9" "day", year);
  std::string hdlr = box("hdlr", be32(0) + be32(0) + "mdir" + "appl" + be32(0) + be32(0) + std::string(1, '\0'));
  // The four zero bytes are the version and flags of "meta"; its child boxes start only after
  // them.
  std::string meta = box("meta", be32(0) + hdlr + box("ilst", ilst));
  std::string moov = box("moov", box("mvhd", std::string(100, '\0')) + box("udta", meta));
  std::string out = box("ftyp", std::string("M4A ") + be32(0) + "M4A mp42isom");
  if (before) out += box("mdat", std::string(before, 'x'));
  out += moov;
  if (after) out += box("mdat", std::string(after, 'y'));
  return out;
}

bool make_m4a(const std::filesystem::path& p, const std::string& title, const std::string& artist,
              const std::string& album, const std::string& year, bool faststart, const std::string& genre) {
  std::filesystem::create_directories(p.parent_path());
  // The container is named with -f, so the extension of p does not choose it.
  std::string cmd = "ffmpeg -nostdin -loglevel error -y -f lavfi -i sine=frequency=440:duration=1 -c:a aac -b:a 64k"
                    " -metadata title='" + title + "' -metadata artist='" + artist + "' -metadata album='" + album +
                    "' -metadata date='" + year + "'" + (genre.empty() ? "" : " -metadata genre='" + genre + "'") +
                    (faststart ? " -movflags +faststart" : "") + " -f ipod '" +
                    p.string() + "'";
  int rc = std::system(cmd.c_str());
  // A shell that cannot find ffmpeg exits with 127, and a command killed by a signal has not
  // exited normally; both give false.
  return rc != -1 && WIFEXITED(rc) && WEXITSTATUS(rc) == 0;
}

std::string tag_file(const std::string& artist, const std::string& title, const std::string& album,
                     const std::string& band, const std::string& track, const std::string& year,
                     const std::string& genre, const std::string& comment) {
  // An empty value still writes its element, with nothing between the tags.
  auto line = [](const char* e, const std::string& v) {
    return std::string("   <") + e + ">" + v + "</" + e + ">\r\n";
  };
  return "<NonMP3Tag>\r\n" + line("Artist", artist) + line("Title", title) + line("Album", album) +
         line("Band", band) + line("Track", track) + line("Year", year) + line("Genre", genre) +
         line("CommentTitle", "") + line("CommentText", comment) + line("Seconds", "") +
         line("Duration", "3:05") + "</NonMP3Tag>\r\n";
}

// No -f is passed here, so ffmpeg picks the container from the extension of p.
bool make_wma(const std::filesystem::path& p, const std::string& title, const std::string& artist,
              const std::string& album, const std::string& year, const std::string& genre) {
  std::filesystem::create_directories(p.parent_path());
  std::string cmd = "ffmpeg -nostdin -loglevel error -y -f lavfi -i sine=frequency=440:duration=1 -c:a wmav2 -b:a 64k"
                    " -metadata title='" + title + "' -metadata artist='" + artist + "' -metadata album='" + album +
                    "' -metadata WM/Year='" + year + "'" + (genre.empty() ? "" : " -metadata genre='" + genre + "'") +
                    " '" + p.string() + "'";
  int rc = std::system(cmd.c_str());
  return rc != -1 && WIFEXITED(rc) && WEXITSTATUS(rc) == 0;
}

// Replaces an existing file; the stream closes on return, so the bytes can be read back at once.
void write_file(const std::filesystem::path& p, const std::string& bytes) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace setlister_test
