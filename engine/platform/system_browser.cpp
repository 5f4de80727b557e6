/*
 * Filters web addresses, records the accepted ones and, outside headless runs, launches the opener
 * program for them. open() passes its child list to launchBrowser, and reap() goes over the same
 * list at the end of a frame and on destruction, logging the failures it gets back. The instance
 * is a runtime service, created the first time of() asks for it.
 */
#include "engine/platform/system_browser.h"

#include <cctype>

#include "engine/core/runtime.h"
#include "engine/platform/device.h"

namespace rp {
namespace {
// Only `text` is lowered, so `prefix` must be given in lower case.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}
}  // namespace

bool isWebAddress(std::string_view address) {
  size_t rest = 0;
  if (startsWithNoCase(address, "https://")) {
    rest = 8;
  } else if (startsWithNoCase(address, "http://")) {
    rest = 7;
  } else {
    return false;
  }
  for (char ch : address) {
    const auto c = static_cast<unsigned char>(ch);
    if (c <= ' ' || c == 0x7F) return false;
  }
  const std::string_view host = address.substr(rest, address.find_first_of("/?#", rest) - rest);
  return !host.empty() && host.front() != ':' && host.front() != '@';
}

SystemBrowser& SystemBrowser::of(Runtime& rt) {
  if (auto* b = rt.service<SystemBrowser>()) return *b;
  return rt.addService(std::make_unique<SystemBrowser>(rt));
}

// Children still running are left to finish on their own; the system adopts them when we exit.
SystemBrowser::~SystemBrowser() { reap(); }

bool SystemBrowser::open(const std::string& address) {
  if (!isWebAddress(address)) {
    rt_.log().warn("browser: refused to open \"" + address + "\": not an http or https address");
    return false;
  }
  if (Device::of(rt_).profile().browserFails) {
    rt_.log().warn("browser: could not open " + address + ": the system browser refused it");
    return false;
  }
  // Recorded before the launch, so an address whose opener fails to start stays in the list.
  opened_.push_back(address);
  if (headless_) return true;
  std::string error;
  if (!launchBrowser(opener_, address, children_, error)) {
    rt_.log().warn("browser: could not open " + address + ": " + error);
    return false;
  }
  return true;
}

void SystemBrowser::reap() {
  if (children_.empty()) return;
  for (const std::string& failure : reapBrowsers(children_)) rt_.log().warn("browser: " + failure);
}

bool SystemBrowser::probe(std::string_view name, nlohmann::json& out) const {
  if (name != "browser") return false;
  out = opened_;
  return true;
}

}  // namespace rp
