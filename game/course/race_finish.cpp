#include "game/course/race_finish.h"

#include <algorithm>

#include "engine/ui/text.h"
#include "game/racecontrol/game_manager.h"

namespace rp {

RP_REGISTER(finishscript)

void finishscript::reflect(Reflect<finishscript>& r) {
  r.field("gamemanagerscript", &finishscript::gamemanagerscript)
      .field("finishTitle", &finishscript::finishTitle)
      .field("Aishipslist", &finishscript::Aishipslist)
      .field("count", &finishscript::count_);
}

// A boat is counted by its rigid body's object, whichever of its colliders reaches the line
// first, so a hull of several colliders counts once and a paddle or rower collider ahead of the
// hull cannot push the player's arrival out of the count.
void finishscript::onTriggerEnter(const Contact& contact) {
  GameObject* boat = contact.otherBody ? contact.otherBody : contact.other;
  if (!boat) return;
  if (boat->tag() == "player") {
    if (countOnce(*boat)) playerArrives();
  } else if (boat->tag() == "aiboat") {
    countOnce(*boat);  // an opponent's arrival only pushes the player down the order
  }
}

bool finishscript::countOnce(GameObject& boat) {
  if (std::find(Aishipslist.begin(), Aishipslist.end(), &boat) != Aishipslist.end()) return false;
  Aishipslist.push_back(&boat);
  ++count_;
  return true;
}

// The title names only second and third place as a loss; further back the panel keeps its own.
void finishscript::playerArrives() {
  if (count_ == 1) {
    if (gamemanagerscript) gamemanagerscript->LevelComplete();
    if (finishTitle) finishTitle->text = "YOU WIN";
    return;
  }
  if (gamemanagerscript) gamemanagerscript->LevelFailed();
  if (finishTitle && (count_ == 2 || count_ == 3)) finishTitle->text = "YOU LOSE";
}

}  // namespace rp
