#pragma once
// Designers' sound files: WAV through SDL, converted to the mixer's stereo float format and rate.
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"

namespace rp {

// Null with `error` set when the file is missing or not a WAV SDL can read.
std::shared_ptr<AudioClip> loadWav(const std::string& path, int rate, std::string& error);

}  // namespace rp
