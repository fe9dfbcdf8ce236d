/*
 * Builds a music library on disk from fixed tables of artists, albums and titles. For each album
 * it makes a folder with a cover, then writes silent MP3s and tags them, collecting the track and
 * album records in memory as it goes. The two databases are written last, after every file they
 * list. The returned lists are filled in the same pass, so they follow the order of the album
 * table; the first failure ends the work and leaves them partly filled.
 */
#include "testing/long_names.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <fstream>

#include "records/records.h"
#include "tags/id3v2_writer.h"

namespace testing_support {

namespace fs = std::filesystem;

namespace {

struct Album {
  const char* artist;  // nullptr: a compilation of the artists below
  const char* title;
  const char* year;
  int tracks;
};

// Albums refer to these by index, and the compilation takes its track artists from the first
// three, so changing the order changes both.
const char* const kArtists[] = {
    "Count Bartholomew Fitzgerald and His Swing Orchestra",
    "The Extraordinarily Long Named Orchestra And Choir",
    "Little Jimmy Washington & The Midnight Ramblers Revue",
    "Dr. Hieronymus Applebaum's Travelling Medicine Show Band",
    "Mahalia Constance Beauregard and the Sanctified Singers",
    "Sir Reginald Ffoulkes-Montgomery and His Palm Court Players",
};

// In the album index's order, by artist; the first holds more tracks than
// a page of the track list shows.
const Album kAlbums[] = {
    {kArtists[0], "Live at the Royal Albert Hall, London, 14th November 1971", "1971", 15},
    {kArtists[0], "The Complete Columbia Studio Recordings 1955-1961 (Remaster)", "1961", 3},
    {kArtists[3], "Cure-All Tonics, Snake Oil Blues and Other Remedies, Vol. 1", "1929", 3},
    {kArtists[2], "An Evening at Carnegie Hall & The Legendary Concert, Part 1", "1962", 2},
    {kArtists[2], "Songs for Swinging Lovers Under the Moonlight (Deluxe Ed.)", "1958", 3},
    {kArtists[4], "How I Got Over (The Complete Apollo Sessions, Disc Three)", "1951", 2},
    {kArtists[4], "Precious Lord, Take My Hand: Live at the Newport Festival", "1958", 3},
    {kArtists[5], "Music for a Summer Afternoon on the Promenade (Expanded)", "1937", 2},
    {kArtists[5], "Tea Dances at the Grand Pump Room, Bath: The 1936 Broadcasts", "1936", 3},
    {kArtists[1], "Hymns, Anthems and Processionals for the Longest Night", "1986", 2},
    {kArtists[1], "Requiem for the Unfinished Cathedral, Recorded in Concert", "1984", 3},
    {nullptr, "The Greatest Big Band Hits of the Forties, Volume Two (Live)", "1995", 4},
};

// Used as a ring that runs on from album to album. The first album's 15 tracks use each title
// once, and the second album starts again at the first title.
const char* const kTitles[] = {
    "Stompin' at the Savoy (Live at the Royal Albert Hall, 1971)",
    "I Can't Give You Anything but Love, Baby (Alternate Take 3)",
    "Medley: In the Mood / Moonlight Serenade / String of Pearls",
    "When the Saints Go Marching In (Extended Version, Live 1971)",
    "Sing, Sing, Sing (With a Swing) - Complete Concert Version",
    "Take the 'A' Train (Rehearsal Take, Studio B, New York City)",
    "Don't Get Around Much Anymore (Previously Unissued Master)",
    "It Don't Mean a Thing (If It Ain't Got That Swing) (Reprise)",
    "Chattanooga Choo Choo (Broadcast from Glen Island Casino)",
    "Boogie Woogie Bugle Boy of Company B (Orchestral Version)",
    "Ev'ry Time We Say Goodbye, I Die a Little (Late Show, 1971)",
    "Begin the Beguine (Extended Dance Arrangement, Side Two)",
    "Moonlight in Vermont (Instrumental, Featuring the Strings)",
    "The Very Thought of You (Encore, With Audience Introduction)",
    "One O'Clock Jump / Jumpin' at the Woodside (Closing Medley)",
};

// An MP3 of about `seconds` of silence at 32 kbit/s, 44.1 kHz: whole frames
// of a header and empty side information, which a decoder plays.
std::string silent_mp3(int seconds) {
  constexpr size_t kFrame = 104;  // 144 * 32000 / 44100, without padding
  std::string frame = {'\xFF', '\xFB', '\x10', '\x00'};
  frame.resize(kFrame, '\0');
  std::string b;
  // A frame holds 1152 samples, so 19 seconds give 837900 / 1152 = 727 whole frames, or 75608
  // bytes. Multiplying before dividing keeps the fraction from being lost early.
  for (int i = 0; i < seconds * 44100 / 1152; ++i) b += frame;
  return b;
}

// A file name may hold no "/".
std::string file_name_of(std::string name) {
  // A slash would otherwise split the name into folders, as in "Medley: In the Mood / Moonlight
  // Serenade". Tags and records keep the slash.
  std::replace(name.begin(), name.end(), '/', '-');
  return name;
}

// The hue moves on by 47 degrees for each album, so the covers differ: album 1 has hue 47 with a
// stripe at 227, album 8 has 376 - 360 = 16.
bool write_cover(const fs::path& p, int n) {
  QImage img(64, 64, QImage::Format_RGB32);
  img.fill(QColor::fromHsv((n * 47) % 360, 160, 200));
  // The painter is a temporary that ends with this statement, so the drawing is finished before
  // the image is saved.
  QPainter(&img).fillRect(8, 8, 48, 20, QColor::fromHsv((n * 47 + 180) % 360, 200, 120));
  return img.save(QString::fromStdString(p.string()), "JPG");
}

}  // namespace

// why is only set on failure and never cleared, so the caller must pass it in empty to tell
// success from failure.
LongNameLibrary write_long_name_library(const fs::path& home, std::string& why) {
  LongNameLibrary lib;
  std::string tracks, albums;
  int title_at = 0, n = 0;
  for (const Album& a : kAlbums) {
    const std::string album_artist = a.artist ? a.artist : "Various Artists";
    const fs::path folder = home / "long names" / file_name_of(album_artist) / file_name_of(a.title);
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The error code is tested, not the call's result, because a folder that already exists gives
    // false without being an error.
    if (ec || !write_cover(folder / "Cover.jpg", ++n)) {
      why = "cannot write " + folder.string();
      return lib;
    }
    const std::string folder_path = folder.string() + "/";
    // Only the album of 15 tracks passes this. A second one above 13 would take its place, as the
    // last match stays.
    if (a.tracks > 13) lib.biggest_album = folder_path;
    if (!a.artist) lib.compilation = folder_path;
    albums += records::encode_album({folder_path, album_artist, a.title, "2024-06-01"});
    // Artists with several albums are added once, at their first. The compilation adds no name,
    // though its tracks carry artists from the list.
    if (a.artist && std::find(lib.artists.begin(), lib.artists.end(), a.artist) == lib.artists.end())
      lib.artists.push_back(a.artist);
    for (int t = 1; t <= a.tracks; ++t) {
      // The compilation's four tracks get artists 0, 1, 2 and 0, while its album record says
      // "Various Artists".
      const std::string artist = a.artist ? a.artist : kArtists[(t - 1) % 3];
      const std::string title = kTitles[title_at++ % std::size(kTitles)];
      char number[16];
      std::snprintf(number, sizeof number, "%02d ", t);
      const fs::path file = folder / (number + file_name_of(title) + ".mp3");
      // The temporary stream closes at the end of this statement, so the audio is in the file
      // before the tag writer opens it.
      std::ofstream(file, std::ios::binary) << silent_mp3(19);
      tags::clsID3V230Writer tag;
      tag.SongTitle(title);
      tag.artist(artist);
      tag.album(a.title);
      tag.Year(a.year);
      tag.Track(std::to_string(t));
      if (!tag.WriteID3V230Tag(file.string())) {
        why = "cannot tag " + file.string();
        return lib;
      }
      lib.tracks.push_back({file.string(), artist, title, a.title});
      tracks += records::encode_track({file.string(), artist, title, a.title, 0, "2024-06-01"});
    }
  }
  auto write = [&](const char* name, const std::string& bytes) {
    std::ofstream out(home / name, std::ios::binary | std::ios::trunc);
    out << bytes;
    // The flush brings out errors of the buffered write, and a file that did not open fails here
    // too.
    return bool(out.flush());
  };
  if (!write("Records.rec", tracks) || !write("Records.cvr", albums)) why = "cannot write the databases";
  return lib;
}

}  // namespace testing_support
