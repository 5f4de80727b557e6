/*
 * Keeps a list of voices and moves each through its clip, either adding samples to an output
 * buffer or only counting frames. A voice enters through play and leaves when stopped, or when mix
 * or advance finds it finished. Public methods take the lock themselves; find and retireFinished
 * rely on their caller holding it, because a std::mutex must not be locked twice by one thread.
 */
#include "engine/audio/mixer.h"

#include <algorithm>

namespace rp {
namespace {
float unit(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

VoiceId Mixer::play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
  std::lock_guard<std::mutex> lock(mutex_);
  VoiceId id = next_++;
  // After 4294967295 the counter wraps to 0, which callers use for "no voice", so it moves on to
  // 1.
  if (next_ == 0) next_ = 1;
  voices_.push_back({id, std::move(clip), 0, unit(volume), loop});
  return id;
}

// The pointer is good only while the lock is held, as adding or erasing voices can move the
// others.
Mixer::Voice* Mixer::find(VoiceId id) {
  auto it =
      std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
  return it == voices_.end() ? nullptr : &*it;
}

void Mixer::stop(VoiceId id) {
  std::lock_guard<std::mutex> lock(mutex_);
  voices_.erase(
      std::remove_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; }),
      voices_.end());
}

void Mixer::stopAll() {
  std::lock_guard<std::mutex> lock(mutex_);
  voices_.clear();
}

void Mixer::setVolume(VoiceId id, float volume) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (Voice* v = find(id)) v->volume = unit(volume);
}

void Mixer::setLoop(VoiceId id, bool loop) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (Voice* v = find(id)) v->loop = loop;
}

bool Mixer::playing(VoiceId id) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return std::any_of(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
}

int Mixer::voiceCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return int(voices_.size());
}

void Mixer::setMasterVolume(float volume) {
  std::lock_guard<std::mutex> lock(mutex_);
  master_ = unit(volume);
}

float Mixer::masterVolume() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return master_;
}

void Mixer::setPaused(bool paused) {
  std::lock_guard<std::mutex> lock(mutex_);
  paused_ = paused;
}

// Drops a voice with a null or empty clip even if it loops, since it could never move on.
void Mixer::retireFinished() {
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                               [](const Voice& v) {
                                 size_t n = v.clip ? v.clip->frames() : 0;
                                 return n == 0 || (!v.loop && v.frame >= n);
                               }),
                voices_.end());
}

void Mixer::mix(float* out, int frames) {
  // Cleared before the pause check, so a paused mixer hands back silence and not old buffer
  // contents.
  std::fill(out, out + size_t(frames) * kMixChannels, 0.0f);
  std::lock_guard<std::mutex> lock(mutex_);
  if (paused_) return;
  for (Voice& v : voices_) {
    const size_t n = v.clip ? v.clip->frames() : 0;
    const float* src = n ? v.clip->samples.data() : nullptr;
    const float gain = v.volume * master_;
    for (int i = 0; i < frames && n; ++i) {
      // Wraps before reading, so the index stays inside the clip: a looping 100-frame clip at
      // frame 90, asked for 20 frames, plays 90 to 99, then 0 to 9.
      if (v.frame >= n) {
        if (!v.loop) break;
        v.frame = 0;
      }
      out[2 * i] += src[2 * v.frame] * gain;
      out[2 * i + 1] += src[2 * v.frame + 1] * gain;
      ++v.frame;
    }
  }
  // Several loud voices at once must not wrap around in the device's integer format.
  for (int i = 0; i < frames * kMixChannels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
  retireFinished();
}

void Mixer::advance(int frames) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (paused_ || frames <= 0) return;
  for (Voice& v : voices_) {
    const size_t n = v.clip ? v.clip->frames() : 0;
    v.frame += size_t(frames);
    // A 100-frame loop at 90 advanced by 250 reaches 340 and lands on 40. Testing `n` avoids
    // dividing by zero.
    if (v.loop && n) v.frame %= n;
  }
  retireFinished();
}

}  // namespace rp
