#pragma once
// The autopilot: plays the loaded level through the player's own controls, the HUD buttons of
// one control scheme pressed through the UI event system, steering for the next route point,
// until the level is won or lost. It reads the world to decide (the boat, the rings, the
// current's points, the finish) and acts only through presses and releases, so what it wins a
// player can win.
#include <ostream>
#include <string>
#include <string_view>

#include "app/bot/person.h"
#include "engine/core/math.h"

namespace rp {
class Runtime;
}

namespace rp::bot {

enum class Scheme { Automatic, Manual };
const char* schemeName(Scheme scheme);  // "auto", "manual"
bool parseScheme(std::string_view text, Scheme& out);

enum class Result { Won, Failed, NotDone };
const char* resultName(Result result);  // "won", "failed", "not done"

// Who plays: the expert, or a novice with a person's limits drawn from `seed`.
struct Player {
  Skill skill = Skill::Expert;
  uint32_t seed = 0;
};

struct BotRun {
  std::string level;
  Scheme scheme = Scheme::Manual;
  Player player;
  bool firstRace = false;  // a first-ever race, with the paddling lesson
  Result result = Result::NotDone;
  std::string reason;    // why it was not won; empty when it was
  double timeTaken = 0;  // game seconds from the start of play to the outcome
  int clockGiven = 0;    // the level's clock as the scene sets it
  int score = 0;         // what completion scored (0 in a tutorial run)
  int hitsUsed = 0;
  int place = 0;                // among the boats at a race finish; 1 at a plain finish; 0 unknown
  double opponentsBehind = -1;  // about how far behind the nearest opponent was, in seconds
  Vec3 where{0};                // the boat when play stopped
  std::string headingFor;       // the route point it was steering for
};

// The most seconds a level may be given (11 days of play); more is a typing slip.
constexpr double kMostWithin = 1'000'000;

// Plays the level that is loaded in `rt` with `scheme`, one frame of `dt` after another, for at
// most `within` seconds of frames. A rescue or time offer is declined. Every held button is let
// go again at the end. With `trace`, a line twice a second says how play goes.
BotRun playLevel(Runtime& rt, Scheme scheme, double within, float dt,
                 std::ostream* trace = nullptr, Player player = {});

}  // namespace rp::bot
