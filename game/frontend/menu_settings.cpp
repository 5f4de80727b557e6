// The three settings the races read (sound, control scheme and turn sensitivity), and the
// player's choice about usage data, first made in the consent dialogue.
#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/ui/slider.h"
#include "game/frontend/menu.h"
#include "game/racecontrol/store_keys.h"

namespace rp {
namespace {

constexpr int kControlsAutomatic = 0;
constexpr int kControlsManual = 1;
constexpr int kDefaultStep = 3;
constexpr int kSteps[] = {1, 2, 3, 4, 5};

void setVolume(AudioSource* source, float volume) {
  if (source) source->volume = volume;
}

}  // namespace

// Any other stored value leaves the buttons and ticks as the scene has them.
void menu::showSchemeFor(int controls) {
  if (controls == kControlsAutomatic) {
    setShown(checkmanual, true);
    setShown(checkAuto, false);
    setInteractable(btnmanul, true);
    setInteractable(btnautomatic, false);
  } else if (controls == kControlsManual) {
    setShown(checkmanual, false);
    setShown(checkAuto, true);
    setInteractable(btnmanul, false);
    setInteractable(btnautomatic, true);
  }
}

void menu::automatic() {
  runtime().store().setInt(keys::Controls, kControlsAutomatic);
  showSchemeFor(kControlsAutomatic);
}

void menu::manual() {
  runtime().store().setInt(keys::Controls, kControlsManual);
  showSchemeFor(kControlsManual);
}

// The tick marks follow the stored setting too, so they never contradict the buttons.
void menu::showSoundTicks(bool muted) {
  setShown(CheckOFF, !muted);
  setShown(CheckON, muted);
}

void menu::checkSound() {
  SettingsStore& store = runtime().store();
  const bool muted = store.getInt(keys::Sound, 0) != 0;
  store.setInt(keys::Sound, muted ? 1 : 0);
  setVolume(Sound, muted ? 0.0f : 1.0f);
  setInteractable(muted ? SoundOffBtn : soundOnBTn, false);
  showSoundTicks(muted);
}

void menu::ONSound() {
  runtime().store().setInt(keys::Sound, 0);
  setVolume(Sound, 1);
  setInteractable(soundOnBTn, false);
  setInteractable(SoundOffBtn, true);
  showSoundTicks(false);
}

void menu::OFFSound() {
  runtime().store().setInt(keys::Sound, 1);
  setVolume(Sound, 0);
  setInteractable(SoundOffBtn, false);
  setInteractable(soundOnBTn, true);
  showSoundTicks(true);
}

// A player who never answered the consent dialogue is counted, so the switch shows "on".
void menu::showUsageData(bool allowed) {
  setShown(checkUsageOn, allowed);
  setShown(checkUsageOff, !allowed);
  setInteractable(btnUsageOn, !allowed);
  setInteractable(btnUsageOff, allowed);
}

void menu::UsageDataOn() {
  runtime().store().setInt(keys::UsageData, 1);
  showUsageData(true);
}

void menu::UsageDataOff() {
  runtime().store().setInt(keys::UsageData, 0);
  showUsageData(false);
}

// The slider opens on the player's stored step, so a visit to the menu keeps their choice.
void menu::startSliderAtStoredStep() {
  if (!gearslider) return;
  int step = runtime().store().getInt(keys::GearSlider, 0);
  if (step < kSteps[0] || step > kSteps[4]) step = kDefaultStep;
  gearslider->setValue(float(step));
}

// Only a slider standing exactly on a step is stored; between steps nothing is written.
void menu::sensitivitycontrol() {
  if (!gearslider) return;
  const float value = gearslider->value();
  for (int step : kSteps) {
    if (value == float(step)) {
      runtime().store().setInt(keys::GearSlider, step);
      return;
    }
  }
}

}  // namespace rp
