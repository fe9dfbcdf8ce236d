#pragma once
// nav.ini (the album view's navigation style, navigation and tab buttons,
// page label and slider panels) and tab.ini (the tab buttons' captions and
// looks again, read after nav.ini so they win).
#include <filesystem>

namespace restyler {

struct Restyler;

inline constexpr int kNavIniLines = 153;
inline constexpr int kTabIniLines = 40;

bool save_nav_ini(Restyler& app, const std::filesystem::path& path);
bool save_tab_ini(Restyler& app, const std::filesystem::path& path);
// Readers: false when no file is there (nothing changes then). A value
// that cannot be read stops the reader; what it applied stays. The
// navigation style is set through the File Controls window's list, whose
// click handling shows the parts of the album view the style uses.
bool load_nav_ini(Restyler& app, const std::filesystem::path& path);
bool load_tab_ini(Restyler& app, const std::filesystem::path& path);

}  // namespace restyler
