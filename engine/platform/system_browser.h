#pragma once
// The system browser: the privacy policy, the store pages and the social share pages open
// there. Only web addresses are handed on, so a bad setting can never make the desktop open a
// local file or run a program. Every address the game opens is kept for the `browser` probe.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/service.h"
#include "engine/platform/browser_launch.h"

namespace rp {

class Runtime;

// An "http://" or "https://" address (scheme in any case) with a host and no spaces or control
// characters.
bool isWebAddress(std::string_view address);

class SystemBrowser : public Service {
 public:
  explicit SystemBrowser(Runtime& rt) : rt_(rt) {}
  ~SystemBrowser() override;
  static SystemBrowser& of(Runtime& rt);

  // Main thread. Opens a web address; anything else is refused with a log line. The address is
  // recorded once accepted; true when it was handed on (always, in headless runs, unless the
  // device profile has the browser refuse). A browser that cannot be started or refuses is
  // logged and play goes on.
  bool open(const std::string& address);
  const std::vector<std::string>& opened() const { return opened_; }

  // Headless runs (the default) record addresses and start nothing; the windowed app turns
  // this off.
  void setHeadless(bool headless) { headless_ = headless; }
  bool headless() const { return headless_; }
  // The program that opens addresses ("xdg-open"), looked up on PATH.
  void setOpener(std::string program) { opener_ = std::move(program); }
  size_t runningOpeners() const { return children_.size(); }

  void endFrame() override { reap(); }
  bool probe(std::string_view name, nlohmann::json& out) const override;

 private:
  void reap();

  Runtime& rt_;
  bool headless_ = true;
  std::string opener_ = "xdg-open";
  std::vector<std::string> opened_;
  std::vector<BrowserChild> children_;
};

}  // namespace rp
