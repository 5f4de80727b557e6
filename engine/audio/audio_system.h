#pragma once
// The runtime's audio service: the clip cache, the mixer, the output device and the count of
// plays. Headless runs (scenarios, tests, benchmarks) open no device: voices still start, run
// for their length in real frame time and stop, and every play is counted, so a scenario can
// check that a stroke splashed without anyone listening.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/core/service.h"

#ifndef RP_CONTENT_DIR
#define RP_CONTENT_DIR "content"
#endif

namespace rp {

class AudioDevice;
class Runtime;

struct AudioOptions {
  enum class Output {
    Auto,      // a device when SDL's audio is started and SDL_AUDIODRIVER is not "dummy"
    Headless,  // no device; plays are counted
    Device,    // a device, falling back to the dummy driver
  };
  Output output = Output::Auto;
  std::string driver;  // "" : SDL's own choice
  int rate = kMixRate;
  std::string contentDir = RP_CONTENT_DIR;  // where relative WAV paths are found
};

class AudioSystem : public Service {
 public:
  explicit AudioSystem(Runtime& rt, AudioOptions options = {});
  ~AudioSystem() override;

  // The runtime's audio, made with default options on first use.
  static AudioSystem& of(Runtime& rt);
  // Makes it with these options; a runtime that already has one keeps it (with a warning).
  static AudioSystem& install(Runtime& rt, AudioOptions options);

  bool headless() const { return !device_; }
  // The driver playing the sound ("pulseaudio", "dummy"), or "" when headless.
  std::string driver() const;
  int rate() const { return options_.rate; }

  // A clip by name: one of the synthesized sounds, or a path ending in ".wav" (relative to the
  // content folder). Null when there is no such sound; that is reported once per name.
  std::shared_ptr<const AudioClip> clip(const std::string& name);

  Mixer& mixer() { return mixer_; }
  // The listener's volume over every sound, 0 to 1, for the game's mute setting.
  void setVolume(float volume) { mixer_.setMasterVolume(volume); }
  float volume() const { return mixer_.masterVolume(); }

  void countPlay(const std::string& clip) { ++plays_[clip]; }
  int plays(const std::string& clip) const;
  int totalPlays() const;

  void endFrame() override;
  // "audio": {"headless", "driver", "voices", "volume", "plays": {clip: count}}.
  bool probe(std::string_view name, nlohmann::json& out) const override;

 private:
  std::shared_ptr<const AudioClip> make(const std::string& key);
  bool wantsDevice() const;

  Runtime& rt_;
  AudioOptions options_;
  Mixer mixer_;
  std::unique_ptr<AudioDevice> device_;
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;  // null: missing
  std::map<std::string, int, std::less<>> plays_;
  double pending_ = 0;  // headless: frames owed to the voices, carried between frames
};

}  // namespace rp
