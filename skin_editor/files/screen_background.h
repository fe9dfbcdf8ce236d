#pragma once
// The background line of a screen whose picture its own skin file names
// (genre, search choice, play options, PIN pad, the decades choosers).
#include <filesystem>
#include <string>

#include "platform/ui/controls.h"
#include "skin/item_reader.h"

namespace restyler {

// Reads the name into *name whatever it finds, so the next save writes it
// again. A picture it finds in the skin's folder shows on the screen's
// panel and on its Texture Viewer thumbnail; an empty name, or one whose
// file is missing or no picture, leaves both showing what they show.
// False only when the line cannot be read.
bool apply_background(skin::ItemReader& in, const std::filesystem::path& folder, std::string& name,
                      platform::ui::PictureBox& panel, platform::ui::Image& thumbnail);

}  // namespace restyler
