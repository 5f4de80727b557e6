/*
 * Turns a press or drag into a value in a range and mirrors that value in the fill, handle and
 * label. Pointer input runs through setFromPointer, setNormalizedValue and setValue to store,
 * which constrains the number, redraws and reports a change; setValue alone then calls notify. The
 * raw value_ can also be written through reflection, so value() constrains again on read, and
 * awake and update store it anew without notifying.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/pointer_event.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"

namespace rp {

RP_REGISTER(Slider)

void Slider::reflect(Reflect<Slider>& r) {
  reflectSelectable(r);
  r.field("minValue", &Slider::minValue)
      .field("maxValue", &Slider::maxValue)
      .field("wholeNumbers", &Slider::wholeNumbers)
      .field("value", &Slider::value_)
      .field("direction", &Slider::direction)
      .field("fillRect", &Slider::fillRect)
      .field("handleRect", &Slider::handleRect)
      .field("valueText", &Slider::valueText)
      .field("onValueChanged", &Slider::onValueChanged);
}

// Limits may come in either order. NaN must be replaced first because std::clamp would pass it
// through. With wholeNumbers, 2.6 in the range 0.5 to 2.6 rounds to 3 and is clamped back to 2; a
// range such as 0.2 to 0.8 holds no whole number, so the value stays fractional.
float Slider::constrain(float v) const {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  if (std::isnan(v)) v = lo;
  v = std::clamp(v, lo, hi);
  float wholeLo = std::ceil(lo), wholeHi = std::floor(hi);
  if (wholeNumbers && wholeLo <= wholeHi) v = std::clamp(std::round(v), wholeLo, wholeHi);
  return v;
}

// Redraws even when the value is unchanged, since the range or direction may have moved the
// visuals.
bool Slider::store(float v) {
  float next = constrain(v);
  bool changed = next != value_;
  value_ = next;
  updateVisuals();
  return changed;
}

void Slider::setValue(float v) {
  if (store(v)) notify();
}

void Slider::setValueWithoutNotify(float v) { store(v); }

// Swapped limits work too: 4 on a range from 10 to 0 gives -6 / -10 = 0.6. Equal limits return 0
// to avoid dividing by zero.
float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0;
  return std::clamp((value() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float t) {
  setValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

// Scene data and scenarios write the value field directly, and the range may change under it.
void Slider::awake() { store(value_); }
// Ignores the result of store, so a correction made here calls no listener.
void Slider::update() { store(value_); }

void Slider::onPointerDown(const PointerEvent& e) {
  if (!interactable) return;
  // Must come before any drag: onDrag follows only pointers that isPressedBy reports.
  Selectable::onPointerDown(e);
  setFromPointer(e.position);
}

void Slider::onDrag(const PointerEvent& e) {
  if (interactable && isPressedBy(e.pointerId)) setFromPointer(e.position);
}

void Slider::setFromPointer(Vec2 canvasPoint) {
  // The track is the area the handle or the fill moves in, or the slider itself.
  const GameObject* track = &gameObject();
  if (handleRect && handleRect->gameObject().parent())
    track = handleRect->gameObject().parent();
  else if (fillRect && fillRect->gameObject().parent())
    track = fillRect->gameObject().parent();
  // Without a canvas above the track there is no rectangle, and the value stays as it is.
  auto rect = widgetRect(*track);
  if (!rect) return;
  bool horizontal =
      direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
  int axis = horizontal ? 0 : 1;
  if (rect->size[axis] <= 0) return;
  // A track starting at 100 and 200 long, pressed at 150, gives 0.25, or 0.75 when reversed.
  float t = std::clamp((canvasPoint[axis] - rect->min[axis]) / rect->size[axis], 0.0f, 1.0f);
  bool reversed =
      direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  setNormalizedValue(reversed ? 1 - t : t);
}

void Slider::updateVisuals() {
  float n = normalizedValue();
  bool horizontal =
      direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
  bool reversed =
      direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  int axis = horizontal ? 0 : 1;
  if (fillRect && !fillRect->destroyed()) {
    auto* image = fillRect->gameObject().getComponent<Image>();
    // A filled image shows the value through fillAmount and keeps its anchors. Any other fill is
    // stretched: at 0.25 reversed it spans 0.75 to 1.
    if (image && image->fillMethod != FillMethod::None) {
      image->fillAmount = n;
    } else {
      fillRect->anchorMin[axis] = reversed ? 1 - n : 0;
      fillRect->anchorMax[axis] = reversed ? 1 : n;
    }
  }
  if (handleRect && !handleRect->destroyed()) {
    handleRect->anchorMin[axis] = handleRect->anchorMax[axis] = reversed ? 1 - n : n;
  }
  if (valueText && !valueText->destroyed()) valueText->text = valueLabel();
}

std::string Slider::valueLabel() const {
  float v = value();
  // Only fractional floats get past this line; they are below 2^23 in size, so the buffer
  // suffices.
  if (wholeNumbers || v == std::round(v)) return std::to_string(int64_t(std::lround(v)));
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", double(v));
  return text;
}

void Slider::notify() {
  float v = value();
  for (const CallBinding& call : onValueChanged) {
    if (!call.arg.empty()) {
      fire({call}, "value change");
      continue;
    }
    // Filling in a copy keeps the stored binding's argument empty, so the next change sends its
    // own value.
    CallBinding withValue = call;
    withValue.arg = wholeNumbers ? CallArg(json(int64_t(v))) : CallArg(json(v));
    fire({withValue}, "value change");
  }
}

}  // namespace rp
