/*
 * Scales the CSS size by the capped ratio, then shrinks both sides alike if the pixel budget is
 * still exceeded.
 */
#include "engine/render/backing_size.h"

#include <algorithm>
#include <cmath>

namespace rp {

glm::ivec2 cappedBackingSize(Vec2 css, float ratio, const BackingBudget& budget) {
  const float r = std::clamp(ratio > 0 ? ratio : 1.0f, 0.0f, std::max(budget.maxRatio, 0.1f));
  Vec2 size = glm::max(css, Vec2(0)) * r;
  const float pixels = size.x * size.y;
  // The root splits the cut between both sides: 4e6 pixels against 2.5e6 scales each by about
  // 0.79.
  if (budget.maxPixels > 0 && pixels > budget.maxPixels) size *= std::sqrt(budget.maxPixels / pixels);
  return glm::max(glm::ivec2(glm::floor(size)), glm::ivec2(1));
}

}  // namespace rp
