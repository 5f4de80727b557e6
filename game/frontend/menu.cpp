/*
 * Binds the menu's fields and operations to their names, rebuilds the widgets from the settings
 * store at start, and starts level loads. Start hands stored values to the helpers that set
 * buttons, ticks, slider and garage; from then on each frame stores the slider's step, and the
 * registered operations do the rest. A level start puts up the loading indicator, asks the runtime
 * for the scene and records that a level was started, which start reads on the next visit.
 */
#include "game/frontend/menu.h"

#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/platform/loading_spinner.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/frontend/splash_script.h"
#include "game/racecontrol/store_keys.h"

namespace rp {

RP_REGISTER(menu)

void menu::reflect(Reflect<menu>& r) {
  r.field("Mod1Button", &menu::Mod1Button)
      .field("Mod2Button", &menu::Mod2Button)
      .field("Mod3Button", &menu::Mod3Button)
      .field("Mod1lock", &menu::Mod1lock)
      .field("Mod2lock", &menu::Mod2lock)
      .field("Mod3lock", &menu::Mod3lock)
      .field("soundOnBTn", &menu::soundOnBTn)
      .field("SoundOffBtn", &menu::SoundOffBtn)
      .field("CheckON", &menu::CheckON)
      .field("CheckOFF", &menu::CheckOFF)
      .field("Sound", &menu::Sound)
      .field("gearslider", &menu::gearslider)
      .field("modeInfoPanel", &menu::modeInfoPanel)
      .field("modeTextInfo", &menu::modeTextInfo)
      .field("playbtn", &menu::playbtn)
      .field("gobtn", &menu::gobtn)
      .field("mode1btn", &menu::mode1btn)
      .field("btnmanul", &menu::btnmanul)
      .field("btnautomatic", &menu::btnautomatic)
      .field("checkmanual", &menu::checkmanual)
      .field("checkAuto", &menu::checkAuto)
      .field("btnUsageOn", &menu::btnUsageOn)
      .field("btnUsageOff", &menu::btnUsageOff)
      .field("checkUsageOn", &menu::checkUsageOn)
      .field("checkUsageOff", &menu::checkUsageOff)
      .field("TotalScore", &menu::TotalScore)
      .field("ShipsPrice", &menu::ShipsPrice)
      .field("ShipsPurchasingInfoText", &menu::ShipsPurchasingInfoText)
      .field("counter", &menu::counter)
      .field("Camera", &menu::Camera)
      .field("ships", &menu::ships)
      .field("BuyBTN", &menu::BuyBTN)
      .field("SelectBTN", &menu::SelectBTN)
      .field("PointsInfoPanel", &menu::PointsInfoPanel)
      .field("ShipUnlockingPoints", &menu::ShipUnlockingPoints)
      .field("colors", &menu::colors)
      .field("boatMaterial", &menu::boatMaterial);
  // startRoutine finds Load by the name registered here, so the string must stay the same as the
  // one loadScene passes.
  r.op("levelunlock", &menu::levelunlock)
      .op("modeinfo", &menu::modeinfo)
      .op("exitmodeinfo", &menu::exitmodeinfo)
      .op("loadScene", &menu::loadScene)
      .op("activatepanel", &menu::activatepanel)
      .op("deactivatepanel", &menu::deactivatepanel)
      .op("checkSound", &menu::checkSound)
      .op("ONSound", &menu::ONSound)
      .op("OFFSound", &menu::OFFSound)
      .op("automatic", &menu::automatic)
      .op("manual", &menu::manual)
      .op("sensitivitycontrol", &menu::sensitivitycontrol)
      .op("UsageDataOn", &menu::UsageDataOn)
      .op("UsageDataOff", &menu::UsageDataOff)
      .routine("Load", &menu::Load);
  r.op("NextCar", &menu::NextCar)
      .op("PreCar", &menu::PreCar)
      .op("SelectCar", &menu::SelectCar)
      .op("BuyVehicle", &menu::BuyVehicle)
      .op("ChangeColor", &menu::ChangeColor)
      .op("CheckVehicle", &menu::CheckVehicle)
      .op("ShowTotalScore", &menu::ShowTotalScore)
      .op("FBBtn_Click", &menu::FBBtn_Click)
      .op("TwitterBtn_Click", &menu::TwitterBtn_Click)
      .op("Share_Click", &menu::Share_Click);
}

// A widget left unassigned is null and is skipped, so callers need no checks of their own.
void setShown(GameObject* object, bool shown) {
  if (object) object->setActive(shown);
}

void setInteractable(Button* button, bool interactable) {
  if (button) button->interactable = interactable;
}

// An object without a Button passes null on to the overload above, which ignores it.
void setInteractable(GameObject* object, bool interactable) {
  if (object) setInteractable(object->getComponent<Button>(), interactable);
}

void menu::start() {
  LoadingSpinner::of(runtime()).stop();
  SettingsStore& store = runtime().store();
  // loadScene sets this key to 1, so the markers go once a level has been started from the menu.
  if (store.getInt(keys::OnceBlink, 0) >= 1) {
    setShown(playbtn, false);
    setShown(gobtn, false);
    setShown(mode1btn, false);
  }
  showSchemeFor(store.getInt(keys::Controls, 0));
  // Must come before the first update: sensitivitycontrol stores whatever step the slider stands
  // on, so a slider still at its scene value could overwrite the player's choice.
  startSliderAtStoredStep();
  levelunlock();
  runtime().time().setTimeScale(1);  // a level may have loaded the menu while paused
  ShowTotalScore();
  pointCameraAtShownBoat();
  showStoredTints();
  checkSound();
  // Only a stored 0 shows the switch as off; a missing value counts as 1.
  showUsageData(store.getInt(keys::UsageData, 1) != 0);
}

void menu::update() { sensitivitycontrol(); }

// Regaining focus sets the scale to 1 outright rather than restoring an earlier value.
void menu::onApplicationFocus(bool focused) {
  runtime().time().setTimeScale(focused ? 1.0f : 0.0f);
}

// Ends pending calls and routines, so none carries on for a menu that is no longer active.
void menu::onDisable() {
  cancelInvoke();
  stopAllRoutines();
}

void menu::onDestroy() {
  cancelInvoke();
  stopAllRoutines();
}

void menu::activatepanel(GameObject* panel) { setShown(panel, true); }

void menu::deactivatepanel(GameObject* panel) { setShown(panel, false); }

// A level button whose scene is not in this build reports it and leaves the menu as it is:
// starting the spinner for a load that cannot happen would leave it turning over the menu.
void menu::loadScene(std::string levelName) {
  if (runtime().buildIndexOf(levelName) < 0) {
    runtime().log().warn("menu: the level \"" + levelName + "\" is not in this build");
    return;
  }
  startRoutine("Load");
  runtime().loadScene(levelName);
  // Reached only for a level in the build, so a refused name does not hide the first-visit
  // markers.
  runtime().store().setInt(keys::OnceBlink, 1);
}

// The indicator starts before the wait and nothing follows it; the co_await is what makes this
// function a coroutine, as its Routine result needs.
Routine menu::Load() {
  startLoadingIndicator(runtime());
  co_await wait(0);
}

}  // namespace rp
