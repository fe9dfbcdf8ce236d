#pragma once
// A program folder for the editor's tests: a generated player settings
// file, skin folders, and the editor started on it with the start-up
// question answered from a script.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/testing/scripted_responder.h"
#include "shell/restyler.h"
#include "testing/temp_folder.h"

namespace restyler::testing {

// The player's settings file as the player writes it (one value a line,
// CR LF): ten values, the skin count, the names, six values, the current
// skin and 58 more values.
std::string settings_text(const std::vector<std::string>& skins, const std::string& current);

struct EditorFixture {
  EditorFixture();
  testing_support::TempFolder dir;
  platform::ui::testing::ScriptedResponder* responder;
  std::unique_ptr<Restyler> app;
  bool ended = false;

  void write_settings(const std::vector<std::string>& skins, const std::string& current,
                      const std::string& file = "corvane.ini");
  // A new editor whose start-up question gets this answer.
  Restyler& start(int answer);
  // A new editor (start-up question cancelled) whose Loaded Skin is name,
  // its folder and images folder made. Returns the skin's folder.
  std::filesystem::path start_on_skin(const std::string& name);
  // The folder of a skin under the program folder's Skins.
  std::filesystem::path skin_dir(const std::string& name) const;
  // All files of a folder, name to bytes.
  static std::vector<std::pair<std::string, std::string>> files_of(const std::filesystem::path& folder);
};

// The lines of a text file, without their line ends.
std::vector<std::string> lines_of(const std::filesystem::path& p);
// A BMP of one colour (its folder made); tests tell pictures apart by size.
bool write_picture(const std::filesystem::path& file, int w, int h = 4, unsigned argb = 0xff336699);

// A cover layout of N = last with slot i at places derived from i.
std::string cover_layout_text(int text_only, int last, bool closing_flags = true);

}  // namespace restyler::testing
