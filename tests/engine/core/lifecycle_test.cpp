// The order in which the runtime calls components, and what activation does to them.
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "tests/support/recorder.h"

namespace rp {
namespace {
using test::Recorder;
using Journal = std::vector<std::string>;

// A component with one per-frame callback, and one with none.
class LateOnly : public Component {
  RP_COMPONENT(LateOnly)
 public:
  void lateUpdate() override { Recorder::journal().push_back("late-only:late"); }
};
class NoCallbacks : public Component {
  RP_COMPONENT(NoCallbacks)
};
RP_REGISTER(LateOnly)
RP_REGISTER(NoCallbacks)
void LateOnly::reflect(Reflect<LateOnly>&) {}
void NoCallbacks::reflect(Reflect<NoCallbacks>&) {}

// Once armed, its next update switches one component off, destroys another's object and
// brings in a new one, all in the middle of the update pass.
class Meddler : public Component {
  RP_COMPONENT(Meddler)
 public:
  bool armed = false;
  Component* switchOff = nullptr;
  GameObject* destroyObject = nullptr;
  void update() override {
    if (!armed) return;
    armed = false;
    switchOff->setEnabled(false);
    runtime().destroy(*destroyObject);
    GameObject& fresh = runtime().createObject("Fresh");
    fresh.setActive(false);  // woken below, once it has its name
    auto& r = fresh.addComponent<Recorder>();
    r.label = "fresh";
    r.quietFrames = false;
    fresh.setActive(true);
  }
};
RP_REGISTER(Meddler)
void Meddler::reflect(Reflect<Meddler>&) {}

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override {
    Recorder::journal().clear();
    rt.log().setEcho(false);
  }
  Recorder& add(GameObject& o, const std::string& label) {
    auto& r = o.addComponent<Recorder>();
    r.label = label;
    return r;
  }
  Runtime rt;
};

TEST_F(Lifecycle, CallbacksRunInFrameOrder) {
  Recorder::journal().clear();
  GameObject& o = rt.createObject("A");
  Recorder& r = add(o, "a");  // attached to an active object: awake and enable at once
  r.quietFrames = false;
  Recorder::journal().clear();
  rt.frame(0.02f);
  // Start precedes the first fixed step; the frame then runs update and late update.
  EXPECT_EQ(Recorder::journal(), (Journal{"a:start", "a:fixed", "a:update", "a:late"}));
}

// The loops pass by what a component's type leaves empty, frame after frame, and still reach
// every callback that is there, in wake order.
TEST_F(Lifecycle, EachPerFrameCallbackReachesTheComponentsThatHaveIt) {
  GameObject& o = rt.createObject("A");
  o.addComponent<NoCallbacks>();
  o.addComponent<LateOnly>();
  add(o, "a").quietFrames = false;
  rt.frame(0.02f);
  Recorder::journal().clear();
  rt.frame(0.02f);
  rt.frame(0.02f);
  const Journal frame{"a:fixed", "a:update", "late-only:late", "a:late"};
  Journal twice = frame;
  twice.insert(twice.end(), frame.begin(), frame.end());
  EXPECT_EQ(Recorder::journal(), twice);
}

// A component switched off during a pass hears nothing more; one destroyed hears the rest of
// its frame; one brought in waits for the next frame and then hears every callback.
TEST_F(Lifecycle, ComponentsChangedDuringAPassAreCalledAsTheyNowStand) {
  Meddler& m = rt.createObject("M").addComponent<Meddler>();
  Recorder& off = add(rt.createObject("Off"), "off");
  GameObject& doomed = rt.createObject("Gone");
  add(doomed, "gone");
  off.quietFrames = false;
  doomed.getComponent<Recorder>()->quietFrames = false;
  m.switchOff = &off;
  m.destroyObject = &doomed;
  rt.frame(0.02f);
  Recorder::journal().clear();
  m.armed = true;
  rt.frame(0.02f);
  EXPECT_EQ(Recorder::journal(),
            (Journal{"off:fixed", "gone:fixed", "off:disable", "fresh:awake", "fresh:enable",
                     "gone:update", "gone:late", "gone:disable", "gone:destroy"}));
  Recorder::journal().clear();
  rt.frame(0.02f);
  EXPECT_EQ(Recorder::journal(),
            (Journal{"fresh:start", "fresh:fixed", "fresh:update", "fresh:late"}));
}

TEST_F(Lifecycle, AwakeAndEnableWaitForAnActiveObject) {
  GameObject& parent = rt.createObject("Parent");
  parent.setActive(false);
  GameObject& child = rt.createObject("Child", &parent);
  add(child, "c");
  EXPECT_TRUE(Recorder::journal().empty());
  parent.setActive(true);
  EXPECT_EQ(Recorder::journal(), (Journal{"c:awake", "c:enable"}));
  parent.setActive(false);
  parent.setActive(true);
  // Awake happens once; enable and disable every time.
  EXPECT_EQ(Recorder::journal(),
            (Journal{"c:awake", "c:enable", "c:disable", "c:enable"}));
  EXPECT_TRUE(child.activeSelf());
}

TEST_F(Lifecycle, DisabledComponentWakesButDoesNotRun) {
  GameObject& o = rt.createObject("A");
  o.setActive(false);
  Recorder& r = add(o, "a");
  r.setEnabled(false);
  o.setActive(true);
  rt.frame(0.02f);
  EXPECT_EQ(Recorder::journal(), (Journal{"a:awake"}));
  r.setEnabled(true);
  rt.frame(0.02f);
  EXPECT_EQ(Recorder::journal(), (Journal{"a:awake", "a:enable", "a:start"}));
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
  GameObject& o = rt.createObject("A");
  GameObject& child = rt.createObject("B", &o);
  add(o, "a");
  add(child, "b");
  rt.frame(0.02f);
  Recorder::journal().clear();
  rt.destroy(o);
  EXPECT_EQ(rt.find("/A"), nullptr);  // gone for lookups at once
  EXPECT_TRUE(Recorder::journal().empty());
  rt.frame(0.02f);
  EXPECT_EQ(Recorder::journal(), (Journal{"a:disable", "b:disable", "a:destroy", "b:destroy"}));
  EXPECT_TRUE(rt.activeScene().roots().empty());
}

TEST_F(Lifecycle, FocusReachesRunningComponents) {
  GameObject& o = rt.createObject("A");
  add(o, "a");
  rt.frame(0.02f);
  Recorder::journal().clear();
  rt.setFocus(false);
  rt.setFocus(false);  // no change, no call
  rt.setFocus(true);
  EXPECT_EQ(Recorder::journal(), (Journal{"a:blur", "a:focus"}));
}

TEST_F(Lifecycle, HierarchyLookups) {
  GameObject& hud = rt.createObject("HudCanvas");
  GameObject& group = rt.createObject("Controller Buttons", &hud);
  GameObject& right = rt.createObject("rightpaddle", &group);
  right.setTag("player");
  group.setActive(false);
  // Paths find inactive objects, since panels start hidden; tags find active ones only.
  EXPECT_EQ(rt.find("/HudCanvas/Controller Buttons/rightpaddle"), &right);
  EXPECT_EQ(hud.find("Controller Buttons/rightpaddle"), &right);
  EXPECT_EQ(right.path(), "/HudCanvas/Controller Buttons/rightpaddle");
  EXPECT_EQ(rt.findWithTag("player"), nullptr);
  group.setActive(true);
  EXPECT_EQ(rt.findWithTag("player"), &right);
  EXPECT_EQ(rt.find("/HudCanvas/Nothing"), nullptr);
}

TEST_F(Lifecycle, SiblingOrderAndReparenting) {
  GameObject& root = rt.createObject("Root");
  GameObject& a = rt.createObject("a", &root);
  GameObject& b = rt.createObject("b", &root);
  b.setSiblingIndex(0);
  EXPECT_EQ(root.child(0), &b);
  EXPECT_EQ(a.siblingIndex(), 1);
  a.transform().setPosition({1, 2, 3});
  root.transform().setPosition({10, 0, 0});
  GameObject& other = rt.createObject("Other");
  a.setParent(&other);
  EXPECT_EQ(a.parent(), &other);
  EXPECT_NEAR(a.transform().position().x, 11, 1e-5);  // world pose kept
}

TEST_F(Lifecycle, SendMessageRunsEveryComponentWithTheOperation) {
  GameObject& o = rt.createObject("A");
  Recorder& r1 = add(o, "a");
  Recorder& r2 = add(o, "b");
  EXPECT_EQ(o.sendMessage("Add", nlohmann::json(2)), 2);
  EXPECT_EQ(r1.counter, 2);
  EXPECT_EQ(r2.counter, 2);
  EXPECT_EQ(o.sendMessage("NoSuchThing"), 0);
}

}  // namespace
}  // namespace rp
