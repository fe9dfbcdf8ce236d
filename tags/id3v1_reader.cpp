/*
 * Reads the ID3v1.1 tag in the last 128 bytes of a file into the fields of clsID3V111Reader.
 * ReadID3V111Tag fetches the block, clears the old values, checks for "TAG" and cuts the
 * fixed-width fields out by offset. With bolDetermineTagPresent it stops after the check, leaving
 * the fields empty.
 */
#include "tags/id3v1_reader.h"

#include <array>

#include "platform/files/binary_file.h"

namespace tags {
namespace {

// This class's own spellings, apart from the ID3 module's list.
constexpr std::array<const char*, 148> kGenres = {
    "Blues", "Classic Rock", "Country", "Dance", "Disco", "Funk", "Grunge", "Hip-Hop", "Jazz", "Metal",
    "New Age", "Oldies", "Other", "Pop", "R&B", "Rap", "Reggae", "Rock", "Techno", "Industrial",
    "Alternative", "Ska", "Death Metal", "Pranks", "Soundtrack", "Euro-Techno", "Ambient", "Trip-Hop",
    "Vocal", "Jazz+Funk", "Fusion", "Trance", "Classical", "Instrumental", "Acid", "House", "Game",
    "Sound Clip", "Gospel", "Noise", "AlternRock", "Bass", "Soul", "Punk", "Space", "Meditative",
    "Instrumental Pop", "Instrumental Rock", "Ethnic", "Gothic", "Darkwave", "Techno-Industrial",
    "Electronic", "Pop-Folk", "Eurodance", "Dream", "Southern Rock", "Comedy", "Cult", "Gangsta",
    "Top 40", "Christian Rap", "Pop/Funk", "Jungle", "Native American", "Cabaret", "New Wave",
    "Psychadelic", "Rave", "Showtunes", "Trailer", "Lo-Fi", "Tribal", "Acid Punk", "Acid Jazz", "Polka",
    "Retro", "Musical", "Rock & Roll", "Hard Rock", "Folk", "Folk/Rock", "National folk", "Swing",
    "Fast-fusion", "Bebob", "Latin", "Revival", "Celtic", "Bluegrass", "Avantgarde", "Gothic Rock",
    "Progressive Rock", "Psychedelic Rock", "Symphonic Rock", "Slow Rock", "Big Band", "Chorus",
    "Easy Listening", "Acoustic", "Humour", "Speech", "Chanson", "Opera", "Chamber Music", "Sonata",
    "Symphony", "Booty Bass", "Primus", "Porn Groove", "Satire", "Slow Jam", "Club", "Tango", "Samba",
    "Folklore", "Ballad", "Power Ballad", "Rhythmic Soul", "Freestyle", "Duet", "Punk Rock",
    "Drum Solo", "A Capella", "Euro-House", "Dance Hall", "Goa", "Drum & Bass", "Club House",
    "Hardcore", "Terror", "Indie", "BritPop", "NegerPunk", "Polsk Punk", "Beat", "Christian Gangsta",
    "Heavy Metal", "Black Metal", "Crossover", "Contemporary C", "Christian Rock", "Merengue", "Salsa",
    "Thrash Metal", "Anime", "JPop", "SynthPop"};

// A field filled to its full width has no NUL and is taken whole; blanks used as padding are kept.
std::string TrimNull(std::string_view text) {
  size_t z = text.find('\0');
  return std::string(z == std::string_view::npos ? text : text.substr(0, z));
}

}  // namespace

std::string clsID3V111Reader::GenreName(int number) {
  // The upper bound must match the 148 entries of kGenres, as the index below is not checked
  // again.
  if (number < 0 || number > 147) return {};
  return kGenres[number];
}

void clsID3V111Reader::ClearTag() {
  song_title_.clear();
  artist_.clear();
  album_.clear();
  year_.clear();
  comment_.clear();
  genre_.clear();
  track_ = 0;
}

void clsID3V111Reader::ReadID3V111Tag(const std::string& strFileName, bool bolDetermineTagPresent) {
  platform::BinaryFile file(strFileName);
  if (!file.is_open()) return;  // the instance stays exactly as it was
  std::string block;
  // The size test comes first, so the offset cannot turn negative on a file shorter than the tag.
  bool ok = file.size() >= 128 && file.read_exact(file.size() - 128, 128, block);
  file.close();
  if (!ok) {
    // Only the flag drops here; the texts of an earlier read stay, whereas a block without "TAG"
    // leaves them cleared.
    tag_present_ = false;
    return;
  }
  ClearTag();
  if (block.compare(0, 3, "TAG") != 0) {
    tag_present_ = false;
    return;
  }
  if (bolDetermineTagPresent) {
    tag_present_ = true;
    return;
  }
  // A view into block, so block must live until the last field is copied out.
  std::string_view b = block;
  song_title_ = TrimNull(b.substr(3, 30));
  artist_ = TrimNull(b.substr(33, 30));
  album_ = TrimNull(b.substr(63, 30));
  year_ = TrimNull(b.substr(93, 4));
  // The comment covers bytes 97 to 124; byte 125 is not used, 126 is the track and 127 the genre.
  comment_ = TrimNull(b.substr(97, 28));
  track_ = static_cast<uint8_t>(block[126]);
  // Genre bytes 148 to 255 give an empty text.
  genre_ = GenreName(static_cast<unsigned char>(block[127]));
  tag_present_ = true;
}

}  // namespace tags
