#pragma once
// How a text a patron reads (a name, a title, a caption filled from a tag)
// fits the box a skin gave it: one rule for every such text.
#include <QFont>
#include <QSize>
#include <QString>
#include <functional>

#include "controls/button/button.h"
#include "platform/ui/controls.h"
#include "platform/ui/text_fit.h"

namespace player {

class Form1;

// The smallest size such a text is drawn at, in points, on a jukebox laid
// out for a screen of this size: 9 points at 800 x 600, read at arm's length,
// and larger in step with a larger screen (by the lesser of its width's and
// its height's ratio: 11.5 points at 1024 x 768, 14.4 at 1280 x 1024). A
// size of 0 is the unskinned layout's 1024 x 768.
double reading_floor_points(int screen_width, int screen_height);

// The rule (platform/ui/text_fit.h), for the player's texts.
using platform::ui::fit_text;
using platform::ui::FittedText;

// Draws the label's caption by that rule from now on, whenever its caption,
// font or box changes; the floor is asked of `floor_points` each time.
void fit_to_box(platform::ui::Label& l, std::function<double()> floor_points);

// Every label of the player's screens that shows a name, a title or another
// text a patron reads that the screen fills: each fitted to its box.
void fit_names_to_boxes(Form1& f);

// The width the label's caption, or `text`, takes in its font, in its
// container's units.
float caption_width(platform::ui::PictureBox& container, const platform::ui::Label& l);
float caption_width(platform::ui::PictureBox& container, const platform::ui::Label& l, const std::string& text);
// Labels whose caption is longer than the box a skin gave them: the box
// grows to the right up to its container's inside end, then to the left up
// to `left_limit`, so the text is read whole. A caption that fits changes
// nothing.
void fit_label_to_caption(platform::ui::PictureBox& container, platform::ui::Label& l, float left_limit = 0);

// A skinned button's caption that its button cannot show whole, on one line
// or wrapped at its blanks: the font shrinks down to 7 points, then loses
// its bold, then shrinks to 6. A caption that fits changes nothing.
void fit_caption_to_button(controls::nxButtons_H& b);

}  // namespace player
