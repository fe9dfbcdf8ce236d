#pragma once
// What the skin records need of a program's controls. Each program binds
// its own controls (the editor's preview, the player's main window) by
// implementing these for them; the records only set and read properties.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace skin {

// Anything with a place and size in its container's scale.
struct SkinPlaced {
  virtual ~SkinPlaced() = default;
  virtual float Top() const = 0;
  virtual float Left() const = 0;
  virtual float Height() const = 0;
  virtual float Width() const = 0;
  virtual void set_Top(float v) = 0;
  virtual void set_Left(float v) = 0;
  virtual void set_Height(float v) = 0;
  virtual void set_Width(float v) = 0;
};

// A picture box or panel; colours are OLE colours (0x00BBGGRR, or a system
// colour as a negative number).
struct SkinBox : SkinPlaced {
  virtual int32_t BackColor() const = 0;
  virtual int32_t ForeColor() const = 0;
  virtual void set_BackColor(int32_t c) = 0;
  virtual void set_ForeColor(int32_t c) = 0;
};

struct SkinLabel : SkinBox {
  virtual std::string FontName() const = 0;
  virtual float FontSize() const = 0;
  virtual void set_FontName(const std::string& name) = 0;
  virtual void set_FontSize(float points) = 0;
};

// A skinned button. A shape of 7 or 8 takes the outline from the picture,
// which is why the records set the shape after size and picture.
struct SkinButton : SkinPlaced {
  virtual std::string Caption() const = 0;
  virtual int32_t ButtonShape() const = 0;
  virtual int32_t ButtonStyle() const = 0;
  virtual int32_t BackColor() const = 0;
  virtual int32_t ForeColor() const = 0;
  virtual int32_t GradientColor() const = 0;
  virtual int32_t GradientMode() const = 0;
  virtual void set_Caption(const std::string& text) = 0;
  virtual void set_ButtonShape(int32_t v) = 0;
  virtual void set_ButtonStyle(int32_t v) = 0;
  virtual void set_BackColor(int32_t c) = 0;
  virtual void set_ForeColor(int32_t c) = 0;
  virtual void set_GradientColor(int32_t c) = 0;
  virtual void set_GradientMode(int32_t v) = 0;
  // The picture file to show, or nullopt for no picture.
  virtual void set_Picture(const std::optional<std::filesystem::path>& file) = 0;
  virtual void Refresh() = 0;
  virtual void set_PictureSize(int32_t v) = 0;
  // Drawing put off while a record sets the button's values (true), and
  // the button drawn once when the record is applied (false). A button
  // whose drawing someone else already puts off is left to them.
  virtual void hold_drawing(bool hold) { (void)hold; }
};

}  // namespace skin
