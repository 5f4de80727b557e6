#pragma once
// A render fixture that draws one HUD pass of a UiPainter over a plain green window (or another
// background), blended as the renderer blends the HUD, and reads the picture back.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

#include "engine/render/ui_painter.h"
#include "tests/engine/render/render_fixture.h"

namespace rp::test {

class UiPaintFixture : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    std::string error;
    ASSERT_TRUE(painter_.init(error)) << error;
  }

  // `background` draws what lies under the pass, a plain green window when not given.
  std::vector<unsigned char> paint(const std::function<void(UiPainter&)>& draw,
                                   const std::function<void()>& background = {}) {
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0.2f, 0.5f, 0.3f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (background) background();
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    painter_.begin(Vec2(window_->windowSize()));
    draw(painter_);
    painter_.end();
    glDisable(GL_BLEND);
    return readPixels(window_->drawableSize());
  }

  // The largest difference of any channel of any pixel between two pictures.
  static int worstDifference(const std::vector<unsigned char>& a,
                             const std::vector<unsigned char>& b) {
    int worst = 0;
    for (size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::abs(int(a[i]) - int(b[i])));
    return worst;
  }

  UiPainter painter_;
};

}  // namespace rp::test
