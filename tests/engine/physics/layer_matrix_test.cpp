// The layer collision matrix: switching layers 8 and 9 apart, as levels without paddle
// collisions do, for solid contacts, triggers, and colliders inside a compound body.
#include "engine/physics/layer_matrix.h"

#include "tests/engine/physics/physics_test_support.h"

namespace rp::test {
namespace {

// Rules are set for unordered pairs: one call covers 8/9 and 9/8, and clearing works with the
// arguments swapped.
TEST(LayerMatrix, IgnoringIsSymmetricAndLeavesOtherPairsAlone) {
  LayerMatrix m;
  m.setIgnore(8, 9, true);
  EXPECT_TRUE(m.ignored(8, 9));
  EXPECT_TRUE(m.ignored(9, 8));
  EXPECT_TRUE(m.collides(8, 8));
  EXPECT_TRUE(m.collides(9, 0));
  // anyCollide takes bit masks and asks whether at least one layer of the first can meet one of
  // the second. Here the single pair 8/9 is ignored; adding layer 0 to the first mask below leaves
  // 0/9, which still collides.
  EXPECT_FALSE(m.anyCollide(1u << 8, 1u << 9));
  EXPECT_TRUE(m.anyCollide(1u << 8 | 1u << 0, 1u << 9));
  m.setIgnore(9, 8, false);
  EXPECT_TRUE(m.collides(8, 9));
}

class Layers : public PhysicsTest {
 protected:
  // Two boxes on layers 8 and 9 flying at each other.
  void headOn(GameObject*& left, GameObject*& right) {
    // The unit boxes start 3 m apart, so a gap of 2 m closes at 4 m/s and they touch after 0.5 s,
    // or 25 steps of 0.02 s.
    left = &object("Paddle", Vec3(-1.5f, 0, 0));
    left->setLayer(8);
    box(*left, Vec3(1));
    body(*left).velocity = Vec3(2, 0, 0);
    right = &object("Hull", Vec3(1.5f, 0, 0));
    right->setLayer(9);
    box(*right, Vec3(1));
    body(*right).velocity = Vec3(-2, 0, 0);
  }
};

TEST_F(Layers, IgnoredLayersPassThroughEachOther) {
  for (bool ignore : {false, true}) {
    SCOPED_TRACE(ignore ? "8/9 ignored" : "8/9 collide");
    world.IgnoreLayerCollision(8, 9, ignore);
    EXPECT_EQ(world.GetIgnoreLayerCollision(9, 8), ignore);
    GameObject *left, *right;
    headOn(left, right);
    EventListener& heard = listen(*left);
    // One second. Boxes that ignore each other travel 2 m each and end at x = 0.5 and -0.5, so
    // their order along x is reversed.
    step(50);
    EXPECT_EQ(heard.count("CollisionEnter"), ignore ? 0 : 1);
    if (ignore)
      EXPECT_GT(left->transform().position().x, right->transform().position().x);
    else
      EXPECT_LT(left->transform().position().x, right->transform().position().x);
    rt.destroy(*left);
    rt.destroy(*right);
    step();
  }
}

TEST_F(Layers, SwitchingOffWhileTouchingEndsTheContactAndTriggersToo) {
  GameObject* left;
  GameObject* right;
  headOn(left, right);
  GameObject& volume = object("Volume", Vec3(0, 0, 0));
  volume.setLayer(9);
  // The trigger spans x from -3 to 3, so the left box is inside it from the start, while its solid
  // contact with the right box comes near step 25.
  box(volume, Vec3(6), true);
  EventListener& heard = listen(*left);
  step(30);
  ASSERT_EQ(heard.count("CollisionEnter"), 1);
  ASSERT_EQ(heard.count("TriggerEnter"), 1);

  world.IgnoreLayerCollision(8, 9);
  step(2);

  EXPECT_EQ(heard.count("CollisionExit"), 1);
  EXPECT_EQ(heard.count("TriggerExit"), 1);
  // Empties the log so that a late Stay, or a second Exit, would show in the next five steps.
  heard.heard.clear();
  step(5);
  EXPECT_TRUE(heard.heard.empty());
}

// The broadphase sees the whole body; the layer of each of its colliders still counts.
TEST_F(Layers, EachColliderOfACompoundBodyKeepsItsLayer) {
  world.IgnoreLayerCollision(8, 9);
  GameObject& boat = object("Boat", Vec3(0));
  box(boat, Vec3(1));
  body(boat);
  GameObject& paddle = object("Paddle", Vec3(0, 0, 3), &boat);
  paddle.setLayer(8);
  box(paddle, Vec3(1));
  GameObject& post = object("Post", Vec3(0, 0, 3.2f));  // overlaps the paddle only
  post.setLayer(9);
  box(post, Vec3(1));
  // The paddle has no body of its own and belongs to the boat's, so its contacts are heard on the
  // boat.
  EventListener& heard = listen(boat);
  step(3);
  EXPECT_EQ(heard.count("CollisionEnter"), 0);

  // Nothing moves here. The pair turns from 8/9 into 0/9, which collides, so the existing overlap
  // must now begin a contact.
  paddle.setLayer(0);
  step(2);
  EXPECT_EQ(heard.count("CollisionEnter"), 1);
}

TEST_F(Layers, LayersOutsideTheMatrixAreReported) {
  // A layer of 32 is one past the last. The call logs one error and leaves the other pairs as they
  // were.
  world.IgnoreLayerCollision(8, 32);
  EXPECT_EQ(rt.log().errorCount(), 1);
  EXPECT_NE(rt.log().lines().back().find("0 to 31"), std::string::npos);
  EXPECT_FALSE(world.GetIgnoreLayerCollision(8, 9));
}

}  // namespace
}  // namespace rp::test
