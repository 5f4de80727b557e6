#pragma once
// A runtime service (physics, UI events, audio, the renderer, device services). Services are
// owned by the runtime and hook into its frame; nothing else holds global state.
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
};

}  // namespace rp
