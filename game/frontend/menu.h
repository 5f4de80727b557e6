#pragma once
// The main menu's controller: which modes and levels are open, the locked-mode message, level
// starts, the menu's panels, the sound, control-scheme and turn-sensitivity settings, the boat
// garage and the share buttons. Everything it shows is rebuilt from the settings store at
// start; the menu keeps no state of its own beyond its widgets and the shown boat.
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/reflect.h"

namespace rp {

class AudioSource;
class Button;
class MeshRenderer;
class Slider;
class Text;

class menu : public Component {
  RP_COMPONENT(menu)

 public:
  // Level buttons and their locks, indexed by level number within the mode (element 0 unused).
  std::vector<Button*> Mod1Button, Mod2Button, Mod3Button;
  std::vector<Button*> Mod1lock, Mod2lock, Mod3lock;
  GameObject* soundOnBTn = nullptr;
  GameObject* SoundOffBtn = nullptr;
  GameObject* CheckON = nullptr;
  GameObject* CheckOFF = nullptr;
  AudioSource* Sound = nullptr;
  Slider* gearslider = nullptr;
  GameObject* modeInfoPanel = nullptr;
  GameObject* modeTextInfo = nullptr;
  GameObject* playbtn = nullptr;  // first-visit markers
  GameObject* gobtn = nullptr;
  GameObject* mode1btn = nullptr;
  GameObject* btnmanul = nullptr;
  GameObject* btnautomatic = nullptr;
  GameObject* checkmanual = nullptr;
  GameObject* checkAuto = nullptr;
  // The usage-data switch: the two choices and their tick marks.
  GameObject* btnUsageOn = nullptr;
  GameObject* btnUsageOff = nullptr;
  GameObject* checkUsageOn = nullptr;
  GameObject* checkUsageOff = nullptr;

  // The garage.
  Text* TotalScore = nullptr;
  Text* ShipsPrice = nullptr;
  Text* ShipsPurchasingInfoText = nullptr;
  int counter = 0;  // the boat on show
  GameObject* Camera = nullptr;
  std::vector<GameObject*> ships;
  GameObject* BuyBTN = nullptr;
  GameObject* SelectBTN = nullptr;
  GameObject* PointsInfoPanel = nullptr;
  std::vector<int> ShipUnlockingPoints;
  std::vector<Color> colors;
  std::vector<MeshRenderer*> boatMaterial;

  void start() override;
  void update() override;
  void onApplicationFocus(bool focused) override;
  void onDisable() override;
  void onDestroy() override;

  void levelunlock();
  void modeinfo();
  void exitmodeinfo();
  void loadScene(std::string levelName);
  Routine Load();
  void activatepanel(GameObject* panel);
  void deactivatepanel(GameObject* panel);

  void checkSound();
  void ONSound();
  void OFFSound();
  void automatic();
  void manual();
  void sensitivitycontrol();
  void UsageDataOn();
  void UsageDataOff();

  void NextCar();
  void PreCar();
  void SelectCar();
  void BuyVehicle();
  void ChangeColor(int colorno);
  void showStoredTints();
  void CheckVehicle();
  void ShowTotalScore();

  void FBBtn_Click();
  void TwitterBtn_Click();
  void Share_Click();

  static constexpr const char* kInsufficientCoins = "Insufficient Coins..!!";
  static constexpr const char* kBoatPurchased = "Boat Purchased..!!";
  static constexpr const char* kNotForSale = "Not for sale";
  static constexpr const char* kClearRiverCrossing = "Clear 5 Levels of River Crossing Mode";
  static constexpr const char* kClearCheckpoint = "Clear 5 Levels of Check point Racing Mode";

 private:
  void showSchemeFor(int controls);
  void showSoundTicks(bool muted);
  void showUsageData(bool allowed);
  void startSliderAtStoredStep();
  void pointCameraAtShownBoat();
  bool hasPrice(int boat) const;
  bool owned(int boat) const;
};

// Small helpers the menu's parts share.
void setShown(GameObject* object, bool shown);
void setInteractable(GameObject* object, bool interactable);
void setInteractable(Button* button, bool interactable);

}  // namespace rp
