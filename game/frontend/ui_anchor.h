#pragma once
// A layout helper for designers: turns the pixel margins of UI rectangles into anchors, so a
// rectangle keeps its place and size inside its parent but then scales with it. It never runs
// while the game plays; `riverpaddle anchor` applies it to a scene file.
#include "engine/core/reflect.h"

namespace rp {

class UiAnchor : public Component {
  RP_COMPONENT(UiAnchor)

 public:
  // Fits one object's anchors; does nothing without both rectangles or with an empty parent.
  void setanchors(GameObject* object);
  // The object itself, then every active object below it, depth first.
  void fitHierarchy();
};

}  // namespace rp
