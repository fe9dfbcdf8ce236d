#pragma once
// genre.ini (the genre screen: its background, 28 genre labels and the
// six buttons) and genre_bar.ini (the genre style, and the genre bar's
// place and ten buttons). The player reads both by line position.
#include <filesystem>

namespace restyler {

struct Restyler;

inline constexpr int kGenreIniLines = 301;
// The two shorter files the genre reader takes as complete: without the
// three "Genre Buttons " records and the last arrow, or without the arrow.
inline constexpr int kGenreIniLinesWithoutChoices = 250;
inline constexpr int kGenreIniLinesWithoutLastArrow = 289;
inline constexpr int kGenreBarIniLines = 135;

// Writers: false when the file could not be written (an old file is kept).
bool save_genre_ini(Restyler& app, const std::filesystem::path& path);
bool save_genre_bar_ini(Restyler& app, const std::filesystem::path& path);
// Readers: false when no file is there (nothing changes then). A value
// that cannot be read stops the reader; what it applied stays.
// genre.ini's first line, the navigation style, is nav.ini's to set and is
// passed over.
bool load_genre_ini(Restyler& app, const std::filesystem::path& path);
// A genre style other than 0 and 1 is no entry of the box, which keeps its
// choice; the bar and its buttons are read all the same.
bool load_genre_bar_ini(Restyler& app, const std::filesystem::path& path);

}  // namespace restyler
