/*
 * Handles pending events, grabs the primary screen and saves it as a PNG, and counts failed steps
 * towards a program's exit status.
 */
#include "tests/screenshot_run.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <cstdio>
#include <cstdlib>

#include "platform/ui/core.h"

namespace restyler::testing {

namespace fs = std::filesystem;

fs::path screenshot_folder() {
  const char* env = std::getenv("CORVANE_SCREENSHOT_DIR");
  const fs::path out = env ? env : fs::temp_directory_path();
  fs::create_directories(out);
  return out;
}

bool save_screen_shot(const fs::path& folder, const std::string& name) {
  // Handling one event can post another, such as a repaint, so a single pass might leave the
  // picture half drawn.
  for (int k = 0; k < 10; ++k) platform::ui::do_events();
  // Window 0 stands for the whole screen.
  QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
  const auto path = folder / (name + ".png");
  if (screen.save(QString::fromStdString(path.string()))) return true;
  std::fprintf(stderr, "cannot write %s\n", path.c_str());
  return false;
}

void ShotChecks::operator()(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "did not take: %s\n", what);
  ++failures;
}

}  // namespace restyler::testing
