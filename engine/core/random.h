#pragma once
// The runtime's one random generator. Headless runs seed it, so a scenario replays exactly.
#include <cstdint>
#include <random>

namespace rp {

class Random {
 public:
  void seed(uint32_t seed) { engine_.seed(seed); }
  // Uniform in [min, max).
  float range(float min, float max) {
    return min + (max - min) * std::uniform_real_distribution<float>(0.0f, 1.0f)(engine_);
  }
  // Uniform in [min, max), integers.
  int range(int min, int max) {
    return max <= min ? min : std::uniform_int_distribution<int>(min, max - 1)(engine_);
  }

 private:
  std::mt19937 engine_{12345};
};

}  // namespace rp
