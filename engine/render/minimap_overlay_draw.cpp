// Drawing the minimap: the course seen straight down, turned to the boat's heading, kept as a
// picture between frames; then its frame, the game's marks and the boat's arrow over it.
#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/runtime.h"
#include "engine/render/minimap_overlay.h"
#include "engine/render/renderer.h"

namespace rp {

namespace {
constexpr float kCameraHeight = 300;  // above the followed boat; the view is orthographic
}  // namespace

// The map's picture for this frame, sized to the map's square on screen at the 3-D pass's
// scale; null when the square is empty or the driver cannot make the picture.
Renderer::MinimapPicture* Renderer::minimapPicture(const MinimapOverlay& map, glm::ivec2 drawable,
                                                   Vec2 window) {
  if (window.x <= 0 || window.y <= 0) return nullptr;
  const float side = map.screenSquare(window).z * float(drawable.y) / window.y;
  const int pixels = int(std::lround(side * sceneScale()));
  if (pixels <= 0) return nullptr;
  auto it = std::find_if(minimapPictures_.begin(), minimapPictures_.end(),
                         [&](const auto& p) { return p->map == &map; });
  if (it == minimapPictures_.end()) {
    minimapPictures_.push_back(std::make_unique<MinimapPicture>());
    it = minimapPictures_.end() - 1;
    (*it)->map = &map;
  }
  MinimapPicture& picture = **it;
  picture.seen = true;
  picture.view = {map.centre(), map.heading, std::max(map.viewRadius, 1.0f), pixels};
  if (!picture.target.reserve(glm::ivec2(pixels))) return nullptr;
  return &picture;
}

void Renderer::drawMinimap(MinimapPicture& picture) {
  const MinimapView& m = picture.view;
  if (!picture.target.bind(glm::ivec2(m.pixels))) return picture.refresh.forget();
  glViewport(0, 0, m.pixels, m.pixels);
  glDisable(GL_SCISSOR_TEST);
  const Lighting& l = items_.lighting;
  glClearColor(l.fogColor.r * 0.5f, l.fogColor.g * 0.5f, l.fogColor.b * 0.5f, 1);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // The HUD lays the picture over the scene: it stays opaque whatever the meshes' alpha.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
  float h = glm::radians(m.heading);
  ViewParams v;
  v.eye = m.centre + Vec3(0, kCameraHeight, 0);
  Mat4 world = glm::translate(Mat4(1), v.eye) *
               glm::mat4_cast(glm::quatLookAtLH(Vec3(0, -1, 0), Vec3(std::sin(h), 0, std::cos(h))));
  v.view = glm::scale(Mat4(1), Vec3(1, 1, -1)) * glm::inverse(world);
  v.projection = glm::ortho(-m.viewRadius, m.viewRadius, -m.viewRadius, m.viewRadius, 1.0f,
                            kCameraHeight * 2);
  v.viewProjection = v.projection * v.view;
  v.sky = false;
  SceneItems flat = items_;
  flat.lighting.fogRange = Vec2(1e9f, 2e9f);
  RenderStats ignored;
  scene_.drawMeshes(v, flat, ignored);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::drawMinimapMarks(const MinimapOverlay& map, glm::ivec2 drawable, Vec2 window) {
  Vec3 s = map.screenSquare(window);
  Vec2 lo(s.x, s.y), hi = lo + Vec2(s.z);
  if (MinimapPicture* picture = minimapPicture(map, drawable, window)) {
    // On whole pixels, so at full scale each of the picture's pixels lands on one of the screen's.
    const Vec2 toPixels = Vec2(drawable) / window;
    const Vec2 at = glm::round(lo * toPixels) / toPixels;
    const Vec2 side = glm::round(Vec2(s.z) * toPixels) / toPixels;
    // The picture's rows run up from the bottom, as the screen's do.
    painter_.quad(at, at + side, {0, 1}, {1, 0}, {1, 1, 1, 1}, picture->target.texture());
    painter_.cover(at, at + side);  // the picture is opaque
  }
  float edge = std::max(2.0f, s.z * 0.012f);
  painter_.fill(lo - Vec2(edge), Vec2(hi.x + edge, lo.y), map.frameColor);
  painter_.fill(Vec2(lo.x - edge, hi.y), hi + Vec2(edge), map.frameColor);
  painter_.fill(Vec2(lo.x - edge, lo.y), Vec2(lo.x, hi.y), map.frameColor);
  painter_.fill(Vec2(hi.x, lo.y), Vec2(hi.x + edge, hi.y), map.frameColor);
  float unit = window.y / 720.0f;
  for (const MapMark& mark : map.marks) {
    bool within = false;
    Vec2 p = map.mapPoint(mark.position, s, within);
    float r = mark.radius * unit;
    if (!within) {
      if (!mark.keepInSight) continue;
      p = glm::clamp(p, lo + Vec2(r), hi - Vec2(r));
    }
    if (mark.outlined) {
      float o = r + std::max(2.0f, 3 * unit);
      painter_.quad(p - Vec2(o), p + Vec2(o), {0, 0}, {1, 1}, {1, 1, 1, 1}, dotTexture_);
    }
    painter_.quad(p - Vec2(r), p + Vec2(r), {0, 0}, {1, 1}, mark.color, dotTexture_);
  }
  // The boat, bow up: the map turns with it.
  Vec2 mid = (lo + hi) * 0.5f;
  float arrow = std::max(5.0f, s.z * 0.06f);
  painter_.quad(mid - Vec2(arrow * 0.8f, arrow), mid + Vec2(arrow * 0.8f, arrow), {0, 0}, {1, 1},
                map.markerColor, arrowTexture_);
}

}  // namespace rp
