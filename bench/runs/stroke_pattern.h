#pragma once
// The paddler every benchmark uses: a 0.15 s stroke every 0.5 s, right and left in turn, on the
// arrow keys, counted in frames so that every run strokes alike.
#include <cstdint>

namespace rp {
class Input;
}

namespace rp::bench {

class StrokePattern {
 public:
  explicit StrokePattern(float dt) : dt_(dt) {}
  // Presses and releases the keys for frame `frame` (from 0), before that frame runs.
  void drive(Input& input, uint64_t frame);

 private:
  float dt_;
  int held_ = 0;  // 0 none, 1 right, 2 left
};

}  // namespace rp::bench
