#include "game/racecontrol/object_helpers.h"

namespace rp {

Component* findComponentBelow(GameObject& object, std::string_view typeName) {
  if (Component* c = object.getComponent(typeName)) return c;
  for (auto& child : object.children())
    if (Component* c = findComponentBelow(*child, typeName)) return c;
  return nullptr;
}

}  // namespace rp
