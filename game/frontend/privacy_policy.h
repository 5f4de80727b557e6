#pragma once
// The one-time privacy consent dialogue. It shows at every start of its scene until one of its
// three buttons has been pressed once; which one does not matter, only that it was answered.
#include "engine/core/reflect.h"

namespace rp {

class PrivacyPolicy : public Component {
  RP_COMPONENT(PrivacyPolicy)

 public:
  GameObject* privacyPolicyDialogue = nullptr;

  void start() override;

  void yesClicked();
  void noClicked();
  void showPrivacyClicked();

 private:
  void answer();
};

}  // namespace rp
