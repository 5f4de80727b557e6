// Physics as level files set it up: colliders, bodies and constraints by their field names, and
// scene changes that tear the world down without events.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/scene_io/scene_files.h"
#include "tests/engine/physics/physics_test_support.h"

namespace rp::test {
namespace {
namespace fs = std::filesystem;

// The level gives constraints both as one name and as a list. The capsule sits on a child without
// a body, so it joins the boat's. It lies along z and reaches 1.25 m ahead, so it enters the
// finish, whose near face is at z = 9.5, when the boat is at 8.25. It passes the opponent, which
// starts at x = 2.5.
constexpr const char* kRace = R"({"objects": [
  { "name": "Finish", "tag": "finish", "transform": { "position": [0, 0, 10] },
    "components": [ { "type": "BoxCollider", "fields": { "size": [12, 4, 1], "isTrigger": true } },
                    { "type": "EventListener" } ] },
  { "name": "Bank", "components": [ { "type": "BankCollider", "fields": {
      "points": [[-6, 0, -20], [-6, 0, 20]], "height": 2, "depth": 1, "thickness": 0.5 } } ] },
  { "name": "Opponent", "tag": "aiboat", "transform": { "position": [3, 0, 0] },
    "components": [ { "type": "Rigidbody", "fields": {
                        "mass": 40, "useGravity": false, "constraints": "FreezeAll" } },
                    { "type": "BoxCollider", "fields": { "size": [1, 1, 3] } } ] },
  { "name": "Boat", "tag": "player", "transform": { "position": [0, 0, 0] },
    "components": [ { "type": "Rigidbody", "fields": {
                        "useGravity": false, "drag": 0.5, "velocity": [0, 0, 8],
                        "constraints": ["FreezePositionY", "FreezeRotationX", "FreezeRotationZ"] } },
                    { "type": "EventListener" } ],
    "children": [ { "name": "Hull", "components": [
        { "type": "CapsuleCollider", "fields": { "radius": 0.4, "height": 2.5, "direction": 2 } } ] } ] }
]})";

class PhysicsScenes : public ::testing::Test {
 protected:
  // Writes a small project to disk and loads its first scene through the real file reader. The
  // process id in the directory name keeps test runs at the same time apart. A failed assertion
  // here skips the test body, but TearDown still removes the directory.
  void SetUp() override {
    dir = fs::temp_directory_path() / ("rp_physics_scenes_" + std::to_string(::getpid()));
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "templates");
    // Each temporary stream closes at the end of its statement, so the files are complete before
    // SceneFiles reads them.
    std::ofstream(dir / "build.json") << R"({"scenes": ["race", "menu"]})";
    std::ofstream(dir / "scenes/race.json") << kRace;
    std::ofstream(dir / "scenes/menu.json") << R"({"objects": [{"name": "Title"}]})";
    rt.log().setEcho(false);
    std::string error;
    rt.setSceneSource(std::make_unique<SceneFiles>(dir.string(), error));
    ASSERT_EQ(error, "");
    ASSERT_TRUE(rt.loadSceneNow("race")) << rt.log().lines().back();
  }
  void TearDown() override { fs::remove_all(dir); }
  void step(int frames) {
    for (int i = 0; i < frames; ++i) rt.frame(0.02f);
  }

  fs::path dir;
  Runtime rt;
};

TEST_F(PhysicsScenes, ALevelFileBuildsTheWorldItDescribes) {
  GameObject* boat = rt.find("/Boat");
  GameObject* opponent = rt.find("/Opponent");
  auto* finishHears = rt.find("/Finish")->getComponent<EventListener>();
  auto* opponentBody = opponent->getComponent<Rigidbody>();
  EXPECT_EQ(opponentBody->constraints, RigidbodyConstraints::FreezeAll);
  EXPECT_EQ(rt.find("/Boat/Hull")->getComponent<CapsuleCollider>()->attachedRigidbody(),
            boat->getComponent<Rigidbody>());

  // VelocityChange ignores the mass of 40, so an unfrozen body would leave at 100 m/s; FreezeAll
  // must hold it exactly in place.
  opponentBody->AddForce(Vec3(0, 0, 100), ForceMode::VelocityChange);
  step(100);

  EXPECT_EQ(opponent->transform().position(), Vec3(3, 0, 0)) << "held until released";
  ASSERT_EQ(finishHears->count("TriggerEnter"), 1);
  // The contact names two objects: the one carrying the collider, here the child Hull, and the one
  // carrying the body, here Boat.
  const Contact& arrival = finishHears->first("TriggerEnter")->contact;
  EXPECT_EQ(arrival.other, rt.find("/Boat/Hull"));
  EXPECT_EQ(arrival.otherBody, boat);
  // From 8 m/s with drag 0.5 the boat glides 16 (1 - 1/e) m in two seconds.
  EXPECT_NEAR(boat->transform().position().z, 10.1f, 0.1f);
  EXPECT_EQ(boat->transform().position().y, 0);

  // The bank runs along x = -6 and is 0.5 m thick, so its near face is at -5.75. At z = 5 the ray
  // passes behind the boat, which has glided on to about 10.
  auto hit = rt.service<PhysicsWorld>()->raycast(Vec3(0, 0, 5), Vec3(-1, 0, 0), 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, rt.find("/Bank"));
  EXPECT_NEAR(hit->distance, 5.75f, 1e-3f);
}

TEST_F(PhysicsScenes, LeavingALevelTellsNobodyAboutItsColliders) {
  // A boat that survives the scene change, sitting inside the level's finish volume.
  GameObject& keeper = rt.createObject("Keeper");
  // The middle of the finish volume. Gravity is off for this body so that it stays there; the
  // level's own boat moves less than half a metre in the three steps.
  keeper.transform().setPosition(Vec3(0, 0, 10));
  keeper.addComponent<SphereCollider>();
  keeper.addComponent<Rigidbody>().useGravity = false;
  auto& heard = keeper.addComponent<EventListener>();
  rt.dontDestroyOnLoad(keeper);
  step(3);
  ASSERT_EQ(heard.count("TriggerEnter"), 1);

  ASSERT_TRUE(rt.loadSceneNow("menu"));
  // Drops the entries heard while the volume existed, so a TriggerExit sent for the vanished
  // collider in the next steps would stand out.
  heard.heard.clear();
  step(3);
  EXPECT_TRUE(heard.heard.empty());
  EXPECT_EQ(keeper.transform().position(), Vec3(0, 0, 10));
}

}  // namespace
}  // namespace rp::test
