// How a level ends: completion scores it, pays the coins, counts towards the rate prompt and
// raises the mode's progress; failure shows its panel. Either stops the game through the time
// scale, acts once, and shuts the door on the other, so a lost race never pays and a won race
// never turns into a loss.
#include <algorithm>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_source.h"
#include "engine/ui/text.h"
#include "game/racecontrol/game_manager.h"
#include "game/racecontrol/level_records.h"
#include "game/racecontrol/object_helpers.h"
#include "game/racecontrol/record_book.h"
#include "game/racecontrol/store_keys.h"

namespace rp {
namespace {
constexpr int kMenuScene = 1;
constexpr int kRatePromptAt = 3;
constexpr int kFinishBonus = 200;
constexpr int kHundredthsPerSecond = 100;
}  // namespace

void GameManager::LevelComplete() {
  if (!LevelClearAd || !LevelFailedAd) return;
  showTimeTaken();
  countTowardsRatePrompt();
  if (!booltuttext) scoreLevel();
  labelCompletion();
  keepRecords();
  showObject(LevelCompletePanel, true);
  if (!booltuttext && lvl1Tut && runtime().store().getInt(keys::Controls, 0) == 0) raiseModeInfo();
  writeProgress();
  showObject(minimapRoot, false);
  runtime().time().setTimeScale(0);
  LevelClearAd = false;
}

void GameManager::startlevelcomplete() { invoke("LevelComplete", 4); }

void GameManager::LevelFailed() {
  if (!LevelFailedAd || !LevelClearAd) return;
  showObject(minimapRoot, false);
  showFailReason();
  showObject(LevelFailedPanel, true);
  runtime().time().setTimeScale(0);
  LevelFailedAd = false;
  if (lvl2tut && runtime().store().getInt(keys::Controls, 0) == 1) raiseModeInfo();
}

// Past the last scene of the build there is no next level: back to the menu.
void GameManager::Skip_Click() {
  writeProgress();
  Runtime& rt = runtime();
  const int next = rt.activeScene().buildIndex() + 1;
  const int count = rt.sceneSource() ? int(rt.sceneSource()->buildList().size()) : 0;
  rt.loadScene(next < count ? next : kMenuScene);
}

// The time the boat paddled, from its release to the finish, as the records measure it: the race
// clock stops at the release in a race against opponents, so it cannot say how long the race took.
// Before any release only the clock can tell, measured against the budget it really started from
// (a tutorial run stretches the clock past the level's budget).
void GameManager::showTimeTaken() {
  if (!txttimecomplete) return;
  const std::optional<double> paddled = secondsPaddled();
  const int hundredths = paddled ? hundredthsOf(*paddled)
                                 : kHundredthsPerSecond * std::max(0, clockBudget_ - wholeSecondsOnClock());
  txttimecomplete->text = raceTimeText(hundredths);
}

// None when the boat was never let go, or the game clock went back.
std::optional<double> GameManager::secondsPaddled() const {
  if (!paddlingSince_) return std::nullopt;
  const double seconds = runtime().time().clock() - *paddlingSince_;
  if (!(seconds > 0)) return std::nullopt;
  return seconds;
}

void GameManager::countTowardsRatePrompt() {
  SettingsStore& store = runtime().store();
  if (store.getInt(keys::RateUs, 0) > 0) return;
  const int counted = store.getInt(keys::RateUsCounter, 0) + 1;
  store.setInt(keys::RateUsCounter, counted);
  if (counted != kRatePromptAt) return;
  showObject(RateUsPanel, true);
  // From here on every second completion asks again.
  store.setInt(keys::RateUsCounter, 1);
}

// Two coins a second left on the clock and a finishing bonus.
void GameManager::scoreLevel() {
  SettingsStore& store = runtime().store();
  CurrentScore += 2 * wholeSecondsOnClock() + kFinishBonus;
  store.setInt(keys::TotalScore, store.getInt(keys::TotalScore, 0) + CurrentScore);
  if (CurrentScoretxt) CurrentScoretxt->text = std::to_string(CurrentScore);
}

// Progress only ever rises: replaying an earlier level leaves a further level open.
void GameManager::writeProgress() {
  const std::string_view key = keys::modeUnlockKey(modlevel);
  if (key.empty()) return;
  SettingsStore& store = runtime().store();
  if (store.getInt(key, 0) <= UnlockNextLevels) store.setInt(key, UnlockNextLevels);
}

// Written with the score and the progress, so all of them reach the save in the same commit.
void GameManager::keepRecords() {
  auto* records = gameObject().getComponent<LevelRecords>();
  if (!records) return;
  records->won(secondsPaddled(), booltuttext ? 0 : CurrentScore, placeAtFinish());
}

void GameManager::raiseModeInfo() {
  Animator* prompt = modeInfoPanel ? modeInfoPanel->getComponent<Animator>() : nullptr;
  if (prompt) prompt->SetBool("modinfBool", true);
}

}  // namespace rp
