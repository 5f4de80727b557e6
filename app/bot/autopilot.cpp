#include "app/bot/autopilot.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "app/bot/controls.h"
#include "app/bot/novice.h"
#include "app/bot/obstacles.h"
#include "app/bot/route.h"
#include "app/bot/sight.h"
#include "app/bot/steering.h"
#include "app/bot/verdict.h"
#include "engine/core/runtime.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/button.h"
#include "game/paddling/boat.h"
#include "game/racecontrol/game_manager.h"

namespace rp::bot {
namespace {
constexpr int kSwitchRetry = 30;      // frames between taps on a scheme switch
constexpr double kTraceEvery = 0.5;   // seconds of play between trace lines
constexpr double kBackingTime = 1.2;  // seconds a stuck boat backs off before it tries again
constexpr int kSettle = 2;            // frames for a direction switch to land before driving
constexpr float kBlockAhead = 2.5f;   // where, ahead of a pinned boat's middle, the blockage is
constexpr float kBlockRadius = 1.5f;  // and how much of it to steer round next time

bool shown(const Component* c) { return c && c->gameObject().activeSelf(); }

// A boat stuck against something backs off: switch to reverse, drive back a moment, switch to
// forward again, as a player would.
enum class Backing { No, Reversing, Forward };

// The novice's eyes and hands, made when play starts.
struct Novice {
  Novice(Runtime& rt, Vec3 start, uint32_t seed)
      : person(seed), sight(rt, start), late(person.limits().reaction), paddles(person),
        race(person) {}
  Person person;
  Sight sight;
  Hindsight late;
  NovicePaddles paddles;
  NoviceRace race;
};

class Autopilot {
 public:
  Autopilot(Runtime& rt, GameManager& gm, Scheme scheme, std::ostream* trace, Player player)
      : rt_(rt), gm_(gm), scheme_(scheme), trace_(trace), player_(player) {}

  // Looks at the level and sets the buttons for the next frame; false when a press could not
  // be given.
  bool act();
  bool over() const { return !gm_.LevelClearAd || !gm_.LevelFailedAd; }
  void stop() { controls_.releaseAll(rt_); }
  BotRun report(double within) const;
  std::string whyNotDone(double within) const;

 private:
  bool schemeShown() const;
  bool live();
  void declineOffers();
  bool steer(const boat& b);
  bool steerAsNovice(const boat& b);
  bool drive(float error, float turnRate, float heading);
  bool backOff(float turnRate, float heading);
  void switchDirection(Backing next);
  void traceLine(const boat& b, float error, Vec3 aim);

