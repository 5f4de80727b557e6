#pragma once
// The small rules of the boat's motion, kept apart so they can be checked on their own.
#include <functional>

#include "engine/core/math.h"

namespace rp::boatmath {

// Rolls beyond this (degrees, read in [0, 360)) are put back upright; a roll to the other side
// reads near 360 and is reset at once.
inline constexpr float kMaxRoll = 20;
inline bool rollNeedsReset(float rollDegrees) { return rollDegrees > kMaxRoll; }

// The absolute shortest difference between two angles, 0 to 180 degrees.
float angleError(float a, float b);

// One step toward `target` of at most `maxStep`, landing on it rather than passing it.
Vec3 moveTowards(Vec3 from, Vec3 target, float maxStep);

// One frame of one key for a stroke. A key pressed and released inside one frame is a tap: the
// press runs, then the release, so the stroke is not left held. `wasHeld` is the key as the last
// frame left it and is updated to `held`.
// Written out here so that the calls are made directly, without wrapping them every frame.
template <class Press, class Release>
void relayKey(bool down, bool up, bool held, bool& wasHeld, Press&& press, Release&& release) {
  if (!down) {
    if (up) release();
  } else {
    if (up && wasHeld) release();  // let go of the old stroke, then a new press
    press();
    if (up && !held) release();  // a tap inside the frame
  }
  wasHeld = held;
}

}  // namespace rp::boatmath
