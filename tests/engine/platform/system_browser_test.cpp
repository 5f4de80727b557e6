/*
 * Checks which addresses may be handed to the desktop's browser and what happens to the process
 * that opens them. Accepted addresses are recorded in order, refused or failed ones leave a log
 * line, and started openers are collected while frames run. The tests read the outcome from the
 * return value, the probe, the count of running openers and the log.
 */
#include "engine/platform/system_browser.h"

#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/runtime.h"

namespace rp {
namespace {

int warningsAbout(Runtime& rt, const std::string& text) {
  int n = 0;
  // Each matching line adds one, however often the text occurs in it.
  for (const std::string& line : rt.log().lines()) n += line.find(text) != std::string::npos;
  return n;
}

TEST(IsWebAddress, AcceptsOnlyHttpAndHttpsWithAHost) {
  struct Case {
    const char* address;
    bool web;
  };
  // The scheme matches in either case and a host must follow the slashes. The rows with a space or
  // newline fail even where the rest is a good address.
  const Case cases[] = {
      {"https://play.example.com/store/apps/details?id=com.river.paddle", true},
      {"http://example.org", true},
      {"HTTPS://Example.org/Policy", true},
      {"https://example.org:8443/#top", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"mailto:someone@example.org", false},
      {"market://details?id=com.river.paddle", false},
      {"ftp://example.org", false},
      {"https://", false},
      {"https:///path", false},
      {"http:example.org", false},
      {" https://example.org", false},
      {"https://exa mple.org", false},
      {"https://example.org/\n--help", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isWebAddress(c.address), c.web) << c.address;
}

TEST(SystemBrowser, RecordsWebAddressesInOrderAndRefusesTheRestWithALogLine) {
  Runtime rt;
  rt.log().setEcho(false);
  SystemBrowser& browser = SystemBrowser::of(rt);
  EXPECT_TRUE(browser.open("https://example.org/privacy"));
  EXPECT_FALSE(browser.open("file:///home/player/.ssh/id_rsa"));
  EXPECT_TRUE(browser.open("http://example.org/store"));
  nlohmann::json probe;
  ASSERT_TRUE(browser.probe("browser", probe));
  // The refused file address must be missing here, not merely reported as refused.
  EXPECT_EQ(probe, nlohmann::json({"https://example.org/privacy", "http://example.org/store"}));
  EXPECT_EQ(warningsAbout(rt, "refused to open \"file:///home/player/.ssh/id_rsa\""), 1);
}

TEST(SystemBrowser, HeadlessRunsStartNothing) {
  Runtime rt;
  rt.log().setEcho(false);
  SystemBrowser& browser = SystemBrowser::of(rt);
  browser.setOpener("/nonexistent/opener");  // would fail loudly if it were started
  EXPECT_TRUE(browser.open("https://example.org"));
  EXPECT_EQ(browser.runningOpeners(), 0u);
  EXPECT_EQ(warningsAbout(rt, "browser:"), 0);
}

TEST(SystemBrowser, AnOpenerThatCannotStartIsLoggedAndPlayGoesOn) {
  Runtime rt;
  rt.log().setEcho(false);
  SystemBrowser& browser = SystemBrowser::of(rt);
  // The test above shows that nothing is started without this call.
  browser.setHeadless(false);
  browser.setOpener("/nonexistent/opener");
  EXPECT_FALSE(browser.open("https://example.org/privacy"));
  EXPECT_EQ(warningsAbout(rt, "could not open https://example.org/privacy"), 1);
  EXPECT_EQ(browser.opened().size(), 1u);  // the game asked; the desktop could not oblige
  rt.frame(0.02f);
}

// Frames run until every opener has been reaped, bounded in real time so a stuck child fails
// the test instead of hanging it.
bool reapWithin(Runtime& rt, SystemBrowser& browser, std::chrono::seconds limit) {
  // A steady clock keeps the limit right even if the system time is changed during the wait.
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (browser.runningOpeners() > 0 && std::chrono::steady_clock::now() < deadline)
    rt.frame(0.02f);
  // Asks again instead of testing the deadline, so openers reaped by the very last frame still
  // count as success.
  return browser.runningOpeners() == 0;
}

TEST(SystemBrowser, OpenersAreReapedWithoutWaitingAndTheirFailuresLogged) {
  Runtime rt;
  rt.log().setEcho(false);
  SystemBrowser& browser = SystemBrowser::of(rt);
  browser.setHeadless(false);
  browser.setOpener("true");
  EXPECT_TRUE(browser.open("https://example.org/fine"));
  browser.setOpener("false");  // an opener that finds no browser exits with a failure
  EXPECT_TRUE(browser.open("https://example.org/nobrowser"));
  // Both must still count here even if the processes have already exited, because no frame has run
  // since they started.
  EXPECT_EQ(browser.runningOpeners(), 2u);
  ASSERT_TRUE(reapWithin(rt, browser, std::chrono::seconds(10)));
  EXPECT_EQ(
      warningsAbout(rt, "could not open https://example.org/nobrowser (the opener exited with 1)"),
      1);
  // An opener that exits with 0 leaves no line in the log.
  EXPECT_EQ(warningsAbout(rt, "example.org/fine"), 0);
}

}  // namespace
}  // namespace rp
