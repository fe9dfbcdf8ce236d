#pragma once
// What a preview button does when it is clicked (selected for the Tools
// window), pressed (the grab point; a right press gives it a picture) and
// dragged with the left button (moved inside its panel). One routine an
// event for every group; the group says how it differs.
#include <filesystem>
#include <optional>
#include <QImage>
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

// What a right press on a holder of a picture (a button, the picture
// frame) decided: the picture stays, is taken away, or a new one was
// loaded and copied into the skin (picture and its skin-relative name).
struct PictureChoice {
  enum class Outcome { kept, removed, taken };
  Outcome outcome = Outcome::kept;
  QImage picture;
  std::string name;
};

// Asks whether to replace or take away a picture the holder has, then
// lets the operator choose a file, loads it and copies it into the skin.
// `holder` starts the question ("This button"), `keeper` the messages
// saying the old picture stays ("The button"); `title` heads the boxes.
PictureChoice choose_skin_picture(Restyler& app, bool has_picture, const std::string& entry, const std::string& holder,
                                  const std::string& keeper, const char* title);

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
