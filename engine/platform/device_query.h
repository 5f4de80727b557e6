#pragma once
// The browser build's device profile comes from the page's address, so one page can stand in for
// an Android phone, an iPhone or a tablet with little memory:
//   ?platform=android&memory=2048&network=carrier&fill=0&apps=com.a,com.b
// Missing values keep the profile's defaults; a bad one is reported and ignored.
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/device_profile.h"

namespace rp {

// The value of `key` in a query ("?a=1&b=two" or "a=1&b=two"), percent-decoded and with "+" as
// a space; empty when absent.
std::string queryValue(std::string_view query, std::string_view key);

// Applies the query's platform, memory (MB), network, fill (advert fill: 1/0, true/false) and
// apps (installed apps, comma-separated) to `profile`. Each bad value adds a message naming the
// key and the value to `problems` and leaves that part of the profile as it was.
void applyDeviceQuery(std::string_view query, DeviceProfile& profile,
                      std::vector<std::string>& problems);

// The platform a browser's user agent text says it runs on.
Platform platformFromUserAgent(std::string_view userAgent);

}  // namespace rp
