#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "engine/platform/browser_launch.h"

namespace rp {

bool launchBrowser(const std::string& /*opener*/, const std::string& address,
                   std::vector<BrowserChild>& /*children*/, std::string& error) {
  // A blocked pop-up leaves window.open with nothing; that is the one failure the page can see.
  const int opened = EM_ASM_INT(
      { return window.open(UTF8ToString($0), "_blank") != = null ? 1 : 0; }, address.c_str());
  if (!opened) error = "the page's browser did not open a new tab (a pop-up blocker?)";
  return opened != 0;
}

std::vector<std::string> reapBrowsers(std::vector<BrowserChild>& /*children*/) { return {}; }

}  // namespace rp
#endif
