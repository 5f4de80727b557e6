// Auto quality's choice of scale, the stored quality, the page's pixel budget and the pacing of
// frames to the display.
#include "engine/render/render_quality.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/backing_size.h"
#include "engine/render/frame_pacer.h"

namespace rp::test {
namespace {

constexpr double kPeriod = 1.0 / 60;

// A frame's work: a part that does not shrink with the picture and a part per pixel.
struct CostModel {
  double fixedMs, fullPixelsMs;
  double at(float scale) const { return (fixedMs + fullPixelsMs * scale * scale) / 1000; }
};

struct Settled {
  float finalScale = 0;
  int changes = 0;
  int changesInLastHalf = 0;
  double shortestGap = 1e9;  // seconds between two changes
  int missedInLastHalf = 0;  // frames that took more than one period of the display
  double missedShareInLastHalf = 0;
};

// `seconds` of frames. In Interval mode the frames come as a browser shows them: in whole periods
// of the display, a frame's work varying by up to `jitter` either way (so near the edge some
// frames miss the display and some do not).
Settled simulate(AutoRenderScale& a, CostModel model, double seconds,
             AutoRenderScale::Measure measure = AutoRenderScale::Measure::Work,
             double jitter = 0) {
  Settled run;
  double clock = 0, lastChange = -1e9;
  float scale = a.scale();
  uint32_t noise = 12345;
  int framesInLastHalf = 0;
  while (clock < seconds) {
    noise = noise * 1664525u + 1013904223u;
    const double spread = jitter * (double(noise >> 8) / double(1u << 24) * 2 - 1);
    const double work = model.at(scale) * (1 + spread);
    const bool byInterval = measure == AutoRenderScale::Measure::Interval;
    const double interval =
        byInterval ? std::ceil(work / kPeriod - 1e-9) * kPeriod : std::max(work, kPeriod);
    a.frame(byInterval ? interval : work, interval);
    clock += interval;
    if (clock > seconds / 2) {
      ++framesInLastHalf;
      if (interval > 1.5 * kPeriod) ++run.missedInLastHalf;
    }
    if (a.scale() != scale) {
      ++run.changes;
      if (clock > seconds / 2) ++run.changesInLastHalf;
      run.shortestGap = std::min(run.shortestGap, clock - lastChange);
      lastChange = clock;
      scale = a.scale();
    }
  }
  run.finalScale = scale;
  run.missedShareInLastHalf = double(run.missedInLastHalf) / std::max(framesInLastHalf, 1);
  return run;
}

TEST(AutoRenderScale, SettlesWhereTheFrameHasRoomAndStaysThere) {
  struct Case {
    const char* what;
    CostModel model;
    float lowest, highest;  // where it may settle
  };
  const Case cases[] = {
      {"cheap: stays sharp", {2, 3}, 1.0f, 1.0f},
      {"heavy fill: lowers until the work fits", {2, 18}, 0.5f, 0.72f},
      {"heavy whatever the scale: the lowest", {12, 10}, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AutoRenderScale a;
    a.setPeriod(kPeriod);
    Settled run = simulate(a, c.model, 60);
    EXPECT_GE(run.finalScale, c.lowest);
    EXPECT_LE(run.finalScale, c.highest);
    EXPECT_EQ(run.changesInLastHalf, 0) << "the picture pumps";
    if (run.changes > 1) {
      EXPECT_GE(run.shortestGap, 0.99) << "more than one change a second";
    }
    // Where it settled, the work is within the share of the period it keeps to.
    if (run.finalScale > AutoRenderScale::kLowest) {
      EXPECT_LE(c.model.at(run.finalScale), 0.6 * kPeriod);
    }
  }
}

TEST(AutoRenderScale, ComesBackUpWhenTheSceneGetsCheaper) {
  AutoRenderScale a;
  simulate(a, {4, 20}, 20);
  ASSERT_LT(a.scale(), 0.8f);
  simulate(a, {1, 3}, 30);
  EXPECT_EQ(a.scale(), 1.0f);
}

TEST(AutoRenderScale, FromIntervalsAloneItHoldsTheRateAndTriesHigherOnlyNowAndThen) {
  struct Case {
    const char* what;
    CostModel model;
    double jitter;
    float lowest, highest;  // where it may settle
  };
  const Case cases[] = {
      {"steady frames, heavy fill", {6, 30}, 0, 0.5f, 0.75f},
      // About one frame in six missed the display at the scale the median called held.
      {"frames that vary, near the edge", {5, 16}, 0.2, 0.5f, 0.9f},
      {"cheap frames that vary: stays sharp", {2, 6}, 0.2, 1.0f, 1.0f},
      {"too heavy at any scale: the lowest", {14, 20}, 0.2, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AutoRenderScale a(AutoRenderScale::Measure::Interval);
    a.setPeriod(kPeriod);
    Settled run = simulate(a, c.model, 120, AutoRenderScale::Measure::Interval, c.jitter);
    EXPECT_GE(run.finalScale, c.lowest);
    EXPECT_LE(run.finalScale, c.highest);
    if (run.finalScale > AutoRenderScale::kLowest) {
      EXPECT_LE(run.missedShareInLastHalf, 0.05) << "the display's rate is not held";
    }
    if (run.changes > 1) {
      EXPECT_GE(run.shortestGap, 0.99) << "more than one change a second";
    }
    // Each failed try waits twice as long as the one before, up to half a minute; a try that
    // fails is taken back within a second or two (a pair of changes).
    EXPECT_LE(run.changes, 16);
  }
}

TEST(RenderQuality, StoredValuesAndTheirScales) {
  struct Case {
    int stored;
    RenderQuality quality;
    const char* name;
    float scale;
  };
  const Case cases[] = {{0, RenderQuality::Auto, "Auto", 0},    {1, RenderQuality::High, "High", 1},
                        {2, RenderQuality::Medium, "Medium", 0.75f},
                        {3, RenderQuality::Low, "Low", 0.5f}, {4, RenderQuality::Auto, "Auto", 0},
                        {-1, RenderQuality::Auto, "Auto", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(renderQualityFrom(c.stored), c.quality);
    EXPECT_STREQ(renderQualityName(renderQualityFrom(c.stored)), c.name);
    EXPECT_EQ(fixedRenderScale(renderQualityFrom(c.stored)), c.scale);
  }
}

TEST(BackingSize, TheRatioAndThePixelsAreCappedAndTheShapeKept) {
  struct Case {
    Vec2 css;
    float ratio;
    glm::ivec2 expected;
  };
  const BackingBudget budget;  // ratio 2, 2.5 megapixels
  const Case cases[] = {
      {{915, 412}, 2.625f, {1830, 824}},   // a phone: the ratio is capped
      {{915, 412}, 1.0f, {915, 412}},
      {{1280, 720}, 2.0f, {2108, 1185}},   // 2560x1440 would be 3.7 megapixels
      {{0, 0}, 2.0f, {1, 1}},
      {{800, 600}, 0.0f, {800, 600}},      // a browser that gives no ratio: 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.css.x << "x" << c.css.y << "@" << c.ratio);
    const glm::ivec2 size = cappedBackingSize(c.css, c.ratio, budget);
    EXPECT_EQ(size, c.expected);
    EXPECT_LE(double(size.x) * size.y, 2.5e6);
  }
}

TEST(FramePacer, FramesAreDueOnePeriodApartAndALateLoopStartsOverFromNow) {
  using namespace std::chrono;
  FramePacer pacer(50);  // 20 ms
  const FramePacer::Clock::time_point t0{seconds(100)};
  pacer.book(t0);
  EXPECT_EQ(pacer.due(), t0 + milliseconds(20));
  pacer.book(t0 + milliseconds(21));  // a little late: the next keeps the cadence
  EXPECT_EQ(pacer.due(), t0 + milliseconds(40));
  pacer.book(t0 + milliseconds(100));  // far behind: no rush of frames to catch up
  EXPECT_EQ(pacer.due(), t0 + milliseconds(120));
  EXPECT_DOUBLE_EQ(FramePacer(0).periodSeconds(), 1.0 / 60);
}

}  // namespace
}  // namespace rp::test
