#pragma once
// The root of a UI tree. Layout happens at a reference resolution and the whole canvas scales to
// the window, so a HUD designed at 1280 x 720 fits any screen: the scale is a blend, set by
// `matchWidthOrHeight` (0 width, 1 height), of the width and height ratios. Headless runs, which
// have no window, lay out at the reference resolution itself. `minScale` keeps a canvas unit at
// least that many screen units (CSS pixels in a browser) on small screens, so buttons stay big
// enough for a finger; the canvas then has fewer units and its anchors spread them. `minSize`,
// which wins over `minScale`, keeps the canvas at least that many units each way, so a narrow
// window (a portrait one) shrinks the layout instead of cutting it off. Canvases with a higher
// `sortingOrder` draw on top of the others and take presses first.
#include "engine/core/reflect.h"
#include "engine/ui/rect.h"

namespace rp {

class Canvas : public Component {
  RP_COMPONENT(Canvas)

 public:
  Vec2 referenceResolution{1280, 720};
  float matchWidthOrHeight = 0.5f;
  int sortingOrder = 0;
  float minScale = 0;
  Vec2 minSize{0, 0};

  // Screen pixels per canvas unit.
  float scaleFactor() const;
  // The canvas in canvas units; the screen divided by the scale.
  Vec2 size() const;
  Rect rect() const { return {Vec2(0), size()}; }
  // Not inside another canvas: canvases inside one are laid out like any widget.
  bool isRoot() const;

  void onEnable() override;
  void onDisable() override;
};

}  // namespace rp
