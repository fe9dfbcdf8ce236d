// tab.ini: caption and look of the five album tabs, each given at once to
// the results screen's button of the same index as well.
#include "player/skin/skin_readers.h"

namespace player::skin_readers {

namespace {

// One record read into several buttons at once.
class FanOut : public skin::SkinButton {
 public:
  // Holds the list by reference, so the list must outlive this object, and it must have at least
  // one button because the getters read to_[0].
  explicit FanOut(const std::vector<skin::SkinButton*>& to) : to_(to) {}
  // The getters answer for the first button alone, since one value must stand for the group; the
  // others may differ until a setter has run.
  float Top() const override { return to_[0]->Top(); }
  float Left() const override { return to_[0]->Left(); }
  float Height() const override { return to_[0]->Height(); }
  float Width() const override { return to_[0]->Width(); }
  void set_Top(float v) override { each([&](auto* b) { b->set_Top(v); }); }
  void set_Left(float v) override { each([&](auto* b) { b->set_Left(v); }); }
  void set_Height(float v) override { each([&](auto* b) { b->set_Height(v); }); }
  void set_Width(float v) override { each([&](auto* b) { b->set_Width(v); }); }
  std::string Caption() const override { return to_[0]->Caption(); }
  int32_t ButtonShape() const override { return to_[0]->ButtonShape(); }
  int32_t ButtonStyle() const override { return to_[0]->ButtonStyle(); }
  int32_t BackColor() const override { return to_[0]->BackColor(); }
  int32_t ForeColor() const override { return to_[0]->ForeColor(); }
  int32_t GradientColor() const override { return to_[0]->GradientColor(); }
  int32_t GradientMode() const override { return to_[0]->GradientMode(); }
  void set_Caption(const std::string& t) override { each([&](auto* b) { b->set_Caption(t); }); }
  void set_ButtonShape(int32_t v) override { each([&](auto* b) { b->set_ButtonShape(v); }); }
  void set_ButtonStyle(int32_t v) override { each([&](auto* b) { b->set_ButtonStyle(v); }); }
  void set_BackColor(int32_t c) override { each([&](auto* b) { b->set_BackColor(c); }); }
  void set_ForeColor(int32_t c) override { each([&](auto* b) { b->set_ForeColor(c); }); }
  void set_GradientColor(int32_t c) override { each([&](auto* b) { b->set_GradientColor(c); }); }
  void set_GradientMode(int32_t v) override { each([&](auto* b) { b->set_GradientMode(v); }); }
  void set_Picture(const std::optional<fs::path>& f) override { each([&](auto* b) { b->set_Picture(f); }); }
  void Refresh() override { each([](auto* b) { b->Refresh(); }); }
  void set_PictureSize(int32_t v) override { each([&](auto* b) { b->set_PictureSize(v); }); }

 private:
  template <class F>
  void each(F f) {
    // Buttons are set in list order, so one listed twice simply takes the same value twice.
    for (auto* b : to_) f(b);
  }
  const std::vector<skin::SkinButton*>& to_;
};

}  // namespace

// Takes one record per entry of tabs, in file order. A failed read returns false at once, and tabs
// already read keep their new look.
bool read_tab_ini(Reading& r, const std::vector<std::vector<skin::SkinButton*>>& tabs) {
  for (const auto& pair : tabs) {
    if (pair.empty()) {
      // A tab without buttons still uses up eight items, or the next tab would read from the wrong
      // place: with the first entry empty, the second starts at the ninth item. This branch also
      // keeps an empty list away from FanOut.
      if (!r.in.skip(8)) return false;
      continue;
    }
    FanOut both(pair);
    // The shape comes in its place: these records name no picture.
    if (!r.button(both, skin::short_button_form)) return false;
  }
  return true;
}

}  // namespace player::skin_readers
