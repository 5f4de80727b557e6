#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"

namespace rp {

RP_REGISTER(Canvas)

void Canvas::reflect(Reflect<Canvas>& r) {
  r.field("referenceResolution", &Canvas::referenceResolution)
      .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .field("sortingOrder", &Canvas::sortingOrder)
      .field("minScale", &Canvas::minScale)
      .field("minSize", &Canvas::minSize);
}

float Canvas::scaleFactor() const {
  const Input* input = runtime().service<Input>();
  if (!input || !input->hasWindow()) return 1;
  Vec2 screen = input->screenSize();
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  // Blending the ratios in log space keeps the scale symmetric: a screen twice as wide and half
  // as tall as the reference is neither shrunk nor grown at a blend of one half.
  float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  float logW = std::log2(screen.x / referenceResolution.x);
  float logH = std::log2(screen.y / referenceResolution.y);
  float scale = std::max(minScale, std::exp2(logW + (logH - logW) * match));
  if (minSize.x > 0) scale = std::min(scale, screen.x / minSize.x);
  if (minSize.y > 0) scale = std::min(scale, screen.y / minSize.y);
  return scale;
}

Vec2 Canvas::size() const {
  const Input* input = runtime().service<Input>();
  if (!input || !input->hasWindow()) return referenceResolution;
  return input->screenSize() / scaleFactor();
}

bool Canvas::isRoot() const {
  for (GameObject* p = gameObject().parent(); p; p = p->parent())
    if (p->getComponent<Canvas>()) return false;
  return true;
}

void Canvas::onEnable() { EventSystem::of(runtime()).addCanvas(*this); }

void Canvas::onDisable() {
  if (auto* events = runtime().service<EventSystem>()) events->removeCanvas(*this);
}

}  // namespace rp
