/*
 * Turns a component type into a control id and the id back into a platform mixer source, so a
 * MixerControl is all that passes from lookup to write. No state is kept here, so a caller fills
 * the record first; a default one is refused. Both steps accept mixer 0 alone.
 */
#include "player/devices/mixer_helpers.h"

#include "platform/system/mixer.h"

namespace player::Nebular1 {

namespace {
constexpr uint32_t kControlRecordSize = 148;
// Our control ids: one per source the platform mixer knows.
constexpr uint32_t kLineInMute = 1, kMicrophoneMute = 2;
}  // namespace

bool get_mixer_control(int mixer, uint32_t component_type, uint32_t control_type, MixerControl& control) {
  if (mixer != 0 || control_type != kMuteControl) return false;
  uint32_t id = component_type == kLineInComponent ? kLineInMute
                : component_type == kMicrophoneComponent ? kMicrophoneMute : 0;
  if (id == 0) return false;
  control = {kControlRecordSize, id, control_type};
  return true;
}

bool set_mixer_control_value(int mixer, const MixerControl& control, int32_t value) {
  // A failed lookup leaves no control to write to: nothing is written.
  if (mixer != 0 || control.control_id == 0) return false;
  auto source = control.control_id == kMicrophoneMute ? platform::MixerSource::microphone
                                                      : platform::MixerSource::line_in;
  // The mixer takes a flag, not a level: the 8 from mute_mixer_control becomes true and 0 becomes
  // false. Its own answer is the result.
  return platform::mixer().set_muted(source, value != 0);
}

bool mute_mixer_control(int mixer, const MixerControl& control, int32_t) {
  return set_mixer_control_value(mixer, control, 8);
}

bool set_source_muted(uint32_t component_type, bool muted) {
  MixerControl control;
  if (!get_mixer_control(0, component_type, kMuteControl, control)) return false;
  return muted ? mute_mixer_control(0, control) : set_mixer_control_value(0, control, 0);
}

}  // namespace player::Nebular1
