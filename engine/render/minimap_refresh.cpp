#include "engine/render/minimap_refresh.h"

#include <cmath>

namespace rp {

namespace {

// How many of the map's pixels the view has moved by: the centre's slide, and the turn as it
// shows at the map's corners, the farthest point from the centre.
float pixelsMoved(const MinimapView& from, const MinimapView& to) {
  const float perMetre = float(to.pixels) / (2 * std::max(to.viewRadius, 1.0f));
  const float slide = glm::length(Vec2(to.centre.x - from.centre.x, to.centre.z - from.centre.z));
  const float turn = std::abs(std::remainder(to.heading - from.heading, 360.0f));
  const float cornerReach = float(to.pixels) * 0.7072f;  // half the diagonal
  return slide * perMetre + glm::radians(turn) * cornerReach;
}

}  // namespace

bool MinimapRefresh::due(const MinimapView& view, double now) {
  const double since = now - lastAt_;
  const bool reshaped = !drawn_ || view.pixels != last_.pixels || view.viewRadius != last_.viewRadius;
  const bool moved = since >= kShortestSeconds && pixelsMoved(last_, view) >= kMovedPixels;
  if (!reshaped && !moved && since < kLongestSeconds) return false;
  drawn_ = true;
  last_ = view;
  lastAt_ = now;
  return true;
}

}  // namespace rp
