// A boat's stored tint comes back as the colour that was picked; a key never written, or holding
// a number the garage never writes, leaves the boat as its template paints it.
#include "game/paddling/boat_tint.h"

#include <gtest/gtest.h>

#include "engine/platform/settings_store.h"

namespace rp {
namespace {

TEST(BoatTint, APickedColourComesBackToTheSameBoatOnly) {
  auto store = SettingsStore::inMemory();
  storeBoatTint(*store, 2, Color{0.25f, 0.75f, 0.35f, 1});
  std::optional<Color> tint = storedBoatTint(*store, 2);
  ASSERT_TRUE(tint);
  EXPECT_NEAR(tint->r, 0.25f, 0.005f);
  EXPECT_NEAR(tint->g, 0.75f, 0.005f);
  EXPECT_NEAR(tint->b, 0.35f, 0.005f);
  EXPECT_FALSE(storedBoatTint(*store, 1));
}

TEST(BoatTint, NumbersTheGarageNeverWritesAreNoTint) {
  for (int32_t stray : {0, 5, -1, 0x7fffffff, 2 << 24}) {
    auto store = SettingsStore::inMemory();
    store->setInt("boattint0", stray);
    EXPECT_FALSE(storedBoatTint(*store, 0)) << stray;
  }
}

}  // namespace
}  // namespace rp
