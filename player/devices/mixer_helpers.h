#pragma once
// Muting and unmuting the sound card's recording sources (line input,
// microphone) in two steps, a lookup of the source's mute control and a
// write to it, over the platform mixer.
#include <cstdint>

namespace player::Nebular1 {

inline constexpr uint32_t kLineInComponent = 0x1002;
inline constexpr uint32_t kMicrophoneComponent = 0x1003;
inline constexpr uint32_t kMuteControl = 0x20010002;

// What a lookup found; control_id 0 is no control.
struct MixerControl {
  uint32_t size = 0;
  uint32_t control_id = 0;
  uint32_t control_type = 0;
};

// Fills `control` with the mute control of that source on mixer 0 (the
// first card); false, and `control` left as it was, when there is none.
bool get_mixer_control(int mixer, uint32_t component_type, uint32_t control_type, MixerControl& control);
// Writes value to the control (0 off, anything else on); false when the
// record names no control (the write is skipped) or the mixer refuses it.
bool set_mixer_control_value(int mixer, const MixerControl& control, int32_t value);
// Writes 8 (on) to the control.
bool mute_mixer_control(int mixer, const MixerControl& control, int32_t unused = 0);

// The lookup and the write a caller makes for one source: muted or not.
bool set_source_muted(uint32_t component_type, bool muted);

}  // namespace player::Nebular1
