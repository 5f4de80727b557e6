#pragma once
// Keeps a level's records when it is won and shows them on the completion panel: the stars this
// run earned and the best time, or a "New best" mark when this run set it. The run's own time is
// the panel's time taken, so the records row does not repeat it. The star thresholds are level
// data, in seconds from the boat's release to the finish.
#include <optional>

#include "engine/core/reflect.h"

namespace rp {

class Text;

class LevelRecords : public Component {
  RP_COMPONENT(LevelRecords)

 public:
  float threeStars = 0;  // seconds; 0: out of reach
  float twoStars = 0;
  Text* starsLabel = nullptr;
  Text* bestLabel = nullptr;
  GameObject* newBestMark = nullptr;

  // The level was won: `seconds` from the release to the finish (none when the boat was never
  // let go), the score it made and its place (0 without opponents).
  void won(std::optional<double> seconds, int score, int place);
};

}  // namespace rp
