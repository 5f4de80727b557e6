#pragma once
// The one-time privacy consent dialogue. It shows at every start of its scene until one of its
// three buttons has been pressed once. Accept and decline also set the usage-data choice, which
// the settings can change later: after a decline no analytics event is recorded; reading the
// policy answers the dialogue but chooses nothing, so a player who never chose is counted.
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
  void chooseUsageData(bool allowed);
};

}  // namespace rp
