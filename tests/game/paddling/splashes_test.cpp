// Paddle splashes: the effects are found and hidden shortly after the start, a splash cube that
// dips into the water volume shows its side's effect for half a second, and the paddle's
// contacts are logged.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "game/paddling/animscript.h"
#include "game/paddling/splashesscript.h"
#include "tests/game/game_level.h"

namespace rp {
namespace {

constexpr float kStep = 0.02f;  // one fixed step a frame, so a dip is heard in its own frame

class Splashes : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(level.load("bare"));
    Runtime& rt = level.rt();
    water = &rt.createObject("Water");
    auto& volume = water->addComponent<BoxCollider>();
    volume.size = Vec3(4, 1, 4);
    volume.isTrigger = true;
    splashes = &water->addComponent<splashesscript>();
    right = &effect("RightEffect", "rightsplash");
    left = &effect("LeftEffect", "leftsplash");
    rightCube = &cube("RightCube", "rightsplashcube");
    leftCube = &cube("LeftCube", "leftsplashcube");
  }
  GameObject& effect(const char* name, const char* tag) {
    GameObject& o = level.rt().createObject(name);
    o.setTag(tag);
    return o;
  }
  GameObject& cube(const char* name, const char* tag) {
    GameObject& o = level.rt().createObject(name);
    o.setTag(tag);
    o.transform().setPosition(Vec3(0, 10, 0));
    o.addComponent<BoxCollider>().size = Vec3(0.2f);
    o.addComponent<Rigidbody>().isKinematic = true;
    return o;
  }
  void run(float s) { level.seconds(s, kStep); }
  // The blade goes in for a few steps and comes out again.
  void dip(GameObject& c) {
    c.transform().setPosition(Vec3(1, 0, 1));
    level.frames(1, kStep);
  }
  void lift(GameObject& c) {
    c.transform().setPosition(Vec3(1, 10, 1));
    level.frames(1, kStep);
  }

  testing::GameLevel level;
  GameObject* water = nullptr;
  splashesscript* splashes = nullptr;
  GameObject *right = nullptr, *left = nullptr, *rightCube = nullptr, *leftCube = nullptr;
};

TEST_F(Splashes, EffectsAreFoundThenHiddenShortlyAfterTheStart) {
  run(0.08f);
  EXPECT_EQ(splashes->RightSplashes, nullptr);
  run(0.06f);
  EXPECT_EQ(splashes->RightSplashes, right);
  EXPECT_EQ(splashes->LeftSplashes, left);
  EXPECT_TRUE(right->activeSelf());
  run(0.2f);
  EXPECT_FALSE(right->activeSelf());
  EXPECT_FALSE(left->activeSelf());
}

struct SideCase {
  const char* name;
  bool rightSide;
};

void PrintTo(const SideCase& c, std::ostream* os) { *os << c.name; }

class SplashSide : public Splashes, public ::testing::WithParamInterface<SideCase> {};

// Each dip hides its effect half a second after it began, so a second dip 0.3 s later does not
// stretch the first splash: it is gone at 0.5 s and stays gone.
TEST_P(SplashSide, ShowsHalfASecondAndASecondDipDoesNotStretchIt) {
  GameObject& blade = GetParam().rightSide ? *rightCube : *leftCube;
  GameObject& shown = GetParam().rightSide ? *right : *left;
  GameObject& other = GetParam().rightSide ? *left : *right;
  run(0.4f);
  ASSERT_FALSE(shown.activeSelf());

  dip(blade);
  EXPECT_TRUE(shown.activeSelf());
  EXPECT_FALSE(other.activeSelf());
  lift(blade);
  run(0.26f);
  dip(blade);  // 0.3 s after the first
  lift(blade);
  run(0.14f);
  EXPECT_TRUE(shown.activeSelf());  // 0.46 s
  run(0.06f);
  EXPECT_FALSE(shown.activeSelf());  // 0.52 s
  run(0.4f);
  EXPECT_FALSE(shown.activeSelf());  // past the second dip's own end
  EXPECT_EQ(splashes->runningRoutines(GetParam().rightSide ? "splashright" : "splashLeft"), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, SplashSide,
                         ::testing::Values(SideCase{"right", true}, SideCase{"left", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Splashes, OtherBodiesInTheWaterShowNothing) {
  run(0.4f);
  GameObject& log = cube("Log", "Untagged");
  dip(log);
  run(0.1f);
  EXPECT_FALSE(right->activeSelf());
  EXPECT_FALSE(left->activeSelf());
}

// Before the effects are looked for, a dip has nothing to show; it must not break anything.
TEST_F(Splashes, ADipBeforeTheEffectsAreFoundShowsNothing) {
  level.frames(1, kStep);
  right->setActive(false);
  dip(*rightCube);
  EXPECT_FALSE(right->activeSelf());
  lift(*rightCube);
  run(0.6f);
  EXPECT_FALSE(right->activeSelf());
}

TEST(PaddleContacts, AreLoggedWithTheOtherObjectsName) {
  testing::GameLevel level;
  ASSERT_TRUE(level.load("bare"));
  GameObject& paddle = level.rt().createObject("Paddle");
  auto& a = paddle.addComponent<animscript>();
  GameObject& rock = level.rt().createObject("Rock 3");
  Contact c;
  c.other = &rock;
  a.onCollisionEnter(c);
  EXPECT_TRUE(level.logMentions("padle collide :Rock 3"));
}

}  // namespace
}  // namespace rp
