#pragma once
// Sums the playing voices into the output. The audio device's callback runs on SDL's audio
// thread on desktop, so every entry point takes the mixer's lock; clips are shared, so a voice
// keeps its samples alive even if the clip cache lets go of them.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace rp {

using VoiceId = uint32_t;  // 0 is never a voice

class Mixer {
 public:
  VoiceId play(std::shared_ptr<const AudioClip> clip, float volume, bool loop);
  void stop(VoiceId id);
  void stopAll();
  void setVolume(VoiceId id, float volume);
  void setLoop(VoiceId id, bool loop);
  bool playing(VoiceId id) const;
  int voiceCount() const;

  // The listener's volume over every voice, and a pause that holds every voice where it is.
  void setMasterVolume(float volume);
  float masterVolume() const;
  void setPaused(bool paused);

  // Fills `frames` interleaved stereo frames; voices that reach their end are retired.
  void mix(float* out, int frames);
  // Moves the voices on by `frames` without making sound, for runs with no device.
  void advance(int frames);

 private:
  struct Voice {
    VoiceId id = 0;
    std::shared_ptr<const AudioClip> clip;
    size_t frame = 0;
    float volume = 1;
    bool loop = false;
  };

  Voice* find(VoiceId id);
  void retireFinished();

  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  VoiceId next_ = 1;
  float master_ = 1;
  bool paused_ = false;
};

}  // namespace rp
