#pragma once
// What the editor's screenshot programs share: where the pictures go, a
// picture of the whole screen once pending events are drawn, and a count
// of the steps that did not take (the program's exit status).
#include <filesystem>
#include <string>

namespace restyler::testing {

// CORVANE_SCREENSHOT_DIR, else the temporary folder; made if missing.
std::filesystem::path screenshot_folder();

// The whole screen as folder/name.png after the pending events are
// handled; false, said on stderr, when the file cannot be written.
bool save_screen_shot(const std::filesystem::path& folder, const std::string& name);

// Steps that did not take, each said on stderr.
struct ShotChecks {
  int failures = 0;
  void operator()(bool ok, const char* what);
  int exit_code() const { return failures ? 1 : 0; }
};

}  // namespace restyler::testing
