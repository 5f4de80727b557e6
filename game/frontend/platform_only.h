#pragma once
// Shows its object only on the platforms it can do something on: the social share buttons act
// on phones and do nothing elsewhere, so elsewhere they are not offered. Decided at start.
#include "engine/core/reflect.h"

namespace rp {

class PlatformOnly : public Component {
  RP_COMPONENT(PlatformOnly)

 public:
  bool android = true;
  bool iphone = true;
  bool other = true;

  void start() override;
};

}  // namespace rp
