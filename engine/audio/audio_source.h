#pragma once
// A sound on a scene object: the boat's splash, hit and ring sounds, the menu's music, the
// race's ambience. `volume` and `mute` may change while it plays (the sound setting sets the
// volume to 0 or 1) and are applied at the end of the frame.
//
// Every Play on an active source counts in `playCount`, heard or not: a source at volume 0 or
// muted still plays silently, and headless runs count plays with no device at all. A source
// plays only when asked, unless its scene sets `playOnAwake`; it then starts each time it is
// enabled.
#include <cstdint>
#include <string>

#include "engine/audio/mixer.h"
#include "engine/core/reflect.h"

namespace rp {

class AudioSystem;

class AudioSource : public Component {
  RP_COMPONENT(AudioSource)

 public:
  std::string clip;  // a synthesized sound's name or a ".wav" path
  float volume = 1;  // 0 to 1
  bool loop = false;
  bool playOnAwake = false;
  bool mute = false;
  int32_t playCount = 0;

  // Starts the clip from its beginning, cutting off this source's previous play.
  void Play();
  void Stop();
  bool isPlaying() const;

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void lateUpdate() override;
  bool probeExtra(std::string_view name, nlohmann::json& out) const override;

 private:
  float heardVolume() const;
  AudioSystem& audio() const;

  VoiceId voice_ = 0;
  float sentVolume_ = -1;
  bool sentLoop_ = false;
  bool warnedInactive_ = false;
};

// Plays a sound a scene may leave unset.
inline void playIfSet(AudioSource* sound) {
  if (sound) sound->Play();
}

}  // namespace rp
