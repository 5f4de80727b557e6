/*
 * Makes a played level one step of a scenario. scenarioStep hands over the step's key, its other
 * fields and two callbacks. check tests the JSON, and run reads the same fields again without
 * testing them, so it relies on check having passed, then prints playLevel's result as one JSON
 * line.
 */
#include "app/bot/bot_step.h"

#include "app/bot/autopilot.h"
#include "app/bot/report.h"

namespace rp::bot {
namespace {
bool check(const nlohmann::json& step, std::string& error) {
  Scheme scheme;
  if (!step["bot"].is_string() || !parseScheme(step["bot"].get<std::string>(), scheme))
    return error = "\"bot\" takes \"manual\" or \"auto\"", false;
  if (!step.contains("within") || !step["within"].is_number() || !(step["within"].get<double>() > 0) ||
      step["within"].get<double>() > kMostWithin)
    return error = "\"bot\" needs \"within\": seconds, up to 1000000", false;
  Skill skill;
  if (step.contains("skill") &&
      (!step["skill"].is_string() || !parseSkill(step["skill"].get<std::string>(), skill)))
    return error = "\"skill\" takes \"expert\" or \"novice\"", false;
  // Only a non-negative integer passes: 7 does, but -1 and 7.0 are refused, as the parser stores
  // them as other number types.
  if (step.contains("seed") && !step["seed"].is_number_unsigned())
    return error = "\"seed\" takes a whole number from 0", false;
  return true;
}

int run(Runtime& rt, const nlohmann::json& step, float dt, std::ostream& out, std::ostream& err) {
  Scheme scheme = Scheme::Manual;
  parseScheme(step["bot"].get<std::string>(), scheme);
  // With neither field given, the expert plays with seed 0.
  Player player;
  if (step.contains("skill")) parseSkill(step["skill"].get<std::string>(), player.skill);
  player.seed = step.value("seed", 0u);
  const BotRun result = playLevel(rt, scheme, step["within"].get<double>(), dt, nullptr, player);
  out << nlohmann::json{{"bot", toJson(result)}}.dump() << "\n";
  if (result.result == Result::Won) return 0;
  err << describe(result) << "\n";
  return 1;
}
}  // namespace

StepExtension scenarioStep() { return {"bot", {"within", "skill", "seed"}, check, run}; }

}  // namespace rp::bot
