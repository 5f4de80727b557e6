#pragma once
// A panel that holds the player's attention while it is open (a dialogue, the pause card, the
// settings): it and everything inside it draw above every widget that is not in an open panel,
// on any canvas, and presses that miss it stop at it instead of reaching what lies beneath, as
// if a screen-sized image were under it. A panel opened later draws above one opened earlier;
// panels opened in the same frame keep their drawing order among themselves.
// `backdrop` is laid over the whole screen under the panel (clear by default, for panels that
// bring their own).
#include <cstdint>

#include "engine/core/color.h"
#include "engine/core/reflect.h"

namespace rp {

class ModalPanel : public Component {
  RP_COMPONENT(ModalPanel)

 public:
  Color backdrop{0, 0, 0, 0};

  // The frame it opened in, so open panels stack in the order they opened.
  uint64_t openedAt() const { return openedAt_; }

  void onEnable() override;

 private:
  uint64_t openedAt_ = 0;
};

}  // namespace rp
