#pragma once
// A runtime service (physics, UI events, audio, the renderer, device services). Services are
// owned by the runtime and hook into its frame; nothing else holds global state.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace rp {

class Service {
 public:
  virtual ~Service() = default;
  // Frame hooks, in frame order.
  virtual void beginFrame() {}                // input and UI events
  virtual void physicsStep(float /*dt*/) {}   // after the fixed updates of one step
  virtual void endFrame() {}                  // after late update, before a scene load
  virtual void sceneUnloading() {}            // the active scene is about to be destroyed
  virtual void sceneLoaded() {}               // a new scene has been placed and awoken
  // Answers a headless scenario's probe of a service record ("analytics", "browser", ...).
  virtual bool probe(std::string_view /*name*/, nlohmann::json& /*out*/) const { return false; }
  // Takes a headless scenario's `set` of a service's own input ("settings.NAME", ...): false
  // when the name is not this service's; true when it is, with `error` set if the value is
  // refused.
  virtual bool setProbe(std::string_view /*name*/, const nlohmann::json& /*value*/,
                        std::string& /*error*/) {
    return false;
  }
};

}  // namespace rp
