/*
 * Shows or hides the consent dialogue at scene start from a stored flag, and handles its three
 * buttons. Each button goes through the same step, which hides the dialogue and stores the flag;
 * accept and decline then write the usage-data choice as well.
 */
#include "game/frontend/privacy_policy.h"

#include "engine/core/runtime.h"
#include "engine/platform/build_settings.h"
#include "engine/platform/system_browser.h"
#include "game/racecontrol/store_keys.h"

namespace rp {

RP_REGISTER(PrivacyPolicy)

void PrivacyPolicy::reflect(Reflect<PrivacyPolicy>& r) {
  r.field("privacyPolicyDialogue", &PrivacyPolicy::privacyPolicyDialogue)
      .op("yesClicked", &PrivacyPolicy::yesClicked)
      .op("noClicked", &PrivacyPolicy::noClicked)
      .op("showPrivacyClicked", &PrivacyPolicy::showPrivacyClicked);
}

void PrivacyPolicy::start() {
  // A key not yet stored reads as 0, so a fresh save shows the dialogue.
  const bool answered = runtime().store().getInt(keys::PolicyShow, 0) == 1;
  if (privacyPolicyDialogue) privacyPolicyDialogue->setActive(!answered);
}

void PrivacyPolicy::yesClicked() {
  answer();
  chooseUsageData(true);
}

void PrivacyPolicy::noClicked() {
  answer();
  chooseUsageData(false);
}

void PrivacyPolicy::chooseUsageData(bool allowed) {
  runtime().store().setInt(keys::UsageData, allowed ? 1 : 0);
}

// The answer is stored before the browser is asked, so a page that cannot open still closes
// the dialogue for good.
void PrivacyPolicy::showPrivacyClicked() {
  answer();
  SystemBrowser::of(runtime()).open(BuildSettings::of(runtime()).text("privacyPolicyAddress"));
}

// The flag is stored even when no dialogue object is assigned.
void PrivacyPolicy::answer() {
  if (privacyPolicyDialogue) privacyPolicyDialogue->setActive(false);
  runtime().store().setInt(keys::PolicyShow, 1);
}

}  // namespace rp
