#pragma once
// A level's own data: the strength of its river current, applied to the player's boat shortly
// after the start, and a start notice that can hide itself after a few seconds.
#include "engine/core/reflect.h"

namespace rp {

class boat;

class leveldatascript : public Component {
  RP_COMPONENT(leveldatascript)

 public:
  ::rp::boat* boatscript = nullptr;  // the player's boat, found at start
  float increasespeed = 0;           // this level's river-flow speed
  GameObject* chektxt = nullptr;     // the start notice
  bool boolchecktxt = false;         // whether the notice hides after 4 seconds

  void start() override;

  void increaseboatflowspeed();
  void disabletxt();

 private:
  ::rp::boat* playerBoat();
};

}  // namespace rp
