/*
 * Builds the small scene the UI tests share: a silent runtime, one canvas, and a probe outside it.
 * Widgets are layered, a button being an image, which is a placed rectangle, and button events
 * reach the probe through call bindings that tests read back as text.
 */
#include "tests/engine/ui/ui_test_support.h"

namespace rp::testing {

RP_REGISTER(UiProbe)

void UiProbe::reflect(Reflect<UiProbe>& r) {
  r.op("Note", &UiProbe::Note).op("Value", &UiProbe::Value);
}

namespace {
GameObject& quietCanvas(Runtime& rt) {
  rt.log().setEcho(false);
  GameObject& canvas = rt.createObject("HudCanvas");
  canvas.addComponent<Canvas>();
  return canvas;
}
}  // namespace

// The initialisers use rt, so it must stay declared before canvas and probe in the class.
UiTest::UiTest()
    : canvas(quietCanvas(rt)), probe(rt.createObject("Probe").addComponent<UiProbe>()) {}

GameObject& UiTest::placed(const std::string& name, GameObject* parent, Vec2 min, Vec2 size) {
  GameObject& o = rt.createObject(name, parent ? parent : &canvas);
  auto& r = o.addComponent<RectTransform>();
  // With both anchors on the parent's bottom-left corner, offsets are plain positions: min (100,
  // 100) and size (300, 80) give offsetMax (400, 180).
  r.anchorMin = r.anchorMax = Vec2(0);
  r.offsetMin = min;
  r.offsetMax = min + size;
  return o;
}

Image& UiTest::image(const std::string& name, GameObject* parent, Vec2 min, Vec2 size) {
  return placed(name, parent, min, size).addComponent<Image>();
}

Button& UiTest::button(const std::string& name, GameObject* parent, Vec2 min, Vec2 size) {
  GameObject& o = image(name, parent, min, size).gameObject();
  auto& b = o.addComponent<Button>();
  b.onPress = {note(name + " press")};
  b.onRelease = {note(name + " release")};
  b.onClick = {note(name + " click")};
  return b;
}

CallBinding UiTest::note(const std::string& what) {
  return CallBinding{&probe.gameObject(), &probe, "Note", CallArg(json(what))};
}

}  // namespace rp::testing
