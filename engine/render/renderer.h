#pragma once
// The renderer: frame step 8, after the runtime's frame. It draws the enabled camera's view of
// the scene (sky, meshes, particles), each visible minimap overlay, the HUD canvases and the
// loading spinner into the current GL framebuffer. It lives in the runtime as a service, so its
// GPU caches and the spinner's turning survive scene changes. The GL context must be current
// whenever it is created, renders or is destroyed.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/service.h"
#include "engine/render/font.h"
#include "engine/render/frame_signature.h"
#include "engine/render/hud_layer.h"
#include "engine/render/hud_renderer.h"
#include "engine/render/mesh_library.h"
#include "engine/render/minimap_refresh.h"
#include "engine/render/particle_renderer.h"
#include "engine/render/render_quality.h"
#include "engine/render/scaled_target.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/texture_library.h"
#include "engine/render/ui_painter.h"

namespace rp {

class Runtime;
class Camera;
class MinimapOverlay;

class Renderer : public Service {
 public:
  static Renderer& of(Runtime& rt);
  explicit Renderer(Runtime& rt);
  ~Renderer() override;

  // Builds the programs, the font atlas and the buffers. False with the reason; render() then
  // only clears the screen.
  bool init(std::string& error);
  bool ready() const { return ready_; }
  void setContentDir(const std::string& dir);

  // Draws one frame into a framebuffer of `drawable` pixels showing a window of `window` units
  // (they differ on high-DPI screens); `realDelta` turns the spinner. True when it drew; false
  // when frames that show nothing new are skipped and this one would have shown the last.
  bool render(glm::ivec2 drawable, Vec2 window, float realDelta);
  const RenderStats& stats() const { return stats_; }

  // Frames that would show the same picture as the last are not drawn again (for a window whose
  // picture stays on screen until the next swap), and a view drifting slowly by itself over a
  // screen otherwise at rest is drawn at a third of the rate (see view_drift.h). Off unless asked for.
  void setSkipUnchanged(bool on) { skipUnchanged_ = on; }
  // The next frame is drawn whatever it shows (the window was uncovered, a picture is taken).
  void invalidate() {
    haveLast_ = false;
    hudLayer_.invalidate();
  }

  // What the last frame cost, for Auto quality: its work (or the interval between frames where
  // that is all there is) and the time since the frame before.
  void frameTimed(double costSeconds, double elapsedSeconds);
  void setDisplayRate(double hz);
  void setAutoMeasure(AutoRenderScale::Measure measure);
  // The share of the window's pixels per side that the 3-D pass draws at this frame.
  float sceneScale() const;
  // The share of the window's pixels whose HUD the last frame drawn drew anew (1 when the HUD
  // has no picture of its own and draws whole every frame).
  double hudRedrawnShare() const { return hudRedrawnShare_; }
  // "render.scale": the 3-D pass's scale, for the page's frame-rate measurement and its tests.
  bool probe(std::string_view name, nlohmann::json& out) const override;

 private:
  ViewParams cameraView(const Camera* camera, float aspect) const;
  // True when the 3-D pass drew into the scaled target, to be stretched over the window.
  bool drawScene(const ViewParams& view, glm::ivec2 drawable, glm::ivec2 sceneSize, Vec2 window);
  // A minimap's picture of the course, kept between frames and redrawn when it is due.
  struct MinimapPicture {
    const MinimapOverlay* map = nullptr;
    ScaledTarget target;
    MinimapRefresh refresh;
    MinimapView view;
    bool seen = false;  // in this frame's scene
  };
  MinimapPicture* minimapPicture(const MinimapOverlay& map, glm::ivec2 drawable, Vec2 window);
  void drawMinimap(MinimapPicture& picture);
  // The picture, its frame, the game's marks and the boat's arrow.
  void drawMinimapMarks(const MinimapOverlay& map, glm::ivec2 drawable, Vec2 window);
  void recordOverlays(glm::ivec2 drawable, Vec2 window);
  void drawOverlays(glm::ivec2 drawable, bool scaled);
  // What the HUD's picture depends on besides its pieces: a change draws it afresh.
  struct HudLayerKey {
    glm::ivec2 drawable{0};
    Vec2 window{0};
    float scale = 0;
    const void* scene = nullptr;
    int fontVersion = 0, spriteGeneration = 0;
    bool operator==(const HudLayerKey&) const = default;
  };
  RenderQuality quality() const;
  bool showsTheLast(const ViewParams& view) const;

  Runtime& rt_;
  std::string contentDir_;
  bool ready_ = false;
  MeshLibrary meshes_;
  TextureLibrary textures_;
  SceneRenderer scene_{meshes_, textures_};
  ParticleRenderer particles_;
  UiPainter painter_;
  Font font_;
  GLuint fontTexture_ = 0, dotTexture_ = 0, arrowTexture_ = 0;
  std::unique_ptr<HudRenderer> hud_;
  HudLayer hudLayer_;
  bool hudLayerReady_ = false;
  HudLayerKey hudKey_;
  std::vector<GLuint> redrawnTextures_;  // minimap pictures drawn since the HUD's last update
  double hudRedrawnShare_ = 1;
  SceneItems items_;
  RenderStats stats_;
  double realClock_ = 0;  // seconds of real time drawn over: the spinner turns, maps refresh
  ScaledTarget target_;
  std::vector<std::unique_ptr<MinimapPicture>> minimapPictures_;
  AutoRenderScale auto_;
  bool skipUnchanged_ = false;
  bool haveLast_ = false;
  FrameSignature signature_, drawnSignature_;  // all but the view
  FrameSignature viewSignature_, drawnViewSignature_;
  ViewParams drawnView_;
  double sinceDrawn_ = 0;
};

}  // namespace rp
