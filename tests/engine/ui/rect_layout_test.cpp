// Where widgets land: anchors and offsets inside the parent, pivots, local scale, and the
// canvas fitted to the window.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/scenario/probe.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_layout.h"
#include "tests/engine/ui/ui_test_support.h"

namespace rp::testing {
namespace {

void expectRect(std::optional<Rect> r, Vec2 min, Vec2 size) {
  ASSERT_TRUE(r.has_value());
  EXPECT_NEAR(r->min.x, min.x, 1e-3);
  EXPECT_NEAR(r->min.y, min.y, 1e-3);
  EXPECT_NEAR(r->size.x, size.x, 1e-3);
  EXPECT_NEAR(r->size.y, size.y, 1e-3);
}

class RectLayout : public UiTest {};

// The panel of the anchor-fitting example: stretched to its 200 x 100 parent with margins.
TEST_F(RectLayout, AnchorsAndOffsetsPlaceTheRectangleInItsParent) {
  GameObject& parent = placed("Parent", nullptr, {0, 0}, {200, 100});
  auto& r = rt.createObject("Panel", &parent).addComponent<RectTransform>();
  r.anchorMin = {0, 0};
  r.offsetMin = {10, 20};
  r.anchorMax = {1, 1};
  r.offsetMax = {-10, -20};
  expectRect(r.worldRect(), {10, 20}, {180, 60});
  expectRect(r.parentRect(), {0, 0}, {200, 100});

  // Turning the margins into anchors keeps the rectangle where it is...
  Vec2 size = r.parentRect()->size;
  r.anchorMin += r.offsetMin / size;
  r.anchorMax += r.offsetMax / size;
  r.offsetMin = r.offsetMax = Vec2(0);
  EXPECT_NEAR(r.anchorMin.x, 0.05, 1e-6);
  EXPECT_NEAR(r.anchorMin.y, 0.2, 1e-6);
  EXPECT_NEAR(r.anchorMax.x, 0.95, 1e-6);
  EXPECT_NEAR(r.anchorMax.y, 0.8, 1e-6);
  expectRect(r.worldRect(), {10, 20}, {180, 60});

  // ...and from then on it grows with the parent instead of keeping pixel margins.
  parent.getComponent<RectTransform>()->offsetMax = {400, 200};
  expectRect(r.worldRect(), {20, 40}, {360, 120});
}

TEST_F(RectLayout, PivotKeepsItsPlaceWhenTheSizeChanges) {
  // A paddle button pinned 20 pixels from the bottom-right corner of the screen.
  auto& r = rt.createObject("rightpaddle", &canvas).addComponent<RectTransform>();
  r.anchorMin = r.anchorMax = {1, 0};
  r.pivot = {1, 0};
  r.setAnchoredPosition({-20, 20});
  r.setSizeDelta({160, 120});
  expectRect(r.worldRect(), {1280 - 180, 20}, {160, 120});
  EXPECT_EQ(r.anchoredPosition(), Vec2(-20, 20));

  r.setSizeDelta({200, 200});
  expectRect(r.worldRect(), {1280 - 220, 20}, {200, 200});
}

TEST_F(RectLayout, LocalScaleShrinksAboutThePivotAndCarriesTheChildren) {
  GameObject& panel = placed("Panel", nullptr, {100, 100}, {200, 100});
  // A child without a rectangle of its own shares its parent's.
  GameObject& group = rt.createObject("Group", &panel);
  auto& child = rt.createObject("Fill", &group).addComponent<RectTransform>();
  child.anchorMin = {0, 0};
  child.anchorMax = {0.5f, 1};
  child.offsetMin = child.offsetMax = Vec2(0);
  expectRect(widgetRect(group), {100, 100}, {200, 100});
  expectRect(child.worldRect(), {100, 100}, {100, 100});

  panel.transform().setLocalScale({0.5f, 0.5f, 1});  // about the centre (200, 150)
  expectRect(widgetRect(panel), {150, 125}, {100, 50});
  expectRect(child.worldRect(), {150, 125}, {50, 50});
  // Layout inside the panel is unchanged; only the drawing shrinks.
  expectRect(child.rect(), {100, 100}, {100, 100});
}

TEST_F(RectLayout, ObjectsOutsideACanvasHaveNoRectangle) {
  auto& r = rt.createObject("Loose").addComponent<RectTransform>();
  EXPECT_FALSE(r.worldRect().has_value());
  EXPECT_FALSE(r.parentRect().has_value());
}

struct CanvasCase {
  const char* name;
  Vec2 window;
  float match;
  float scale;
  Vec2 size;
};

class CanvasFit : public UiTest, public ::testing::WithParamInterface<CanvasCase> {};

TEST_F(RectLayout, HeadlessCanvasKeepsItsReferenceSize) {
  auto& c = *canvas.getComponent<Canvas>();
  c.referenceResolution = {1920, 1080};
  EXPECT_EQ(c.scaleFactor(), 1);
  EXPECT_EQ(c.size(), Vec2(1920, 1080));
}

TEST_P(CanvasFit, CanvasScalesFromItsReferenceToTheWindow) {
  const CanvasCase& k = GetParam();
  Input::of(rt).setWindowSize(k.window);
  auto& c = *canvas.getComponent<Canvas>();
  c.matchWidthOrHeight = k.match;
  EXPECT_NEAR(c.scaleFactor(), k.scale, 1e-4);
  EXPECT_NEAR(c.size().x, k.size.x, 0.05);
  EXPECT_NEAR(c.size().y, k.size.y, 0.05);

  // A corner widget keeps its canvas size and lands on the screen scaled.
  GameObject& w = placed("W", nullptr, {10, 10}, {100, 50});
  expectRect(widgetScreenRect(w), Vec2(10, 10) * k.scale, Vec2(100, 50) * k.scale);
}

// What a browser test reads to know where to put a real finger: a touch at the probed centre
// reaches that widget, whatever the window's size.
TEST_P(CanvasFit, ScreenRectProbeIsWhereATouchReachesTheWidget) {
  Input::of(rt).setWindowSize(GetParam().window);
  canvas.getComponent<Canvas>()->matchWidthOrHeight = GetParam().match;
  image("Under", nullptr, {0, 0}, {400, 300});
  Image& target = image("Target", nullptr, {150, 40}, {60, 30});
  nlohmann::json rect;
  std::string error;
  ASSERT_TRUE(readProbe(rt, target.gameObject().path() + ".screenRect", rect, error)) << error;
  ASSERT_EQ(rect.size(), 4u);
  const Vec2 centre((rect[0].get<float>() + rect[2].get<float>()) / 2,
                    (rect[1].get<float>() + rect[3].get<float>()) / 2);
  EXPECT_EQ(EventSystem::of(rt).pick(centre), &target.gameObject());
  EXPECT_NEAR(rect[2].get<float>() - rect[0].get<float>(), 60 * GetParam().scale, 1e-3);
  // One edge alone, for a scenario's value tests; past the four edges is an error.
  nlohmann::json top;
  ASSERT_TRUE(readProbe(rt, target.gameObject().path() + ".screenRect[3]", top, error)) << error;
  EXPECT_EQ(top, rect[3]);
  EXPECT_FALSE(readProbe(rt, target.gameObject().path() + ".screenRect[4]", top, error));
  EXPECT_NE(error.find("index out of range"), std::string::npos) << error;
}

TEST_F(RectLayout, ScreenRectProbeIsNullOffACanvas) {
  rt.createObject("Loose").addComponent<RectTransform>();
  nlohmann::json rect;
  std::string error;
  ASSERT_TRUE(readProbe(rt, "/Loose.screenRect", rect, error)) << error;
  EXPECT_TRUE(rect.is_null());
}

INSTANTIATE_TEST_SUITE_P(
    Windows, CanvasFit,
    ::testing::Values(CanvasCase{"SameShape", {2560, 1440}, 0.5f, 2, {1280, 720}},
                      CanvasCase{"WideByWidth", {1920, 720}, 0, 1.5f, {1280, 480}},
                      CanvasCase{"WideByHeight", {1920, 720}, 1, 1, {1920, 720}},
                      CanvasCase{"WideBlended", {1920, 720}, 0.5f, 1.224745f, {1567.65f, 587.88f}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rp::testing

namespace rp::testing {
namespace {

// The game's canvases: a unit never under 0.66 screen pixels, the canvas never under 1000 x 540.
struct LimitCase {
  const char* name;
  Vec2 window;
  float scale;
};

class CanvasLimits : public UiTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(CanvasLimits, KeepFingertipUnitsAndRoomForTheLayout) {
  Input::of(rt).setWindowSize(GetParam().window);
  auto& c = *canvas.getComponent<Canvas>();
  c.minScale = 0.66f;
  c.minSize = {1000, 540};
  EXPECT_NEAR(c.scaleFactor(), GetParam().scale, 1e-3);
  EXPECT_GE(c.size().x, 1000 - 0.01);
  EXPECT_GE(c.size().y, 540 - 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CanvasLimits,
    ::testing::Values(LimitCase{"Reference", {1280, 720}, 1},
                      LimitCase{"SmallPhoneSideways", {800, 360}, 0.66f},   // blend 0.56
                      LimitCase{"PhoneSideways", {915, 412}, 0.66f},        // blend 0.64
                      LimitCase{"NarrowWindow", {480, 700}, 0.48f},         // 1000 units wide
                      LimitCase{"Large", {1920, 1080}, 1.5f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rp::testing
