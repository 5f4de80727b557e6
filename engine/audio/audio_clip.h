#pragma once
// A sound ready for the mixer: interleaved stereo float frames at the mixer's rate, whether it
// was synthesized by name or read from a designer's WAV file.
#include <cstddef>
#include <string>
#include <vector>

namespace rp {

inline constexpr int kMixRate = 48000;
inline constexpr int kMixChannels = 2;

struct AudioClip {
  std::string name;
  int rate = kMixRate;
  std::vector<float> samples;  // left, right, left, right, ...

  size_t frames() const { return samples.size() / kMixChannels; }
  float seconds() const { return rate > 0 ? float(frames()) / float(rate) : 0.0f; }
};

}  // namespace rp
