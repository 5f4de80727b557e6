#include <emscripten.h>

#include "engine/platform/browser_launch.h"

namespace rp {

namespace {

// A new tab that cannot reach back into the game's page. A pop-up blocker leaves window.open
// with nothing, the one failure the page can see.
// clang-format off
EM_JS(int, rp_open_tab, (const char* address), {
  var tab = window.open(UTF8ToString(address), "_blank");
  if (!tab) return 0;
  tab.opener = null;
  return 1;
});
// clang-format on

}  // namespace

bool launchBrowser(const std::string& /*opener*/, const std::string& address,
                   std::vector<BrowserChild>& /*children*/, std::string& error) {
  if (rp_open_tab(address.c_str())) return true;
  error = "the browser did not open a new tab (a pop-up blocker?)";
  return false;
}

std::vector<std::string> reapBrowsers(std::vector<BrowserChild>& /*children*/) { return {}; }

}  // namespace rp
