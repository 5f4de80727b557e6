#pragma once
// Plays an AnimatorController on its object: the game raises and lowers boolean flags by name
// (the paddle's "FrontRight", "FrontLeft", "ReverseRight", "Reverseleft", "Idle"; a panel's
// "modinfBool"), and the controller moves from state to state, blending into each new state's
// clip from the pose the objects were in.
//
// It runs after every update of the frame (in late update), so a flag set by a button or an
// update is seen in the same frame. Time is game time scaled by `speed`: the global pause
// freezes every animator, and a disabled animator holds its pose while keeping its flags.
// Scenarios probe and set the flags by name (`Animator.FrontRight`), and read `currentState`.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/anim_json.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/reflect.h"

namespace rp {

class Animator : public Component {
  RP_COMPONENT(Animator)

 public:
  AnimatorController controller;
  float speed = 1;

  // Replaces the controller (parameters back to their start values, the default state from its
  // first frame). False, with the error logged and nothing changed, when it does not check out.
  bool setController(AnimatorController c);

  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  bool hasParameter(std::string_view name) const;

  const std::string& currentState() const;  // "" without states
  float stateTime() const { return elapsed_; }
  bool inTransition() const { return blendDuration_ > 0; }

  void awake() override;
  void lateUpdate() override;
  bool probeExtra(std::string_view name, nlohmann::json& out) const override;
  bool setExtra(std::string_view name, const nlohmann::json& value) override;

 private:
  // A transition with its names turned into indices, so the per-frame test is cheap.
  struct Route {
    int from = -1;  // -1: any state
    int to = 0;
    std::vector<std::pair<int, bool>> conditions;
    float duration = 0;
    float exitTime = -1;
  };

  void reset();
  bool consistent() const;
  void takeTransition();
  bool applies(const Route& r) const;
  void enter(int state, float blend);
  void advance(float dt);
  void fireEvents(float from, float to);
  void apply();
  void warnOnce(const std::string& text);

  std::vector<char> values_;  // the flags now, by parameter index
  std::vector<Route> routes_;
  int current_ = -1;
  float elapsed_ = 0;  // seconds the current state has played, times its speed
  float blendTime_ = 0;
  float blendDuration_ = 0;  // 0 when no blend is running
  std::vector<Vec4> from_;   // the pose of each track of the current state when the blend began
  std::vector<char> fromValid_;
  bool ready_ = false;
  size_t states_ = 0;  // the controller's shape when the indices above were made
  size_t transitions_ = 0;
  std::vector<std::string> warned_;
};

}  // namespace rp
