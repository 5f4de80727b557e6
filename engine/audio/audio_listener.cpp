/*
 * Hands a listener's volume and pause flag to the shared audio system, and restores full volume
 * and unpaused mixing when the listener is disabled.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_system.h"
#include "engine/core/runtime.h"

namespace rp {

RP_REGISTER(AudioListener)

void AudioListener::reflect(Reflect<AudioListener>& r) {
  r.field("volume", &AudioListener::volume).field("pause", &AudioListener::pause);
}

void AudioListener::apply() {
  AudioSystem& audio = AudioSystem::of(runtime());
  audio.setVolume(volume);
  audio.mixer().setPaused(pause);
}

void AudioListener::onDisable() {
  // Runs during teardown too, while the audio service still exists.
  if (auto* audio = runtime().service<AudioSystem>()) {
    // These settings belong to the service and outlast the component.
    audio->setVolume(1);
    audio->mixer().setPaused(false);
  }
}

}  // namespace rp
