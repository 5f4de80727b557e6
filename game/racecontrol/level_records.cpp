/*
 * Takes a win's time, score and place, works out its stars and hands them to the record book under
 * the active scene's name, then shows the outcome on the panel. The records are written before
 * they are read back, so the best time shown already takes this run into account.
 */
#include "game/racecontrol/level_records.h"

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/text.h"
#include "game/racecontrol/object_helpers.h"
#include "game/racecontrol/record_book.h"

namespace rp {

RP_REGISTER(LevelRecords)

void LevelRecords::reflect(Reflect<LevelRecords>& r) {
  r.field("threeStars", &LevelRecords::threeStars)
      .field("twoStars", &LevelRecords::twoStars)
      .field("starsLabel", &LevelRecords::starsLabel)
      .field("bestLabel", &LevelRecords::bestLabel)
      .field("newBestMark", &LevelRecords::newBestMark);
}

void LevelRecords::won(std::optional<double> seconds, int score, int place) {
  // Written as a negated comparison so that NaN is dropped along with zero and negative times.
  if (seconds && !(*seconds > 0)) seconds.reset();  // a clock that went back measures nothing
  Runtime& rt = runtime();
  const std::string level = rt.activeScene().name();
  WonRun run{seconds, score, place, seconds ? starsFor(*seconds, threeStars, twoStars) : 0};
  const Improved set = keepWonRun(rt.store(), level, run);
  const LevelRecord best = readRecord(rt.store(), level);

  // A run without a time has 0 stars and clears the label, so no text from before stays on it.
  setText(starsLabel, run.stars > 0 ? starsText(run.stars) : "");
  // The mark stands where the best time would: this run's time is the best.
  showObject(newBestMark, set.time);
  // A run that only equals the best time does not set it, so it shows the "Best" text and not the
  // mark.
  const bool showBest = !set.time && best.timeHundredths;
  showObjectOf(bestLabel, showBest);
  if (showBest) setText(bestLabel, "Best " + raceTimeText(*best.timeHundredths));
}

}  // namespace rp
