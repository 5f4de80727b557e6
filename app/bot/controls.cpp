/*
 * Turns the wished state of the HUD buttons into presses and releases. HudControls compares
 * nothing itself: it passes each wish to a HeldButton, which remembers what it holds and calls the
 * event system only on a change, so the same wish can be repeated every frame.
 */
#include "app/bot/controls.h"

#include <vector>

#include "app/bot/steering.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "game/racecontrol/game_manager.h"

namespace rp::bot {

// A null button leaves no widget, and hold then reports success without doing anything.
void HeldButton::bind(Button* button) { widget_ = button ? &button->gameObject() : nullptr; }

bool HeldButton::hold(Runtime& rt, bool down, std::string& error) {
  if (down == held_ || !widget_) return true;
  EventSystem& events = EventSystem::of(rt);
  if (down) {
    if (!widget_->activeInHierarchy()) return true;  // not on screen yet: try again next frame
    if (!events.pressWidget(*widget_)) return error = "cannot press " + widget_->path(), false;
  } else if (!events.releaseWidget(*widget_)) {
    return error = "cannot release " + widget_->path(), false;
  }
  // Reached only once the event system has accepted the change, so a refused or postponed press is
  // tried again at the next call.
  held_ = down;
  return true;
}

HudControls::HudControls(const GameManager& gm) {
  left_.bind(gm.btnmanulLeft);
  right_.bind(gm.btnmanulRight);
  race_.bind(gm.btnautorace);
  steerLeft_.bind(gm.btnautoleft);
  steerRight_.bind(gm.btnautoright);
}

bool HudControls::paddles(Runtime& rt, const PaddleHold& hold, std::string& error) {
  // Lift first, so that a stroke handing over to the other side never has both paddles down.
  if (!hold.left && !left_.hold(rt, false, error)) return false;
  if (!hold.right && !right_.hold(rt, false, error)) return false;
  // Going from left to right, the left paddle was released above, so its call here changes nothing
  // and only the right one is pressed.
  return left_.hold(rt, hold.left, error) && right_.hold(rt, hold.right, error);
}

bool HudControls::race(Runtime& rt, const RaceHold& hold, std::string& error) {
  if (!hold.left && !steerLeft_.hold(rt, false, error)) return false;
  if (!hold.right && !steerRight_.hold(rt, false, error)) return false;
  return race_.hold(rt, hold.race, error) && steerLeft_.hold(rt, hold.left, error) &&
         steerRight_.hold(rt, hold.right, error);
}

// Unlike paddles and race, this goes on after a refusal, so one stuck button does not keep the
// others held.
void HudControls::releaseAll(Runtime& rt) {
  std::string ignored;
  for (HeldButton* b : {&left_, &right_, &race_, &steerLeft_, &steerRight_})
    b->hold(rt, false, ignored);
}

bool tap(Runtime& rt, GameObject* widget) {
  return widget && widget->activeInHierarchy() && EventSystem::of(rt).clickWidget(*widget);
}

GameObject* buttonCalling(GameObject* root, const char* op) {
  if (!root) return nullptr;
  std::vector<Button*> buttons;
  root->getComponentsInChildren(buttons, true);
  for (Button* button : buttons)
    for (const CallBinding& call : button->onClick)
      if (call.op == op) return &button->gameObject();
  return nullptr;
}

}  // namespace rp::bot
