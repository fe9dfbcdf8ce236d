#pragma once
// search_choice.ini: the search choice screen's background, its place and
// size, the three choice buttons, its label and the cancel button. Save
// Skin spells it "search_Choice.ini"; the two names are one file. The
// player reads as far as the choice buttons.
#include <filesystem>

namespace restyler {

struct Restyler;

inline constexpr int kSearchChoiceIniLines = 65;
// The shorter files the reader takes as complete: what the player reads alone,
// and that with the label.
inline constexpr int kSearchChoiceIniPlayersLines = 44;
inline constexpr int kSearchChoiceIniLinesWithLabel = 52;

bool save_search_choice_ini(Restyler& app, const std::filesystem::path& path);
// False when no file is there (nothing changes then). A value that cannot
// be read stops the reader; what it applied stays.
bool load_search_choice_ini(Restyler& app, const std::filesystem::path& path);

}  // namespace restyler
