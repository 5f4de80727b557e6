// The pointer's course on the minimap, in a shipped race: every ring still to pass, the finish
// and the rivals, with the pointer's own target ringed and kept in sight; passed rings drop off.
#include "game/course/target_pointer.h"

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/render/minimap_overlay.h"
#include "engine/scene_io/scene_files.h"
#include "game/racecontrol/game_manager.h"

namespace rp {
namespace {

std::vector<Vec3> positions(const std::vector<MapMark>& marks, bool outlined) {
  std::vector<Vec3> out;
  for (const MapMark& m : marks)
    if (m.outlined == outlined) out.push_back(m.position);
  return out;
}

TEST(TargetPointerMap, MarksWhatIsAheadAndRingsTheNextTarget) {
  Runtime rt(SettingsStore::inMemory());
  rt.log().setEcho(false);
  rt.store().setInt("tutorialend", 3);
  std::string error;
  rt.setSceneSource(std::make_unique<SceneFiles>(RP_CONTENT_DIR, error));
  ASSERT_TRUE(rt.loadSceneNow("race_01"));
  rt.frame(1.0f / 60);
  rt.frame(1.0f / 60);
  auto* map = rt.findObjectOfType<MinimapOverlay>();
  auto* gm = rt.findObjectOfType<GameManager>();
  ASSERT_TRUE(map && gm);
  const size_t rings = gm->Rings.size(), rivals = gm->AIships.size();

  EXPECT_EQ(positions(map->marks, true), std::vector<Vec3>{gm->Rings[0]->transform().position()});
  EXPECT_EQ(map->marks.size(), rings + 1 + rivals);  // the rings, the finish, the rivals
  EXPECT_TRUE(map->marks.front().keepInSight);

  gm->ringsgenerator();
  gm->ringsgenerator();
  rt.frame(1.0f / 60);
  EXPECT_EQ(positions(map->marks, true), std::vector<Vec3>{gm->Rings[2]->transform().position()});
  EXPECT_EQ(map->marks.size(), rings - 2 + 1 + rivals);
}

}  // namespace
}  // namespace rp
