#pragma once
// Hands an address to the system's browser. One back end per platform: a child process on
// desktop systems (browser_launch_posix.cpp), a new tab in the browser build
// (browser_launch_web.cpp).
#include <string>
#include <vector>

namespace rp {

struct BrowserChild {
  int pid = 0;
  std::string address;
};

// Starts `opener address` without a shell and without waiting for it. On success a child that
// must be reaped is appended to `children` (none in the browser build). False with `error` set
// when it could not be started.
bool launchBrowser(const std::string& opener, const std::string& address,
                   std::vector<BrowserChild>& children, std::string& error);

// Collects the children that have exited, never blocking; returns a message for each one that
// failed (the opener found no browser, for instance).
std::vector<std::string> reapBrowsers(std::vector<BrowserChild>& children);

}  // namespace rp
