#pragma once
// Display modes: the current width, height, colour depth and refresh rate
// of the primary output, and changing them (XRandR). A field of 0 in a
// requested mode means "keep the current value". Where RandR cannot change
// the mode (Xvfb, Wayland, no display) the change reports false and
// nothing is touched.
//
// Usage:
//   platform::save_display_mode();                 // once at start-up
//   platform::display_modes().change({800, 600});  // false when refused
//   platform::restore_display_mode();
// Tests install a RecordingDisplayModes:
//   auto fake = std::make_unique<platform::RecordingDisplayModes>();
//   auto* modes = fake.get();
//   auto previous = platform::set_display_mode_service(std::move(fake));
//   ... modes->changes holds every requested mode ...
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct DisplayMode {
  int width = 0, height = 0, bits = 0, frequency = 0;
  bool operator==(const DisplayMode&) const = default;
};

class DisplayModeService {
 public:
  virtual ~DisplayModeService() = default;
  // The mode in use, or nothing when it cannot be read.
  virtual std::optional<DisplayMode> current() = 0;
  // Applies a mode (0 fields keep the current value); false when refused.
  virtual bool change(const DisplayMode& mode) = 0;
  // Why the last change failed ("" after a success).
  virtual std::string last_error() const = 0;
};

class XRandrDisplayModes : public DisplayModeService {
 public:
  std::optional<DisplayMode> current() override;
  bool change(const DisplayMode& mode) override;
  std::string last_error() const override { return error_; }

 private:
  std::string error_;
};

class RecordingDisplayModes : public DisplayModeService {
 public:
  std::optional<DisplayMode> current() override { return mode; }
  bool change(const DisplayMode& requested) override;
  std::string last_error() const override { return accept ? "" : "refused"; }

  std::optional<DisplayMode> mode = DisplayMode{1024, 768, 32, 60};
  bool accept = true;                // false: every change is refused
  std::vector<DisplayMode> changes;  // every request, as given
};

DisplayModeService& display_modes();
std::unique_ptr<DisplayModeService> set_display_mode_service(
    std::unique_ptr<DisplayModeService> service);

// Remembers the current mode (nothing when it cannot be read).
void save_display_mode();
std::optional<DisplayMode> saved_display_mode();
// Changes back to the remembered mode; false when none was saved or the
// change was refused.
bool restore_display_mode();

}  // namespace platform
