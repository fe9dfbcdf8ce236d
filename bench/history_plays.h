#pragma once
// The play history of a big library, shared by the start-up benchmarks
// that start the player in their process and as a whole process.
#include <filesystem>
#include <string>

#include "player/playback/play_history.h"
#include "records/records.h"

namespace history_bench {

// Plays of as many different tracks as plays, as a big library's history
// holds after a year: the folder's own tracks first, then tracks by the
// same artists in folders beside theirs (paths that need not exist), so
// the play-count list holds a row a play. Empty when the folder holds no
// tracks.
inline std::string plays_of_different_tracks(const std::filesystem::path& folder, int plays) {
  const auto tracks = records::read_tracks(folder / "Records.rec");
  std::string file;
  if (tracks.empty()) return file;
  file.reserve(size_t(plays) * player::kHistoryRecordLength);
  for (int i = 0; i < plays; ++i) {
    const auto& t = tracks[size_t(i) % tracks.size()];
    const size_t round = size_t(i) / tracks.size();
    std::string path = t.path;
    if (round > 0) {
      const auto slash = path.find_last_of('/');
      path.insert(slash == std::string::npos ? 0 : slash, " (" + std::to_string(round) + ")");
    }
    file += player::encode_history(
        {t.artist, round ? t.title + " (" + std::to_string(round) + ")" : t.title, t.album, path, "12/15/2026",
         "3:00:00 AM"});
  }
  return file;
}

}  // namespace history_bench
