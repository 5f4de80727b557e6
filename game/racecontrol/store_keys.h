#pragma once
// Every key of the player's settings store. Scenes never call each other: what outlives a scene
// crosses through these keys. A key never written reads as 0.
#include <string>
#include <string_view>

namespace rp::keys {

inline constexpr std::string_view TotalScore = "TotalScore";          // coin balance
inline constexpr std::string_view Mode1Unlock = "mode1lvlunlock";     // progress of mode 1
inline constexpr std::string_view Mode2Unlock = "mode2lvlunlock";
inline constexpr std::string_view Mode3Unlock = "mode3lvlunlock";
inline constexpr std::string_view SelectCar = "selectcar";            // chosen boat index
inline constexpr std::string_view Controls = "controls";              // 0 automatic, 1 manual
inline constexpr std::string_view Sound = "Sound";                    // 0 on, else muted
inline constexpr std::string_view GearSlider = "gearslider";          // turn sensitivity 1-5
inline constexpr std::string_view RateUs = "rateus";
inline constexpr std::string_view RateUsCounter = "rateuscounter";
inline constexpr std::string_view GamePauseCounter = "GamePauseCounter";
inline constexpr std::string_view TutorialEnd = "tutorialend";        // tutorial runs begun
inline constexpr std::string_view OnceBlink = "OnceBlink";
inline constexpr std::string_view PolicyShow = "policyshow";          // 1: consent answered
inline constexpr std::string_view UsageData = "usagedata";  // 0: no analytics (Analytics reads it)
inline constexpr std::string_view PlayerAdsChecker = "playerAdsChecker";
inline constexpr std::string_view HasPlaystore = "HasPlaystore";      // the one text key
inline constexpr std::string_view RewardAdCallDB = "RewardAdCallDB";  // 1: a video is requested
inline constexpr std::string_view RewardWacthed = "RewardWacthed";    // 1 earned, 2 failed

// Keys of the game's own beyond those above.
inline constexpr std::string_view AutoHintDone = "autohintdone";  // 1: the RACE hint was learnt
inline constexpr std::string_view HitsExplained = "hitsexplained";  // 1: hits were explained
inline constexpr std::string_view Ghosts = "ghosts";  // 0: no ghost of the best run; else shown

// A level's records, one key per record: the prefix followed by the level's scene name
// (besttime_river_01). A stored value that is not a valid record reads as none.
inline constexpr std::string_view BestTimePrefix = "besttime_";    // hundredths of a second
inline constexpr std::string_view BestScorePrefix = "bestscore_";  // the highest score
inline constexpr std::string_view BestPlacePrefix = "bestplace_";  // 1 = first, races only
inline constexpr std::string_view StarsPrefix = "stars_";          // 1 to 3

// The progress key of a mode (1 to 3); empty for any other mode.
std::string_view modeUnlockKey(int mode);
// "car" followed by the boat's index: 1 when that boat is owned. Boat 0 has no key.
std::string carKey(int boatIndex);
// One of the record prefixes above followed by the level's scene name.
std::string recordKey(std::string_view prefix, std::string_view level);

}  // namespace rp::keys
