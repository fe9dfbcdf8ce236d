#include "platform/system/mixer.h"

#include <alsa/asoundlib.h>

namespace platform {

namespace {

// Element names that drivers give the line input and the microphone.
const std::vector<const char*> line_names = {"Line", "Line In", "Line-In", "Line Capture"};
const std::vector<const char*> mic_names = {"Mic", "Microphone", "Front Mic", "Rear Mic",
                                            "Internal Mic"};

std::string first_card() {
  int card = -1;
  if (snd_card_next(&card) < 0 || card < 0) return {};
  return "hw:" + std::to_string(card);
}

}  // namespace

bool AlsaMixer::set_muted(MixerSource which, bool muted) {
  std::string card = card_.empty() ? first_card() : card_;
  if (card.empty()) return false;
  snd_mixer_t* handle = nullptr;
  if (snd_mixer_open(&handle, 0) < 0) return false;
  bool done = false;
  if (snd_mixer_attach(handle, card.c_str()) == 0 &&
      snd_mixer_selem_register(handle, nullptr, nullptr) == 0 && snd_mixer_load(handle) == 0) {
    snd_mixer_selem_id_t* id = nullptr;
    snd_mixer_selem_id_malloc(&id);
    const auto& names = which == MixerSource::line_in ? line_names : mic_names;
    for (const char* name : names) {
      if (done) break;
      snd_mixer_selem_id_set_index(id, 0);
      snd_mixer_selem_id_set_name(id, name);
      snd_mixer_elem_t* elem = snd_mixer_find_selem(handle, id);
      if (!elem) continue;
      // A switch is "on" when the sound passes, so muting clears it.
      int on = muted ? 0 : 1;
      if (snd_mixer_selem_has_playback_switch(elem))
        done = snd_mixer_selem_set_playback_switch_all(elem, on) == 0;
      else if (snd_mixer_selem_has_capture_switch(elem))
        done = snd_mixer_selem_set_capture_switch_all(elem, on) == 0;
    }
    snd_mixer_selem_id_free(id);
  }
  snd_mixer_close(handle);
  return done;
}

namespace {
std::unique_ptr<Mixer>& current_mixer() {
  static std::unique_ptr<Mixer> m;
  return m;
}
}  // namespace

Mixer& mixer() {
  auto& m = current_mixer();
  if (!m) m = std::make_unique<AlsaMixer>();
  return *m;
}

std::unique_ptr<Mixer> set_mixer(std::unique_ptr<Mixer> m) {
  auto previous = std::move(current_mixer());
  current_mixer() = std::move(m);
  return previous;
}

}  // namespace platform
