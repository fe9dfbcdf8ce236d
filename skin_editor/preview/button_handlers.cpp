/*
 * Handles the click, press and drag of a preview button, with the group passed in supplying what
 * differs. A press records the grab point that later drag steps measure from, and a right press
 * first runs the picture dialogue, which ends in kept, removed or taken. A click stores the
 * selection and then copies the button's values into the Tools window. The picture dialogue is
 * separate from the buttons, so that another holder of a picture can use it and apply the result
 * itself.
 */
#include "preview/button_handlers.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/files/paths.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/pictures.h"
#include "preview/button_groups.h"
#include "preview/element_drag.h"
#include "preview/showing_selection.h"
#include "shell/restyler.h"
#include "shell/skin_paths.h"
#include "shell/skin_pictures.h"

namespace restyler {

namespace ui = platform::ui;
namespace fs = std::filesystem;

namespace {

constexpr const char* kPictureTitle = "Button Picture";

// A stored name counts even when the button shows no bitmap or icon, so the operator is still
// asked before that name is replaced or cleared.
bool has_picture(const controls::nxButtons_H& b, const std::string& entry) {
  const auto kind = b.Picture().kind;
  return !entry.empty() || kind == controls::Picture::Kind::Bitmap || kind == controls::Picture::Kind::Icon;
}

void choose_picture(Restyler& app, const ButtonGroup& group, int index) {
  controls::nxButtons_H& b = group.member(index);
  // A reference into the name table: assigning or clearing it below changes the name that is kept
  // for the skin, not a copy.
  std::string& entry = group.entry(index);
  const PictureChoice choice = choose_skin_picture(app, has_picture(b, entry), entry, "This button", "The button", kPictureTitle);
  switch (choice.outcome) {
    case PictureChoice::Outcome::kept: return;
    case PictureChoice::Outcome::removed:
      // The picture and its name are dropped together, otherwise the name would still point at a
      // picture the button no longer shows.
      b.set_Picture(controls::Picture::empty());
      entry.clear();
      return;
    case PictureChoice::Outcome::taken:
      b.set_Picture(choice.picture);
      b.set_PictureSize(3);
      entry = choice.name;
      return;
  }
}

}  // namespace

PictureChoice choose_skin_picture(Restyler& app, bool has_picture, const std::string& entry, const std::string& holder,
                                  const std::string& keeper, const char* title) {
  // The outcome starts as kept, so each early return below, whether from a cancel or a failure,
  // leaves the holder unchanged.
  PictureChoice choice;
  if (has_picture) {
    // Cancel in the file dialog keeps the picture; taking it away is asked for here.
    const std::string shown = entry.empty() ? "" : " (" + entry + ")";
    const int answer = ui::MsgBox(holder + " has a picture" + shown +
                                      ". Choose another picture? No takes the picture away, Cancel keeps it.",
                                  ui::vbYesNoCancel | ui::vbQuestion, title);
    if (answer == ui::vbCancel) return choice;
    if (answer == ui::vbNo) {
      choice.outcome = PictureChoice::Outcome::removed;
      return choice;
    }
  }

  auto& dialog = app.form1.CommonDialog1;
  dialog.Filter = "Image Files|*.bmp;*.jpg;*.gif";
  dialog.FilterIndex = 1;
  // Without a named skin, or when its folder is missing, the dialog's starting folder is left as
  // it was.
  const auto skin = edited_skin_folder(app);
  if (skin && platform::folder_exists(*skin)) dialog.InitDir = skin->string();
  if (!dialog.ShowOpen() || dialog.FileName.empty()) return choice;

  std::error_code ec;
  // The path is made absolute and free of "..", since picture_name_of takes the folder's name from
  // the text of a path. If that fails, the path is used as the dialog gave it.
  fs::path chosen = fs::weakly_canonical(fs::path(dialog.FileName), ec);
  if (ec) chosen = dialog.FileName;
  // Loading comes before copying, so a file that is no readable picture never reaches the skin's
  // folder.
  QImage picture = ui::LoadPicture(chosen.string());
  if (picture.isNull()) {
    ui::MsgBox("The file " + dialog.FileName + " could not be loaded as a picture. " + keeper +
                   " keeps the picture it had.",
               ui::vbExclamation, title);
    return choice;
  }
  const auto name = take_picture_into_skin(skin, chosen);
  if (!name) {
    ui::MsgBox("The picture could not be copied into the skin's folder " + skin->string() + ". " + keeper +
                   " keeps the picture it had.",
               ui::vbExclamation, title);
    return choice;
  }
  // Set only after both the load and the copy succeeded, so taken comes with a picture and a name.
  choice.outcome = PictureChoice::Outcome::taken;
  choice.picture = std::move(picture);
  choice.name = *name;
  return choice;
}

std::optional<fs::path> edited_skin_folder(Restyler& app) {
  const std::string name = app.form4.Combo3.Text();
  if (name.empty()) return std::nullopt;
  return skin_folder_of(name);
}

std::optional<std::string> picture_name_of(std::string_view path) {
  const size_t last = path.find_last_of("\\/");
  // For "/play.bmp" the only separator is at 0, and last - 1 would wrap round to a search of the
  // whole text that finds the same separator again.
  if (last == std::string_view::npos || last == 0) return std::nullopt;
  const size_t before = path.find_last_of("\\/", last - 1);
  if (before == std::string_view::npos) return std::nullopt;
  // For "a/images/play.bmp" the separators are at 1 and 8, so the text from 2 on is kept and
  // becomes "\images\play.bmp" once the slashes are turned.
  std::string name = "\\" + std::string(path.substr(before + 1));
  std::replace(name.begin(), name.end(), '/', '\\');
  return name;
}

void select_button(Restyler& app, const ButtonGroup& group, int index) {
  auto& st = app.st;
  st.SelectedElementKind = group.code;
  // A single button leaves the old index in place, which does no harm because ButtonGroup::member
  // ignores the index for it.
  if (group.array) st.SelectedElementIndex = int16_t(index);
  const controls::nxButtons_H& b = group.member(index);
  Form6& tools = app.form6;
  // Has to come before the first value is set: while it lives, apply_button_field writes nothing
  // back to the button.
  ShowingSelection showing(tools);
  tools.Text1.set_Text(b.Caption());
  tools.Combo1.set_ListIndex(b.ButtonShape());
  tools.Combo2.set_ListIndex(b.ButtonStyle());
  tools.Combo4.set_ListIndex(b.GradientMode());
  tools.Text3[0].set_Text(platform::single_text(b.Height()));
  tools.Text3[1].set_Text(platform::single_text(b.Width()));
}

void press_button(Restyler& app, const ButtonGroup& group, int index, int Button, int, float X, float Y) {
  // Button is a set of bits, so the right button is found even when another is held with it.
  if (Button & ui::vbRightButton) choose_picture(app, group, index);
  app.st.DragGrabX = X;
  app.st.DragGrabY = Y;
}

std::string position_title(float left, float top) {
  return "Corvane Skin Creator BETA  X:" + platform::str_single(left) + " Y:" + platform::str_single(top);
}

void drag_button(Restyler& app, const ButtonGroup& group, int index, int Button, int, float X, float Y) {
  controls::nxButtons_H& b = group.member(index);
  // This runs before the test for the left button, so a plain move of the pointer also brings the
  // button back from beyond the top or left edge.
  if (group.moves_to_origin) {
    if (b.Top() < 0) b.set_Top(0);
    if (b.Left() < 0) b.set_Left(0);
  }
  // The title shows the place before this step's move; the next move event shows the new one.
  if (group.shows_position) app.form1.set_Caption(position_title(b.Left(), b.Top()));
  if (!(Button & ui::vbLeftButton)) return;

  // A step that moved nothing ends here, which spares the panel a needless repaint.
  if (!clamped_drag_step(b, app.st, X, Y)) return;
  if (group.repaints_panel)
    if (auto* p = dynamic_cast<ui::Control*>(b.container())) p->Refresh();
}

}  // namespace restyler
