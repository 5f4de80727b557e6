#pragma once
// What Image and Text share: a colour, whether presses land on it, and the tint a button lays
// over it for its pressed and disabled looks. Disabling the component stops it drawing and
// catching presses; its object stays as it is.
#include <optional>

#include "engine/core/color.h"
#include "engine/core/reflect.h"
#include "engine/ui/rect.h"

namespace rp {

class Graphic : public Component {
 public:
  Color color{1, 1, 1, 1};
  // Presses over it stop here rather than reaching what lies beneath.
  bool raycastTarget = true;

  Color tint() const { return tint_; }
  void setTint(Color tint) { tint_ = tint; }
  // The colour to draw: `color` under the tint.
  Color displayColor() const;
  // Where it is on its canvas.
  std::optional<Rect> rect() const;

  void onDestroy() override;
  bool probeExtra(std::string_view name, nlohmann::json& out) const override;
  bool setExtra(std::string_view name, const nlohmann::json& value) override;

 protected:
  template <class T>
  static void reflectGraphic(Reflect<T>& r) {
    r.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
  }

 private:
  Color tint_{1, 1, 1, 1};
};

// "enabled" as scenarios probe and set it on widgets.
bool probeEnabled(const Component& c, std::string_view name, nlohmann::json& out);
bool setEnabledExtra(Component& c, std::string_view name, const nlohmann::json& value);

}  // namespace rp
