#pragma once
// The novice's limits: a person who has just picked the game up. Each is drawn once from the
// run's seed, and the person then errs a little differently on every stroke and turn, again from
// the seed, so a run can be played again exactly.
#include <cstdint>
#include <random>
#include <string_view>

namespace rp::bot {

enum class Skill { Expert, Novice };
const char* skillName(Skill skill);  // "expert", "novice"
bool parseSkill(std::string_view text, Skill& out);

struct HumanLimits {
  double reaction = 0.3;        // seconds from something happening to the hands answering it
  float strokeSpread = 0.4;     // how far a stroke's length and rhythm may be off, as a fraction
  float turnSpread = 0.3;       // how far a held turn may run long or short, as a fraction
  float missChance = 0.1;       // taps that miss the button
  double pinnedPatience = 1.5;  // seconds pinned before backing out
};

class Person {
 public:
  explicit Person(uint32_t seed);
  const HumanLimits& limits() const { return limits_; }
  // A factor of 1 give or take up to `spread`, different every time.
  float off(float spread);
  // Whether the next tap misses its button.
  bool misses();

 private:
  std::mt19937 rng_;
  HumanLimits limits_;
};

}  // namespace rp::bot
