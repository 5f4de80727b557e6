// What the player is told as the race goes: a counted hit shakes the view and flashes the hit
// counter (the boat plays the knock), the first hit ever explains what hits are, the failure
// panel says why the race was lost and the completion panel names its numbers.
#include <cmath>
#include <string>

#include "engine/core/runtime.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/paddling/boat.h"
#include "game/racecontrol/game_manager.h"
#include "game/racecontrol/object_helpers.h"
#include "game/racecontrol/store_keys.h"

namespace rp {
namespace {
constexpr float kShakeTime = 0.3f;
constexpr float kShakeMetres = 0.25f;  // the first frame's offset; it fades with the time left
constexpr float kFlashTime = 0.45f;
constexpr float kExplainTime = 4.5f;
constexpr Color kFlashColour{0.9f, 0.15f, 0.1f, 0.95f};

Color mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

template <class T>
T* componentAt(GameObject* object) {
  return object ? object->getComponent<T>() : nullptr;
}

const char* failureText(const std::string& reason) {
  if (reason == kFailTime) return "Time is up";
  if (reason == kFailHits) return "Out of hits";
  if (reason == kFailHazard) return "The boat ran into a hazard";
  return "An opponent reached the end line first";
}

std::string ordinal(int n) {
  const char* suffix = n % 100 / 10 == 1 ? "th"
                       : n % 10 == 1     ? "st"
                       : n % 10 == 2     ? "nd"
                       : n % 10 == 3     ? "rd"
                                         : "th";
  return std::to_string(n) + suffix;
}
}  // namespace

void GameManager::hitFeedback(int hitsLeft) {
  shakeLeft_ = kShakeTime;
  flashLeft_ = kFlashTime;
  SettingsStore& store = runtime().store();
  if (store.getInt(keys::HitsExplained, 0) == 1) return;
  store.setInt(keys::HitsExplained, 1);
  GameObject* message = hud("HitsMessage");
  if (auto* text = componentAt<Text>(hud("HitsMessage/Text")))
    text->text =
        "Hits left: " + std::to_string(hitsLeft) + " \u2014 the race ends when they run out";
  showObject(message, true);
  explainLeft_ = kExplainTime;
}

// Runs in game time, so a paused race holds the view and the message.
void GameManager::feedbackFrame() {
  const float dt = runtime().time().delta();
  if (shakeLeft_ > 0 && Camera) {
    shakeLeft_ = std::max(0.0f, shakeLeft_ - dt);
    const float amount = kShakeMetres * shakeLeft_ / kShakeTime;
    const float t = float(runtime().time().clock());
    Transform& view = Camera->transform();
    // The chase camera eases back from wherever the view is pushed, so each frame's push fades.
    view.setPosition(view.position() + view.right() * (amount * std::sin(t * 83)) +
                     view.up() * (amount * std::cos(t * 97)));
  }
  if (flashLeft_ > 0) {
    flashLeft_ = std::max(0.0f, flashLeft_ - dt);
    if (auto* counter = componentAt<Image>(hud("Hitsimage"))) {
      if (!hitsColour_) hitsColour_ = counter->color;
      counter->color = mix(*hitsColour_, kFlashColour, flashLeft_ / kFlashTime);
    }
  }
  if (explainLeft_ > 0) {
    explainLeft_ -= dt;
    if (explainLeft_ <= 0) showObject(hud("HitsMessage"), false);
  }
}

void GameManager::showFailReason() {
  if (auto* text = componentAt<Text>(hud("LevelFailed/Card/reason")))
    text->text = failureText(failReason);
}

void GameManager::labelCompletion() {
  const std::string group = "LevelComplete/cplt time star reward/";
  if (auto* coins = componentAt<Text>(hud(group + "CoinsEarned")))
    coins->text =
        booltuttext ? "no coins in a lesson" : "+" + std::to_string(CurrentScore) + " coins";
  GameObject* place = hud(group + "Place");
  showObject(place, placeAtFinish() > 0);
  if (auto* text = componentAt<Text>(place))
    text->text = "Place: " + ordinal(placeAtFinish()) + " of " + std::to_string(AIships.size() + 1);
}

}  // namespace rp