  Runtime& rt_;
  GameManager& gm_;
  Scheme scheme_;
  std::ostream* trace_;
  Player player_;
  std::unique_ptr<Novice> novice_;
  double lastTrace_ = -1e9;
  HudControls controls_;  // bound once play starts
  PaddleSteering paddles_;
  RaceSteering race_;
  ObstacleWatch watch_;
  Avoidance avoid_;
  StuckWatch stuck_;
  GameObject* direction_ = nullptr;  // the HUD's forward and reverse switch
  Backing backing_ = Backing::No;
  double backingSince_ = 0;
  int settle_ = 0;
  std::optional<RouteProgress> route_;
  std::optional<RoutePoint> heading_;
  double liveSince_ = -1;
  int switchWait_ = 0;
  int hitsAtStart_ = 0;
  bool declined_ = false;
  std::string problem_;
};

bool Autopilot::schemeShown() const {
  if (scheme_ == Scheme::Manual) return shown(gm_.btnmanulLeft) && shown(gm_.btnmanulRight);
  return shown(gm_.btnautorace) && shown(gm_.btnautoleft) && shown(gm_.btnautoright);
}

// Play starts once the boat is free (a race holds it through the countdown) and the scheme's
// buttons are on screen; a level that shows the other scheme gets its switch tapped first.
bool Autopilot::live() {
  if (liveSince_ >= 0) return true;
  const boat* b = gm_.boatScript;
  if (!b) return false;  // the race controller has not started yet
  if (!schemeShown()) {
    if (switchWait_-- <= 0) {
      tap(rt_, scheme_ == Scheme::Manual ? gm_.btnmanul : gm_.btnautomatic);
      switchWait_ = kSwitchRetry;
    }
    return false;
  }
  const auto* body = b->gameObject().getComponent<Rigidbody>();
  if (body && body->constraints != RigidbodyConstraints::None) return false;
  const Component* first = scheme_ == Scheme::Manual ? static_cast<Component*>(gm_.btnmanulLeft)
                                                     : static_cast<Component*>(gm_.btnautorace);
  if (!first->gameObject().activeInHierarchy()) return false;
  liveSince_ = rt_.time().clock();
  controls_ = HudControls(gm_);  // the buttons the race controller found at its start
  direction_ = buttonCalling(rt_.find("/HudCanvas"), "farwardRevaerse");
  hitsAtStart_ = b->counthits;
  const Vec3 start = b->transform().position();
  route_.emplace(extractRoute(rt_, start), start);
  if (player_.skill == Skill::Novice) {
    novice_ = std::make_unique<Novice>(rt_, start, player_.seed);
    StuckWatch::Tuning patience;
    patience.patience = float(novice_->person.limits().pinnedPatience);
    stuck_ = StuckWatch(patience);
  }
  return true;
}

// The offers pause the game; the autopilot plays without help and says no.
void Autopilot::declineOffers() {
  GameObject* timePanel = gm_.rewardpanel;
  GameObject* hitsPanel = gm_.boatScript ? gm_.boatScript->rewardpanelHits : nullptr;
  for (GameObject* panel : {timePanel, hitsPanel}) {
    if (!panel || !panel->activeInHierarchy()) continue;
    if (tap(rt_, buttonCalling(panel, "rewardNO_Onclick"))) declined_ = true;
  }
}

bool Autopilot::steer(const boat& b) {
  if (novice_) return steerAsNovice(b);
  const RoutePoint* next = route_->next(b.transform().position(), gm_.intcountrings);
  if (!next) return problem_ = "the level has no finish to steer for", false;
  heading_ = *next;
  const Transform& t = b.transform();
  watch_.look(rt_, b.gameObject(), rt_.time().clock());
  const Vec3 aim = avoid_.aim(t.position(), heading_->position, b.rbodyvalue, watch_.obstacles());
  const float error = bearingError(t.position(), t.forward(), aim);
  const auto* body = b.gameObject().getComponent<Rigidbody>();
  const float turnRate = body ? glm::degrees(body->angularVelocity.y) : 0;
  if (trace_) traceLine(b, error, aim);
  if (backing_ != Backing::No) return backOff(turnRate, 0);
  if (direction_ && stuck_.stuck(b.rbodyvalue, turnRate, rt_.time().delta())) {
    watch_.remember(t.position() + t.forward() * kBlockAhead, kBlockRadius, rt_.time().clock());
    switchDirection(Backing::Reversing);
    return true;
  }
  return drive(error, turnRate, 0);
}

// The same decisions from what the novice saw a reaction time ago, without looking ahead.
bool Autopilot::steerAsNovice(const boat& b) {
  const double now = rt_.time().clock();
  novice_->late.see(novice_->sight.look(b, gm_.intcountrings, now));
  const Sighting& seen = novice_->late.now(now);
  if (!seen.target) return problem_ = "the level has no finish to steer for", false;
  heading_ = seen.target;
  const Vec3 aim = avoid_.aim(seen.position, seen.target->position, seen.speed, seen.obstacles);
  const float error = bearingError(seen.position, seen.forward, aim);
  const float heading = headingOf(seen.forward);
  if (trace_) traceLine(b, error, aim);
  if (backing_ != Backing::No) return backOff(seen.turnRate, heading);
  if (direction_ && stuck_.stuck(seen.speed, seen.turnRate, rt_.time().delta())) {
    novice_->sight.bumpedInto(seen.position + seen.forward * kBlockAhead, kBlockRadius, now);
    switchDirection(Backing::Reversing);
    return true;
  }
  return drive(error, seen.turnRate, heading);
}

bool Autopilot::drive(float error, float turnRate, float heading) {
  const double now = rt_.time().clock();
  if (scheme_ == Scheme::Manual) {
    const PaddleHold hold = novice_ ? novice_->paddles.decide(error, heading, turnRate, now)
                                    : paddles_.decide(error, turnRate, now);
    return controls_.paddles(rt_, hold, problem_);
  }
  const RaceHold hold =
      novice_ ? novice_->race.decide(error, heading, turnRate, now) : race_.decide(error, turnRate);
  return controls_.race(rt_, hold, problem_);
}

// Lets go of everything and taps the direction switch; driving waits until the switch is in.
void Autopilot::switchDirection(Backing next) {
  controls_.releaseAll(rt_);
  tap(rt_, direction_);
  paddles_ = PaddleSteering();
  race_ = RaceSteering();
  if (novice_) {
    novice_->paddles = NovicePaddles(novice_->person);
    novice_->race = NoviceRace(novice_->person);
  }
  backing_ = next;
  backingSince_ = rt_.time().clock();
  settle_ = kSettle;
}

bool Autopilot::backOff(float turnRate, float heading) {
  if (settle_ > 0) {
    --settle_;
    return true;
  }
  if (backing_ == Backing::Forward) {
    backing_ = Backing::No;
    stuck_.reset();
    return true;
  }
  if (rt_.time().clock() - backingSince_ >= kBackingTime) {
    switchDirection(Backing::Forward);
    return true;
  }
  return drive(0, turnRate, heading);  // straight back
}

// Twice a second of play: where the boat is, what it steers for and how it goes.
void Autopilot::traceLine(const boat& b, float error, Vec3 aim) {
  const double now = rt_.time().clock();
  if (now - lastTrace_ < kTraceEvery) return;
  lastTrace_ = now;
  const Vec3 at = b.transform().position();
  char text[200];
  std::snprintf(text, sizeof text,
                "%7.2f s  at (%6.1f, %6.1f)  aim (%6.1f, %6.1f)  off by %6.1f deg  speed %5.1f  "
                "hits %d  for ",
                now - liveSince_, at.x, at.z, aim.x, aim.z, error, b.rbodyvalue, b.counthits);
  *trace_ << text << pointKindName(heading_->kind) << " " << heading_->name
          << (backing_ == Backing::Reversing ? "  (backing off)" : "") << "\n";
}

bool Autopilot::act() {
  declineOffers();
  if (over() || !live()) return true;
  if (rt_.time().timeScale() == 0) return true;  // paused: an offer is on its way down
  return steer(*gm_.boatScript);
}

std::string Autopilot::whyNotDone(double within) const {
  char text[64];
  std::snprintf(text, sizeof text, "no outcome within the %g s given", within);
  if (liveSince_ >= 0) return text;
  if (!gm_.boatScript) return "the level spawned no boat";
  if (!schemeShown())
    return std::string("the HUD shows no ") + schemeName(scheme_) +
           " buttons, nor a switch to them";
  return std::string("the race never let the boat go: ") + text;
}

BotRun Autopilot::report(double within) const {
  BotRun run;
  run.level = rt_.activeScene().name();
  run.scheme = scheme_;
  run.player = player_;
  run.clockGiven = gm_.curenttime;
  const boat* b = gm_.boatScript;
  if (b) run.where = b->transform().position();
  if (heading_) run.headingFor = std::string(pointKindName(heading_->kind)) + " " + heading_->name;
  if (liveSince_ >= 0) run.timeTaken = rt_.time().clock() - liveSince_;
  if (b && liveSince_ >= 0) run.hitsUsed = std::max(0, hitsAtStart_ - b->counthits);
  run.place = finishPlace(rt_, gm_);
  run.opponentsBehind = opponentsBehind(rt_, gm_);
  if (!gm_.LevelClearAd) {
    run.result = Result::Won;
    run.score = gm_.CurrentScore;
  } else if (!gm_.LevelFailedAd) {
    run.result = Result::Failed;
    run.reason = failureReason(rt_, gm_, declined_);
  } else {
    run.result = Result::NotDone;
    run.reason = !problem_.empty() ? problem_ : whyNotDone(within);
  }
  return run;
}
}  // namespace

const char* schemeName(Scheme scheme) { return scheme == Scheme::Manual ? "manual" : "auto"; }

bool parseScheme(std::string_view text, Scheme& out) {
  if (text == "manual") return out = Scheme::Manual, true;
  if (text == "auto") return out = Scheme::Automatic, true;
  return false;
}

const char* resultName(Result result) {
  switch (result) {
    case Result::Won:
      return "won";
    case Result::Failed:
      return "failed";
    case Result::NotDone:
      return "not done";
  }
  return "?";
}

BotRun playLevel(Runtime& rt, Scheme scheme, double within, float dt, std::ostream* trace,
                 Player player) {
  GameManager* gm = rt.findObjectOfType<GameManager>();
  if (!gm) {
    rt.frame(dt);  // a freshly loaded scene starts its components on its first frame
    gm = rt.findObjectOfType<GameManager>();
  }
  if (!gm) {
    BotRun run;
    run.level = rt.activeScene().name();
    run.scheme = scheme;
    run.player = player;
    run.reason = "the scene has no race controller (GameManager): not a level";
    return run;
  }
  Autopilot pilot(rt, *gm, scheme, trace, player);
  const long frames = std::lround(std::ceil(within / dt));
  for (long i = 0; i < frames && !pilot.over(); ++i) {
    if (!pilot.act()) break;
    rt.frame(dt);
  }
  BotRun run = pilot.report(within);
  pilot.stop();
  return run;
}

}  // namespace rp::bot
