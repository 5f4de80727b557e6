// The garage: browsing, buying, selecting and tinting boats.
#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"
#include "game/frontend/menu.h"
#include "game/frontend/rotate_camera.h"
#include "tests/game/frontend/frontend_app.h"

namespace rp::testing {
namespace {

// Loads the menu scene, works the garage through the menu component and reads the outcome from the
// store, the canvas and the boats' materials. counter is the boat on show: NextCar and PreCar move
// it and store it as selectcar, while BuyVehicle and ChangeColor act on it. Coins and ownership
// live in the store under TotalScore and keys such as car1, so a test can set them directly.
class Garage : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(app.load("menu"));
    app.frames(1);
    m = app.rt().findObjectOfType<menu>();
    ASSERT_NE(m, nullptr);
  }
  std::string text(const std::string& path) {
    return app.rt().find(path)->getComponent<Text>()->text;
  }
  // Writing counter refreshes nothing by itself; the canvas and selectcar follow from the NextCar
  // calls, so showBoat(0) would leave the display as it was.
  void showBoat(int boat) {
    m->counter = 0;
    for (int i = 0; i < boat; ++i) m->NextCar();
  }
  FrontendApp app;
  // Set in SetUp and owned by the runtime inside app, so it must not be used after the menu scene
  // is gone.
  menu* m = nullptr;
};

TEST_F(Garage, BuyingWithTheExactBalanceLeavesZeroAndOneCoinShortChangesNothing) {
  // Boat 1 costs 500, so this is one coin short.
  app.setStore("TotalScore", 499);
  showBoat(1);
  m->BuyVehicle();
  EXPECT_EQ(text("/Canvas/Info/Text"), "Insufficient Coins..!!");
  EXPECT_TRUE(app.active("/Canvas/Info"));
  EXPECT_EQ(app.store("car1"), 0);
  EXPECT_EQ(app.store("TotalScore"), 499);
  EXPECT_TRUE(app.active("/Canvas/Buy"));

  // The balance changes without browsing again, so the purchase has to read it from the store at
  // the moment of buying.
  app.setStore("TotalScore", 500);
  m->BuyVehicle();
  EXPECT_EQ(text("/Canvas/Info/Text"), "Boat Purchased..!!");
  EXPECT_EQ(app.store("car1"), 1);
  EXPECT_EQ(app.store("TotalScore"), 0);
  EXPECT_EQ(text("/Canvas/Coins"), "0");
  EXPECT_FALSE(app.active("/Canvas/Buy"));
  EXPECT_TRUE(app.active("/Canvas/Select"));
  EXPECT_EQ(app.store("selectcar"), 1);  // from browsing; buying does not choose
}

TEST_F(Garage, BoatZeroIsAlwaysOwnedAndAnyNonZeroKeyOwnsABoat) {
  app.setStore("car1", 5);
  showBoat(1);
  EXPECT_TRUE(app.active("/Canvas/Select"));
  EXPECT_FALSE(app.active("/Canvas/Buy"));
  EXPECT_FALSE(app.active("/Canvas/GoHint"));
  // Back at boat 0, which shows as owned although no key was written for it.
  m->PreCar();
  EXPECT_TRUE(app.active("/Canvas/Select"));
  EXPECT_FALSE(app.active("/Canvas/Buy"));
}

TEST_F(Garage, BrowsingStoresTheShownBoatAndStopsAtBothEnds) {
  RotateCamera* cam = app.rt().find("/GarageCamera")->getComponent<RotateCamera>();
  EXPECT_EQ(cam->target, app.rt().find("/Boat0"));
  m->NextCar();
  EXPECT_EQ(app.store("selectcar"), 1);
  EXPECT_EQ(cam->target, app.rt().find("/Boat1"));
  EXPECT_EQ(text("/Canvas/Price"), "500");
  m->NextCar();
  m->NextCar();  // the last boat: nothing changes, nothing is written
  EXPECT_EQ(m->counter, 2);
  // 9 is a marker that browsing three boats would not store; it survives only if NextCar writes
  // nothing at the last boat.
  app.setStore("selectcar", 9);
  m->NextCar();
  EXPECT_EQ(app.store("selectcar"), 9);
  m->counter = 0;
  // The first boat differs from the last: counter stays at 0 but is still written, which replaces
  // the 9.
  m->PreCar();
  EXPECT_EQ(m->counter, 0);
  EXPECT_EQ(app.store("selectcar"), 0);
}

TEST_F(Garage, ABoatBeyondThePriceListIsNotForSale) {
  // Ample coins rule out the balance as the reason for the refusal.
  app.setStore("TotalScore", 100000);
  showBoat(2);
  EXPECT_FALSE(app.active("/Canvas/Buy"));
  EXPECT_FALSE(app.active("/Canvas/Select"));
  EXPECT_EQ(text("/Canvas/Price"), "Not for sale");
  m->BuyVehicle();
  EXPECT_EQ(text("/Canvas/Info/Text"), "Not for sale");
  EXPECT_EQ(app.store("car2"), 0);
  EXPECT_EQ(app.store("TotalScore"), 100000);
  EXPECT_TRUE(app.logHas("boat 2 has no price"));
}

TEST_F(Garage, ATintChangesTheShownBoatsMaterialOnlyAndAMissingOneDoesNothing) {
  showBoat(1);
  m->ChangeColor(1);
  EXPECT_EQ(app.rt().find("/Boat1")->getComponent<MeshRenderer>()->color, (Color{0, 1, 0, 1}));
  EXPECT_EQ(app.rt().find("/Boat0")->getComponent<MeshRenderer>()->color, (Color{1, 1, 1, 1}));
  // There is no tint 7, so boat 1 has to keep the green it was just given.
  m->ChangeColor(7);
  showBoat(2);
  m->ChangeColor(0);  // no material for boat 2
  EXPECT_EQ(app.rt().find("/Boat1")->getComponent<MeshRenderer>()->color, (Color{0, 1, 0, 1}));
}

}  // namespace
}  // namespace rp::testing
