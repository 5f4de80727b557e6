#pragma once
// How many pixels the page's canvas draws at. A phone's screen has far more pixels than its
// CSS size says (a device pixel ratio of 2.6 or more); drawing every one of them costs more
// than the sharpness is worth, so the ratio is capped and so are the pixels in all.
#include <glm/glm.hpp>

#include "engine/core/math.h"

namespace rp {

struct BackingBudget {
  float maxRatio = 2.0f;          // device pixels per CSS pixel
  float maxPixels = 2.5e6f;       // in all
};

// The canvas's backing store for `css` CSS pixels at device pixel ratio `ratio`: at most the
// budget's ratio and pixels, the shape kept, at least one pixel each way.
glm::ivec2 cappedBackingSize(Vec2 css, float ratio, const BackingBudget& budget);

}  // namespace rp
