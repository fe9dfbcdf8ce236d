#pragma once
// Labels whose caption is longer than the box a skin gave them: the box
// grows to the right up to its container's inside end, then to the left
// up to a given limit, so the text is read whole.
#include "controls/button/button.h"
#include "platform/ui/controls.h"

namespace player {

// The width the label's caption takes, in its container's units.
float caption_width(platform::ui::PictureBox& container, const platform::ui::Label& l);
// Grows `l` (a child of `container`) as above; its left edge stays at or
// right of `left_limit`. A caption that fits changes nothing.
void fit_label_to_caption(platform::ui::PictureBox& container, platform::ui::Label& l, float left_limit = 0);

// A skinned button's caption that its button cannot show whole, on one line
// or wrapped at its blanks: the font shrinks down to 7 points, then loses
// its bold, then shrinks to 6. A caption that fits changes nothing.
void fit_caption_to_button(controls::nxButtons_H& b);

// Row texts filled after the skin is applied, one caption after another:
// `keep_label_font` notes the font size the skin gave the label, and
// `fit_label_font` draws its caption at that size, or smaller down to 7
// points where the caption is wider than its box.
void keep_label_font(platform::ui::Label& l);
void fit_label_font(platform::ui::Label& l);

}  // namespace player
