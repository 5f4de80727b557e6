#pragma once
// A view that drifts slowly by itself while nothing else on the screen changes (the menu's
// camera turning round the boat) moves the picture by a pixel or two a frame; drawn at a third
// of the display's rate it steps by a few pixels, which for so slow a sweep looks the same, and
// costs a third. Faster moves, and any move
// while the player holds the screen (dragging the camera round), keep the display's rate.
#include "engine/core/math.h"

namespace rp {

struct ViewParams;

// The rate a drifting view is drawn at: every third frame at 60 Hz.
inline constexpr double kDriftFrameRate = 20;
// Frames come a little early or late; a drawn frame is due a little before its full period.
inline constexpr double kDriftPeriodSlack = 0.9;
// Up to this it is a drift: the menu's orbit is 5 degrees a second at 8 m (0.7 m/s).
inline constexpr float kDriftDegreesPerSecond = 12;
inline constexpr float kDriftMetresPerSecond = 2;

// Whether the view went from `from` to `to` in `seconds` slowly enough to count as a drift: its
// turn and its eye's travel, with the lens the same.
bool driftsSlowly(const ViewParams& from, const ViewParams& to, double seconds);

}  // namespace rp
