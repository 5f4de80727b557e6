#pragma once
// The automatic scheme explains itself on a player's first race with it: a short hint stays on
// screen until the player has held RACE and steered once, and from then on it never shows again
// (the store remembers it under "autohintdone"). In the manual scheme it stays hidden. It lies
// where the level's opening notice does, below the horizon, so it waits while that is up, and
// while a panel is open over the race.
#include "engine/core/reflect.h"

namespace rp {

class GameManager;

class AutoSchemeHint : public Component {
  RP_COMPONENT(AutoSchemeHint)

 public:
  GameObject* panel = nullptr;  // the hint itself; this object stays active to watch
  bool heldRace = false;
  bool steered = false;

  void start() override;
  void update() override;

 private:
  void learnt();
  bool noticeUp() const;
  bool panelOpen() const;
  GameManager* gm_ = nullptr;
  GameObject* notice_ = nullptr;
  bool done_ = false;
};

}  // namespace rp
