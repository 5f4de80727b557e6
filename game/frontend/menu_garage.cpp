// The garage: one boat on show at a time, bought with coins, chosen for racing and tinted.
#include "engine/core/runtime.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"
#include "game/frontend/menu.h"
#include "game/frontend/rotate_camera.h"
#include "game/paddling/boat_tint.h"
#include "game/racecontrol/object_helpers.h"
#include "game/racecontrol/store_keys.h"

namespace rp {

bool menu::hasPrice(int boat) const {
  return boat >= 0 && size_t(boat) < ShipUnlockingPoints.size();
}

// Boat 0 is always owned; any other boat by a non-zero key.
bool menu::owned(int boat) const {
  return boat == 0 || runtime().store().getInt(keys::carKey(boat), 0) != 0;
}

void menu::ShowTotalScore() {
  setText(TotalScore, std::to_string(runtime().store().getInt(keys::TotalScore, 0)));
}

void menu::pointCameraAtShownBoat() {
  RotateCamera* cam = Camera ? Camera->getComponent<RotateCamera>() : nullptr;
  if (!cam) return;
  const bool inRange = counter >= 0 && size_t(counter) < ships.size();
  cam->target = inRange ? ships[size_t(counter)] : nullptr;
}

void menu::CheckVehicle() {
  setShown(gobtn, false);
  if (counter == 0 || owned(counter)) {
    setShown(SelectBTN, true);
    setShown(BuyBTN, false);
    return;
  }
  setShown(SelectBTN, false);
  // A boat the price list does not reach is not for sale rather than priced from past its end.
  if (!hasPrice(counter)) {
    setShown(BuyBTN, false);
    setText(ShipsPrice, kNotForSale);
    runtime().log().warn("garage: boat " + std::to_string(counter) + " has no price; not for sale");
    return;
  }
  setShown(BuyBTN, true);
  setText(ShipsPrice, std::to_string(ShipUnlockingPoints[size_t(counter)]));
}

void menu::NextCar() {
  if (counter >= int(ships.size()) - 1) return;
  ++counter;
  pointCameraAtShownBoat();
  CheckVehicle();
  runtime().store().setInt(keys::SelectCar, counter);
}

void menu::PreCar() {
  if (counter - 1 >= 0) --counter;
  pointCameraAtShownBoat();
  runtime().store().setInt(keys::SelectCar, counter);
  CheckVehicle();
}

void menu::SelectCar() { runtime().store().setInt(keys::SelectCar, counter); }

void menu::BuyVehicle() {
  SettingsStore& store = runtime().store();
  if (!hasPrice(counter)) {
    setShown(PointsInfoPanel, true);
    setText(ShipsPurchasingInfoText, kNotForSale);
    runtime().log().warn("garage: boat " + std::to_string(counter) + " has no price; not for sale");
    return;
  }
  const int price = ShipUnlockingPoints[size_t(counter)];
  if (store.getInt(keys::TotalScore, 0) < price) {
    setShown(PointsInfoPanel, true);
    setText(ShipsPurchasingInfoText, kInsufficientCoins);
    ShowTotalScore();
    return;
  }
  store.setInt(keys::carKey(counter), 1);
  store.setInt(keys::TotalScore, store.getInt(keys::TotalScore, 0) - price);
  setShown(BuyBTN, false);
  setShown(SelectBTN, true);
  ShowTotalScore();
  setShown(PointsInfoPanel, true);
  setText(ShipsPurchasingInfoText, kBoatPurchased);
}

// The tint lives in the shown model's own material only; it is not stored.
void menu::ChangeColor(int colorno) {
  const bool boatOk =
      counter >= 0 && size_t(counter) < boatMaterial.size() && boatMaterial[size_t(counter)];
  const bool colourOk = colorno >= 0 && size_t(colorno) < colors.size();
  if (!boatOk || !colourOk) {
    runtime().log().warn("garage: no material for boat " + std::to_string(counter) +
                         " or no colour " + std::to_string(colorno));
    return;
  }
  boatMaterial[size_t(counter)]->color = colors[size_t(colorno)];
  storeBoatTint(runtime().store(), counter, colors[size_t(colorno)]);  // the race paints it too
}

// Each boat wears the tint it was last given, in this run or an earlier one.
void menu::showStoredTints() {
  for (size_t i = 0; i < boatMaterial.size(); ++i) {
    std::optional<Color> tint = storedBoatTint(runtime().store(), int(i));
    if (tint && boatMaterial[i]) boatMaterial[i]->color = *tint;
  }
}

}  // namespace rp
