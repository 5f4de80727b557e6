#include "engine/audio/audio_system.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "engine/audio/audio_device.h"
#include "engine/audio/synth.h"
#include "engine/audio/wav_loader.h"
#include "engine/core/content_path.h"
#include "engine/core/runtime.h"

namespace rp {

AudioSystem::AudioSystem(Runtime& rt, AudioOptions options)
    : rt_(rt), options_(std::move(options)) {
  if (options_.rate < 8000) options_.rate = kMixRate;
  if (!wantsDevice()) return;
  device_ = std::make_unique<AudioDevice>(mixer_, rt_.log());
  if (!device_->open(options_.driver, options_.rate)) device_.reset();
}

AudioSystem::~AudioSystem() {
  // The device thread stops before the mixer and the clips it reads go away.
  device_.reset();
}

std::string AudioSystem::driver() const { return device_ ? device_->driver() : ""; }

bool AudioSystem::wantsDevice() const {
  switch (options_.output) {
    case AudioOptions::Output::Headless:
      return false;
    case AudioOptions::Output::Device:
      return true;
    case AudioOptions::Output::Auto:
      break;
  }
  const char* env = std::getenv("SDL_AUDIODRIVER");
  if (env && std::strcmp(env, "dummy") == 0) return false;
  return SDL_WasInit(SDL_INIT_AUDIO) != 0;
}

AudioSystem& AudioSystem::of(Runtime& rt) {
  if (auto* s = rt.service<AudioSystem>()) return *s;
  return rt.addService(std::make_unique<AudioSystem>(rt));
}

AudioSystem& AudioSystem::install(Runtime& rt, AudioOptions options) {
  if (auto* s = rt.service<AudioSystem>()) {
    rt.log().warn("audio: already running; the new options are ignored");
    return *s;
  }
  return rt.addService(std::make_unique<AudioSystem>(rt, std::move(options)));
}

namespace {
bool isWavPath(const std::string& name) {
  return name.size() > 4 && name.compare(name.size() - 4, 4, ".wav") == 0;
}
}  // namespace

std::shared_ptr<const AudioClip> AudioSystem::clip(const std::string& name) {
  // Files are cached by where they are, so two spellings of one file read it once. A name that
  // leaves the content folder is cached as missing, so it is reported once.
  std::string key = name, error;
  const bool outside = isWavPath(name) && !checkContentPath(name, error);
  if (isWavPath(name) && !outside) key = options_.contentDir + "/" + name;
  auto it = clips_.find(key);
  if (it != clips_.end()) return it->second;
  if (outside) rt_.log().warn("audio: " + error);
  std::shared_ptr<const AudioClip> made = outside ? nullptr : make(key);
  clips_.emplace(key, made);
  return made;
}

std::shared_ptr<const AudioClip> AudioSystem::make(const std::string& key) {
  if (isWavPath(key)) {
    std::string error;
    auto loaded = loadWav(key, options_.rate, error);
    if (!loaded) rt_.log().warn("audio: " + error);
    return loaded;
  }
  auto made = synthesizeClip(key, options_.rate);
  if (!made) rt_.log().warn("audio: no sound called \"" + key + "\"");
  return made;
}

int AudioSystem::plays(const std::string& clip) const {
  auto it = plays_.find(clip);
  return it == plays_.end() ? 0 : it->second;
}

int AudioSystem::totalPlays() const {
  int total = 0;
  for (const auto& [name, n] : plays_) total += n;
  return total;
}

void AudioSystem::endFrame() {
  if (device_) return;  // the device's callback moves the voices on
  // Real time, not game time: sound goes on through the pause, as it does with a device.
  pending_ += double(rt_.time().unscaledDelta()) * options_.rate;
  int frames = int(pending_);
  pending_ -= frames;
  mixer_.advance(frames);
}

bool AudioSystem::probe(std::string_view name, nlohmann::json& out) const {
  if (name != "audio") return false;
  out = {{"headless", headless()},
         {"driver", driver()},
         {"voices", mixer_.voiceCount()},
         {"volume", double(volume())},
         {"plays", plays_}};
  return true;
}

}  // namespace rp
