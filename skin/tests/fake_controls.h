/*
 * Stands in for real controls in tests: a setter stores its value and then adds a "Property=value"
 * line to one log per control. FakePlaced supplies place and size, FakeColoured adds two colours
 * on top, and the box, label and button fakes finish the interfaces. Getters return what was last
 * set, so code that reads a property back, as the button record does with the shape, works on
 * them.
 */
#pragma once
// Controls that keep their properties and record every set in order, so a
// test sees exactly what a record did to them and in which sequence.
#include <string>
#include <vector>

#include "skin/controls.h"

namespace skin_test {

using Log = std::vector<std::string>;

// to_string gives six decimals, which are trimmed: 157.5 goes from "157.500000" to "157.5". The
// point stops the loop, so 100 becomes "100." and then "100", keeping its own zeros.
inline std::string num(float v) {
  std::string s = std::to_string(v);
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

// Takes the interface as Base, so one set of place properties serves boxes, labels and buttons
// alike.
template <class Base>
struct FakePlaced : Base {
  Log log;
  // Public fields let a test give a control its starting state without leaving entries in the log.
  float top = 0, left = 0, height = 0, width = 0;
  float Top() const override { return top; }
  float Left() const override { return left; }
  float Height() const override { return height; }
  float Width() const override { return width; }
  // Setting the value a property already has is logged too, so repeated sets can be counted.
  void set_Top(float v) override { top = v, log.push_back("Top=" + num(v)); }
  void set_Left(float v) override { left = v, log.push_back("Left=" + num(v)); }
  void set_Height(float v) override { height = v, log.push_back("Height=" + num(v)); }
  void set_Width(float v) override { width = v, log.push_back("Width=" + num(v)); }
};

template <class Base>
struct FakeColoured : FakePlaced<Base> {
  int32_t back = 0, fore = 0;
  int32_t BackColor() const override { return back; }
  int32_t ForeColor() const override { return fore; }
  // The log sits in a base that depends on the template parameter, so it is found only through
  // this->. Colours appear as signed decimals: 0x8000000F is logged as -2147483633.
  void set_BackColor(int32_t c) override { back = c, this->log.push_back("BackColor=" + std::to_string(c)); }
  void set_ForeColor(int32_t c) override { fore = c, this->log.push_back("ForeColor=" + std::to_string(c)); }
};

struct FakeBox : FakeColoured<skin::SkinBox> {};

struct FakeLabel : FakeColoured<skin::SkinLabel> {
  std::string font = "Arial";
  float size = 8;
  std::string FontName() const override { return font; }
  float FontSize() const override { return size; }
  void set_FontName(const std::string& n) override { font = n, log.push_back("FontName=" + n); }
  void set_FontSize(float v) override { size = v, log.push_back("FontSize=" + num(v)); }
};

// Shape and picture never change the size here, unlike on a control that fits its outline to the
// picture. hold_drawing is not overridden, so holding and releasing leave no trace in the log.
struct FakeButton : FakePlaced<skin::SkinButton> {
  std::string caption;
  int32_t shape = 0, style = 0, back = 0, fore = 0, gradient = 0, mode = 0, picture_size = 0;
  std::string picture;  // file name of the picture shown, "" for none
  std::string Caption() const override { return caption; }
  int32_t ButtonShape() const override { return shape; }
  int32_t ButtonStyle() const override { return style; }
  int32_t BackColor() const override { return back; }
  int32_t ForeColor() const override { return fore; }
  int32_t GradientColor() const override { return gradient; }
  int32_t GradientMode() const override { return mode; }
  void set_Caption(const std::string& t) override { caption = t, log.push_back("Caption=" + t); }
  void set_ButtonShape(int32_t v) override { shape = v, log.push_back("ButtonShape=" + std::to_string(v)); }
  void set_ButtonStyle(int32_t v) override { style = v, log.push_back("ButtonStyle=" + std::to_string(v)); }
  void set_BackColor(int32_t v) override { back = v, log.push_back("BackColor=" + std::to_string(v)); }
  void set_ForeColor(int32_t v) override { fore = v, log.push_back("ForeColor=" + std::to_string(v)); }
  void set_GradientColor(int32_t v) override { gradient = v, log.push_back("GradientColor=" + std::to_string(v)); }
  void set_GradientMode(int32_t v) override { mode = v, log.push_back("GradientMode=" + std::to_string(v)); }
  void set_Picture(const std::optional<std::filesystem::path>& f) override {
    // Only the file name is kept, which makes the log independent of the folder a test runs in.
    // With nullopt the field is empty and the log says "none".
    picture = f ? f->filename().string() : "";
    log.push_back("Picture=" + (f ? picture : std::string("none")));
  }
  void Refresh() override { log.push_back("Refresh"); }
  void set_PictureSize(int32_t v) override { picture_size = v, log.push_back("PictureSize=" + std::to_string(v)); }
};

}  // namespace skin_test
