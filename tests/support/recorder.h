#pragma once
// A test component that writes every callback it receives into a journal, and has fields,
// operations and routines of each kind the reflection supports.
#include <string>
#include <vector>

#include "engine/core/reflect.h"

namespace rp::test {

class Recorder : public Component {
  RP_COMPONENT(Recorder)

 public:
  static std::vector<std::string>& journal();

  std::string label = "r";
  int counter = 0;
  float speed = 1.5f;
  bool flag = false;
  Vec3 offset{0};
  GameObject* target = nullptr;
  Recorder* partner = nullptr;
  std::vector<GameObject*> targets;
  std::vector<int> numbers;
  TemplateRef spawn;

  void awake() override { note("awake"); }
  void onEnable() override { note("enable"); }
  void start() override { note("start"); }
  void update() override { note("update"); }
  void fixedUpdate() override { note("fixed"); }
  void lateUpdate() override { note("late"); }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }
  void onApplicationFocus(bool focused) override { note(focused ? "focus" : "blur"); }

  void Bump() { ++counter; }
  void Add(int n) { counter += n; }
  void SetLabel(std::string text) { label = std::move(text); }
  void Hide(GameObject* o) {
    if (o) o->setActive(false);
  }
  Routine Countdown();
  Routine Ticker();
  Routine Steps(int n);

  // Which callbacks to write; updates are noisy.
  bool quietFrames = true;

 private:
  void note(const char* what);
};

}  // namespace rp::test
