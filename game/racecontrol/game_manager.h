#pragma once
// The level controller: one per level scene. Its fields are what a level scene sets and what the
// start-up fills; the operations are spread over small files by concern:
//   game_manager_startup.cpp    the start-up sequence and HUD look-ups
//   game_manager_spawn.cpp      spawn point and the chosen boat
//   game_manager_countdown.cpp  the race countdown and the release
//   game_manager_rings.cpp      ring sequences, panel helpers and the loading indicator
//   game_manager_update.cpp     the per-frame update: rewarded result, clock and time-out
//   game_manager_hud.cpp        speed display, splash followers, cameras and the roll reset
//   game_manager_outcome.cpp    completion, failure, skip, score and progress
//   game_manager_pause.cpp      pause, resume, restart, scene changes, panels, focus, switch-off
//   game/paddling/game_manager_strokes.cpp   the paddle strokes and the turn phase
//   game/paddling/game_manager_shaping.cpp   the speed-shaping and paddle animation routines
//   game/paddling/game_manager_schemes.cpp   race button, steering, scheme switch, direction
//   game/paddling/game_manager_tutorial.cpp  the tutorial set-up, hint patterns and messages
//   game/paddling/game_manager_tutorial_hooks.cpp  where the tutorial joins the strokes and frame
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/reflect.h"
#include "engine/core/template_ref.h"
#include "engine/ui/sprite_ref.h"

namespace rp {

class Animator;
class AudioSource;
class Button;
class Image;
class MinimapOverlay;
class Slider;
class Text;
class boat;
class positioning;
class tutorial;

// The reasons a race is lost, as GameManager::failReason holds them.
inline constexpr const char* kFailTime = "time";
inline constexpr const char* kFailHits = "hits";
inline constexpr const char* kFailHazard = "hazard";

class GameManager : public Component {
  RP_COMPONENT(GameManager)

 public:
  // Level data and runtime state, in the order the level scenes and probes know them.
  ::rp::boat* boatScript = nullptr;
  GameObject* Paddle = nullptr;
  Animator* boat = nullptr;
  bool presssbtn = false;
  bool forward = true;
  bool backward = false;
  int counterfarrev = 0;
  Image* farRevimage = nullptr;
  SpriteRef farsprite;
  SpriteRef Backsprite;
  Text* speedtext = nullptr;
  Slider* speedmeterslidr = nullptr;
  bool usecollisionpadle = false;
  Text* startingtext = nullptr;
  GameObject* LevelCompletePanel = nullptr;
  GameObject* LevelFailedPanel = nullptr;
  GameObject* PausePanel = nullptr;
  GameObject* Camera = nullptr;
  std::vector<GameObject*> DisableItemtutr;
  int cmrachngcounter = 0;
  std::vector<TemplateRef> PlayerCars;
  std::vector<GameObject*> AIships;
  GameObject* CurrentPlayerVehicle = nullptr;
  GameObject* SpawnPoint = nullptr;
  std::vector<GameObject*> Rings;
  int intcountrings = 0;
  std::vector<GameObject*> AiRings;
  int intcountAirings = 0;
  GameObject* leftsplash = nullptr;
  GameObject* rightsplash = nullptr;
  GameObject* leftsplashcube = nullptr;
  GameObject* rightsplashcube = nullptr;
  GameObject* TUTETEXT = nullptr;
  bool booltuttext = false;
  bool boolrcounter = false;
  bool boollcounter = false;
  GameObject* frontCamPosition = nullptr;
  GameObject* BackCamPosition = nullptr;
  float ZPosition = 0;
  bool racemode = false;
  bool rivercrossmode = false;
  GameObject* controlerbutton = nullptr;
  bool leftturning = false;
  bool rightturning = false;
  int speedcounterRight = 0;
  int SpeedCounterLeft = 0;
  float btaccelespeed = 0;
  float speeddivid2 = 0;
  int CurrentScore = 0;
  Text* CurrentScoretxt = nullptr;
  int tutrlcounter = 0;
  Text* rightfasttxt = nullptr;
  Text* rightturntxt = nullptr;
  Text* RightSlowtxt = nullptr;
  Text* leftfasttxt = nullptr;
  Text* leftTurntxt = nullptr;
  Text* LeftSlowtxt = nullptr;
  GameObject* forwdtxttutr = nullptr;
  GameObject* bakwrdtxttutr = nullptr;
  GameObject* RightHand = nullptr;
  GameObject* LeftHand = nullptr;
  GameObject* TutmsgDisply = nullptr;
  GameObject* btnleftbordor = nullptr;
  GameObject* btnrightbordor = nullptr;
  GameObject* tutorialtexts = nullptr;
  GameObject* Backgroundpanel = nullptr;
  int UnlockNextLevels = 0;
  int modlevel = 0;
  AudioSource* Sound = nullptr;
  MinimapOverlay* minimapOverlay = nullptr;  // its own object is the map's root
  GameObject* minimapRoot = nullptr;
  Text* TimeShow = nullptr;
  float timer = 60;
  int minutes = 0;
  int seconds = 0;
  bool tutorialOFF = false;
  int Anglecounter = 0;
  float dividedAnglespeed = 0;
  GameObject* rewardpanel = nullptr;
  bool rewardbool = false;
  bool lvl2tut = false;
  bool lvl1Tut = false;
  bool booltimestart = false;
  bool LevelFailedAd = true;
  bool LevelClearAd = true;
  // Why the race was lost, shown on the failure panel: one of the kFail codes, written by what
  // ends the race; an opponent at the end line leaves it empty.
  std::string failReason;
  Button* btnautoright = nullptr;
  Button* btnautoleft = nullptr;
  Button* btnautorace = nullptr;
  Button* btnmanulRight = nullptr;
  Button* btnmanulLeft = nullptr;
  GameObject* modeInfoPanel = nullptr;
  GameObject* btnmanul = nullptr;
  GameObject* btnautomatic = nullptr;
  bool animstart = false;
  Text* txttimecomplete = nullptr;
  int curenttime = 0;
  int rewardcounter = 0;
  bool timerewardOnce = false;
  int playerAdsChecker = 0;
  ::rp::tutorial* TutorialScript = nullptr;  // the level's highlighter, found at start
  GameObject* RightPadel = nullptr;
  GameObject* LeftPadel = nullptr;
  bool rightbool = false;
  bool leftbool = false;
  bool delayTimebool = false;
  bool RightNextBool = false;
  bool LeftNextBool = false;
  bool OnceleftObjOff = false;
  float rightfloat = 0;
  float leftfloat = 0;
  float delayCounter = 0;
  bool Straigtspeedinturing = false;
  GameObject* RateUsPanel = nullptr;
  ::rp::positioning* positioningscript = nullptr;  // held for the rower's rig; unused so far

