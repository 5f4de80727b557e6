#pragma once
// The device's loading indicator: a style (-1 hidden, 0 large, 1 inverted large, 2 small,
// 3 inverted small; the game uses the small inverted one),
// started and stopped by the game. It lives in the runtime, so it keeps spinning through a
// scene change until the next scene stops it. The renderer draws it while it runs.
#include "engine/core/service.h"

namespace rp {

class Runtime;

class LoadingSpinner : public Service {
 public:
  static LoadingSpinner& of(Runtime& rt);

  static constexpr int kSmallInverted = 3;

  void setStyle(int style) { style_ = style < -1 ? -1 : style > 3 ? 3 : style; }
  int style() const { return style_; }
  void start() { running_ = true; }
  void stop() { running_ = false; }
  bool running() const { return running_; }

  bool probe(std::string_view name, nlohmann::json& out) const override {
    if (name != "spinner") return false;
    out = {{"running", running_}, {"style", style_}};
    return true;
  }

 private:
  int style_ = -1;
  bool running_ = false;
};

}  // namespace rp
