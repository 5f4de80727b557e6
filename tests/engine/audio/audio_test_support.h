/*
 * Gives the audio tests options that keep output headless.
 */
#pragma once
#include "engine/audio/audio_system.h"

namespace rp::testing {

inline AudioOptions headlessAudio() {
  AudioOptions o;
  o.output = AudioOptions::Output::Headless;
  return o;
}

}  // namespace rp::testing
