#include "app/bot/person.h"

namespace rp::bot {
namespace {
constexpr uint32_t kStir = 0x9E3779B9u;  // keeps the person's draws apart from the game's own
                                         // random stream, which the same seed starts
}  // namespace

const char* skillName(Skill skill) { return skill == Skill::Novice ? "novice" : "expert"; }

bool parseSkill(std::string_view text, Skill& out) {
  if (text == "novice") return out = Skill::Novice, true;
  if (text == "expert") return out = Skill::Expert, true;
  return false;
}

// Reaction times of people answering something they see lie around 0.25-0.35 s; a pinned
// beginner takes a second or two to see that pushing on does not help.
Person::Person(uint32_t seed) : rng_(seed ^ kStir) {
  limits_.reaction = std::uniform_real_distribution<double>(0.25, 0.35)(rng_);
  limits_.pinnedPatience = std::uniform_real_distribution<double>(1.0, 2.0)(rng_);
}

float Person::off(float spread) {
  return 1 + std::uniform_real_distribution<float>(-spread, spread)(rng_);
}

bool Person::misses() {
  return std::uniform_real_distribution<float>(0, 1)(rng_) < limits_.missChance;
}

}  // namespace rp::bot
