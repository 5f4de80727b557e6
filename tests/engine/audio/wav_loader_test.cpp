/*
 * Writes a small WAV file to the temporary folder, loads it and checks the result against the
 * known wave. The fixture creates the file before each test and removes it afterwards. The same
 * file is then fetched through an AudioSystem to check path lookup and caching, and a missing file
 * is checked for its error message and for being reported once.
 */
#include "engine/audio/wav_loader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/audio/audio_system.h"
#include "engine/core/runtime.h"
#include "tests/engine/audio/audio_test_support.h"

namespace rp {
namespace {

// WAV numbers are little-endian, so the low byte goes first whatever the machine's own order.
void put16(std::ofstream& f, uint16_t v) { f.put(char(v & 0xff)).put(char(v >> 8)); }
void put32(std::ofstream& f, uint32_t v) {
  put16(f, uint16_t(v & 0xffff));
  put16(f, uint16_t(v >> 16));
}

// A designer's file: half a second of a 441 Hz square wave, 16-bit mono at 22050 Hz.
std::string writeSquareWav() {
  // The process id keeps test programs that run at the same time from overwriting each other's
  // file.
  std::string path = (std::filesystem::temp_directory_path() /
                      ("rp_wav_test_" + std::to_string(::getpid()) + ".wav"))
                         .string();
  const uint32_t rate = 22050, frames = rate / 2;
  std::ofstream f(path, std::ios::binary);
  f.write("RIFF", 4);
  // The RIFF size counts everything after this field: 36 bytes of headers plus 2 bytes per sample,
  // here 36 + 22050.
  put32(f, 36 + frames * 2);
  f.write("WAVEfmt ", 8);
  put32(f, 16);
  put16(f, 1);  // PCM
  put16(f, 1);  // mono
  put32(f, rate);
  // Bytes per second, then bytes per frame and bits per sample; for 16-bit mono these must agree
  // with the rate above.
  put32(f, rate * 2);
  put16(f, 2);
  put16(f, 16);
  f.write("data", 4);
  put32(f, frames * 2);
  // The sign flips every 25 samples, so a cycle is 50 samples and 22050 / 50 = 441 Hz.
  for (uint32_t i = 0; i < frames; ++i) put16(f, uint16_t(int16_t((i / 25) % 2 ? 16000 : -16000)));
  return path;
}

class WavFile : public ::testing::Test {
 protected:
  // Runs after a failed assertion too, so no file is left behind.
  ~WavFile() override { std::remove(path.c_str()); }
  std::string path = writeSquareWav();
};

TEST_F(WavFile, IsConvertedToTheMixersStereoRate) {
  std::string error;
  auto clip = loadWav(path, kMixRate, error);
  ASSERT_TRUE(clip) << error;
  EXPECT_NEAR(clip->seconds(), 0.5f, 0.01f);
  double sum = 0;
  for (size_t i = 0; i < clip->frames(); ++i) {
    // The source is mono, so both channels must carry the same sample.
    ASSERT_FLOAT_EQ(clip->samples[2 * i], clip->samples[2 * i + 1]);
    sum += double(clip->samples[2 * i]) * clip->samples[2 * i];
  }
  // Resampling rings at the square's edges, so compare its power rather than its peak.
  EXPECT_NEAR(std::sqrt(sum / double(clip->frames())), 16000.0 / 32768, 0.03);
}

// Comparing the pointers shows that the later requests got the clip already loaded and not a
// second copy, whether the path was relative or absolute.
TEST_F(WavFile, IsFoundInTheContentFolderAndReadOnce) {
  Runtime rt;
  AudioOptions options = testing::headlessAudio();
  std::filesystem::path file(path);
  options.contentDir = file.parent_path().string();
  AudioSystem& audio = AudioSystem::install(rt, options);
  auto clip = audio.clip(file.filename().string());
  ASSERT_TRUE(clip);
  EXPECT_EQ(audio.clip(path), clip) << "an absolute path names the same file";
  EXPECT_EQ(audio.clip(file.filename().string()), clip);
}

TEST(Wav, MissingFileIsNamedInTheError) {
  std::string error;
  EXPECT_FALSE(loadWav("/nonexistent/paddle.wav", kMixRate, error));
  EXPECT_NE(error.find("/nonexistent/paddle.wav"), std::string::npos);

  Runtime rt;
  rt.log().setEcho(false);
  AudioSystem& audio = AudioSystem::install(rt, testing::headlessAudio());
  EXPECT_FALSE(audio.clip("sounds/missing.wav"));
  // Asked for twice on purpose: both calls give nothing, but the log may name the file only once.
  EXPECT_FALSE(audio.clip("sounds/missing.wav"));
  int reports = 0;
  for (const std::string& line : rt.log().lines())
    reports += line.find("sounds/missing.wav") != std::string::npos;
  EXPECT_EQ(reports, 1);
}

}  // namespace
}  // namespace rp
