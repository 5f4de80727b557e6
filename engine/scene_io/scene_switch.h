#pragma once
// A small helper component for scenes that only move on: buttons call Load with a scene name,
// and with `autoLoad` set the scene named in `sceneName` follows after `delay` seconds of game
// time.
#include <string>

#include "engine/core/reflect.h"

namespace rp {

class SceneSwitch : public Component {
  RP_COMPONENT(SceneSwitch)

 public:
  std::string sceneName;
  bool autoLoad = false;
  float delay = 0;

  void start() override;
  void Load(std::string name);
  void LoadIndex(int buildIndex);
  void LoadNamed() { Load(sceneName); }
};

}  // namespace rp
