#include "app/scenario_screenshot.h"

#include <iostream>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/render/screenshot.h"

namespace rp {

std::unique_ptr<ScenarioScreenshot> ScenarioScreenshot::open(const std::string& path,
                                                             const WindowOptions& window,
                                                             std::string& error) {
  auto shot = std::unique_ptr<ScenarioScreenshot>(new ScenarioScreenshot());
  WindowOptions quiet = window;
  quiet.vsync = false;  // a picture run must not wait for a display
  shot->window_ = GlWindow::open(quiet, error);
  if (!shot->window_) return nullptr;
  shot->path_ = path;
  return shot;
}

ScenarioHooks ScenarioScreenshot::wrap(const ScenarioHooks& base) {
  ScenarioHooks hooks = base;
  hooks.installServices = [this, install = base.installServices](
                              Runtime& rt, const std::string& content, std::string& error) {
    if (install && !install(rt, content, error)) return false;
    return startRenderer(rt, content, error);
  };
  hooks.afterFrame = [this](Runtime& rt, float dt) { draw(rt, dt); };
  hooks.finished = [this](Runtime&, int status) { return save(status); };
  return hooks;
}

bool ScenarioScreenshot::startRenderer(Runtime& rt, const std::string& contentDir,
                                       std::string& error) {
  // The UI lays out for the picture's size, as it would in a window of that size.
  Input::of(rt).setWindowSize(Vec2(window_->windowSize()));
  Renderer& renderer = Renderer::of(rt);
  renderer.setContentDir(contentDir);
  if (renderer.init(error)) return true;
  error = "the renderer cannot start: " + error;
  return false;
}

// The previous frame is shown only when the next one is drawn, so the back buffer still holds
// the last frame when the run ends.
void ScenarioScreenshot::draw(Runtime& rt, float dt) {
  if (drawn_) window_->swap();
  Renderer::of(rt).render(window_->drawableSize(), Vec2(window_->windowSize()), dt);
  drawn_ = true;
}

int ScenarioScreenshot::save(int status) {
  if (!drawn_) {
    std::cerr << "riverpaddle run: no frame was played, so there is nothing to save in "
              << path_ << "\n";
    return status == 0 ? 1 : status;
  }
  std::string error;
  if (!saveScreenshot(path_, window_->drawableSize(), error)) {
    std::cerr << "riverpaddle run: " << error << "\n";
    return status == 0 ? 1 : status;
  }
  return status;
}

}  // namespace rp
