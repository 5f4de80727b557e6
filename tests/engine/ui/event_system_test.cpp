// Presses reach the topmost widget that takes them; each finger is followed on its own; every
// component on the pressed object hears press, drag and release.
#include "engine/ui/event_system.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/input/input.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_test_support.h"

namespace rp::testing {
namespace {

using Heard = std::vector<std::string>;

// A click handler that starts services, as a share button may start the browser service.
class UiServiceStarter : public Component {
  RP_COMPONENT(UiServiceStarter)

 public:
  // Public so that the test can look the service up by its type afterwards.
  struct Started : Service {};
  void Start() {
    // Adding eight in one call makes the runtime's services grow noticeably while a frame is still
    // working through them.
    for (int i = 0; i < 8; ++i) runtime().addService(std::make_unique<Started>());
  }
};

RP_REGISTER(UiServiceStarter)
void UiServiceStarter::reflect(Reflect<UiServiceStarter>& r) {
  // The click binding finds this method by the text "Start", so the name here and the one in the
  // binding must change together.
  r.op("Start", &UiServiceStarter::Start);
}

// The tests share one pattern: inject input, run frame() so that it is delivered, then compare
// heard(), which gathers notes such as "Front press" in order. Nothing is heard until a frame
// runs, and heard() keeps growing until a test clears it.
class EventRouting : public UiTest {
 protected:
  EventSystem& events() { return EventSystem::of(rt); }
  Input& input() { return Input::of(rt); }
};

TEST_F(EventRouting, LaterSiblingsAreOnTopAndTakeThePress) {
  // "Back" is covered by "Front" where they overlap, its centre included.
  Button& back = button("Back", nullptr, {100, 100}, {200, 200});
  // Back spans 100 to 300 on each axis, so its centre is (200, 200). Front spans 150 to 350 and
  // covers that point, which is where clickWidget aims.
  button("Front", nullptr, {150, 150}, {200, 200});
  // True means that the click was injected, not that Back received it: Front hears it below.
  ASSERT_TRUE(events().clickWidget(back.gameObject()));
  frame();
  EXPECT_EQ(heard(), (Heard{"Front press", "Front release", "Front click"}));

  heard().clear();
  back.gameObject().setSiblingIndex(1);  // now drawn last, so on top
  events().clickWidget(back.gameObject());
  frame();
  EXPECT_EQ(heard(), (Heard{"Back press", "Back release", "Back click"}));
}

struct SkipCase {
  const char* name;
  // Applied to the front button before the click, so each case differs from the first in this one
  // change.
  std::function<void(Button& front)> change;
  const char* expected;  // the first note heard; "" for none
};

class Skipping : public EventRouting, public ::testing::WithParamInterface<SkipCase> {};

// Both buttons fill the same rectangle and Front is created later, so it lies on top. The click is
// aimed at Back, and the first note tells who took it.
TEST_P(Skipping, PressesReachTheTopmostWidgetThatTakesThem) {
  Button& back = button("Back", nullptr, {100, 100}, {200, 200});
  Button& front = button("Front", nullptr, {100, 100}, {200, 200});
  GetParam().change(front);
  events().clickWidget(back.gameObject());
  frame();
  // front() on an empty list is undefined, so silence is turned into the "" that the cases use for
  // it.
  std::string first = heard().empty() ? "" : heard().front();
  EXPECT_EQ(first, GetParam().expected);
}

// Three outcomes are told apart: "Front press" when the top button takes the press, "Back press"
// when it falls through, and "" when Front stops it without a click handler of its own hearing it.
INSTANTIATE_TEST_SUITE_P(
    Cases, Skipping,
    ::testing::Values(
        SkipCase{"Interactable", [](Button&) {}, "Front press"},
        SkipCase{"Inactive", [](Button& f) { f.gameObject().setActive(false); }, "Back press"},
        SkipCase{"NotInteractable", [](Button& f) { f.interactable = false; }, "Back press"},
        // With its button switched off, the front image is a plain panel: it takes the press
        // for its own components, so nothing beneath hears it.
        SkipCase{"ButtonSwitchedOff", [](Button& f) { f.setEnabled(false); }, ""},
        SkipCase{"ImageSwitchedOff",
                 [](Button& f) { f.gameObject().getComponent<Image>()->setEnabled(false); },
                 "Back press"},
        SkipCase{"ImageNotARaycastTarget",
                 [](Button& f) { f.gameObject().getComponent<Image>()->raycastTarget = false; },
                 "Back press"},
        // A label with raycasts on inside a non-interactable button still lets presses through.
        SkipCase{"LabelOfNonInteractable",
                 [](Button& f) {
                   f.interactable = false;
                   // With the image out of the way, the label added next is the only part of Front
                   // that a press can hit.
                   f.gameObject().getComponent<Image>()->raycastTarget = false;
                   auto& label = f.gameObject().runtime().createObject("Label", &f.gameObject());
                   label.addComponent<Text>().raycastTarget = true;
                 },
                 "Back press"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventRouting, APlainImageOnTopBlocksAndAChildLabelBelongsToItsButton) {
  Button& paddle = button("rightpaddle", nullptr, {100, 100}, {200, 200});
  // The label covers the whole paddle and takes raycasts, so the press lands on it first and has
  // to be passed up to the button.
  GameObject& label = placed("Label", &paddle.gameObject(), {0, 0}, {200, 200});
  label.addComponent<Text>().raycastTarget = true;
  events().clickWidget(paddle.gameObject());
  frame();
  EXPECT_EQ(heard(), (Heard{"rightpaddle press", "rightpaddle release", "rightpaddle click"}));

  heard().clear();
  // Created last and as large as the canvas, so it lies over the paddle. It has no button, yet it
  // still stops the press.
  image("Shade", nullptr, {0, 0}, {1280, 720});  // the tutorial's dimming panel
  events().clickWidget(paddle.gameObject());
  frame();
  EXPECT_TRUE(heard().empty());
}

TEST_F(EventRouting, HigherSortingOrderCanvasIsOnTop) {
  GameObject& popup = rt.createObject("Popup");
  // The order between canvases outweighs creation order, which alone would put the later
  // RaceButton on top.
  popup.addComponent<Canvas>().sortingOrder = 1;
  image("Blocker", &popup, {0, 0}, {1280, 720});
  // Created after the pop-up, but its canvas sorts below.
  Button& hud = button("RaceButton", nullptr, {100, 100}, {100, 100});
  events().clickWidget(hud.gameObject());
  frame();
  EXPECT_TRUE(heard().empty());
  // An inactive canvas no longer blocks, so the same click now gets through.
  popup.setActive(false);
  events().clickWidget(hud.gameObject());
  frame();
  EXPECT_EQ(heard().front(), "RaceButton press");
}

TEST_F(EventRouting, TwoFingersHoldTwoButtonsAtOnce) {
  Button& left = button("leftpaddle", nullptr, {20, 20}, {160, 160});
  Button& right = button("rightpaddle", nullptr, {1100, 20}, {160, 160});
  // No pointer is named, so each press takes a free finger of its own; the touch count of 2 below
  // depends on that.
  events().pressWidget(right.gameObject());
  events().pressWidget(left.gameObject());
  frame();
  EXPECT_EQ(heard(), (Heard{"rightpaddle press", "leftpaddle press"}));
  EXPECT_EQ(input().touchCount(), 2);
  EXPECT_TRUE(left.isPressed());
  EXPECT_TRUE(right.isPressed());

  heard().clear();
  events().releaseWidget(right.gameObject());
  // Left stays held for all three frames and adds no notes, so holding a button does not repeat
  // its press.
  frame(3);
  EXPECT_EQ(heard(), (Heard{"rightpaddle release", "rightpaddle click"}));
  EXPECT_TRUE(left.isPressed());
  EXPECT_FALSE(right.isPressed());

  heard().clear();
  events().releaseWidget(left.gameObject());
  frame();
  EXPECT_EQ(heard(), (Heard{"leftpaddle release", "leftpaddle click"}));
}

TEST_F(EventRouting, ReleaseAwayFromTheButtonReleasesWithoutAClick) {
  button("A", nullptr, {100, 100}, {100, 100});
  button("B", nullptr, {400, 100}, {100, 100});
  // A spans 100 to 200 and B 400 to 500 across, so the finger goes down inside A and lifts inside
  // B. B hears nothing, because the press belongs to A until release.
  input().touchDown(0, {150, 150});
  frame();
  input().touchMove(0, {450, 150});
  frame();
  input().touchUp(0, {450, 150});
  frame();
  EXPECT_EQ(heard(), (Heard{"A press", "A release"}));
}

TEST_F(EventRouting, MouseAndFingersAreSeparatePointers) {
  Button& a = button("A", nullptr, {100, 100}, {100, 100});
  input().moveMouse({150, 150});
  // This 0 is a mouse button, while the 0 given to touchDown and isPressedBy is a finger. The
  // mouse as a pointer is kMousePointer.
  input().pressMouse(0);
  input().touchDown(0, {150, 150});
  frame();
  EXPECT_EQ(heard(), (Heard{"A press", "A press"}));
  input().releaseMouse(0);
  frame();
  // Letting go of the mouse must not end the finger's hold on the same button.
  EXPECT_TRUE(a.isPressedBy(0));
  EXPECT_FALSE(a.isPressedBy(kMousePointer));
}

TEST_F(EventRouting, EveryComponentOnAPlainPanelHearsPressDragAndRelease) {
  // The garage's transparent panel, with the screen at twice the reference size.
  input().setWindowSize({2560, 1440});
  Image& panel = image("CameraPanel", nullptr, {0, 0}, {1280, 720});
  // Zero alpha hides the panel but must not stop it from taking presses.
  panel.color = {1, 1, 1, 0};
  auto& first = panel.gameObject().addComponent<UiProbe>();
  auto& second = panel.gameObject().addComponent<UiProbe>();
  input().touchDown(0, {400, 400});
  frame();
  input().touchMove(0, {500, 380});
  frame();
  frame();  // standing still is no drag
  input().touchUp(0, {500, 380});
  frame();
  for (UiProbe* p : {&first, &second}) {
    // Asserted because the lines below index events by the same positions: down, drag, up.
    ASSERT_EQ(p->heard, (Heard{"down", "drag", "up"}));
    // Canvas units: half the screen pixels.
    EXPECT_EQ(p->events[0].position, Vec2(200, 200));
    EXPECT_EQ(p->events[1].delta, Vec2(50, -10));
    // The press position stays where the finger went down, although it lifted at (250, 190) in
    // canvas units.
    EXPECT_EQ(p->events[2].pressPosition, Vec2(200, 200));
  }
}

TEST_F(EventRouting, AnInjectedDragMovesFromTheCentreAndLiftsWhereItEnds) {
  Image& panel = image("DragArea", nullptr, {0, 0}, {1280, 720});
  panel.color = {1, 1, 1, 0};
  auto& probe = panel.gameObject().addComponent<UiProbe>();
  GameObject& area = panel.gameObject();
  EXPECT_FALSE(events().dragWidget(area, kMousePointer, {1, 1})) << "nothing holds it yet";
  // The same steps run for the mouse and for finger 2. The probe lives through both passes, so its
  // records are cleared at the start of each.
  for (int pointer : {kMousePointer, 2}) {
    SCOPED_TRACE(pointer);
    probe.heard.clear();
    probe.events.clear();
    ASSERT_TRUE(events().pressWidget(area, pointer));
    frame();
    ASSERT_TRUE(events().dragWidget(area, pointer, {30, -10}));
    frame();
    if (pointer == kMousePointer) {
      EXPECT_EQ(input().mouseDelta(), Vec2(30, -10)) << "the mouse axes follow it";
    }
    // Offsets count from the widget's centre, not from the last drag, so going from (30, -10) to
    // (50, -10) is heard as a delta of (20, 0).
    ASSERT_TRUE(events().dragWidget(area, pointer, {50, -10}));
    frame();
    // Lifting at the offset already reached adds no third drag.
    ASSERT_TRUE(events().releaseWidget(area, pointer, {50, -10}));
    frame();
    ASSERT_EQ(probe.heard, (Heard{"down", "drag", "drag", "up"}));
    EXPECT_EQ(probe.events[1].delta, Vec2(30, -10));
    EXPECT_EQ(probe.events[2].delta, Vec2(20, 0));
    EXPECT_EQ(probe.events[3].position - probe.events[0].position, Vec2(50, -10));
    EXPECT_FALSE(input().pointerDown(pointer));
  }
}

TEST_F(EventRouting, PressedAndDisabledLooksTintTheImage) {
  Button& b = button("RaceButton", nullptr, {100, 100}, {100, 100});
  Image& look = *b.gameObject().getComponent<Image>();
  look.color = {1, 0, 0, 1};
  events().pressWidget(b.gameObject());
  frame();
  // The tint multiplies the image's own colour: red 1 times 0.78 gives 0.78, and the zeros stay 0.
  EXPECT_EQ(look.displayColor(), (Color{0.78f, 0, 0, 1}));
  EXPECT_EQ(look.color, (Color{1, 0, 0, 1}));  // what the game set stays as it was
  events().releaseWidget(b.gameObject());
  // The release and the switch-off reach the same frame, after which the disabled look applies,
  // with alpha down to 0.5.
  b.interactable = false;
  frame();
  EXPECT_EQ(look.displayColor(), (Color{0.78f, 0, 0, 0.5f}));
}

// The tint follows the button's own Image when that Image is taken away and another put in.
TEST_F(EventRouting, ATintReachesTheImageThatReplacedTheOldOne) {
  Button& b = button("RaceButton", nullptr, {100, 100}, {100, 100});
  GameObject& o = b.gameObject();
  events().pressWidget(o);
  frame();
  // The button is still held here and is not released later, so the new image must take on the
  // pressed tint by itself.
  rt.destroy(*o.getComponent<Image>());
  frame();
  EXPECT_EQ(o.getComponent<Image>(), nullptr);
  Image& fresh = o.addComponent<Image>();
  frame();
  EXPECT_EQ(fresh.displayColor(), (Color{0.78f, 0.78f, 0.78f, 1}));
}

TEST_F(EventRouting, AWidgetDestroyedWhileHeldLetsItsFingerGo) {
  Button& b = button("leftpaddle", nullptr, {100, 100}, {100, 100});
  events().pressWidget(b.gameObject());
  frame();
  // The first press without a named pointer uses finger 0, which the checks at the end rely on.
  ASSERT_EQ(events().pressedBy(0), &b.gameObject());
  rt.destroy(b.gameObject());
  // The button reference is not valid to use from here on, so the checks go through the finger
  // instead. Both the event system and the input must have let it go.
  frame(2);
  EXPECT_EQ(events().pressedBy(0), nullptr);
  EXPECT_FALSE(input().pointerDown(0));
}

TEST_F(EventRouting, AClickMayStartAServiceMidFrame) {
  Button& share = button("Share", nullptr, {100, 100}, {100, 100});
  struct Later : Service {};
  rt.addService(std::make_unique<Later>());  // a service after the event system
  auto& starter = rt.createObject("Menu").addComponent<UiServiceStarter>();
  // The binding names its target object, component and operation, with no arguments; "Start" is
  // the name registered in reflect above.
  share.onClick = {CallBinding{&starter.gameObject(), &starter, "Start", {}}};
  events().clickWidget(share.gameObject());
  frame(2);
  EXPECT_NE(rt.service<UiServiceStarter::Started>(), nullptr);
}

TEST_F(EventRouting, InjectedPressesNeedACanvasAndAPressToRelease) {
  GameObject& loose = rt.createObject("Loose");
  EXPECT_FALSE(events().pressWidget(loose));
  Button& b = button("A", nullptr, {100, 100}, {100, 100});
  EXPECT_FALSE(events().releaseWidget(b.gameObject()));
  EXPECT_TRUE(events().pressWidget(b.gameObject()));
  EXPECT_FALSE(events().pressWidget(b.gameObject()));  // already held
  const auto& log = rt.log().lines();
  // Each of the three refusals logs one line and the successful press logs none, so the indexes
  // below match the order of the refused calls.
  ASSERT_EQ(log.size(), 3u);
  EXPECT_NE(log[0].find("/Loose: it is not on a canvas"), std::string::npos) << log[0];
  EXPECT_NE(log[1].find("/HudCanvas/A: it was not pressed"), std::string::npos) << log[1];
  EXPECT_NE(log[2].find("already pressed"), std::string::npos) << log[2];
}

}  // namespace
}  // namespace rp::testing
