#pragma once
// What a preview button does when it is clicked (selected for the Tools
// window), pressed (the grab point; a right press gives it a picture) and
// dragged with the left button (moved inside its panel). One routine an
// event for every group; the group says how it differs.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace restyler {

struct Restyler;
struct ButtonGroup;

// The skin-relative name of a picture file: "\", the folder that holds it,
// "\" and its name ("C:\Skins\Night\images\play.bmp" and
// "/srv/skins/Night/images/play.bmp" give "\images\play.bmp"). Either
// separator counts. nullopt for a path with fewer than two separators.
std::optional<std::string> picture_name_of(std::string_view path);

// The folder of the skin being edited; nullopt when none is named.
std::optional<std::filesystem::path> edited_skin_folder(Restyler& app);

// Click: the selection, then the button's values into the Tools window.
void select_button(Restyler& app, const ButtonGroup& group, int index);
// MouseDown: a right press chooses the button's picture; every press
// records the grab point.
void press_button(Restyler& app, const ButtonGroup& group, int index, int Button, int Shift, float X, float Y);
// MouseMove: one drag step with the left button held.
void drag_button(Restyler& app, const ButtonGroup& group, int index, int Button, int Shift, float X, float Y);

// The window title while a position-showing button is moved over.
std::string position_title(float left, float top);

}  // namespace restyler
