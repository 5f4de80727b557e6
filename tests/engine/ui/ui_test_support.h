#pragma once
// Shared by the UI tests: a HUD canvas at the reference resolution, widgets placed by their
// bottom-left corner and size, and a probe component that notes what reaches it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/pointer_event.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace rp::testing {

// Notes pointer events on its object, and the calls buttons and sliders make to it.
class UiProbe : public Component {
  RP_COMPONENT(UiProbe)

 public:
  std::vector<std::string> heard;
  std::vector<PointerEvent> events;
  std::vector<double> values;

  void onPointerDown(const PointerEvent& e) override { note("down", e); }
  void onDrag(const PointerEvent& e) override { note("drag", e); }
  void onPointerUp(const PointerEvent& e) override { note("up", e); }
  void Note(std::string what) { heard.push_back(std::move(what)); }
  void Value(double v) { values.push_back(v); }

 private:
  void note(const char* what, const PointerEvent& e) {
    heard.push_back(what);
    events.push_back(e);
  }
};

class UiTest : public ::testing::Test {
 protected:
  UiTest();

  void frame(int n = 1) {
    for (int i = 0; i < n; ++i) rt.frame(1.0f / 60);
  }
  // An object whose rectangle sits at `min` with `size`, measured from the parent's bottom left.
  GameObject& placed(const std::string& name, GameObject* parent, Vec2 min, Vec2 size);
  Image& image(const std::string& name, GameObject* parent, Vec2 min, Vec2 size);
  // A button whose press, release and click note "NAME press" and so on on the probe.
  Button& button(const std::string& name, GameObject* parent, Vec2 min, Vec2 size);
  CallBinding note(const std::string& what);
  std::vector<std::string>& heard() { return probe.heard; }

  Runtime rt;
  GameObject& canvas;
  UiProbe& probe;  // on an object of its own, outside the canvas
};

}  // namespace rp::testing
