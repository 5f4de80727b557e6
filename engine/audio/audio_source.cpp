/*
 * Turns scene-side requests into calls on the runtime's shared mixer. Play starts a voice and
 * keeps its id, Stop gives the id up, and lateUpdate passes on later changes to loudness and
 * looping. The source holds at most one voice, since Play stops the old one first.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/core/runtime.h"

namespace rp {

RP_REGISTER(AudioSource)

void AudioSource::reflect(Reflect<AudioSource>& r) {
  r.field("clip", &AudioSource::clip)
      .field("volume", &AudioSource::volume)
      .field("loop", &AudioSource::loop)
      .field("playOnAwake", &AudioSource::playOnAwake)
      .field("mute", &AudioSource::mute)
      .field("playCount", &AudioSource::playCount)
      .op("Play", &AudioSource::Play)
      .op("Stop", &AudioSource::Stop);
}

AudioSystem& AudioSource::audio() const { return AudioSystem::of(runtime()); }

float AudioSource::heardVolume() const { return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    // The same as a switched-off speaker: nothing plays and nothing is counted.
    if (!warnedInactive_)
      runtime().log().warn("AudioSource on " + gameObject().path() + " is off and cannot play");
    warnedInactive_ = true;
    return;
  }
  // Counted before the clip is looked up, so a play whose clip is missing still counts, and Stop
  // still cuts the previous sound.
  ++playCount;
  AudioSystem& a = audio();
  a.countPlay(clip);
  Stop();
  auto samples = a.clip(clip);
  if (!samples) return;
  sentVolume_ = heardVolume();
  sentLoop_ = loop;
  voice_ = a.mixer().play(std::move(samples), sentVolume_, loop);
}

void AudioSource::Stop() {
  if (voice_ != 0) audio().mixer().stop(voice_);
  voice_ = 0;
}

bool AudioSource::isPlaying() const {
  // A voice exists only once the audio service does.
  return voice_ != 0 && runtime().service<AudioSystem>()->mixer().playing(voice_);
}

void AudioSource::awake() {
  // Makes the sound while the scene loads rather than in the frame of its first play.
  if (!clip.empty()) audio().clip(clip);
}

void AudioSource::onEnable() {
  if (playOnAwake) Play();
}

void AudioSource::onDisable() { Stop(); }

void AudioSource::lateUpdate() {
  // The id stays set after the mixer retires a finished voice; setVolume and setLoop then find
  // nothing and do nothing.
  if (voice_ == 0) return;
  Mixer& m = audio().mixer();
  // Compares clamped values: muting at volume 0.5 sends 0, but going from 1 to 3 sends nothing.
  if (heardVolume() != sentVolume_) m.setVolume(voice_, sentVolume_ = heardVolume());
  if (loop != sentLoop_) m.setLoop(voice_, sentLoop_ = loop);
}

bool AudioSource::probeExtra(std::string_view name, nlohmann::json& out) const {
  if (name != "isPlaying") return false;
  out = isPlaying();
  return true;
}

}  // namespace rp
