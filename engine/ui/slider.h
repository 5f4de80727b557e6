#pragma once
// A value between `minValue` and `maxValue`, shown by its fill child (and a handle, if it has
// one) and, if it names one, a text that reads the value; set by pressing or dragging along it. The value is always inside the range and, with
// `wholeNumbers`, a whole number; `onValueChanged` hears each change, with the new value as its
// argument unless the call gives its own.
#include <string>
#include <vector>

#include "engine/core/call_binding.h"
#include "engine/ui/named_enum.h"
#include "engine/ui/selectable.h"

namespace rp {

class RectTransform;
class Text;

enum class SliderDirection : uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
RP_NAMED_ENUM_CODEC(SliderDirection, "LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom")

class Slider : public Selectable {
  RP_COMPONENT(Slider)

 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  SliderDirection direction = SliderDirection::LeftToRight;
  RectTransform* fillRect = nullptr;    // stretched from the start to the value
  RectTransform* handleRect = nullptr;  // pinned at the value
  Text* valueText = nullptr;            // shows the value: whole numbers without decimals
  std::vector<CallBinding> onValueChanged;

  float value() const { return constrain(value_); }
  void setValue(float v);
  void setValueWithoutNotify(float v);
  // The value as a fraction of the range, 0 at `minValue`.
  float normalizedValue() const;
  void setNormalizedValue(float t);
  // What `valueText` shows.
  std::string valueLabel() const;

  void awake() override;
  void update() override;
  void onPointerDown(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;

 private:
  float constrain(float v) const;
  bool store(float v);  // true when the value changed
  void setFromPointer(Vec2 canvasPoint);
  void updateVisuals();
  void notify();

  float value_ = 0;
};

}  // namespace rp
