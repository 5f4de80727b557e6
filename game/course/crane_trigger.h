#pragma once
// `CRAICraneCrane`, a volume beside a crane: an opponent passing through sets the crane's
// animation going. The player's boat leaves it alone, and nothing here stops it again.
#include "engine/core/reflect.h"

namespace rp {

class CRAICraneCrane : public Component {
  RP_COMPONENT(CRAICraneCrane)

 public:
  GameObject* Crane = nullptr;

  void onTriggerEnter(const Contact& contact) override;
};

}  // namespace rp
