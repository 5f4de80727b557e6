#pragma once
// When the minimap's picture of the course is drawn anew. Drawing it means drawing the whole
// scene a second time from above, yet from frame to frame it moves by less than a pixel, so it
// is kept in a texture and redrawn only once the view has moved by a pixel somewhere on the map
// (the boat went on, or the map turned after it), or a while has passed for the things that
// move on the course by themselves. The game's marks and the boat's arrow are drawn over it
// every frame.
#include "engine/core/math.h"

namespace rp {

struct MinimapView {
  Vec3 centre{0};
  float heading = 0;     // degrees
  float viewRadius = 1;  // world units from the centre to the edge
  int pixels = 0;        // the picture's side
};

class MinimapRefresh {
 public:
  // At most this often while the view moves: every other frame at 60 Hz, with room for a frame
  // that came a little early.
  static constexpr double kShortestSeconds = 0.03;
  // At least this often, for logs, opponents and splashes that move while the view does not.
  static constexpr double kLongestSeconds = 0.25;
  // How far the view may move on the map, in its pixels, before the picture shows it.
  static constexpr float kMovedPixels = 1.0f;

  // Whether the picture is due at `now` seconds for `view`; true books it as drawn.
  bool due(const MinimapView& view, double now);
  // The next call draws whatever the view (a new scene, a lost picture).
  void forget() { drawn_ = false; }

 private:
  bool drawn_ = false;
  MinimapView last_;
  double lastAt_ = 0;
};

}  // namespace rp
