#pragma once
// The preview's elements that are not skinned buttons (screen panels,
// bars, pictures, covers, frames and text labels), one group a control
// (array): what makes each group's click, press and drag differ. The
// handlers are one routine an event, in element_handlers.cpp.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/ui.h"

namespace restyler {

class Form1;

// A sample text put on a label to show which one is selected; never saved.
enum class Sample {
  none,
  text_example,      // "TEXT EXAMPLE"
  text_exmaple,      // "Text Exmaple", the history labels' press
  track_listing,     // "Track Listing " and the index (" 3")
  track,             // "Track " and the index
  row_number,        // the index and "." (" 3.")
  artist_row,        // "Artist " and the index
  track_row,         // "Track " and the index
  time_row,          // "Time " and the index
  songs_in_history,  // "Songs In History"
};
std::string sample_text(Sample s, int index);

enum class Extra {
  none,
  screen_panel,     // every move puts the hidden bar Picture2(6) where the panel is
  slider_panel,     // see-through while dragged, bordered again on release
  cover_slot,       // every move writes the slot's place into the window title
  opaque_pressed,   // a left press makes it opaque, a move with no button see-through
  picture_frame,    // a right press chooses the frame's picture
};

// The handlers a group's controls raise (index -1 for a single control).
struct ElementEvents {
  std::function<void(int index)> click;
  std::function<void(int index, int button, int shift, float x, float y)> down, move, up;
};

struct ElementGroup {
  std::string name;  // "Label23"
  int16_t code = 0;  // 0: dragged but never selected
  bool is_array = false;
  std::function<platform::ui::Control&(int i)> member;
  // The steps of a click after the selection, in order: H the height box,
  // W the width box, F the font-size box, C the sample caption, P the
  // sample printed into a picture box.
  std::string click_steps;
  Sample click_sample = Sample::none;
  Sample press_sample = Sample::none;
  // Repainted after each step of a drag.
  platform::ui::Control* repaints = nullptr;
  Extra extra = Extra::none;
  // Puts the handlers on the control, or on the array for all its members
  // (those created later too); an empty handler is left off.
  std::function<void(const ElementEvents&)> bind;
};

// Every group of the preview that is not a button group.
std::vector<ElementGroup> make_element_groups(Form1& form);

}  // namespace restyler
