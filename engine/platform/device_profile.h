#pragma once
// What the game may ask of the device it runs on. Desktop players and headless scenarios set it
// by flags or in the scenario, so the phone's flows (adverts, store pages) can be tried anywhere.
#include <string>
#include <vector>

namespace rp {

enum class Platform { Android, IPhone, Other };
enum class Reachability { None, Carrier, Lan };

struct DeviceProfile {
  Platform platform = Platform::Other;
  int memoryMB = 0;  // 0: read the system's memory
  Reachability network = Reachability::Lan;
  std::vector<std::string> installedApps;
  bool advertFill = true;  // whether the advertising stand-in has a video to serve
  bool bridgeFails = false;   // asking the native bridge (installed apps) throws
  bool browserFails = false;  // the system browser refuses every address
};

const char* platformName(Platform p);
bool parsePlatform(const std::string& text, Platform& out);
bool parseReachability(const std::string& text, Reachability& out);

}  // namespace rp
