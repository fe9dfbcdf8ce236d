#pragma once
// The ID3v2.3 writer class: puts a tag built from its properties at the
// start of an MP3 file in place of any ID3v2 tag there, or removes that tag.
// The file is rewritten beside itself and renamed into place only when
// whole, so a failure leaves it as it was; a new tag that fits the space of
// the old one (its frames and padding) is written over it in place and the
// audio is not copied. Failures go to the tag report callback.
#include <cstdint>
#include <string>
#include <vector>

namespace tags {

namespace detail {
struct Id3TagPlan;
}

class clsID3V230Writer {
 public:
  clsID3V230Writer() = default;

#define TAGS_WRITER_PROPERTY(Name, member) \
  const std::string& Name() const { return member; } \
  void Name(const std::string& v) { member = v; }
  TAGS_WRITER_PROPERTY(SubTitle, sub_title_)
  TAGS_WRITER_PROPERTY(Language, language_)
  TAGS_WRITER_PROPERTY(Graphic, graphic_)
  TAGS_WRITER_PROPERTY(GraphicType, graphic_type_)
  TAGS_WRITER_PROPERTY(GraphicTitle, graphic_title_)
  TAGS_WRITER_PROPERTY(Lyrics, lyrics_)
  TAGS_WRITER_PROPERTY(SyncLyrics, sync_lyrics_)
  TAGS_WRITER_PROPERTY(Composer, composer_)
  TAGS_WRITER_PROPERTY(OriginalArtist, original_artist_)
  TAGS_WRITER_PROPERTY(Copyright, copyright_)
  TAGS_WRITER_PROPERTY(URL, url_)
  TAGS_WRITER_PROPERTY(EncodedBy, encoded_by_)
  TAGS_WRITER_PROPERTY(SongTitle, song_title_)
  TAGS_WRITER_PROPERTY(artist, artist_)
  TAGS_WRITER_PROPERTY(album, album_)
  TAGS_WRITER_PROPERTY(Year, year_)
  TAGS_WRITER_PROPERTY(Comment, comment_)
  TAGS_WRITER_PROPERTY(Track, track_)
  TAGS_WRITER_PROPERTY(Genre, genre_)
#undef TAGS_WRITER_PROPERTY

  // Removes an ID3v2 tag at the start of the file. True when the file is
  // as asked (also when it had no tag); false, with a report, when it
  // could not be changed and is left as it was.
  bool RemoveID3V230Tag(const std::string& path);
  // Replaces the file's ID3v2 tag by one built from the properties (all of
  // them empty: the tag is removed). The properties are not changed.
  bool WriteID3V230Tag(const std::string& path);
  // The picture type number of a picture type's name (any case); 0 for
  // a name not in the list.
  static uint8_t GetGraphicType(const std::string& name);

  // Copy blocks of the audio and of picture files.
  static constexpr int64_t kBlockSize = 0x200000;

 private:
  bool plan(detail::Id3TagPlan& p, std::string& error) const;

  std::string sub_title_, language_, graphic_, graphic_type_, graphic_title_, lyrics_, sync_lyrics_, composer_,
      original_artist_, copyright_, url_, encoded_by_, song_title_, artist_, album_, year_, comment_, track_, genre_;
};

}  // namespace tags
