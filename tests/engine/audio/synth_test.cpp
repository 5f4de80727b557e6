/*
 * Synthesizes the built-in sounds by name and checks their measured properties instead of fixed
 * samples. One helper reduces a clip to peak, loudness, channel energies and a rough pitch, and a
 * table gives each sound its allowed length and pitch range. Further tests cover the stereo side
 * of the splashes, the seam of looping clips and names that make nothing.
 */
#include "engine/audio/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace rp {
namespace {

// The energies are plain sums of squares over the clip, meant for comparing its two channels and
// not one clip with another.
struct Measure {
  float peak = 0;
  float rms = 0;
  float crossingsPerSecond = 0;  // of the left channel: a rough pitch
  float leftEnergy = 0, rightEnergy = 0;
};

// The clip must hold at least one frame, since the averages divide by its length.
Measure measure(const AudioClip& c) {
  Measure m;
  double sum = 0;
  int crossings = 0;
  for (size_t i = 0; i < c.frames(); ++i) {
    float l = c.samples[2 * i], r = c.samples[2 * i + 1];
    m.peak = std::max({m.peak, std::abs(l), std::abs(r)});
    sum += l * l + r * r;
    m.leftEnergy += l * l;
    m.rightEnergy += r * r;
    // Counts sign changes, with 0 taken as positive. A pure tone crosses zero twice per cycle, so
    // 1000 Hz gives about 2000 a second.
    if (i > 0 && (c.samples[2 * i - 2] < 0) != (l < 0)) ++crossings;
  }
  // The sum covers both channels, so it is divided by the number of samples, which is twice the
  // number of frames.
  m.rms = float(std::sqrt(sum / double(c.samples.size())));
  m.crossingsPerSecond = float(crossings) / c.seconds();
  return m;
}

struct SoundCase {
  const char* name;
  float minSeconds, maxSeconds;
  float minCrossings, maxCrossings;  // per second
};

void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.name; }

class Synth : public ::testing::TestWithParam<SoundCase> {};

// The bounds are loose so that a sound can be retuned without touching the test, but its samples
// must be identical each time it is made.
TEST_P(Synth, IsAudibleOfSensibleLengthAndCharacter) {
  const SoundCase& s = GetParam();
  auto clip = synthesizeClip(s.name);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->rate, kMixRate);
  EXPECT_GE(clip->seconds(), s.minSeconds);
  EXPECT_LE(clip->seconds(), s.maxSeconds);
  Measure m = measure(*clip);
  EXPECT_GT(m.peak, 0.3f);
  EXPECT_LE(m.peak, 1.0f);
  EXPECT_GT(m.rms, 0.02f);
  EXPECT_GE(m.crossingsPerSecond, s.minCrossings);
  EXPECT_LE(m.crossingsPerSecond, s.maxCrossings);
  EXPECT_EQ(synthesizeClip(s.name)->samples, clip->samples);  // the same on every run
}

// Crossings are twice the pitch: 1500 to 2500 for "beep" means roughly 750 to 1250 Hz. The sound
// names also become the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Sounds, Synth,
    ::testing::Values(SoundCase{"splash_left", 0.2f, 1.0f, 1500, 8000},  // bright
                      SoundCase{"splash_right", 0.2f, 1.0f, 1500, 8000},
                      SoundCase{"hit", 0.2f, 1.0f, 40, 400},  // low
                      SoundCase{"checkpoint", 0.4f, 2.0f, 1500, 6000},
                      SoundCase{"beep", 0.1f, 0.5f, 1500, 2500},
                      SoundCase{"beep_go", 0.3f, 1.0f, 2300, 3500},  // higher than "beep"
                      SoundCase{"menu_tune", 4.0f, 30.0f, 100, 2500},
                      SoundCase{"race_loop", 3.0f, 30.0f, 100, 3000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Synth, SplashesSitOnTheirPaddlesSide) {
  Measure left = measure(*synthesizeClip("splash_left"));
  Measure right = measure(*synthesizeClip("splash_right"));
  EXPECT_GT(left.leftEnergy, 3 * left.rightEnergy);
  EXPECT_GT(right.rightEnergy, 3 * right.leftEnergy);
}

// When a loop wraps, the last frame is followed by the first. That jump may be no larger than the
// biggest step between neighbouring frames inside the clip, checked for each channel.
TEST(Synth, LoopingSoundsHaveNoClickAtTheSeam) {
  for (std::string_view name : synthesizedClipNames()) {
    if (!synthesizedClipLoops(name)) continue;
    auto clip = synthesizeClip(name);
    const std::vector<float>& s = clip->samples;
    for (int ch = 0; ch < 2; ++ch) {
      float biggestStep = 0;
      for (size_t i = 1; i < clip->frames(); ++i)
        biggestStep = std::max(biggestStep, std::abs(s[2 * i + ch] - s[2 * i - 2 + ch]));
      // The clip ends with a left and right pair, so size - 2 + ch is this channel's last sample.
      float seam = std::abs(s[size_t(ch)] - s[s.size() - 2 + size_t(ch)]);
      EXPECT_LE(seam, biggestStep) << name << " channel " << ch;
    }
  }
}

// A name has to match in full, so "splash" alone finds nothing, and a sample rate of 0 is refused
// even for a known name.
TEST(Synth, UnknownNamesMakeNothing) {
  EXPECT_FALSE(synthesizeClip("splash"));
  EXPECT_FALSE(synthesizeClip(""));
  EXPECT_FALSE(synthesizeClip("hit", 0));
}

}  // namespace
}  // namespace rp
