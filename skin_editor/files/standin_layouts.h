#pragma once
// Stand-in layouts of the skin files whose own reader and writer are not
// written yet. Each stand-in names the controls and picture names its file
// holds and stores them in the common records (buttons place-first with a
// picture line, labels, boxes, geometry, whole numbers, picture names), in
// one fixed order, so a skin saved and loaded again comes back whole. A
// file's own reader and writer replace its stand-in in the pair table.
#include <filesystem>
#include <string_view>

namespace restyler {

struct Restyler;

bool standin_load(Restyler& app, std::string_view file, const std::filesystem::path& path);
bool standin_save(Restyler& app, std::string_view file, const std::filesystem::path& path);

}  // namespace restyler
