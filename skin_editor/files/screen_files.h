#pragma once
// The search, Top 20, decades chart, search results, jump-to-letter,
// history, options, search tab and spin files: each a reader and writer
// pair over the preview, by the layouts of screen_layouts.h.
//
// A writer returns false when its file could not be written (the old one
// is kept then). A reader returns false when no file is there, and nothing
// changes; a value that cannot be read stops it, and what it applied stays.
// Picture names resolve in the Loaded Skin's folder, and a name that would
// leave that folder finds no picture.
#include <filesystem>
#include <functional>
#include <string_view>

namespace restyler {

struct Restyler;

inline constexpr int kSearchIniLines = 592;
inline constexpr int kTop20IniLines = 452;
inline constexpr int kTop20IniShortLines = 212;  // older files: no entry labels
inline constexpr int kDecades2IniLines = 291;
inline constexpr int kSearchResIniLines = 379;
inline constexpr int kJumpToLetterIniLines = 369;
inline constexpr int kJumpToLetter2IniLines = 351;
inline constexpr int kHistoryIniLines = 199;
inline constexpr int kOptionsIniLines = 146;
inline constexpr int kSearchTabIniLines = 39;
inline constexpr int kSpinIniLines = 12;

using SkinFileFunction = std::function<bool(Restyler&, const std::filesystem::path&)>;
// The reader and writer of one of these files; empty for any other file.
SkinFileFunction screen_file_reader(std::string_view file);
SkinFileFunction screen_file_writer(std::string_view file);

bool save_search_ini(Restyler& app, const std::filesystem::path& path);
bool load_search_ini(Restyler& app, const std::filesystem::path& path);
bool save_top20_ini(Restyler& app, const std::filesystem::path& path);
bool load_top20_ini(Restyler& app, const std::filesystem::path& path);
bool save_decades2_ini(Restyler& app, const std::filesystem::path& path);
bool load_decades2_ini(Restyler& app, const std::filesystem::path& path);
bool save_search_res_ini(Restyler& app, const std::filesystem::path& path);
bool load_search_res_ini(Restyler& app, const std::filesystem::path& path);
bool save_jumptoletter_ini(Restyler& app, const std::filesystem::path& path);
bool load_jumptoletter_ini(Restyler& app, const std::filesystem::path& path);
bool save_jumptoletter2_ini(Restyler& app, const std::filesystem::path& path);
bool load_jumptoletter2_ini(Restyler& app, const std::filesystem::path& path);
bool save_history_ini(Restyler& app, const std::filesystem::path& path);
bool load_history_ini(Restyler& app, const std::filesystem::path& path);
bool save_options_ini(Restyler& app, const std::filesystem::path& path);
bool load_options_ini(Restyler& app, const std::filesystem::path& path);
bool save_search_tab_ini(Restyler& app, const std::filesystem::path& path);
bool load_search_tab_ini(Restyler& app, const std::filesystem::path& path);
bool save_spin_ini(Restyler& app, const std::filesystem::path& path);
bool load_spin_ini(Restyler& app, const std::filesystem::path& path);

}  // namespace restyler
