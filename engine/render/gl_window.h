#pragma once
// The game window and its OpenGL ES 3.0 context. Without a display SDL's offscreen driver gives
// a window with no screen behind it, which is how tests and screenshots render with no X server.
#include <SDL.h>

#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace rp {

struct WindowOptions {
  std::string title = "Riverpaddle";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
  int samples = 0;  // multisampling; 0 keeps the software renderer fast
};

class GlWindow {
 public:
  // Starts SDL's video subsystem, opens the window and makes its context current. Null with
  // `error` saying what failed (no display, no GLES 3.0 driver, ...).
  static std::unique_ptr<GlWindow> open(const WindowOptions& options, std::string& error);
  ~GlWindow();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  SDL_Window* sdl() const { return window_; }
  // Pixels the GL draws into; larger than the window size on high-DPI screens.
  glm::ivec2 drawableSize() const;
  // Window coordinates, which is what input and UI layout use.
  glm::ivec2 windowSize() const;
  void swap() { SDL_GL_SwapWindow(window_); }
  void setFullscreen(bool on);
  bool fullscreen() const;
  // SDL picked a driver with no screen behind it (offscreen or dummy).
  bool headless() const;
  // "OpenGL ES 3.2 Mesa 22.3.6 / llvmpipe ..." for logs and reports.
  std::string description() const;

 private:
  GlWindow() = default;

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
};

}  // namespace rp
