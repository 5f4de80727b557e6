#include "engine/render/renderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/platform/loading_spinner.h"
#include "engine/render/camera.h"
#include "engine/render/frame_signature.h"
#include "engine/render/minimap_overlay.h"
#include "engine/render/overlay_painter.h"
#include "engine/render/spinner_overlay.h"
#include "engine/render/view_drift.h"
#include "engine/ui/sprite_image.h"
#include "engine/ui/sprite_shapes.h"

namespace rp {

namespace {
// A screen at rest is still drawn now and then, in case something changed that its fingerprint
// does not cover.
constexpr double kLongestRestSeconds = 2.0;
// Of the 3-D pass's pixels around the HUD's opaque parts that are drawn all the same: the
// linear stretch reads one beyond the pixel it lands on; half a pixel more for rounding.
constexpr float kCoverEdgePixels = 1.5f;

glm::ivec2 scaledSize(glm::ivec2 drawable, float scale) {
  if (scale >= 0.999f) return drawable;
  return glm::max(glm::ivec2(glm::round(Vec2(drawable) * scale)), glm::ivec2(1));
}

void clearWindow(glm::ivec2 drawable) {
  glViewport(0, 0, drawable.x, drawable.y);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0.1f, 0.12f, 0.15f, 1);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}
}  // namespace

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
  hudLayer_.invalidate();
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
  std::string layerError;
  hudLayerReady_ = hudLayer_.init(layerError);
  if (!hudLayerReady_)
    rt_.log().warn("render: the HUD draws whole every frame, as its picture cannot be kept: " +
                   layerError);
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

RenderQuality Renderer::quality() const {
  return renderQualityFrom(rt_.store().getInt(kRenderQualityKey, int(RenderQuality::Auto)));
}

float Renderer::sceneScale() const {
  const RenderQuality q = quality();
  return q == RenderQuality::Auto ? auto_.scale() : fixedRenderScale(q);
}

bool Renderer::probe(std::string_view name, nlohmann::json& out) const {
  if (name != "render.scale") return false;
  out = sceneScale();
  return true;
}

void Renderer::frameTimed(double costSeconds, double elapsedSeconds) {
  // Only while Auto is in charge: at a fixed scale the costs would not answer its changes.
  if (quality() == RenderQuality::Auto) auto_.frame(costSeconds, elapsedSeconds);
}

void Renderer::setDisplayRate(double hz) {
  if (hz > 0) auto_.setPeriod(1.0 / hz);
}

void Renderer::setAutoMeasure(AutoRenderScale::Measure measure) {
  auto_ = AutoRenderScale(measure);
}

bool Renderer::render(glm::ivec2 drawable, Vec2 window, float realDelta) {
  realClock_ += double(realDelta);
  if (!ready_ || drawable.x <= 0 || drawable.y <= 0) {
    stats_ = {};
    clearWindow(drawable);
    return true;
  }
  gatherScene(rt_, items_);
  const glm::ivec2 sceneSize = scaledSize(drawable, sceneScale());
  ViewParams view = cameraView(currentCamera(rt_), float(drawable.x) / float(drawable.y));
  recordOverlays(drawable, window);
  FrameSignature& signature = signature_;
  signature.clear();
  signature.add(drawable);
  signature.add(sceneSize);
  addScene(signature, items_, window);
  painter_.addTo(signature);
  viewSignature_.clear();
  addView(viewSignature_, view);
  sinceDrawn_ += double(realDelta);
  if (skipUnchanged_ && showsTheLast(view)) {
    painter_.discard();
    return false;
  }
  haveLast_ = true;
  std::swap(drawnSignature_, signature_);
  std::swap(drawnViewSignature_, viewSignature_);
  drawnView_ = view;
  sinceDrawn_ = 0;
  const int widgets = hud_->widgetsDrawn();
  stats_ = {};
  stats_.widgets = widgets;
  const bool scaled = drawScene(view, drawable, sceneSize, window);
  drawOverlays(drawable, scaled);
  return true;
}

