#pragma once
// The HUD's big translucent panels and round buttons drawn with as few pixels and texture reads
// as their look allows: a plain panel is a flat fill; a rounded one reads its sprite only in its
// four corners and fills the rest flat; a round one is drawn inside a polygon hugging its circle
// rather than over its whole square. The picture is the one the whole sprite gives.
#include <string>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/gl.h"

namespace rp {

class UiPainter;

// Draws a widget's whole sprite (`texture`, made at `texels` for the rectangle) over
// [min, max] the cheap way; false when the sprite has no cheaper form.
bool drawPanel(UiPainter& painter, const std::string& sprite, glm::ivec2 texels, Vec2 min,
               Vec2 max, Color color, GLuint texture);

}  // namespace rp
