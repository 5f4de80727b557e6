#include "engine/render/render_quality.h"

#include <algorithm>
#include <cmath>

namespace rp {

namespace {

// One decision per second of frames; a change shows, so there is never more than one a second.
constexpr double kWindowSeconds = 1.0;
// The frame's work, as a share of the display's period, that Auto keeps it near. The rest is
// room for a busy moment (a splash, a turn of the camera, the browser's own work) and for the
// other cores' owners.
constexpr double kWorkTarget = 0.5;
constexpr double kWorkTooMuch = 0.6;
constexpr double kWorkRoom = 0.35;
// Between frames the browser shows whole periods of the display: a frame that takes a little
// longer than one period waits for the next, so the median interval reads "held" while one frame
// in five misses. What counts is the share of frames that missed (an interval of more than one
// and a half periods): more than this lowers the scale, none or one in fifty leaves room to try
// higher.
constexpr double kIntervalMissed = 1.5;
constexpr double kMissedTooMany = 0.05;
constexpr double kMissedFew = 0.02;
// A raise that had to be taken back makes the next try wait twice as long, up to a limit, so a
// scale at the edge of the budget is not tried over and over.
constexpr double kFirstRaiseWait = 2.0;
constexpr double kLongestRaiseWait = 32.0;
constexpr double kRaiseJudgedWithin = 2.5 * kWindowSeconds;
// One change moves the scale by a bounded step: the cost is not exactly in proportion to the
// pixels, and a small step is a change nobody notices.
constexpr float kLargestDrop = 0.75f;
constexpr float kSmallestDrop = 0.95f;
constexpr float kLargestRaise = 1.15f;
constexpr float kIntervalRaise = 1.06f;

double median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + long(values.size() / 2), values.end());
  return values[values.size() / 2];
}

}  // namespace

RenderQuality renderQualityFrom(int stored) {
  if (stored >= int(RenderQuality::Auto) && stored <= int(RenderQuality::Low))
    return RenderQuality(stored);
  return RenderQuality::Auto;
}

const char* renderQualityName(RenderQuality quality) {
  switch (quality) {
    case RenderQuality::High: return "High";
    case RenderQuality::Medium: return "Medium";
    case RenderQuality::Low: return "Low";
    case RenderQuality::Auto: break;
  }
  return "Auto";
}

float fixedRenderScale(RenderQuality quality) {
  switch (quality) {
    case RenderQuality::High: return 1.0f;
    case RenderQuality::Medium: return 0.75f;
    case RenderQuality::Low: return 0.5f;
    case RenderQuality::Auto: break;
  }
  return 0.0f;
}

void AutoRenderScale::setPeriod(double seconds) {
  if (seconds > 0) period_ = seconds;
}

void AutoRenderScale::frame(double costSeconds, double elapsedSeconds) {
  costs_.push_back(std::max(costSeconds, 0.0));
  windowSeconds_ += std::max(elapsedSeconds, 0.0);
  sinceChange_ += std::max(elapsedSeconds, 0.0);
  if (windowSeconds_ < kWindowSeconds) return;
  decide();
  costs_.clear();
  windowSeconds_ = 0;
}

void AutoRenderScale::decide() {
  if (measure_ == Measure::Interval) return decideFromIntervals();
  const double load = median(costs_) / period_;
  if (load > kWorkTooMuch) {
    lower(load);
  } else if (load < kWorkRoom && sinceChange_ >= raiseWait_) {
    raise(load);
  }
}

void AutoRenderScale::decideFromIntervals() {
  double total = 0;
  size_t missed = 0;
  for (double interval : costs_) {
    total += interval;
    if (interval > kIntervalMissed * period_) ++missed;
  }
  const double missedShare = double(missed) / double(costs_.size());
  if (missedShare > kMissedTooMany) {
    lower(total / double(costs_.size()) / period_);
  } else if (missedShare <= kMissedFew && sinceChange_ >= raiseWait_) {
    raise(1.0);
  }
}

void AutoRenderScale::lower(double load) {
  if (scale_ <= kLowest) return;
  // The pixels go with the square of the scale.
  const double target = measure_ == Measure::Work ? kWorkTarget : 1.0;
  const float step = std::clamp(float(std::sqrt(target / load)), kLargestDrop, kSmallestDrop);
  const bool raiseFailed = lastWasRaise_ && sinceChange_ <= kRaiseJudgedWithin;
  // A raise that did not fit is taken back to where it was tried from, not further: from the
  // browser's whole periods a frame just over the edge looks twice as slow as it is.
  const float lowered = raiseFailed && measure_ == Measure::Interval ? beforeRaise_ : scale_ * step;
  scale_ = std::max(kLowest, lowered);
  raiseWait_ = raiseFailed ? std::min(std::max(raiseWait_, kFirstRaiseWait) * 2, kLongestRaiseWait)
                           : kFirstRaiseWait;
  lastWasRaise_ = false;
  sinceChange_ = 0;
}

void AutoRenderScale::raise(double load) {
  if (scale_ >= kHighest) return;
  const float step = measure_ == Measure::Work
                         ? std::min(float(std::sqrt(kWorkTarget / load)), kLargestRaise)
                         : kIntervalRaise;
  beforeRaise_ = scale_;
  scale_ = std::min(kHighest, scale_ * step);
  lastWasRaise_ = true;
  sinceChange_ = 0;
}

}  // namespace rp
