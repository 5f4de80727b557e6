#pragma once
// An offscreen window with a GL context and a runtime showing a fixture scene. Tests that use it
// skip, saying why, on a machine where no GLES 3.0 context can be made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/render/gl_window.h"
#include "engine/render/renderer.h"
#include "engine/render/screenshot.h"
#include "engine/scene_io/scene_files.h"


namespace rp::test {

class RenderFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 360;

  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.vsync = false;
    window_ = GlWindow::open(options, error);
    if (!window_) GTEST_SKIP() << "no GL context here: " << error;
    rt_ = std::make_unique<Runtime>(SettingsStore::inMemory());
    rt_->log().setEcho(false);
    Input::of(*rt_).setWindowSize(Vec2(window_->windowSize()));
    renderer_ = &Renderer::of(*rt_);
    renderer_->setContentDir(content());
    ASSERT_TRUE(renderer_->init(error)) << error;
    rt_->setSceneSource(std::make_unique<SceneFiles>(content(), error));
    ASSERT_TRUE(error.empty()) << error;
  }

  void TearDown() override {
    rt_.reset();  // GL objects go while the context still exists
    window_.reset();
  }

  static std::string content() { return std::string(RP_TEST_FIXTURES) + "/content"; }

  void load(const std::string& scene) { ASSERT_TRUE(rt_->loadSceneNow(scene)); }

  // Runs one frame and draws it; returns the picture, top row first.
  std::vector<unsigned char> frame() {
    rt_->frame(1.0f / 60.0f);
    return draw();
  }
  std::vector<unsigned char> draw() {
    renderer_->render(window_->drawableSize(), Vec2(window_->windowSize()), 1.0f / 60.0f);
    return readPixels(window_->drawableSize());
  }

  // Pixel (x, y) with y counted from the bottom, as GL and the UI count it.
  static glm::u8vec4 at(const std::vector<unsigned char>& p, int x, int y) {
    size_t i = (size_t(kHeight - 1 - y) * kWidth + size_t(x)) * 4;
    return {p[i], p[i + 1], p[i + 2], p[i + 3]};
  }

  std::unique_ptr<GlWindow> window_;
  std::unique_ptr<Runtime> rt_;
  Renderer* renderer_ = nullptr;
};

}  // namespace rp::test
