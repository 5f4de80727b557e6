#pragma once
// The SDL audio output that pulls mixed sound from the Mixer. When no real device opens (a
// machine with no sound card, a driver that will not start), it falls back to SDL's dummy
// driver, which consumes sound at the real rate and plays nothing, so the game runs the same;
// the drivers' own messages on the way are held back and one log line says so.
#include <SDL.h>

#include <string>

#include "engine/audio/mixer.h"

namespace rp {

class Log;

class AudioDevice {
 public:
  AudioDevice(Mixer& mixer, Log& log) : mixer_(mixer), log_(log) {}
  ~AudioDevice() { close(); }
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // Opens stereo float output at `rate` on `driver` ("" lets SDL choose, which honours
  // SDL_AUDIODRIVER). False only when not even the dummy driver opens.
  bool open(const std::string& driver, int rate);
  void close();

  bool isOpen() const { return id_ != 0; }
  const std::string& driver() const { return driver_; }  // the driver in use once open

 private:
  // How this device started SDL's audio, so that closing undoes exactly that.
  enum class Started { Nothing, Subsystem, Driver };

  // False with the reason in `why`.
  bool startDriver(const std::string& driver, std::string& why);
  bool openOutput(int rate, std::string& why);
  static void SDLCALL fill(void* self, Uint8* stream, int bytes);

  Mixer& mixer_;
  Log& log_;
  SDL_AudioDeviceID id_ = 0;
  Started started_ = Started::Nothing;
  std::string driver_;
};

}  // namespace rp
