/*
 * Works out the spinner's size and colour from its style and the window, then draws it as a ring
 * of fading quads. The position comes from the time passed in, so no state is kept between frames.
 */
#include "engine/render/spinner_overlay.h"

#include <algorithm>
#include <cmath>

#include "engine/render/ui_painter.h"

namespace rp {

// Sizes scale with the window's shorter side: at 1280 by 720 a large ring has radius 38, at 2560
// by 1440 it has 76. An unknown style stays invisible.
SpinnerLook spinnerLook(int style, Vec2 window) {
  SpinnerLook look;
  if (style < 0 || style > 3) return look;
  float unit = std::min(window.x, window.y) / 720.0f;
  bool large = style <= 1, inverted = style == 1 || style == 3;
  look.visible = true;
  look.radius = (large ? 38.0f : 20.0f) * unit;
  look.dot = (large ? 9.0f : 5.0f) * unit;
  look.color = inverted ? Color{0.2f, 0.2f, 0.22f, 1} : Color{1, 1, 1, 1};
  return look;
}

void drawSpinner(UiPainter& painter, int style, Vec2 window, double seconds, GLuint dotTexture) {
  SpinnerLook look = spinnerLook(style, window);
  if (!look.visible) return;
  const int dots = 12;
  Vec2 center = window * 0.5f;
  // One turn a second, in twelve steps like the native indicators.
  int lead = int(std::fmod(seconds, 1.0) * dots);
  for (int i = 0; i < dots; ++i) {
    float angle = 6.2831853f * float(i) / float(dots);
    Vec2 at = center + Vec2(std::sin(angle), std::cos(angle)) * look.radius;
    // Counts steps back from the leading dot, with + dots keeping the remainder positive. At 0.5
    // seconds lead is 6: dot 6 has full alpha, dot 5 has 0.925 and dot 7, 11 steps behind, has
    // 0.175.
    int behind = (lead - i + dots) % dots;
    Color c = look.color;
    c.a *= 1.0f - 0.075f * float(behind);
    painter.quad(at - Vec2(look.dot), at + Vec2(look.dot), {0, 0}, {1, 1}, c, dotTexture);
  }
}

}  // namespace rp
