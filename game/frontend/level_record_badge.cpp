#include "game/frontend/level_record_badge.h"

#include "engine/core/runtime.h"
#include "engine/ui/text.h"
#include "game/racecontrol/object_helpers.h"
#include "game/racecontrol/record_book.h"

namespace rp {

RP_REGISTER(LevelRecordBadge)

void LevelRecordBadge::reflect(Reflect<LevelRecordBadge>& r) {
  r.field("level", &LevelRecordBadge::level);
}

// Stars and time stand apart, so a level whose stars are missing still shows its time.
void LevelRecordBadge::start() {
  const LevelRecord record = readRecord(runtime().store(), level);
  std::string line;
  if (record.stars) line = starsText(*record.stars);
  if (record.timeHundredths) {
    if (!line.empty()) line += "  ";
    line += raceTimeText(*record.timeHundredths);
  }
  setText(gameObject().getComponent<Text>(), line);
}

}  // namespace rp
