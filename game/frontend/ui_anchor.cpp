/*
 * Moves a rectangle's offsets into its anchors as fractions of the parent's size, for one object
 * or down a whole tree.
 */
#include "game/frontend/ui_anchor.h"

#include "engine/ui/rect_transform.h"

namespace rp {
namespace {

void fitBelow(UiAnchor& anchor, GameObject& object) {
  // An inactive object ends the descent, so its children are skipped too.
  if (!object.activeSelf()) return;
  anchor.setanchors(&object);
  for (const auto& child : object.children()) fitBelow(anchor, *child);
}

}  // namespace

RP_REGISTER(UiAnchor)

void UiAnchor::reflect(Reflect<UiAnchor>& r) {
  r.op("setanchors", &UiAnchor::setanchors).op("fitHierarchy", &UiAnchor::fitHierarchy);
}

void UiAnchor::setanchors(GameObject* object) {
  if (!object || !object->parent()) return;
  auto* r = object->getComponent<RectTransform>();
  auto* p = object->parent()->getComponent<RectTransform>();
  if (!r || !p) return;
  const std::optional<Rect> parent = p->rect();
  if (!parent || parent->size.x == 0 || parent->size.y == 0) return;
  const Vec2 size = parent->size;
  // With a parent 200 wide, an anchor of 0.5 and an offset of 20 give 0.5 + 20 / 200 = 0.6.
  const Vec2 newMin = r->anchorMin + r->offsetMin / size;
  const Vec2 newMax = r->anchorMax + r->offsetMax / size;
  r->anchorMin = newMin;
  r->anchorMax = newMax;
  r->offsetMax = Vec2(0);
  r->offsetMin = Vec2(0);
}

void UiAnchor::fitHierarchy() { fitBelow(*this, gameObject()); }

}  // namespace rp
