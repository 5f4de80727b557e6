#include "engine/render/gl_window.h"

#include <cstring>

#include "engine/render/gl.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif
#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

namespace rp {

namespace {

void requestContext(const WindowOptions& options) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, options.samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, options.samples);
}

// Mesa keeps a few allocations for the life of the process and unloads the code that made them,
// so the leak checker of a sanitizer build cannot tell them from the game's own: it looks away
// while a window is open.
void pauseLeakChecks() {
#if defined(__SANITIZE_ADDRESS__)
  __lsan_disable();
#endif
}
void resumeLeakChecks() {
#if defined(__SANITIZE_ADDRESS__)
  __lsan_enable();
#endif
}
}  // namespace

std::unique_ptr<GlWindow> GlWindow::open(const WindowOptions& options, std::string& error) {
  pauseLeakChecks();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display is available (") + SDL_GetError() + ")";
    resumeLeakChecks();
    return nullptr;
  }
  std::unique_ptr<GlWindow> w(new GlWindow());
  requestContext(options);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
  if (!w->window_) {
    error = std::string("cannot open a window (") + SDL_GetError() + ")";
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    error = std::string("cannot create an OpenGL ES 3.0 context (") + SDL_GetError() + ")";
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  // Adaptive vsync where the driver has it, plain vsync otherwise.
  if (options.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  if (!options.vsync) SDL_GL_SetSwapInterval(0);
  return w;
}

GlWindow::~GlWindow() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  resumeLeakChecks();
}

glm::ivec2 GlWindow::drawableSize() const {
  int w = 0, h = 0;
#ifdef __EMSCRIPTEN__
  // The page keeps the canvas's backing store below the device's full pixel ratio, while SDL
  // reports the window at the full ratio: the frame goes to the canvas as it really is.
  if (emscripten_get_canvas_element_size("#canvas", &w, &h) == EMSCRIPTEN_RESULT_SUCCESS && w > 0 &&
      h > 0)
    return {w, h};
#endif
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

glm::ivec2 GlWindow::windowSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

void GlWindow::setFullscreen(bool on) {
  SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool GlWindow::fullscreen() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

bool GlWindow::headless() const {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

std::string GlWindow::description() const {
  auto text = [](GLenum name) {
    const GLubyte* s = glGetString(name);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
  };
  return text(GL_VERSION) + " / " + text(GL_RENDERER);
}

}  // namespace rp
