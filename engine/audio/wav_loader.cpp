/*
 * Loads a whole WAV through SDL, converts it in a scratch buffer and copies the result into a new
 * clip. Each failure fills `error` and returns null.
 */
#include "engine/audio/wav_loader.h"

#include <SDL.h>

#include <cstring>

namespace rp {

std::shared_ptr<AudioClip> loadWav(const std::string& path, int rate, std::string& error) {
  SDL_AudioSpec spec;
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(path.c_str(), &spec, &data, &length)) {
    error = "cannot read sound \"" + path + "\": " + SDL_GetError();
    return nullptr;
  }
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, kMixChannels,
                        rate) < 0) {
    error = "cannot convert sound \"" + path + "\": " + SDL_GetError();
    SDL_FreeWAV(data);
    return nullptr;
  }
  // SDL converts in place and may need room for a longer result.
  std::vector<Uint8> work(size_t(length) * size_t(cvt.len_mult > 0 ? cvt.len_mult : 1));
  // Once copied, SDL's own buffer can be freed, so a failed conversion below has nothing left to
  // release.
  std::memcpy(work.data(), data, length);
  SDL_FreeWAV(data);
  cvt.buf = work.data();
  cvt.len = int(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
    error = "cannot convert sound \"" + path + "\": " + SDL_GetError();
    return nullptr;
  }
  size_t bytes = cvt.needed ? size_t(cvt.len_cvt) : size_t(length);
  auto clip = std::make_shared<AudioClip>();
  clip->name = path;
  clip->rate = rate;
  // Rounds down to whole stereo frames: 30 bytes hold 7 floats, of which 6 are kept.
  clip->samples.resize(bytes / sizeof(float) / kMixChannels * kMixChannels);
  std::memcpy(clip->samples.data(), work.data(), clip->samples.size() * sizeof(float));
  return clip;
}

}  // namespace rp
