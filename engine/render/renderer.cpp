#include "engine/render/renderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/runtime.h"
#include "engine/platform/loading_spinner.h"
#include "engine/render/camera.h"
#include "engine/render/minimap_overlay.h"
#include "engine/render/overlay_painter.h"
#include "engine/render/spinner_overlay.h"
#include "engine/ui/sprite_image.h"
#include "engine/ui/sprite_shapes.h"

namespace rp {

Renderer& Renderer::of(Runtime& rt) {
  if (auto* r = rt.service<Renderer>()) return *r;
  return rt.addService(std::make_unique<Renderer>(rt));
}

Renderer::Renderer(Runtime& rt)
    : rt_(rt),
      contentDir_(RP_CONTENT_DIR),
      meshes_(rt.log(), contentDir_),
      textures_(rt.log(), contentDir_) {}

Renderer::~Renderer() {
  if (fontTexture_) glDeleteTextures(1, &fontTexture_);
  if (dotTexture_) glDeleteTextures(1, &dotTexture_);
  if (arrowTexture_) glDeleteTextures(1, &arrowTexture_);
}

void Renderer::setContentDir(const std::string& dir) {
  contentDir_ = dir;
  meshes_.setContentDir(dir);
  textures_.setContentDir(dir);
  if (hud_) hud_->setContentDir(dir);
}

bool Renderer::init(std::string& error) {
  if (ready_) return true;
  if (!scene_.init(error) || !particles_.init(error) || !painter_.init(error)) return false;
  if (!font_.loadDefault(error)) return false;
  fontTexture_ = uploadTexture(font_.atlas(), false, false);
  SpriteImage dot;
  rasterizeSprite(ProceduralSprite::Circle, 32, 32, dot);
  dotTexture_ = uploadTexture({dot.width, dot.height, dot.rgba}, false, false);
  SpriteImage arrow;
  rasterizeSprite(ProceduralSprite::Arrow, 32, 32, arrow);
  arrowTexture_ = uploadTexture({arrow.width, arrow.height, arrow.rgba}, false, false);
  hud_ = std::make_unique<HudRenderer>(rt_.log(), painter_, font_, fontTexture_);
  hud_->setContentDir(contentDir_);
  return ready_ = true;
}

ViewParams Renderer::cameraView(const Camera* camera, float aspect) const {
  ViewParams v;
  if (camera) {
    v.view = camera->viewMatrix();
    v.projection = camera->projectionMatrix(aspect);
    v.eye = camera->transform().position();
  } else {
    // No camera in the scene: look from above the origin toward +z, so something shows.
    v.eye = Vec3(0, 5, -12);
    v.view = glm::scale(Mat4(1), Vec3(1, 1, -1)) *
             glm::inverse(glm::translate(Mat4(1), v.eye) *
                          glm::mat4_cast(glm::quatLookAtLH(glm::normalize(-v.eye), kUp)));
    v.projection = glm::perspective(glm::radians(60.0f), aspect, 0.3f, 1000.0f);
  }
  v.viewProjection = v.projection * v.view;
  return v;
}

void Renderer::render(glm::ivec2 drawable, Vec2 window, float realDelta) {
  spinnerClock_ += double(realDelta);
  stats_ = {};
  glViewport(0, 0, drawable.x, drawable.y);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0.1f, 0.12f, 0.15f, 1);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!ready_ || drawable.x <= 0 || drawable.y <= 0) return;
  gatherScene(rt_, items_);
  ViewParams view = cameraView(currentCamera(rt_), float(drawable.x) / float(drawable.y));
  scene_.drawMeshes(view, items_, stats_);
  stats_.particles = particles_.draw(view, items_.emitters);
  for (const MinimapOverlay* map : items_.minimaps) drawMinimap(*map, drawable, window);
  drawOverlays(window);
}

void Renderer::drawOverlays(Vec2 window) {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  painter_.begin(window);
  for (const MinimapOverlay* map : items_.minimaps) drawMinimapMarks(*map, window);
  hud_->draw(rt_, window);
  stats_.widgets = hud_->widgetsDrawn();
  if (auto* spinner = rt_.service<LoadingSpinner>(); spinner && spinner->running())
    drawSpinner(painter_, spinner->style(), window, spinnerClock_, dotTexture_);
  // The device's own layers (advert, share notice) lie over everything; the advert's close
  // button is hit-tested where it is drawn.
  routeAdvertCloseTap(rt_, window);
  drawDeviceOverlays(rt_, painter_, font_, fontTexture_, window);
  painter_.end();
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
}

}  // namespace rp
