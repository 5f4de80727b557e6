#pragma once
// Puts other objects away when its own object shows: a message that opens takes the place of
// notices that would otherwise lie under it, such as a level's opening notice when the lesson's
// closing message comes up within the notice's first seconds. The objects are named by path, as
// not every scene that holds the message has them.
#include <string>
#include <vector>

#include "engine/core/reflect.h"

namespace rp {

class ClearsAway : public Component {
  RP_COMPONENT(ClearsAway)

 public:
  std::vector<std::string> paths;

  void onEnable() override;
};

}  // namespace rp
