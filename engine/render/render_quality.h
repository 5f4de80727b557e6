#pragma once
// How sharp the 3-D view is drawn. The player picks it in Settings; the store keeps it under
// "renderquality" (0 Auto, 1 High, 2 Medium, 3 Low; never written reads as Auto). The 3-D pass
// is drawn at a share of the window's pixels per side (its scale) and stretched over the window
// before the HUD, which always draws at the window's full resolution.
//
// Auto picks the scale between 0.5 and 1 from what the frames cost: it lowers the scale when a
// frame's work takes more than its share of the display's period and raises it again when there
// is room, at most once a second, so the picture does not pump.
#include <string_view>
#include <vector>

namespace rp {

enum class RenderQuality { Auto = 0, High = 1, Medium = 2, Low = 3 };

inline constexpr std::string_view kRenderQualityKey = "renderquality";

// A stored value; anything unknown is Auto.
RenderQuality renderQualityFrom(int stored);
// "Auto", "High", "Medium" or "Low", as the Settings button shows it.
const char* renderQualityName(RenderQuality quality);
// The fixed scale of a quality; Auto has none and gives 0.
float fixedRenderScale(RenderQuality quality);

class AutoRenderScale {
 public:
  static constexpr float kLowest = 0.5f;
  static constexpr float kHighest = 1.0f;

  // How a frame's cost was measured. Work: the frame's own work, without waiting for the
  // display, so room to spare shows. Interval: the time between frames (the browser's), which
  // never shows less than the display's period, so a higher scale can only be tried; Auto
  // lowers the scale there while more than a few frames miss the display's rate.
  enum class Measure { Work, Interval };

  explicit AutoRenderScale(Measure measure = Measure::Work) : measure_(measure) {}
  // The display's frame period in seconds (1/60 unless told).
  void setPeriod(double seconds);
  // One frame: what it cost and how long it was since the frame before.
  void frame(double costSeconds, double elapsedSeconds);
  float scale() const { return scale_; }

 private:
  void decide();
  void decideFromIntervals();
  void lower(double load);
  void raise(double load);

  Measure measure_;
  double period_ = 1.0 / 60.0;
  float scale_ = kHighest;
  std::vector<double> costs_;  // this window's frames
  double windowSeconds_ = 0;
  double sinceChange_ = 0;
  double raiseWait_ = 0;       // seconds at a steady scale before the next raise
  bool lastWasRaise_ = false;
  float beforeRaise_ = kHighest;  // the scale the last raise was tried from
};

}  // namespace rp
