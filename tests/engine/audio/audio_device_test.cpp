// The SDL output. ctest runs with SDL_AUDIODRIVER=dummy, so these open SDL's dummy driver and
// never a real sound card.
#include "engine/audio/audio_device.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/runtime.h"

namespace rp {
namespace {

// Each test opens its own output, after the constructor has chosen the driver.
class AudioDeviceTest : public ::testing::Test {
 protected:
  AudioDeviceTest() {
    // The last argument overwrites a value already set, so the dummy driver is used outside ctest
    // too.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    rt.log().setEcho(false);
  }
  bool logged(const std::string& text) {
    for (const std::string& line : rt.log().lines())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  Runtime rt;
};

// Asking for a device by an unknown driver name must still give an open output, not a headless
// one, and a log line that tells of the change.
TEST_F(AudioDeviceTest, DriverThatWillNotStartFallsBackToTheDummyAndPlays) {
  AudioOptions options;
  options.output = AudioOptions::Output::Device;
  options.driver = "no_such_driver";
  AudioSystem& audio = AudioSystem::install(rt, options);
  ASSERT_FALSE(audio.headless());
  EXPECT_EQ(audio.driver(), "dummy");
  EXPECT_TRUE(logged("falling back"));

  auto& s = rt.createObject("Sound").addComponent<AudioSource>();
  s.clip = "race_loop";
  s.loop = true;
  s.Play();
  for (int i = 0; i < 10; ++i) rt.frame(1.0f / 60);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_EQ(s.playCount, 1);
  s.Stop();
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioDeviceTest, ClosesAndReopensCleanly) {
  Mixer mixer;
  // Declared after the mixer it reads from, and so destroyed before it.
  AudioDevice device(mixer, rt.log());
  ASSERT_TRUE(device.open("", kMixRate));
  EXPECT_TRUE(device.isOpen());
  // A looping voice is still playing when the device closes, so closing is tested with sound under
  // way.
  mixer.play(
      std::make_shared<AudioClip>(AudioClip{"tone", kMixRate, std::vector<float>(960, 0.1f)}), 1,
      true);
  device.close();
  EXPECT_FALSE(device.isOpen());
  ASSERT_TRUE(device.open("dummy", kMixRate));
  EXPECT_EQ(device.driver(), "dummy");
}

// No options are installed here, so this checks the default choice of output; a headless system
// reports an empty driver name.
TEST_F(AudioDeviceTest, AutomaticOutputStaysHeadlessOnTheDummyDriver) {
  AudioSystem& audio = AudioSystem::of(rt);
  EXPECT_TRUE(audio.headless());
  EXPECT_EQ(audio.driver(), "");
}

}  // namespace
}  // namespace rp
