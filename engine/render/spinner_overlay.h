#pragma once
// The device's loading spinner drawn over everything: a ring of dots, brightest at the leading
// one, turning in real time so it keeps moving while a scene loads or the game is paused.
// Style -1 draws nothing; 0 and 1 are large, 2 and 3 small; 1 and 2 are the inverted (dark)
// look for light screens.
#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/gl.h"

namespace rp {

class UiPainter;

struct SpinnerLook {
  bool visible = false;
  float radius = 0;  // window units
  float dot = 0;
  Color color;
};

SpinnerLook spinnerLook(int style, Vec2 window);
// Draws inside an open painter pass; `seconds` is real time, `dotTexture` a round sprite.
void drawSpinner(UiPainter& painter, int style, Vec2 window, double seconds, GLuint dotTexture);

}  // namespace rp
