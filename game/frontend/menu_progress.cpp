// The menu's mode and level buttons, opened from the progress the levels leave in the store.
#include "engine/anim/animator.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/frontend/menu.h"
#include "game/racecontrol/store_keys.h"

namespace rp {
namespace {

// A mode's first level opens once the mode before it has a progress of 6 or more.
constexpr int kModeOpensAbove = 5;

// Hiding a lock shows its level as open. Lists shorter than the progress simply end the opening.
bool openLevel(std::vector<Button*>& buttons, std::vector<Button*>& locks, size_t level) {
  if (level >= buttons.size() || level >= locks.size()) return false;
  if (locks[level]) locks[level]->gameObject().setActive(false);
  setInteractable(buttons[level], true);
  return true;
}

}  // namespace

// Only ever opens: the locked state is how the scene starts.
void menu::levelunlock() {
  SettingsStore& store = runtime().store();
  if (store.getInt(keys::Mode1Unlock, 0) > kModeOpensAbove) openLevel(Mod2Button, Mod2lock, 1);
  if (store.getInt(keys::Mode2Unlock, 0) > kModeOpensAbove) openLevel(Mod3Button, Mod3lock, 1);
  struct Mode {
    std::string_view key;
    std::vector<Button*>& buttons;
    std::vector<Button*>& locks;
  };
  Mode modes[] = {{keys::Mode1Unlock, Mod1Button, Mod1lock},
                  {keys::Mode2Unlock, Mod2Button, Mod2lock},
                  {keys::Mode3Unlock, Mod3Button, Mod3lock}};
  for (Mode& m : modes) {
    for (int i = 2; i < store.getInt(m.key, 0); ++i)
      if (!openLevel(m.buttons, m.locks, size_t(i))) break;
  }
}

// The message names the mode still to clear, by the same thresholds that open the modes, so it
// never points at a mode that is still closed.
void menu::modeinfo() {
  SettingsStore& store = runtime().store();
  Text* line = modeTextInfo ? modeTextInfo->getComponent<Text>() : nullptr;
  const char* message = nullptr;
  if (store.getInt(keys::Mode1Unlock, 0) <= kModeOpensAbove)
    message = kClearRiverCrossing;
  else if (store.getInt(keys::Mode2Unlock, 0) <= kModeOpensAbove)
    message = kClearCheckpoint;
  if (line && message) line->text = message;
  if (Animator* a = modeInfoPanel ? modeInfoPanel->getComponent<Animator>() : nullptr)
    a->SetBool("modinfBool", true);
}

void menu::exitmodeinfo() {
  if (Animator* a = modeInfoPanel ? modeInfoPanel->getComponent<Animator>() : nullptr)
    a->SetBool("modinfBool", false);
}

}  // namespace rp
