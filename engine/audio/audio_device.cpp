#include "engine/audio/audio_device.h"

#include "engine/audio/quiet_stderr.h"
#include "engine/core/log.h"

namespace rp {

bool AudioDevice::startDriver(const std::string& driver, std::string& why) {
  if (driver.empty()) {
    if (SDL_WasInit(SDL_INIT_AUDIO)) return true;  // the app started audio already
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      why = std::string("SDL audio did not start: ") + SDL_GetError();
      return false;
    }
    started_ = Started::Subsystem;
    return true;
  }
  SDL_AudioQuit();
  if (started_ == Started::Nothing) started_ = Started::Driver;
  if (SDL_AudioInit(driver.c_str()) != 0) {
    why = "driver \"" + driver + "\" did not start: " + SDL_GetError();
    return false;
  }
  return true;
}

bool AudioDevice::openOutput(int rate, std::string& why) {
  SDL_AudioSpec want;
  SDL_zero(want);
  want.freq = rate;
  want.format = AUDIO_F32SYS;
  want.channels = kMixChannels;
  want.samples = 1024;
  want.callback = &AudioDevice::fill;
  want.userdata = this;
  // No allowed changes: SDL converts to whatever the hardware takes, so the mixer's format holds.
  SDL_AudioSpec have;
  id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (id_ == 0) {
    why = std::string("no output device: ") + SDL_GetError();
    return false;
  }
  const char* name = SDL_GetCurrentAudioDriver();
  driver_ = name ? name : "";
  SDL_PauseAudioDevice(id_, 0);
  return true;
}

// A machine without a sound card is ordinary: the drivers' own complaints while a real device
// is tried are held back, and one line says what happened.
bool AudioDevice::open(const std::string& driver, int rate) {
  close();
  std::string why;
  {
    QuietStderr quiet;
    if (startDriver(driver, why) && openOutput(rate, why)) {
      quiet.release();
      return true;
    }
  }
  log_.warn("audio: " + why + "; falling back to the silent dummy driver");
  SDL_AudioQuit();
  if (started_ == Started::Nothing) started_ = Started::Driver;
  if (SDL_AudioInit("dummy") != 0) {
    log_.error(std::string("audio: even the dummy driver did not start: ") + SDL_GetError());
    return false;
  }
  if (openOutput(rate, why)) return true;
  log_.error("audio: the dummy driver opened no output: " + why);
  return false;
}

void AudioDevice::close() {
  // Closing waits for a running callback, so the mixer is never used after this.
  if (id_ != 0) SDL_CloseAudioDevice(id_);
  id_ = 0;
  driver_.clear();
  if (started_ == Started::Subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (started_ == Started::Driver) SDL_AudioQuit();
  started_ = Started::Nothing;
}

void SDLCALL AudioDevice::fill(void* self, Uint8* stream, int bytes) {
  auto* device = static_cast<AudioDevice*>(self);
  int frames = bytes / int(sizeof(float) * kMixChannels);
  device->mixer_.mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace rp
