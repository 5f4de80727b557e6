#include "engine/render/hud_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/render/texture_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite_image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"

namespace rp {

namespace {

constexpr size_t kMaxSprites = 256;  // sizes animate; beyond this the cache starts over

void findCanvases(GameObject& object, std::vector<const Canvas*>& out) {
  if (!object.activeInHierarchy()) return;
  if (auto* c = object.getComponent<Canvas>(); c && c->enabled() && c->isRoot()) {
    out.push_back(c);
    return;  // canvases inside it are laid out as its widgets
  }
  for (auto& child : object.children()) findCanvases(*child, out);
}

}  // namespace

HudRenderer::~HudRenderer() {
  for (auto& [key, id] : sprites_) glDeleteTextures(1, &id);
}

void HudRenderer::draw(const Runtime& rt, Vec2 window) {
  drawn_ = 0;
  // Between frames, since the painter draws a frame's quads only once they are all recorded.
  if (sprites_.size() >= kMaxSprites) {
    for (auto& [k, id] : sprites_) glDeleteTextures(1, &id);
    sprites_.clear();
  }
  std::vector<const Canvas*> canvases;
  rt.forEachRoot([&](GameObject& root) { findCanvases(root, canvases); });
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  for (const Canvas* c : canvases) drawCanvas(*c, window);
}

void HudRenderer::drawCanvas(const Canvas& canvas, Vec2 window) {
  Vec2 size = canvas.size();
  if (size.x <= 0 || size.y <= 0) return;
  Vec2 scale = window / size;
  std::vector<LaidOutWidget> widgets;
  collectWidgets(canvas, widgets);
  for (const LaidOutWidget& w : widgets) {
    Vec2 min = w.rect.min * scale, max = w.rect.max() * scale;
    for (auto& c : w.object->components()) {
      if (!c->enabled() || c->destroyed()) continue;
      if (auto* image = dynamic_cast<const Image*>(c.get())) {
        drawImage(*image, min, max);
        ++drawn_;
      } else if (auto* text = dynamic_cast<const Text*>(c.get())) {
        drawText(*text, min, max, scale.y);
        ++drawn_;
      }
    }
  }
}

void HudRenderer::drawImage(const Image& image, Vec2 min, Vec2 max) {
  Vec2 size = max - min;
  GLuint texture =
      spriteTexture(image.sprite.name, int(std::lround(size.x)), int(std::lround(size.y)));
  float f = std::clamp(image.fillAmount, 0.0f, 1.0f);
  Vec2 uvMin(0), uvMax(1);
  float radial = -1;
  switch (image.fillMethod) {
    case FillMethod::Horizontal:
      max.x = min.x + size.x * f;
      uvMax.x = f;
      break;
    case FillMethod::Vertical:
      max.y = min.y + size.y * f;
      uvMin.y = 1 - f;  // the sprite's rows run from the top
      break;
    case FillMethod::Radial:
      radial = f;
      break;
    case FillMethod::None:
      break;
  }
  painter_.quad(min, max, uvMin, uvMax, image.displayColor(), texture, UiPainter::Mode::Sprite,
                radial);
}

void HudRenderer::drawText(const Text& text, Vec2 min, Vec2 max, float scale) {
  if (text.text.empty()) return;
  glyphs_.clear();
  font_.layout(text.text, float(text.fontSize) * scale, Rect{min, max - min}, text.alignment,
               glyphs_);
  Color color = text.displayColor();
  for (const GlyphQuad& g : glyphs_)
    painter_.quad(g.min, g.max, g.uvMin, g.uvMax, color, fontTexture_, UiPainter::Mode::Glyphs);
}

GLuint HudRenderer::spriteTexture(const std::string& name, int width, int height) {
  SpriteRef ref{name};
  width = std::clamp(width, 1, 1024);
  height = std::clamp(height, 1, 1024);
  if (ref.empty()) return painter_.whiteTexture();
  std::string key =
      ref.isFile() ? name : name + "@" + std::to_string(width) + "x" + std::to_string(height);
  if (auto it = sprites_.find(key); it != sprites_.end()) return it->second;
  SpriteImage pixels;
  std::string error;
  GLuint id = 0;
  if (buildSprite(ref, contentDir_, width, height, pixels, error)) {
    id = uploadTexture({pixels.width, pixels.height, pixels.rgba}, false, false);
  } else {
    log_.warn("sprite: " + error + "; drawing a plain rectangle instead");
    id = uploadTexture({2, 2, std::vector<uint8_t>(16, 255)}, false, false);
  }
  sprites_[key] = id;
  return id;
}

}  // namespace rp
