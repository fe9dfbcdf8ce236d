#pragma once
// queue.ini: the queue screen's two scroll buttons and eight action
// buttons, its title label, the five cover boxes and the 26 row labels.
// The screen's picture is skin.ini's and its place main.ini's.
#include <filesystem>

namespace restyler {

struct Restyler;

inline constexpr int kQueueIniLines = 356;

bool save_queue_ini(Restyler& app, const std::filesystem::path& path);
// False when no file is there (nothing changes then). A value that cannot
// be read stops the reader; what it applied stays. Label places are set
// whatever they are, a negative Top too.
bool load_queue_ini(Restyler& app, const std::filesystem::path& path);

}  // namespace restyler
