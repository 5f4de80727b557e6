/*
 * Computes widget rectangles by carrying a WidgetLayout from the canvas down through its
 * descendants. childLayout is the single step, shared by widgetLayout for one object and by
 * collect for a whole tree, so both place a widget alike.
 */
#include "engine/ui/ui_layout.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace rp {
namespace {

void collect(const GameObject& object, const WidgetLayout& layout,
             std::vector<LaidOutWidget>& out) {
  for (const auto& child : object.children()) {
    // Skipping a child skips its whole subtree.
    if (!child->activeInHierarchy() || child->destroyed()) continue;
    WidgetLayout own = childLayout(layout, *child);
    out.push_back({child.get(), own.canvasRect()});
    collect(*child, own, out);
  }
}

}  // namespace

Canvas* rootCanvasOf(const GameObject& object) {
  Canvas* found = nullptr;
  // Climbs to the top without stopping, so an outer canvas replaces a nested one.
  for (const GameObject* o = &object; o; o = o->parent())
    if (auto* c = o->getComponent<Canvas>()) found = c;
  return found;
}

WidgetLayout childLayout(const WidgetLayout& parent, const GameObject& child) {
  const auto* rt = child.getComponent<RectTransform>();
  if (!rt) return parent;
  WidgetLayout out{rt->rectIn(parent.rect), parent.toCanvas};
  Vec3 scale = child.transform().localScale();
  if (scale.x != 1 || scale.y != 1) {
    Vec2 s(scale.x, scale.y);
    // The object's own scale applies first, then the parent's map. Scaling by 2 about a pivot at
    // 50 takes 60 to 70 before the parent's map. The rectangle itself stays unscaled.
    out.toCanvas = parent.toCanvas.after(UiMap::scaleAbout(rt->pivotPoint(out.rect), s));
  }
  return out;
}

std::optional<WidgetLayout> widgetLayout(const GameObject& object) {
  Canvas* canvas = rootCanvasOf(object);
  if (!canvas) return std::nullopt;
  std::vector<const GameObject*> chain;
  // Gathered from the object upwards, then walked in reverse because each layout needs its
  // parent's. The canvas object is left out: its rectangle is the starting point.
  for (const GameObject* o = &object; o != &canvas->gameObject(); o = o->parent())
    chain.push_back(o);
  WidgetLayout layout{canvas->rect(), UiMap{}};
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) layout = childLayout(layout, **it);
  return layout;
}

std::optional<Rect> widgetRect(const GameObject& object) {
  auto layout = widgetLayout(object);
  if (!layout) return std::nullopt;
  return layout->canvasRect();
}

std::optional<Rect> widgetScreenRect(const GameObject& object) {
  auto rect = widgetRect(object);
  if (!rect) return std::nullopt;
  // A rectangle exists only if a root canvas was found, so this pointer is not null.
  float s = rootCanvasOf(object)->scaleFactor();
  return Rect{rect->min * s, rect->size * s};
}

void collectWidgets(const Canvas& canvas, std::vector<LaidOutWidget>& out) {
  const GameObject& root = canvas.gameObject();
  if (!root.activeInHierarchy()) return;
  WidgetLayout layout{canvas.rect(), UiMap{}};
  out.push_back({const_cast<GameObject*>(&root), layout.rect});
  collect(root, layout, out);
}

}  // namespace rp
