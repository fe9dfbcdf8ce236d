#pragma once
// The colour chooser of the Tools window's swatch: the platform's colour
// dialog (through the responder), started on the caller's colour with a
// system colour turned into its plain value, and 16 custom colours kept
// for the run.
#include <array>
#include <cstdint>

namespace restyler {

// A system colour (0x80000000 plus its index) as its present plain
// 0x00BBGGRR value; a plain colour unchanged; -1 when it names nothing.
int32_t translate_ole_colour(int32_t colour);

class ColorChooser {
 public:
  // The colour chosen, or the initial colour exactly as given when the
  // dialog is cancelled or fails (a system colour comes back as its code).
  int32_t choose_colour(int32_t initial, int32_t flags);

  // Black at start; the dialog offers and updates them; never saved.
  std::array<int32_t, 16> custom_colours{};
};

}  // namespace restyler
