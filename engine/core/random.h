#pragma once
// The runtime's one random generator. Headless runs seed it, so a scenario replays exactly. It
// counts what it has handed out, so its state is two numbers: the seed and the draws since.
#include <cstdint>
#include <random>

namespace rp {

class Random {
 public:
  void seed(uint32_t seed) {
    engine_.numbers.seed(seed);
    engine_.drawn = 0;
    seed_ = seed;
  }
  // Back to the state after `draws` numbers from `seed`.
  void restore(uint32_t seed, uint64_t draws) {
    this->seed(seed);
    engine_.numbers.discard(draws);
    engine_.drawn = draws;
  }
  uint32_t seedValue() const { return seed_; }
  uint64_t draws() const { return engine_.drawn; }

  // Uniform in [min, max).
  float range(float min, float max) {
    return min + (max - min) * std::uniform_real_distribution<float>(0.0f, 1.0f)(engine_);
  }
  // Uniform in [min, max), integers.
  int range(int min, int max) {
    return max <= min ? min : std::uniform_int_distribution<int>(min, max - 1)(engine_);
  }

 private:
  struct Counted {
    using result_type = std::mt19937::result_type;
    static constexpr result_type min() { return std::mt19937::min(); }
    static constexpr result_type max() { return std::mt19937::max(); }
    result_type operator()() {
      ++drawn;
      return numbers();
    }
    std::mt19937 numbers{kDefaultSeed};
    uint64_t drawn = 0;
  };
  static constexpr uint32_t kDefaultSeed = 12345;

  Counted engine_;
  uint32_t seed_ = kDefaultSeed;
};

}  // namespace rp
