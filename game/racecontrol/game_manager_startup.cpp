// The level's start-up: read the settings, find the HUD, prepare the tutorial and the chosen
// control scheme, start the countdown in race levels, spawn the boat and report the level start.
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/analytics.h"
#include "engine/platform/loading_spinner.h"
#include "engine/render/minimap_overlay.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/paddling/boat.h"
#include "game/paddling/tutorial.h"
#include "game/racecontrol/game_manager.h"
#include "game/racecontrol/object_helpers.h"
#include "game/racecontrol/store_keys.h"

namespace rp {
namespace {
// The paddle hull and the paddle blade: a blade that strikes its own hull would stop the boat.
constexpr int kPaddleLayer = 8;
constexpr int kHullLayer = 9;
}  // namespace

// The canvas is searched for anew on each call. Null comes back both when the scene has no
// HudCanvas and when the path leads nowhere below it, so callers must cope with either.
GameObject* GameManager::hud(std::string_view path) const {
  GameObject* canvas = runtime().find("/HudCanvas");
  return canvas ? canvas->find(path) : nullptr;
}

// Asks only the object the path names, not its children, so a path must end on the very object
// that carries the component.
template <class T>
T* GameManager::hudComponent(std::string_view path) const {
  GameObject* object = hud(path);
  return object ? object->getComponent<T>() : nullptr;
}

// The order matters. The HUD fields are looked up before the steps that show or hide them, and the
// hints are hidden before the first tutorial step turns some back on. The minimap is found before
// the spawn, which hands it its target.
void GameManager::start() {
  Runtime& rt = runtime();
  SettingsStore& store = rt.store();
  TutorialScript = rt.findObjectOfType<tutorial>();
  playerAdsChecker = store.getInt(keys::PlayerAdsChecker, 0);
  curenttime = wholeSecondsOnClock();  // before a tutorial run stretches the clock
  const int controls = store.getInt(keys::Controls, 0);
  showSchemeSwitch(controls);
  lookUpHud();
  showObject(TutmsgDisply, false);
  tutorialOFF = true;
  tutorialSetup();
  clockBudget_ = wholeSecondsOnClock();  // what the clock really starts from, for the time taken
  hideTutorialHints();
  hidePanels();
  showSchemeButtons(controls);
  // Ends the indicator that Load() left spinning through the scene change.
  LoadingSpinner::of(rt).stop();
  TimeShow = hudComponent<Text>("TimeImage/TimeText");
  findMinimap();
  applySoundSetting();
  speedtext = hudComponent<Text>("speedtextImage/speedtext");
  showFirstTutorialStep();
  beginCountdownOrLive();
  if (!usecollisionpadle) PhysicsWorld::of(rt).IgnoreLayerCollision(kPaddleLayer, kHullLayer, true);
  // The scene can be entered with the scale at 0, since loadScene() leaves a paused or finished
  // race stopped. The countdown waits in game time, so without this it would never get past its
  // first number.
  rt.time().setTimeScale(1);
  // The spawn reads SpawnPoint and gives up without one, so the point has to be found first.
  Setlevel();
  SpawnPlayerCar();
  // boatScript is set by the spawn just above and stays null when no boat came of it.
  if (boatScript) btaccelespeed = boatScript->Maxspeed;
  findSplashAnchors();
  sendStartEvents();
}

// The in-level switch offers the scheme that is not in use.
void GameManager::showSchemeSwitch(int controls) {
  // Any other stored value leaves both buttons as the scene set them.
  if (controls != 0 && controls != 1) return;
  showObject(btnmanul, controls == 0);
  showObject(btnautomatic, controls == 1);
}

// Fills the HUD fields by path. The strings must match the scene's object names to the letter, odd
// spellings and spaces included; a renamed object simply leaves its field null. Each paddle is
// kept twice, as a Button and as its object.
void GameManager::lookUpHud() {
  btnmanulRight = hudComponent<Button>("Controller Buttons/rightpaddle");
  RightPadel = hud("Controller Buttons/rightpaddle");
  btnmanulLeft = hudComponent<Button>("Controller Buttons/leftpaddle");
  LeftPadel = hud("Controller Buttons/leftpaddle");
  btnautorace = hudComponent<Button>("RaceButton");
  btnautoright = hudComponent<Button>("Rightbutton");
  btnautoleft = hudComponent<Button>("Leftbutton");
  CurrentScoretxt = hudComponent<Text>("LevelComplete/cplt time star reward/CompleteSCore");
  txttimecomplete =
      hudComponent<Text>("LevelComplete/cplt time star reward/imgtimetaken/timecompletetext");
  rightfasttxt = hudComponent<Text>("Controller Buttons/BackgroundPanel/RightxtFastSpeed");
  rightturntxt = hudComponent<Text>("Controller Buttons/BackgroundPanel/txt TurnRight");
  RightSlowtxt = hudComponent<Text>("Controller Buttons/BackgroundPanel/Righttxt SlowSpeed");
  leftfasttxt = hudComponent<Text>("Controller Buttons/BackgroundPanel/LeftxtFastSpeed");
  leftTurntxt = hudComponent<Text>("Controller Buttons/BackgroundPanel/txt TurnLeft");
  LeftSlowtxt = hudComponent<Text>("Controller Buttons/BackgroundPanel/LeftxtSlowSpeed");
  forwdtxttutr = hud("tutorialtext/forwardtxt");
  bakwrdtxttutr = hud("tutorialtext/backwardtext (1)");
  RightHand = hud("tutorialtext/Righthand");
  LeftHand = hud("tutorialtext/Leftthand");
  TutmsgDisply = hud("message Display");
  btnleftbordor = hud("tutorialtext/Left");
  btnrightbordor = hud("tutorialtext/Right");
  tutorialtexts = hud("tutorialtext");
  Backgroundpanel = hud("Controller Buttons/BackgroundPanel");
}

void GameManager::hideTutorialHints() {
  enableComponent(leftfasttxt, false);
  enableComponent(leftTurntxt, false);
  enableComponent(LeftSlowtxt, false);
  enableComponent(RightSlowtxt, false);
  enableComponent(rightturntxt, false);
  showObject(LeftHand, false);
  showObject(btnleftbordor, false);
}

void GameManager::hidePanels() {
  showObject(LevelCompletePanel, false);
  showObject(LevelFailedPanel, false);
  showObject(PausePanel, false);
}

void GameManager::showSchemeButtons(int controls) {
  if (controls != 0 && controls != 1) return;
  // Scheme 0 shows the race button and the two turn buttons; scheme 1 shows the two paddle buttons
  // instead.
  const bool automatic = controls == 0;
  showObjectOf(btnautoright, automatic);
  showObjectOf(btnautoleft, automatic);
  showObjectOf(btnautorace, automatic);
  showObjectOf(btnmanulRight, !automatic);
  showObjectOf(btnmanulLeft, !automatic);
}

// Both fields end up null in a level without an overlay.
void GameManager::findMinimap() {
  minimapOverlay = runtime().findObjectOfType<MinimapOverlay>();
  minimapRoot = minimapOverlay ? &minimapOverlay->gameObject() : nullptr;
}

void GameManager::applySoundSetting() {
  // The stored number works as a mute flag: 0, also the default when nothing is stored, plays at
  // full volume and any other value silences.
  if (Sound) Sound->volume = runtime().store().getInt(keys::Sound, 0) != 0 ? 0.0f : 1.0f;
}

// The first tutorial step points at the right paddle only.
void GameManager::showFirstTutorialStep() {
  // Outside a tutorial the hints stay as hideTutorialHints() left them.
  if (!booltuttext) return;
  for (GameObject* item : DisableItemtutr) showObject(item, false);
  enableComponent(RightSlowtxt, false);
  enableComponent(rightfasttxt, true);
  showObject(btnrightbordor, true);
  showObject(RightHand, true);
  showObject(LeftHand, false);
  enableComponent(leftfasttxt, false);
  enableComponent(LeftSlowtxt, false);
  enableComponent(leftTurntxt, false);
  enableComponent(rightturntxt, false);
}

void GameManager::beginCountdownOrLive() {
  speeddivid2 = 0;
  // In a race the paddling time is not stamped here: shipstart() does it when the countdown
  // releases the boat, so the seconds spent waiting do not count.
  if (racemode) {
    startRoutine("GameStart");
    return;
  }
  startingtext = hudComponent<Text>("startingtext");
  showObjectOf(startingtext, false);
  // Without a countdown the boat is free at once, so the time taken runs from here.
  paddlingSince_ = runtime().time().clock();
}

// Runs after the spawn, so anchors that arrive with the boat can be found too. cubetranformchng()
// then copies their positions each frame.
void GameManager::findSplashAnchors() {
  leftsplash = runtime().findWithTag("leftsplashempty");
  rightsplash = runtime().findWithTag("righsplashempty");
}

void GameManager::sendStartEvents() {
  static constexpr const char* kPrefix[] = {"Mode1_level_Start_", "Mode2_level_Start_",
                                            "Mode3_level_Start_"};
  // Also keeps the index into kPrefix within its three entries.
  if (modlevel < 1 || modlevel > 3) return;
  Runtime& rt = runtime();
  // Build index 0 is the boot scene and 1 the menu, so the first level is level 1.
  const int level = rt.activeScene().buildIndex() - 1;
  Analytics& analytics = Analytics::of(rt);
  // With modlevel 2 and build index 4 the event is "Mode2_level_Start_3" and level_num is 3.
  analytics.logEvent(kPrefix[modlevel - 1] + std::to_string(level), {{"level_num", level}});
  analytics.logEvent("Level_Start_Screen");
}

}  // namespace rp
