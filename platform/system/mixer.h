#pragma once
// The sound card's mixer: muting and unmuting the line-in and microphone
// sources of the first card (ALSA). Every call reports false where there
// is no card or no such source.
//
// Usage:
//   platform::mixer().set_muted(platform::MixerSource::line_in, true);
// Tests install a RecordingMixer:
//   auto fake = std::make_unique<platform::RecordingMixer>();
//   auto* rec = fake.get();
//   auto previous = platform::set_mixer(std::move(fake));
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

enum class MixerSource { line_in, microphone };

class Mixer {
 public:
  virtual ~Mixer() = default;
  virtual bool set_muted(MixerSource source, bool muted) = 0;
};

class AlsaMixer : public Mixer {
 public:
  // `card` is an ALSA control name such as "hw:0"; empty: the first card.
  explicit AlsaMixer(std::string card = {}) : card_(std::move(card)) {}
  bool set_muted(MixerSource source, bool muted) override;

 private:
  std::string card_;
};

class RecordingMixer : public Mixer {
 public:
  bool set_muted(MixerSource source, bool muted) override {
    calls.emplace_back(source, muted);
    return accept;
  }
  bool accept = true;
  std::vector<std::pair<MixerSource, bool>> calls;
};

Mixer& mixer();
std::unique_ptr<Mixer> set_mixer(std::unique_ptr<Mixer> mixer);

}  // namespace platform