// Whether the last picture drawn may stay: it shows the same, or the same but for a view that has
// only drifted a little since, by itself, for less than a drifting view's frame.
bool Renderer::showsTheLast(const ViewParams& view) const {
  if (!haveLast_ || sinceDrawn_ >= kLongestRestSeconds || !signature_.matches(drawnSignature_))
    return false;
  if (viewSignature_.matches(drawnViewSignature_)) return true;
  const Input& input = Input::of(rt_);
  const bool held = input.touchCount() > 0 || input.mouseButton(0) || input.mouseButton(1) ||
                    input.mouseButton(2);
  return !held && sinceDrawn_ < kDriftPeriodSlack / kDriftFrameRate &&
         driftsSlowly(drawnView_, view, sinceDrawn_);
}

bool Renderer::drawScene(const ViewParams& view, glm::ivec2 drawable, glm::ivec2 sceneSize,
                         Vec2 window) {
  // The minimaps' pictures first, into their own targets, for the HUD to lay over the scene.
  for (auto& picture : minimapPictures_)
    if (picture->refresh.due(picture->view, realClock_)) {
      drawMinimap(*picture);
      redrawnTextures_.push_back(picture->target.texture());
    }
  // Below full scale the 3-D pass draws offscreen and is stretched over the window; should the
  // driver refuse the target, it draws at full scale.
  const bool scaled = sceneSize != drawable && target_.bind(sceneSize);
  const glm::ivec2 size = scaled ? sceneSize : drawable;
  clearWindow(size);
  // Where the HUD is opaque the scene would be shaded for nothing. Near the edges of that the
  // stretch blends a pixel and a half of the scene into what shows, so those still draw.
  if (window.y > 0) painter_.drawCover(kCoverEdgePixels * window.y / float(size.y));
  scene_.drawMeshes(view, items_, stats_);
  stats_.particles = particles_.draw(view, items_.emitters);
  return scaled;
}

// The overlays are recorded before anything draws, so the frame's fingerprint includes them.
void Renderer::recordOverlays(glm::ivec2 drawable, Vec2 window) {
  painter_.begin(window);
  for (auto& picture : minimapPictures_) picture->seen = false;
  for (const MinimapOverlay* map : items_.minimaps) drawMinimapMarks(*map, drawable, window);
  // A map that left the scene takes its picture with it.
  std::erase_if(minimapPictures_, [](const auto& picture) { return !picture->seen; });
  hud_->draw(rt_, window);
  if (auto* spinner = rt_.service<LoadingSpinner>(); spinner && spinner->running())
    drawSpinner(painter_, spinner->style(), window, realClock_, dotTexture_);
  // The device's own layers (advert, share notice) lie over everything; the advert's close
  // button is hit-tested where it is drawn.
  routeAdvertCloseTap(rt_, window);
  drawDeviceOverlays(rt_, painter_, font_, fontTexture_, window);
}

void Renderer::drawOverlays(glm::ivec2 drawable, bool scaled) {
  const HudLayerKey key{drawable,           painter_.screen(),     sceneScale(),
                        &rt_.activeScene(), font_.atlasVersion(), hud_->spriteGeneration()};
  if (!(key == hudKey_)) {
    hudLayer_.invalidate();
    hudKey_ = key;
  }
  // Over a full-size 3-D pass, laying the kept picture costs about what drawing the HUD does, so
  // the HUD draws straight; the picture pays where it folds into the stretch of a scaled pass.
  const bool layered = scaled && hudLayerReady_ &&
                       hudLayer_.update(painter_, drawable, redrawnTextures_);
  redrawnTextures_.clear();
  if (layered) {
    hudRedrawnShare_ = hudLayer_.redrawnShare();
    painter_.discard();
    hudLayer_.composeOver(target_.texture());
    return;
  }
  hudLayer_.invalidate();  // it no longer shows what the window shows
  // Without a picture of its own the HUD draws whole, straight over the window.
  hudRedrawnShare_ = 1;
  if (scaled) target_.stretchTo(drawable);
  glViewport(0, 0, drawable.x, drawable.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  painter_.end();
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
}

}  // namespace rp
