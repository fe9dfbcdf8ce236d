/*
 * Reads a screen's background line and, when it leads to a file that loads, gives the same image
 * to panel and thumbnail, testing it first so that a bad file changes neither.
 */
#include "files/screen_background.h"

#include <QImage>
#include <optional>

#include "platform/ui/pictures.h"
#include "skin/records.h"

namespace restyler {

namespace fs = std::filesystem;
namespace ui = platform::ui;

bool apply_background(skin::ItemReader& in, const fs::path& folder, std::string& name, ui::PictureBox& panel,
                      ui::Image& thumbnail) {
  std::optional<fs::path> file;
  if (!skin::read_background_line(in, folder, name, file)) return false;
  if (!file) return true;
  QImage pic = ui::LoadPicture(file->string());
  if (pic.isNull()) return true;
  thumbnail.set_Picture(pic);
  panel.set_Picture(pic);
  return true;
}

}  // namespace restyler
