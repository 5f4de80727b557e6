#pragma once
// The renderer: frame step 8, after the runtime's frame. It draws the enabled camera's view of
// the scene (sky, meshes, particles), each visible minimap overlay, the HUD canvases and the
// loading spinner into the current GL framebuffer. It lives in the runtime as a service, so its
// GPU caches and the spinner's turning survive scene changes. The GL context must be current
// whenever it is created, renders or is destroyed.
#include <memory>
#include <string>

#include "engine/core/service.h"
#include "engine/render/font.h"
#include "engine/render/hud_renderer.h"
#include "engine/render/mesh_library.h"
#include "engine/render/particle_renderer.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/texture_library.h"
#include "engine/render/ui_painter.h"

namespace rp {

class Runtime;
class Camera;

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
  // (they differ on high-DPI screens); `realDelta` turns the spinner.
  void render(glm::ivec2 drawable, Vec2 window, float realDelta);
  const RenderStats& stats() const { return stats_; }

 private:
  ViewParams cameraView(const Camera* camera, float aspect) const;
  void drawMinimap(const MinimapOverlay& map, glm::ivec2 drawable, Vec2 window);
  void drawMinimapMarks(const MinimapOverlay& map, Vec2 window);  // frame, marks, boat
  void drawOverlays(Vec2 window);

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
  SceneItems items_;
  RenderStats stats_;
  double spinnerClock_ = 0;
};

}  // namespace rp
