/*
 * Sets a widget's text if there is one, and searches an object tree for a component by its type
 * name.
 */
#include "game/racecontrol/object_helpers.h"

#include "engine/ui/text.h"

namespace rp {

void setText(Text* widget, const std::string& text) {
  if (widget) widget->text = text;
}

// Depth first: the object itself, then each child's whole subtree in order, so the first match
// wins even if a later child holds one nearer the top.
Component* findComponentBelow(GameObject& object, std::string_view typeName) {
  if (Component* c = object.getComponent(typeName)) return c;
  for (auto& child : object.children())
    if (Component* c = findComponentBelow(*child, typeName)) return c;
  return nullptr;
}

}  // namespace rp
