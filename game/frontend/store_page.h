#pragma once
// The app's store page for the device it runs on: the iPhone page on an iPhone, the Android
// page everywhere else, so no player is sent to another platform's store.
#include <string>

namespace rp {

class Runtime;

std::string storePageAddress(Runtime& rt);

}  // namespace rp
