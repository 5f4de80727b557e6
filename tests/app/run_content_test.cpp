// `riverpaddle run --content DIR`: every asset of the run, its sounds too, comes from DIR.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "tests/support/run_game.h"

namespace rp {
namespace {
namespace fs = std::filesystem;

// The smallest sound file: a canonical 16-bit mono PCM header and four silent samples.
void writeTinyWav(const fs::path& file) {
  // Appends the low `bytes` bytes of v, least significant first, as RIFF fields want them: le(44,
  // 4) gives 2C 00 00 00. The shift stays defined for up to four bytes.
  auto le = [](uint32_t v, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += char((v >> (8 * i)) & 0xff);
    return out;
  };
  // At two bytes a sample the data is 8 bytes long, and the RIFF size is 36 + 8 = 44: all that
  // follows that size field.
  const uint32_t rate = 22050, samples = 4;
  std::ofstream(file, std::ios::binary)
      << "RIFF" << le(36 + samples * 2, 4) << "WAVEfmt " << le(16, 4) << le(1, 2) << le(1, 2)
      << le(rate, 4) << le(rate * 2, 4) << le(2, 2) << le(16, 2) << "data" << le(samples * 2, 4)
      << std::string(samples * 2, '\0');
}

TEST(RunContent, SoundsComeFromTheContentFolderOfTheRun) {
  // The process id in the name keeps test processes running at the same time out of each other's
  // folder.
  const fs::path dir = fs::temp_directory_path() / ("rp_run_content_" + std::to_string(::getpid()));
  fs::create_directories(dir / "scenes");
  fs::create_directories(dir / "sounds");
  std::ofstream(dir / "build.json") << R"({"scenes": ["s"]})";
  std::ofstream(dir / "scenes/s.json") << R"({"objects": [{"name": "Horn", "components": [
      {"type": "AudioSource", "fields": {"clip": "sounds/horn.wav", "playOnAwake": true}}]}]})";
  writeTinyWav(dir / "sounds/horn.wav");
  std::ofstream(dir / "run.json") << R"({"scene": "s", "steps": [{"frames": 2}, {"probe": ["log"]}]})";
  const test::CommandOutcome run = test::runGame("run " + (dir / "run.json").string() +
                                                  " --content " + dir.string());
  const std::string& output = run.output;
  EXPECT_EQ(run.status, 0) << output;
  // Guards the next check: if the log were not in the output, the absence of the file's name would
  // prove nothing.
  EXPECT_NE(output.find("\"probe\":\"log\""), std::string::npos) << output;
  EXPECT_EQ(output.find("horn.wav"), std::string::npos) << "no warning about the sound: " << output;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace rp
