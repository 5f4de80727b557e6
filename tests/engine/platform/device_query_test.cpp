// The browser build's device profile, read from the page's address.
#include "engine/platform/device_query.h"

#include <gtest/gtest.h>

namespace rp {
namespace {

TEST(QueryValue, FindsDecodedValuesByKey) {
  struct Case {
    const char* query;
    const char* key;
    const char* value;
  };
  // The leading question mark is optional, %2C becomes a comma and + a space, and a lone % is
  // kept. The first of two equal keys wins. "mem" does not answer for "memory", and a missing key
  // gives empty text just as an empty value does.
  const Case cases[] = {
      {"?platform=android&memory=2048", "memory", "2048"},
      {"platform=android", "platform", "android"},
      {"?apps=com.a%2Ccom.b&x=1", "apps", "com.a,com.b"},
      {"?scene=river+01", "scene", "river 01"},
      {"?flag&scene=menu", "flag", ""},
      {"?memory=", "memory", ""},
      {"?memory=1&memory=2", "memory", "1"},
      {"?odd=100%", "odd", "100%"},
      {"?mem=1", "memory", ""},
      {"", "memory", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(queryValue(c.query, c.key), c.value) << c.query;
}

TEST(DeviceQuery, SetsWhatTheAddressGivesAndKeepsTheRest) {
  DeviceProfile p;
  std::vector<std::string> problems;
  // The doubled comma holds an empty name, which is skipped, so two apps remain.
  applyDeviceQuery("?platform=iphone&memory=1536&network=carrier&fill=0&apps=com.a,,com.b", p,
                   problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(p.platform, Platform::IPhone);
  EXPECT_EQ(p.memoryMB, 1536);
  EXPECT_EQ(p.network, Reachability::Carrier);
  EXPECT_FALSE(p.advertFill);
  EXPECT_EQ(p.installedApps, (std::vector<std::string>{"com.a", "com.b"}));

  // The address gives no device key here, so these are the profile's own defaults.
  DeviceProfile defaults;
  applyDeviceQuery("?scene=menu", defaults, problems);
  EXPECT_EQ(defaults.platform, Platform::Other);
  EXPECT_EQ(defaults.memoryMB, 0);
  EXPECT_EQ(defaults.network, Reachability::Lan);
  EXPECT_TRUE(defaults.advertFill);
}

TEST(DeviceQuery, BadValuesAreReportedByKeyAndIgnored) {
  struct Case {
    const char* query;
    const char* mentions;
  };
  // "-5" is a number but not an acceptable size, and "2048MB" is refused as a whole, not read as
  // 2048.
  const Case cases[] = {
      {"?platform=windows", "platform=windows"},
      {"?memory=lots", "memory=lots"},
      {"?memory=-5", "memory=-5"},
      {"?memory=2048MB", "memory=2048MB"},
      {"?network=wifi", "network=wifi"},
      {"?fill=maybe", "fill=maybe"},
  };
  for (const Case& c : cases) {
    DeviceProfile p;
    // Platform and memory start away from their defaults, so resetting a field on a bad value
    // would fail just as storing it would: memory must stay 512, not fall to 0.
    p.platform = Platform::Android;
    p.memoryMB = 512;
    std::vector<std::string> problems;
    applyDeviceQuery(c.query, p, problems);
    ASSERT_EQ(problems.size(), 1u) << c.query;
    EXPECT_NE(problems[0].find(c.mentions), std::string::npos) << problems[0];
    EXPECT_EQ(p.platform, Platform::Android) << c.query;
    EXPECT_EQ(p.memoryMB, 512) << c.query;
    EXPECT_EQ(p.network, Reachability::Lan) << c.query;
    EXPECT_TRUE(p.advertFill) << c.query;
  }
}

// An Android browser also says "Linux", so that word alone must not decide: the desktop Linux
// browser below gives Other. An iPad counts as IPhone.
TEST(DeviceQuery, UserAgentNamesThePlatform) {
  EXPECT_EQ(platformFromUserAgent("Mozilla/5.0 (Linux; Android 13; Pixel 7) Mobile Safari"),
            Platform::Android);
  EXPECT_EQ(platformFromUserAgent("Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X)"),
            Platform::IPhone);
  EXPECT_EQ(platformFromUserAgent("Mozilla/5.0 (iPad; CPU OS 16_0 like Mac OS X)"),
            Platform::IPhone);
  EXPECT_EQ(platformFromUserAgent("Mozilla/5.0 (X11; Linux x86_64) Chrome/156"), Platform::Other);
}

}  // namespace
}  // namespace rp
