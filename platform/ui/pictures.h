#pragma once
// Pictures: loading BMP, GIF, JPEG and PNG files, saving BMP, and drawing a
// form or a control with its children into an image.
#include <QImage>
#include <optional>
#include <string>

namespace platform::ui {

class Control;
class Form;

// A null image when the file is missing or cannot be read.
QImage LoadPicture(const std::string& path);
// The same picture for a box that stretches it to `shown` pixels: a JPEG
// larger than the box is decoded at the smallest of a half, a quarter or an
// eighth of its size that is still at least the box's size on both sides
// (the box's stretch does the rest, as for a picture decoded whole), so
// nothing is decoded smaller than it is shown. Other formats, and an empty
// size, decode the picture whole.
QImage LoadPicture(const std::string& path, QSize shown);
// Writes a BMP (or the format of the extension: .png, .jpg). false on failure.
bool SavePicture(const QImage& picture, const std::string& path);
// The bytes SavePicture writes for path (its extension names the format);
// nullopt when there is no picture or it cannot be coded.
std::optional<std::string> picture_file_bytes(const QImage& picture, const std::string& path);

// The most a control's own drawing surface takes a side: the screens' size,
// never less than 2048 (above the largest shipped skin, so a small
// offscreen test screen changes nothing). A control far larger than any
// screen (a damaged skin value) is drawn only as far as this reaches, so
// its pictures never take more memory than the part anyone can see.
QSize paint_limit();

// The window or control as it would be drawn now, with its children.
QImage render_to_image(const Form& form);
QImage render_to_image(const Control& control);

}  // namespace platform::ui
