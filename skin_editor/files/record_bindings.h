#pragma once
// The editor's controls as the shared skin records see them. The preview
// and its panels measure in pixels, so a control's own numbers are the
// skin file's numbers.
#include "controls/button/button.h"
#include "platform/ui/ui.h"
#include "skin/controls.h"

namespace restyler {

class ControlRecord : public skin::SkinLabel {
 public:
  explicit ControlRecord(platform::ui::Control& c) : c_(c) {}
  float Top() const override { return c_.Top(); }
  float Left() const override { return c_.Left(); }
  float Height() const override { return c_.Height(); }
  float Width() const override { return c_.Width(); }
  void set_Top(float v) override { c_.set_Top(v); }
  void set_Left(float v) override { c_.set_Left(v); }
  void set_Height(float v) override { c_.set_Height(v); }
  void set_Width(float v) override { c_.set_Width(v); }
  int32_t BackColor() const override { return c_.BackColor(); }
  int32_t ForeColor() const override { return c_.ForeColor(); }
  void set_BackColor(int32_t v) override { c_.set_BackColor(v); }
  void set_ForeColor(int32_t v) override { c_.set_ForeColor(v); }
  std::string FontName() const override { return c_.FontName(); }
  float FontSize() const override { return c_.FontSize(); }
  void set_FontName(const std::string& v) override { c_.set_FontName(v); }
  void set_FontSize(float v) override { c_.set_FontSize(v); }

 private:
  platform::ui::Control& c_;
};

class ButtonRecord : public skin::SkinButton {
 public:
  explicit ButtonRecord(controls::nxButtons_H& b) : b_(b) {}
  float Top() const override { return b_.Top(); }
  float Left() const override { return b_.Left(); }
  float Height() const override { return b_.Height(); }
  float Width() const override { return b_.Width(); }
  void set_Top(float v) override { b_.set_Top(v); }
  void set_Left(float v) override { b_.set_Left(v); }
  void set_Height(float v) override { b_.set_Height(v); }
  void set_Width(float v) override { b_.set_Width(v); }
  std::string Caption() const override { return b_.Caption(); }
  int32_t ButtonShape() const override { return b_.ButtonShape(); }
  int32_t ButtonStyle() const override { return b_.ButtonStyle(); }
  int32_t BackColor() const override { return b_.BackColor(); }
  int32_t ForeColor() const override { return b_.ForeColor(); }
  int32_t GradientColor() const override { return b_.GradientColor(); }
  int32_t GradientMode() const override { return b_.GradientMode(); }
  void set_Caption(const std::string& v) override { b_.set_Caption(v); }
  void set_ButtonShape(int32_t v) override { b_.set_ButtonShape(v); }
  void set_ButtonStyle(int32_t v) override { b_.set_ButtonStyle(v); }
  void set_BackColor(int32_t v) override { b_.set_BackColor(v); }
  void set_ForeColor(int32_t v) override { b_.set_ForeColor(v); }
  void set_GradientColor(int32_t v) override { b_.set_GradientColor(v); }
  void set_GradientMode(int32_t v) override { b_.set_GradientMode(v); }
  // A file that cannot be read as a picture leaves the button without one.
  void set_Picture(const std::optional<std::filesystem::path>& file) override {
    auto pic = file ? controls::Picture::from_file(file->string()) : controls::Picture::empty();
    b_.set_Picture(pic.is_nothing() ? controls::Picture::empty() : pic);
  }
  void Refresh() override { b_.Refresh(); }
  void set_PictureSize(int32_t v) override { b_.set_PictureSize(v); }

 private:
  controls::nxButtons_H& b_;
};

}  // namespace restyler