  // Scene start and the per-frame race loop.
  void start() override;
  void update() override;
  void onApplicationFocus(bool focused) override;
  void onDisable() override;

  // Start-up and race start.
  void Setlevel();
  void SpawnPlayerCar();
  Routine GameStart();
  void shipstart();
  void ringsgenerator();
  void Airingsgenerator();
  void starttext();
  Routine Load();

  // Strokes (game/paddling/game_manager_strokes.cpp).
  void Rightpadle();
  void cancelRightpadle();
  void Leftpadle();
  void cancelLeftpadle();
  void startrightturning() { rightturning = true; }
  void startleftturning() { leftturning = true; }
  void stoprightturning() { rightturning = false; }
  void stopleftturning() { leftturning = false; }
  void moveplyrtrue();
  void lowtorque();
  void idletruepadle();

  // Speed shaping and paddle animation routines (game/paddling/game_manager_shaping.cpp).
  Routine lowtorqueright();
  Routine lowtorqueleft();
  Routine incraesespeed();
  Routine lowspeed();
  Routine padle_left_right();
  Routine stopAcc();

  // Control schemes and the direction toggle (game/paddling/game_manager_schemes.cpp).
  void racebtn();
  void racebuttonUp();
  void RightbuttonDown();
  void RightbuttonUp();
  void Leftbuttondown();
  void LeftbuttonUp();
  void farwardRevaerse();
  void Auto_ctrl();
  void Manual_ctrl();
  void ChangeControlLvl2();
  void sensitivitycontrol();

  // The in-race tutorial (game/paddling/game_manager_tutorial.cpp).
  void AnytimeTutorial();
  void activattutetext();
  Routine msgdisply();
  Routine rightturningtext();
  Routine leftturningtext();

  // Race loop and HUD (game_manager_update.cpp, game_manager_hud.cpp).
  void rewardYES_Onclick();
  void rewardNO_Onclick();
  void cubetranformchng();
  void camerachng();
  void checkZAxis();

