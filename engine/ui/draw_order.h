#pragma once
// The one order in which the UI is drawn and, read backwards, hit by presses: root canvases by
// sorting order (later ones over earlier ones of the same order), in each its widgets parent
// first and later siblings on top; then every open modal panel, earliest opened first, each
// preceded by its backdrop, which covers the screen and stops every press that reaches it.
// Notices and hints outside a panel therefore never draw over one.
#include <vector>

#include "engine/ui/rect.h"

namespace rp {

class Canvas;
class GameObject;
class ModalPanel;
class Runtime;

struct DrawItem {
  const Canvas* canvas = nullptr;
  GameObject* object = nullptr;
  Rect rect;                            // canvas units
  const ModalPanel* backdrop = nullptr;  // set on a panel's backdrop, which spans the canvas
};

std::vector<DrawItem> uiDrawOrder(const Runtime& rt);

}  // namespace rp
