/*
 * Turns a frame number into the key that should be down, and sends the input only the changes.
 */
#include "bench/runs/stroke_pattern.h"

#include <cmath>

#include "engine/input/input.h"

namespace rp::bench {
namespace {
constexpr double kPeriod = 0.5;
constexpr double kStroke = 0.15;
Key keyFor(int side) { return side == 1 ? Key::Right : Key::Left; }
}  // namespace

void StrokePattern::drive(Input& input, uint64_t frame) {
  const double t = double(frame) * dt_;
  const double beat = std::floor(t / kPeriod);
  const bool stroking = t - beat * kPeriod < kStroke;
  // At 1/60 s a frame, frame 35 is 0.08 s into beat 1, so left; frame 40 is 0.17 s into it, so
  // none.
  const int want = stroking ? (int64_t(beat) % 2 == 0 ? 1 : 2) : 0;
  if (want == held_) return;
  if (held_) input.releaseKey(keyFor(held_));
  if (want) input.pressKey(keyFor(want));
  held_ = want;
}

}  // namespace rp::bench
