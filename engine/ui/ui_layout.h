#pragma once
// Where widgets are: each object below a canvas has a rectangle in its layout space (its
// RectTransform placed in the parent's rectangle; an object without one shares its parent's)
// and a map from that space to the canvas, which carries the local scales of the object and
// its parents about their pivots. Position and rotation of a UI object's transform play no
// part: placement is the rectangle's business.
#include <optional>
#include <vector>

#include "engine/ui/rect.h"

namespace rp {

class Canvas;
class GameObject;

struct WidgetLayout {
  Rect rect;       // in the object's layout space, before scales
  UiMap toCanvas;  // layout space to canvas units
  Rect canvasRect() const { return toCanvas.apply(rect); }
};

// The outermost canvas that holds the object (the object itself included), or null.
Canvas* rootCanvasOf(const GameObject& object);

std::optional<WidgetLayout> widgetLayout(const GameObject& object);
// The object's rectangle in canvas units, and in screen pixels.
std::optional<Rect> widgetRect(const GameObject& object);
std::optional<Rect> widgetScreenRect(const GameObject& object);

// A child's layout from its parent's.
WidgetLayout childLayout(const WidgetLayout& parent, const GameObject& child);

struct LaidOutWidget {
  GameObject* object = nullptr;
  Rect rect;  // canvas units
};

// Every active object of the canvas in drawing order, the canvas object first: a parent before
// its children and siblings in order, so later entries draw over earlier ones.
void collectWidgets(const Canvas& canvas, std::vector<LaidOutWidget>& out);

}  // namespace rp
