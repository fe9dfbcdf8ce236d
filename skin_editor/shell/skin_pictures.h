#pragma once
// A picture the operator chooses for the skin being edited, made part of
// the skin, so that the name the skin files store finds it at the next
// load and a saved skin is complete wherever it goes.
#include <filesystem>
#include <optional>
#include <string>

namespace restyler {

// The name to store for the chosen picture file. Inside the skin's folder
// it is named by its place there ("\images\play.bmp"); from elsewhere it
// is "\" + the folder that holds it + "\" + its name (a file at the top of
// the file system goes to the top of the skin's folder) and is copied to
// that place; a different picture already there is kept and the copy takes
// the next free numbered name ("\images\play 2.bmp"). Without a skin
// (skin nullopt) nothing is copied. nullopt when the copy failed.
std::optional<std::string> take_picture_into_skin(const std::optional<std::filesystem::path>& skin,
                                                  const std::filesystem::path& chosen);

}  // namespace restyler
