/*
 * Converts platforms to and from lower-case words, and reads such words for reachability. Matching
 * is exact, so "Android" is refused, and a parser that returns false leaves out untouched.
 */
#include "engine/platform/device_profile.h"

namespace rp {

const char* platformName(Platform p) {
  switch (p) {
    case Platform::Android: return "android";
    case Platform::IPhone: return "iphone";
    case Platform::Other: return "other";
  }
  // Reached only by a value outside the enum, since the switch handles each named one.
  return "other";
}

bool parsePlatform(const std::string& text, Platform& out) {
  if (text == "android") return out = Platform::Android, true;
  if (text == "iphone") return out = Platform::IPhone, true;
  if (text == "other") return out = Platform::Other, true;
  return false;
}

bool parseReachability(const std::string& text, Reachability& out) {
  if (text == "none") return out = Reachability::None, true;
  if (text == "carrier") return out = Reachability::Carrier, true;
  if (text == "lan") return out = Reachability::Lan, true;
  return false;
}

}  // namespace rp
