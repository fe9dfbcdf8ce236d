#pragma once
// The skin's general styles, held by the Tools window's samples: font.ini
// (the text colours), back.ini (the queue and search backdrop), genbut.ini
// (the two sample buttons) and label.ini (the album and artist titles under
// the covers, passed on to the preview's titles); and progress.ini, the
// place and size of the preview's progress bar.
#include <filesystem>

namespace restyler {

struct Restyler;

inline constexpr int kFontIniLines = 2;
inline constexpr int kBackIniLines = 2;
inline constexpr int kGenbutIniLines = 16;
inline constexpr int kLabelIniLines = 9;
inline constexpr int kProgressIniLines = 4;

// Writers: false when the file could not be written (an old file is kept).
bool save_font_ini(Restyler& app, const std::filesystem::path& path);
bool save_back_ini(Restyler& app, const std::filesystem::path& path);
bool save_genbut_ini(Restyler& app, const std::filesystem::path& path);
bool save_label_ini(Restyler& app, const std::filesystem::path& path);
bool save_progress_ini(Restyler& app, const std::filesystem::path& path);
// Readers: false when no file is there (nothing changes then). A value
// that cannot be read stops the reader; what it applied stays, and no
// value is taken twice.
bool load_font_ini(Restyler& app, const std::filesystem::path& path);
bool load_back_ini(Restyler& app, const std::filesystem::path& path);
bool load_genbut_ini(Restyler& app, const std::filesystem::path& path);
bool load_label_ini(Restyler& app, const std::filesystem::path& path);
bool load_progress_ini(Restyler& app, const std::filesystem::path& path);

}  // namespace restyler
