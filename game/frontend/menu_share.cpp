// The menu's share buttons: the two social networks' share pages and the device's share sheet.
#include "engine/core/runtime.h"
#include "engine/platform/build_settings.h"
#include "engine/platform/device.h"
#include "engine/platform/share_link.h"
#include "engine/platform/share_sheet.h"
#include "engine/platform/system_browser.h"
#include "game/frontend/menu.h"
#include "game/frontend/store_page.h"

namespace rp {

// Does nothing except on Android and iPhone. The share page comes from the build settings, and the
// store page's address is added to it as the query value "u".
void menu::FBBtn_Click() {
  const Platform p = Device::of(runtime()).platform();
  if (p != Platform::Android && p != Platform::IPhone) return;
  const BuildSettings& s = BuildSettings::of(runtime());
  const std::string store = storePageAddress(runtime());
  SystemBrowser::of(runtime()).open(withQuery(s.text("facebookSharePage"), {{"u", store}}));
}

void menu::TwitterBtn_Click() {
  const Platform p = Device::of(runtime()).platform();
  if (p != Platform::Android && p != Platform::IPhone) return;
  const BuildSettings& s = BuildSettings::of(runtime());
  // The check above leaves two platforms, so anything but an iPhone here is Android.
  const std::string text = s.text(p == Platform::IPhone ? "tweetTextIos" : "tweetTextAndroid");
  const std::string store = storePageAddress(runtime());
  SystemBrowser::of(runtime()).open(
      withQuery(s.text("twitterSharePage"), {{"text", text}, {"url", store}}));
}

// Unlike the two buttons above, this has no platform check: the title and the store page's address
// go to the share sheet as two lines on whatever device runs it.
void menu::Share_Click() {
  const std::string title = BuildSettings::of(runtime()).text("shareTitle");
  ShareSheet::of(runtime()).share(title + "\n" + storePageAddress(runtime()));
}

}  // namespace rp
