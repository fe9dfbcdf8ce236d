/*
 * Applies the records of a skin file to buttons, labels and backgrounds. The calls draw their
 * items from the shared reader in, so they must follow the file's order. Picture names that fail
 * the relative-path check gather in refused without failing the call.
 */
#include "player/skin/skin_readers.h"

#include "platform/files/paths.h"
#include "skin/value_writer.h"

namespace player {

bool picture_name_refused(const std::string& name) {
  return !name.empty() && !platform::relative_components(name);
}

}  // namespace player

namespace player::skin_readers {

Reading::Reading(skin::ItemReader& values, fs::path skin_folder) : in(values), folder(std::move(skin_folder)) {}

bool Reading::button(skin::SkinButton& b, const skin::ButtonForm& form) {
  std::string name;
  const bool ok = skin::apply_button_record(in, b, form, folder, &name);
  if (picture_name_refused(name)) refused.push_back(name);
  // Both the flag and the callback are needed here, and a name for which picture_file gives
  // nothing passes. By now b already holds the record's values.
  if (ok && stop_at_unreadable_picture && loads_as_picture)
    if (auto file = skin::picture_file(folder, name); file && !loads_as_picture(*file)) return false;
  return ok;
}

bool Reading::background(const std::function<void(const fs::path&)>& set) {
  std::optional<fs::path> file;
  if (!picture(file)) return false;
  if (file) set(*file);
  return true;
}

bool Reading::label(skin::SkinLabel& l, unsigned guard, bool whole_line_size) {
  return skin::apply_label_record(in, l, skin::BoxForm{false, guard}, whole_line_size);
}

bool Reading::picture(std::optional<fs::path>& file) {
  std::string name;
  if (!in.text(name)) return false;
  if (picture_name_refused(name)) refused.push_back(name);
  file = skin::picture_file(folder, name);
  return true;
}

}  // namespace player::skin_readers
