#include "game/frontend/coin_balance.h"

#include "engine/core/runtime.h"
#include "engine/ui/text.h"
#include "game/racecontrol/object_helpers.h"
#include "game/racecontrol/store_keys.h"

namespace rp {

RP_REGISTER(CoinBalance)

void CoinBalance::reflect(Reflect<CoinBalance>& r) { r.field("prefix", &CoinBalance::prefix); }

// A read from memory each frame; the text changes only with the balance.
void CoinBalance::update() {
  const int balance = runtime().store().getInt(keys::TotalScore, 0);
  if (shown_ == balance) return;
  shown_ = balance;
  setText(gameObject().getComponent<Text>(), prefix + std::to_string(balance));
}

}  // namespace rp
