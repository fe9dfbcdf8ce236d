#pragma once
// The skin editor as one object: its windows and the values they share.
// Between a load and a save the skin lives only in the windows' controls
// and in the picture-name globals here.
//
//   restyler::Restyler app;
//   app.form1.Show();   // start-up: lists, cover layout, the question
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "preview/form1.h"
#include "preview/image_names.h"
#include "shell/colour_chooser.h"
#include "shell/form2.h"
#include "shell/form3.h"
#include "shell/form4.h"
#include "shell/form5.h"
#include "tools/form6.h"

namespace restyler {

struct EditorState {
  // The last cover slot in use (-1: none); empty counts as 0.
  int cover_count = 0;
  // Applied to every place and size a cover layout holds.
  float cover_scale = 1;
  ButtonImageNames names;
  ScreenBackgroundNames backgrounds;
  std::array<std::string, 16> skin_image_table;  // the pictures skin.ini names
  // The element the Tools window edits, and where it was grabbed.
  std::optional<int16_t> SelectedElementKind, SelectedElementIndex;
  std::optional<float> DragGrabX, DragGrabY;
  ColorChooser colours;
  // The folder the skin on screen was last read from (or saved to): what
  // a save under another name carries its pictures and layouts from.
  std::optional<std::filesystem::path> skin_source;
};

struct Restyler {
  Restyler();
  Restyler(const Restyler&) = delete;
  Restyler& operator=(const Restyler&) = delete;

  EditorState st;
  Form1 form1;
  Form2 form2;
  Form3 form3;
  Form4 form4;
  Form5 form5;
  Form6 form6;
  // Closing the preview ends the program at once.
  std::function<void()> end_program;
};

// Fills the Loaded Skin list and the chooser with the player's skins and
// makes its current skin the Loaded Skin; the settings file is only read.
void read_skin_list(Restyler& app);
// Hides the screen panels 0 to 19 (not the genre bar).
void hide_all_screens(Restyler& app);

}  // namespace restyler
