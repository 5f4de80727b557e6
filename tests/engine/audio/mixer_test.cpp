/*
 * Feeds short clips of known samples to a Mixer and checks the exact output. Each test starts
 * voices, then moves them on with mix or advance and reads the next samples; because the ramp clip
 * encodes its frame number, one sample shows where a voice stands. Samples are interleaved, left
 * then right, so frame i sits at 2 * i and 2 * i + 1.
 */
#include "engine/audio/mixer.h"

#include <gtest/gtest.h>

#include <vector>

namespace rp {
namespace {

// A clip whose left sample at frame i is i / 1000 and whose right is the negative, so any
// output frame tells which clip frame it came from.
std::shared_ptr<AudioClip> ramp(size_t frames) {
  auto c = std::make_shared<AudioClip>();
  for (size_t i = 0; i < frames; ++i) {
    c->samples.push_back(float(i) / 1000);
    c->samples.push_back(-float(i) / 1000);
  }
  return c;
}

std::vector<float> mixed(Mixer& m, int frames) {
  // Filled with 99 so that a sample the mixer adds to or leaves untouched, instead of overwriting,
  // shows up in the checks.
  std::vector<float> out(size_t(frames) * 2, 99.0f);
  m.mix(out.data(), frames);
  return out;
}

// The second block starts at clip frame 60, so its frame 39 is the last one, 99, and frame 40 is
// past the end. The voice is retired within that same mix.
TEST(Mixer, OneShotPlaysItsFramesOnceAndIsThenRetired) {
  Mixer m;
  VoiceId v = m.play(ramp(100), 1, false);
  mixed(m, 60);
  EXPECT_TRUE(m.playing(v));
  std::vector<float> out = mixed(m, 60);
  EXPECT_FLOAT_EQ(out[0], 0.060f);
  EXPECT_FLOAT_EQ(out[2 * 39 + 1], -0.099f);
  EXPECT_EQ(out[2 * 40], 0.0f);  // past the end: silence, not stale samples
  EXPECT_FALSE(m.playing(v));
  EXPECT_EQ(m.voiceCount(), 0);
}

// 250 frames cross the seam at 100 and again at 200, both inside a single mix call.
TEST(Mixer, LoopWrapsToItsStartWithoutAGap) {
  Mixer m;
  VoiceId v = m.play(ramp(100), 1, true);
  std::vector<float> out = mixed(m, 250);
  for (int i = 0; i < 250; ++i) ASSERT_FLOAT_EQ(out[2 * i], float(i % 100) / 1000) << i;
  EXPECT_TRUE(m.playing(v));
}

// 0.8 * 0.5 = 0.4, then a master volume of 0.5 halves it to 0.2. Two voices at full volume would
// sum to 1.6, which is clamped to 1. The clip is constant, so the position does not matter.
TEST(Mixer, VolumesScaleAndTheSumIsClamped) {
  Mixer m;
  auto loud = std::make_shared<AudioClip>();
  loud->samples.assign(20, 0.8f);
  VoiceId a = m.play(loud, 0.5f, true);
  EXPECT_FLOAT_EQ(mixed(m, 1)[0], 0.4f);
  m.setMasterVolume(0.5f);
  EXPECT_FLOAT_EQ(mixed(m, 1)[0], 0.2f);
  m.setMasterVolume(1);
  m.setVolume(a, 1);
  m.play(loud, 1, true);
  EXPECT_FLOAT_EQ(mixed(m, 1)[0], 1.0f);
  m.stopAll();
  EXPECT_EQ(mixed(m, 1)[0], 0.0f);
}

// The two blocks of 50 use up the 100 frames exactly, so the voice ends although none of it was
// heard.
TEST(Mixer, SilentVoiceStillRunsItsCourse) {
  Mixer m;
  VoiceId v = m.play(ramp(100), 0, false);
  EXPECT_EQ(mixed(m, 50)[2 * 10], 0.0f);
  EXPECT_TRUE(m.playing(v));
  mixed(m, 50);
  EXPECT_FALSE(m.playing(v));
}

// Neither mixing nor advance may move a paused voice, so after 10 frames the next sample heard is
// still frame 10, 0.010.
TEST(Mixer, PauseHoldsEveryVoiceWhereItIs) {
  Mixer m;
  m.play(ramp(100), 1, false);
  mixed(m, 10);
  m.setPaused(true);
  EXPECT_EQ(mixed(m, 30)[0], 0.0f);
  m.advance(30);
  m.setPaused(false);
  EXPECT_FLOAT_EQ(mixed(m, 1)[0], 0.010f);
}

struct AdvanceCase {
  bool loop;
  int frames;
  bool playing;
  float next;  // the next mixed left sample, when still playing
};

void PrintTo(const AdvanceCase& c, std::ostream* os) {
  *os << (c.loop ? "loop" : "one-shot") << " advanced " << c.frames;
}

class MixerAdvance : public ::testing::TestWithParam<AdvanceCase> {};

// Advance has to agree with mix to the frame: 99 leaves one frame to play, 100 ends a one-shot or
// wraps a loop to 0, and 1234 wraps many times in one call to frame 34.
TEST_P(MixerAdvance, MovesVoicesOnAsMixingWould) {
  Mixer m;
  VoiceId v = m.play(ramp(100), 1, GetParam().loop);
  m.advance(GetParam().frames);
  EXPECT_EQ(m.playing(v), GetParam().playing);
  // A finished voice has no next sample, so the value is checked only while it plays.
  if (GetParam().playing) {
    EXPECT_FLOAT_EQ(mixed(m, 1)[0], GetParam().next);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, MixerAdvance,
                         ::testing::Values(AdvanceCase{false, 99, true, 0.099f},
                                           AdvanceCase{false, 100, false, 0},
                                           AdvanceCase{true, 100, true, 0.0f},
                                           AdvanceCase{true, 1234, true, 0.034f}));

}  // namespace
}  // namespace rp
