#pragma once
// The coin balance on a menu screen: its text shows the stored balance, kept up to date while
// the screen is open, so a boat bought in the garage shows at once on the screen beneath it.
#include <optional>
#include <string>

#include "engine/core/reflect.h"

namespace rp {

class CoinBalance : public Component {
  RP_COMPONENT(CoinBalance)

 public:
  std::string prefix = "Coins ";

  void update() override;

 private:
  std::optional<int> shown_;  // the balance the text shows now
};

}  // namespace rp
