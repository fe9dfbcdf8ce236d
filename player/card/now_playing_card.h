#pragma once
// The now-playing card's helpers; the card itself is Form2::form_image.
#include <QImage>
#include <string>

#include "platform/ui/controls.h"

namespace player {

class cJpeg;

// The built-in background: 242 x 87 pixels, 24 bits.
QImage default_card_background();
// The card panel's drawable area with what it holds, as a picture.
QImage render_card(const platform::ui::PictureBox& panel);
// Writes the sampled image over target through the one whole-file writer,
// so that a failed write leaves the old file whole; throws JpegError.
void write_card_jpeg(cJpeg& jpeg, const std::string& target);

}  // namespace player
