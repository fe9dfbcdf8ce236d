#pragma once
// A screen of fake controls for the screen files' layouts: every control
// and name a layout asks for is made on first use, so any layout runs over
// it without the editor's window.
#include <map>
#include <memory>
#include <string>

#include "files/screen_layouts.h"
#include "skin/tests/fake_controls.h"

namespace screen_fuzz {

class FakeScreen : public restyler::layouts::Screen {
 public:
  skin::SkinButton& button(const std::string& group, int index) override {
    auto& b = buttons_[group + "/" + std::to_string(index)];
    if (!b) b = std::make_unique<skin_test::FakeButton>();
    return *b;
  }
  skin::SkinLabel& control(const std::string& name, int index) override {
    auto& c = controls_[name + "/" + std::to_string(index)];
    if (!c) c = std::make_unique<skin_test::FakeLabel>();
    return *c;
  }
  std::string& picture_name(const std::string& names, int index) override {
    return names_[names + "/" + std::to_string(index)];
  }
  std::string& background(const std::string& which) override { return names_[which]; }
  void show_background(const std::string& which, const std::filesystem::path& file) override {
    shown_[which] = file.filename().string();
  }

 private:
  std::map<std::string, std::unique_ptr<skin_test::FakeButton>> buttons_;
  std::map<std::string, std::unique_ptr<skin_test::FakeLabel>> controls_;
  std::map<std::string, std::string> names_, shown_;
};

}  // namespace screen_fuzz
