#pragma once
// The record line on a level button in the level picker: the stars and the best time the level
// was completed in, read from the store when the menu starts; empty while the level has no
// record (never completed, or a stored value that is no valid record).
#include <string>

#include "engine/core/reflect.h"

namespace rp {

class LevelRecordBadge : public Component {
  RP_COMPONENT(LevelRecordBadge)

 public:
  std::string level;  // the level's scene name, as its button loads it

  void start() override;
};

}  // namespace rp
