#pragma once
// `finishscript`, the race finish line: counts the boats in the order they cross and, when the
// player crosses, wins the race for a player who came first and loses it for any later place.
#include <vector>

#include "engine/core/reflect.h"

namespace rp {

class GameManager;
class Text;

class finishscript : public Component {
  RP_COMPONENT(finishscript)

 public:
  GameManager* gamemanagerscript = nullptr;
  Text* finishTitle = nullptr;
  std::vector<GameObject*> Aishipslist;  // boats already counted, in the order they crossed

  void onTriggerEnter(const Contact& contact) override;

 private:
  bool countOnce(GameObject& boat);
  void playerArrives();

  int count_ = 0;
};

}  // namespace rp
