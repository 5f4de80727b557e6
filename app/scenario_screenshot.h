#pragma once
// Draws a scenario in a window while it runs and saves its last frame as a PNG. The README's
// pictures are made this way: the scenario opens the garage or plays to the finish, and the
// picture shows exactly that state. Without a display SDL's offscreen driver is used.
#include <memory>
#include <string>

#include "engine/render/gl_window.h"
#include "engine/scenario/runner.h"

namespace rp {

class ScenarioScreenshot {
 public:
  // Null with `error` when no GL window can be opened.
  static std::unique_ptr<ScenarioScreenshot> open(const std::string& path,
                                                  const WindowOptions& window,
                                                  std::string& error);
  // The given hooks plus drawing each frame and writing the picture at the end. The returned
  // hooks refer to this object, which must outlive the run.
  ScenarioHooks wrap(const ScenarioHooks& base);

 private:
  bool startRenderer(Runtime& rt, const std::string& contentDir, std::string& error);
  void draw(Runtime& rt, float dt);
  int save(int status);

  std::unique_ptr<GlWindow> window_;
  std::string path_;
  bool drawn_ = false;
};

}  // namespace rp