  // Outcome (game_manager_outcome.cpp).
  void LevelComplete();
  void startlevelcomplete();
  void LevelFailed();
  void Skip_Click();

  // Pause, restart and scene changes (game_manager_pause.cpp).
  void Pause();
  void Resume();
  // Feedback (game_manager_feedback.cpp): a counted hit, with the hits left after it.
  void hitFeedback(int hitsLeft);
  // The screen cannot be played (a phone held upright behind the rotate notice): a running race
  // stops as if paused, and stays paused when the screen comes back. 0 changes nothing.
  void ScreenUpright(int upright);
  void restart();
  void loadScene(std::string levelName);
  void exitmodeinfo();
  void activatepanel(GameObject* panel);
  void Deactivatepanel(GameObject* panel);

  // The boat index that may really be spawned for a stored choice: the choice when the level
  // has a template for it and the player owns it, else boat 0.
  int spawnableBoat(int chosen) const;

 private:
  // The clock in whole seconds, held to a day each way: a level's clock is minutes, and a wild
  // value set from outside must not overflow the time taken or the score made from it.
  static constexpr float kMostClockSeconds = 86'400;
  int wholeSecondsOnClock() const {
    return timer > -kMostClockSeconds ? int(std::min(timer, kMostClockSeconds)) : -int(kMostClockSeconds);
  }

  // Start-up pieces, in the order start() runs them.
  void showSchemeSwitch(int controls);
  void lookUpHud();
  void tutorialSetup();  // decides booltuttext for tutorial runs (AnytimeTutorial)
  void hideTutorialHints();
  void hidePanels();
  void showSchemeButtons(int controls);
  void findMinimap();
  void applySoundSetting();
  void showFirstTutorialStep();
  void beginCountdownOrLive();
  void findSplashAnchors();
  void sendStartEvents();

  // Stroke pieces.
  void firstStrokeGain();
  void turnPhase();
  void raceButtonAnimation();
  void setPaddleFlag(const char* flag, bool value);
  void beginStroke(AudioSource* sound, int& otherSideCount, bool& otherSideTurned,
                   const char* carryOverRoutine);
  bool driveStroke(const char* frontFlag, const char* reverseFlag, bool turning,
                   const char* turnCall);

  // Where the tutorial joins in (game/paddling/game_manager_tutorial_hooks.cpp).
  // Which paddle the hints point at, and whether they ask for a tap or a hold.
  enum class HintPattern { PressRight, PressLeft, HoldRight, HoldLeft, None };
  void showHintPattern(HintPattern pattern);
  void showLessonHints(bool visible);  // the highlighter's panel and the hint container
  void highlightNext(GameObject* paddle);
  void tutorialFrameSteps();
  void tutorialMessageTrigger();
  void rightPressTutorialStep();
  void leftPressTutorialStep();

  // Feedback pieces.
  void feedbackFrame();
  void showFailReason();
  void labelCompletion();
  float shakeLeft_ = 0, flashLeft_ = 0, explainLeft_ = 0;
  std::optional<Color> hitsColour_;  // the hit counter's own colour, taken at its first flash

  // Race loop pieces, in the order update() runs them.
  void pauseKeys();
  bool raceRunning() const;
  void rewardedResult();
  void raceClock();
  void timeOutCheck();
  void speedDisplay();

  // Outcome pieces.
  void showTimeTaken();
  void countTowardsRatePrompt();
  void scoreLevel();
  void writeProgress();
  void raiseModeInfo();
  void keepRecords();
  std::optional<double> secondsPaddled() const;
  // A won race is always won in first place: a later arrival at the finish loses. 0 without
  // opponents.
  int placeAtFinish() const { return AIships.empty() ? 0 : 1; }

  // The time scale in force when the app went to the background, given back on its return; set
  // only while the app is away.
  std::optional<float> scaleBeforeBackground_;

  // The game clock when the boat was let go (the release in a race, the start in a crossing):
  // the records' time runs from here to the finish.
  std::optional<double> paddlingSince_;

  // The clock's budget once start-up is done: a tutorial run may stretch it past `curenttime`.
  int clockBudget_ = 0;

  GameObject* hud(std::string_view path) const;
  template <class T>
  T* hudComponent(std::string_view path) const;
};

}  // namespace rp
