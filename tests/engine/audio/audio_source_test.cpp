/*
 * Plays AudioSource components through an AudioSystem that has no output device, and checks both
 * their bookkeeping and the sound they would make. Frames of the runtime move the voices on and
 * pass volumes to the mixer, while the tests pull samples from the mixer themselves to measure
 * loudness. Play counts are kept apart from audibility: silent sources and unknown clips still
 * count, disabled sources do not.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_system.h"
#include "engine/core/runtime.h"
#include "tests/engine/audio/audio_test_support.h"

namespace rp {
namespace {

constexpr float kAudioDt = 1.0f / 60;

class HeadlessAudio : public ::testing::Test {
 protected:
  // The system is installed into rt, which is therefore declared before it.
  HeadlessAudio() : audio(AudioSystem::install(rt, testing::headlessAudio())) {
    rt.log().setEcho(false);
  }

  // Makes a new object on each call; the runtime owns it, so the reference is good until the
  // object is destroyed.
  AudioSource& source(const std::string& clip, float volume = 1, bool loop = false) {
    auto& s = rt.createObject("Sound").addComponent<AudioSource>();
    s.clip = clip;
    s.volume = volume;
    s.loop = loop;
    return s;
  }
  void run(float seconds) {
    for (int i = 0; i < int(seconds / kAudioDt + 0.5f); ++i) rt.frame(kAudioDt);
  }
  // What the mixer would send to a device for the next `frames` frames.
  float loudest(int frames) {
    // Two floats per frame, left and right. Mixing also moves the voices on, so each call hears
    // the stretch after the previous one.
    std::vector<float> out(size_t(frames) * 2);
    audio.mixer().mix(out.data(), frames);
    float peak = 0;
    for (float v : out) peak = std::max(peak, std::abs(v));
    return peak;
  }
  // Counts log lines, not occurrences: a line that holds the text twice adds one.
  int warningsAbout(const std::string& text) {
    int n = 0;
    for (const std::string& line : rt.log().lines()) n += line.find(text) != std::string::npos;
    return n;
  }

  Runtime rt;
  AudioSystem& audio;
};

// Volume 0 and mute both give exact silence, yet the voice runs and the plays are counted on the
// source and, by clip name, on the system.
TEST_F(HeadlessAudio, SourceMutedByVolumeZeroStillCountsItsPlays) {
  AudioSource& splash = source("splash_right", 0);
  splash.Play();
  run(0.1f);
  splash.Play();
  EXPECT_TRUE(audio.headless());
  EXPECT_EQ(splash.playCount, 2);
  EXPECT_EQ(audio.plays("splash_right"), 2);
  EXPECT_TRUE(splash.isPlaying());
  EXPECT_EQ(audio.mixer().voiceCount(), 1);  // a new play cuts off the previous one
  EXPECT_EQ(loudest(256), 0.0f);

  AudioSource& muted = source("hit");
  muted.mute = true;
  muted.Play();
  EXPECT_EQ(muted.playCount, 1);
  EXPECT_EQ(loudest(256), 0.0f);
}

struct LoopCase {
  const char* clip;
  bool loop;
  float after;  // seconds
  bool playing;
};

void PrintTo(const LoopCase& c, std::ostream* os) {
  *os << c.clip << (c.loop ? " looping" : " once") << " after " << c.after << " s";
}

class AudioSourceLoop : public HeadlessAudio, public ::testing::WithParamInterface<LoopCase> {};

// Nothing mixes here, so a clip can only end because the frames themselves move the headless
// voices on.
TEST_P(AudioSourceLoop, OneShotsEndAfterTheirLengthAndLoopsGoOn) {
  AudioSource& s = source(GetParam().clip, 1, GetParam().loop);
  s.Play();
  run(GetParam().after);
  EXPECT_EQ(s.isPlaying(), GetParam().playing);
}

// The two one-shot beep cases bracket the clip's length: still sounding at 0.1 s, over by 0.3 s.
INSTANTIATE_TEST_SUITE_P(Cases, AudioSourceLoop,
                         ::testing::Values(LoopCase{"beep", false, 0.1f, true},
                                           LoopCase{"beep", false, 0.3f, false},
                                           LoopCase{"beep", true, 2.0f, true},
                                           LoopCase{"race_loop", true, 13.0f, true}));

// Volume is a plain field, so a change reaches the mixer only when a frame runs; that is why each
// change is followed by one before listening.
TEST_F(HeadlessAudio, VolumeSetWhilePlayingIsHeardFromTheEndOfTheFrame) {
  AudioSource& music = source("menu_tune", 1, true);
  music.Play();
  rt.frame(kAudioDt);
  EXPECT_GT(loudest(4800), 0.05f);
  music.volume = 0;  // the menu's sound-off button
  rt.frame(kAudioDt);
  EXPECT_EQ(loudest(4800), 0.0f);
  music.volume = 1;
  rt.frame(kAudioDt);
  EXPECT_GT(loudest(4800), 0.05f);
}

TEST_F(HeadlessAudio, PlayOnAwakeStartsOnEachEnableAndDisablingStops) {
  GameObject& o = rt.createObject("Music");
  // Switched off before the component is added, so that the clip and flags can be set before the
  // first enable starts it.
  o.setActive(false);
  auto& s = o.addComponent<AudioSource>();
  s.clip = "menu_tune";
  s.loop = true;
  s.playOnAwake = true;
  EXPECT_EQ(s.playCount, 0);
  o.setActive(true);
  EXPECT_TRUE(s.isPlaying());
  s.setEnabled(false);
  EXPECT_FALSE(s.isPlaying());
  // The count stays at 1 from the first enable, and the second enable then brings it to 2.
  s.Play();  // a switched-off source neither plays nor counts
  EXPECT_EQ(s.playCount, 1);
  EXPECT_EQ(warningsAbout("cannot play"), 1);
  s.setEnabled(true);
  EXPECT_EQ(s.playCount, 2);
}

// The game's logic can rely on the count even when there is no sound to play; two plays give only
// one warning.
TEST_F(HeadlessAudio, UnknownClipCountsPlaysAndIsReportedOnce) {
  AudioSource& s = source("splash_middle");
  s.Play();
  s.Play();
  EXPECT_EQ(s.playCount, 2);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(warningsAbout("splash_middle"), 1);
}

// Three routes are covered: a method called by name, a value that is not a field (isPlaying), and
// a reflected field (playCount). The system's own probe reports totals by clip.
TEST_F(HeadlessAudio, ProbesReadTheSourceAndTheService) {
  AudioSource& s = source("checkpoint");
  s.call("Play");
  json out;
  ASSERT_TRUE(s.probeExtra("isPlaying", out));
  EXPECT_EQ(out, true);
  EXPECT_EQ(s.type().field("playCount")->write(s), 1);
  ASSERT_TRUE(audio.probe("audio", out));
  EXPECT_EQ(out["plays"]["checkpoint"], 1);
  EXPECT_EQ(out["headless"], true);
}

TEST_F(HeadlessAudio, ListenerVolumeScalesEverythingAndLeavesWithItsObject) {
  AudioSource& music = source("menu_tune", 1, true);
  music.Play();
  float full = loudest(4800);
  GameObject& ears = rt.createObject("Main Camera");
  auto& listener = ears.addComponent<AudioListener>();
  listener.volume = 0;
  rt.frame(kAudioDt);
  EXPECT_EQ(loudest(4800), 0.0f);
  // A frame runs after the destroy so that the system can drop the listener and go back to full
  // volume.
  rt.destroy(ears);
  rt.frame(kAudioDt);
  EXPECT_EQ(audio.volume(), 1.0f);
  // The tune has moved on to another passage, which may be quieter, so only a tenth of the first
  // loudness is asked for.
  EXPECT_GT(loudest(4800), full * 0.1f);
}

}  // namespace
}  // namespace rp
