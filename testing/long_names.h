#pragma once
// A music library of long names, as a real one holds them: artists such as
// "... and His Swing Orchestra", live albums under their full titles, track
// titles with their take and venue, 50 to 60 characters each (the track
// records' fields hold 60), an "&" in an artist and in one of its albums,
// and one compilation. Each album is a folder of tagged MP3s (ID3v2.3) with
// its cover; the audio track database and album index list them as the
// library builder would.
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

struct LongNameTrack {
  std::string path, artist, title, album;
};

struct LongNameLibrary {
  std::vector<LongNameTrack> tracks;  // in database order
  std::vector<std::string> artists;   // each once, in index order
  // The album with more tracks than a track list page shows, and the
  // compilation, by folder (ending in "/").
  std::string biggest_album, compilation;
};

// Writes the library under `home`: its folders under "long names/", and
// "Records.rec" and "Records.cvr" in place of any there. Empty `why` when
// it did, else what failed.
LongNameLibrary write_long_name_library(const std::filesystem::path& home, std::string& why);

}  // namespace testing_support
