#pragma once
// The decades charts' three choosers: decades_year.ini (57 year buttons,
// six decade labels, the panel, its back button), decades_month.ini (twelve
// month buttons, the panel, its back button) and decades_selector.ini (the
// chart selection: panel, six boxes, six labels, the decade choice
// button; the player does not read it). Each begins with its background.
#include <filesystem>

namespace restyler {

struct Restyler;

inline constexpr int kDecadesYearIniLines = 749;
// Shorter files the year reader takes as complete: up to the labels, and
// up to the panel.
inline constexpr int kDecadesYearIniLinesToLabels = 733;
inline constexpr int kDecadesYearIniLinesToPanel = 737;
inline constexpr int kDecadesMonthIniLines = 161;
inline constexpr int kDecadesSelectorIniLines = 90;
// A selector file without the button is complete too.
inline constexpr int kDecadesSelectorIniLinesToLabels = 77;

// Writers: false when the file could not be written (an old file is kept).
bool save_decades_year_ini(Restyler& app, const std::filesystem::path& path);
bool save_decades_month_ini(Restyler& app, const std::filesystem::path& path);
bool save_decades_selector_ini(Restyler& app, const std::filesystem::path& path);
// Readers: false when no file is there (nothing changes then). A value
// that cannot be read stops the reader; what it applied stays. A year or
// month button that finds no picture ends with its record's size.
bool load_decades_year_ini(Restyler& app, const std::filesystem::path& path);
bool load_decades_month_ini(Restyler& app, const std::filesystem::path& path);
bool load_decades_selector_ini(Restyler& app, const std::filesystem::path& path);

}  // namespace restyler
