/*
 * Reads device settings from a page's query and derives the platform from user agent text.
 * applyDeviceQuery finds each key through queryValue, converts the text, then either updates the
 * profile or adds a message to problems. An absent key and an empty value look the same to it, and
 * both leave the field alone.
 */
#include "engine/platform/device_query.h"

#include <algorithm>
#include <charconv>

namespace rp {
namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string percentDecode(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 &&
               hexDigit(text[i + 2]) >= 0) {
      out += char(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
      i += 2;
    } else {
      out += text[i];  // a stray "%" stays as it is
    }
  }
  return out;
}

bool parseFill(const std::string& text, bool& out) {
  if (text == "1" || text == "true") return out = true, true;
  if (text == "0" || text == "false") return out = false, true;
  return false;
}

std::vector<std::string> splitList(const std::string& text) {
  std::vector<std::string> items;
  size_t at = 0;
  // Empty items are skipped: "a,,b" has commas at 1 and 2, then min turns "not found" into the
  // end, 4, giving "a" and "b". at then becomes 5 and the loop stops.
  while (at <= text.size()) {
    const size_t comma = std::min(text.find(',', at), text.size());
    if (comma > at) items.push_back(text.substr(at, comma - at));
    at = comma + 1;
  }
  return items;
}

bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

}  // namespace

std::string queryValue(std::string_view query, std::string_view key) {
  if (!query.empty() && query.front() == '?') query.remove_prefix(1);
  while (!query.empty()) {
    const size_t amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    const size_t eq = pair.find('=');
    // Pairs are split before decoding, so an encoded "&" or "=" cannot cut a value short. The
    // first match wins: "a=1&a=2" gives "1" for a.
    if (percentDecode(pair.substr(0, eq)) == key)
      return eq == std::string_view::npos ? std::string() : percentDecode(pair.substr(eq + 1));
    if (amp == std::string_view::npos) break;
    query.remove_prefix(amp + 1);
  }
  return {};
}

void applyDeviceQuery(std::string_view query, DeviceProfile& profile,
                      std::vector<std::string>& problems) {
  auto bad = [&](const char* key, const std::string& value, const char* takes) {
    problems.push_back("the page's \"" + std::string(key) + "=" + value + "\" is ignored: " + key +
                       " takes " + takes);
  };
  if (std::string v = queryValue(query, "platform");
      !v.empty() && !parsePlatform(v, profile.platform))
    bad("platform", v, "android, iphone or other");
  if (std::string v = queryValue(query, "network");
      !v.empty() && !parseReachability(v, profile.network))
    bad("network", v, "none, carrier or lan");
  if (std::string v = queryValue(query, "memory"); !v.empty()) {
    int mb = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), mb);
    // Parsing must reach the last character, so "2048MB" is refused rather than read as 2048.
    // Zero, negative and overflowing sizes are refused too.
    if (ec == std::errc() && end == v.data() + v.size() && mb > 0)
      profile.memoryMB = mb;
    else
      bad("memory", v, "a size in MB");
  }
  if (std::string v = queryValue(query, "fill"); !v.empty() && !parseFill(v, profile.advertFill))
    bad("fill", v, "1 or 0");
  // The list is split after decoding, so "%2C" separates items just as a comma does. A value of
  // commas alone empties the list.
  if (std::string v = queryValue(query, "apps"); !v.empty()) profile.installedApps = splitList(v);
}

Platform platformFromUserAgent(std::string_view ua) {
  if (contains(ua, "Android")) return Platform::Android;
  if (contains(ua, "iPhone") || contains(ua, "iPad") || contains(ua, "iPod"))
    return Platform::IPhone;
  return Platform::Other;
}

}  // namespace rp
