#pragma once
// Null-safe scene edits: a level may leave any reference empty, and an empty one makes its step
// do nothing while the rest of the operation carries on.
#include <string>

#include "engine/core/game_object.h"

namespace rp {

class Text;

inline void showObject(GameObject* object, bool visible) {
  if (object) object->setActive(visible);
}
// Shows or hides the object a widget or other component sits on.
inline void showObjectOf(Component* component, bool visible) {
  if (component) component->gameObject().setActive(visible);
}
inline void enableComponent(Component* component, bool enabled) {
  if (component) component->setEnabled(enabled);
}
void setText(Text* widget, const std::string& text);
// The component named `typeName` on the object or below it, inactive objects included.
Component* findComponentBelow(GameObject& object, std::string_view typeName);

}  // namespace rp
