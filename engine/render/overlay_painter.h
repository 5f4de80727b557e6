#pragma once
// What the device would draw over the game on its own: the full-screen advert with its
// countdown and close button, and the share sheet's short notice. Both are drawn last, over
// the HUD and the spinner. A tap on the advert's close button is routed here too, because only
// the drawing knows where the button sits on the window.
#include "engine/core/math.h"
#include "engine/render/gl.h"

namespace rp {

class Font;
class Runtime;
class UiPainter;

// Draws inside an open painter pass over a window of `window` units (origin bottom left).
void drawDeviceOverlays(Runtime& rt, UiPainter& painter, const Font& font, GLuint fontTexture,
                        Vec2 window);
// A press this frame inside the advert's close button closes the video; true when it did.
bool routeAdvertCloseTap(Runtime& rt, Vec2 window);

}  // namespace rp
