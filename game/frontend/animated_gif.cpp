/*
 * Each late update derives the picture from the clock alone, so no playback position is stored.
 */
#include "game/frontend/animated_gif.h"

#include <cmath>

#include "engine/core/runtime.h"
#include "engine/render/mesh_renderer.h"

namespace rp {

RP_REGISTER(AnimatedGIF)

void AnimatedGIF::reflect(Reflect<AnimatedGIF>& r) {
  r.field("frames", &AnimatedGIF::frames).field("framesPerSecond", &AnimatedGIF::framesPerSecond);
}

// With 4 frames at 10 per second, 1.5 s gives 15, which wraps to frame 3; at -10 it gives -3,
// which becomes frame 1.
size_t flipBookFrame(double seconds, int framesPerSecond, size_t frameCount) {
  if (frameCount == 0) return 0;
  // Wrapped while still a double, so a long-running clock cannot overflow the integer cast.
  const double at = std::fmod(seconds * framesPerSecond, double(frameCount));
  const auto index = static_cast<long long>(at);
  // A negative speed runs the book backwards rather than off its front.
  return size_t(index < 0 ? index + (long long)frameCount : index) % frameCount;
}

void AnimatedGIF::lateUpdate() {
  if (frames.empty()) return;
  MeshRenderer* renderer = gameObject().getComponent<MeshRenderer>();
  if (!renderer) return;
  renderer->mainTexture =
      frames[flipBookFrame(runtime().time().clock(), framesPerSecond, frames.size())];
}

}  // namespace rp
