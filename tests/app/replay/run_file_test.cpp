// A run file gives back exactly what was recorded, and a damaged one is refused with a reason,
// never misread.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "app/replay/run_file.h"

namespace rp {
namespace {

using Kind = Input::Event::Kind;

RunFile sampleRun() {
  RunFile run;
  run.version = "1.2.3";
  run.level = "race_01";
  run.contentHash = 0x0123456789abcdefull;
  run.seed = 4000000000u;
  run.draws = 77;
  run.store = {{"controls", 1, std::nullopt}, {"HasPlaystore", std::nullopt, "yes"}};
  run.screen = Vec2(2400, 1080);
  run.outcome = {"won", 61.25, 420, 2, 3, Vec3(1.5f, -0.0f, 1e-7f)};
  const float frame = 1.0f / 60;
  run.frames.resize(500, RunFrame{frame, std::nullopt, {}});
  run.frames[0].events = {{Kind::TouchDown, Key::Unknown, true, 0, Vec2(640.25f, 80.5f)},
                          {Kind::Key, Key::Space, true},
                          {Kind::Pad, keyForPadButton(PadButton(1)), false, 1},
                          {Kind::Button, Key::Unknown, true, 2},
                          {Kind::MouseMove, Key::Unknown, false, 0, Vec2(3, 4)},
                          {Kind::TouchMove, Key::Unknown, true, -7, Vec2(1, 2)},
                          {Kind::ReleaseAll}};
  run.frames[120].dt = 0.0169f;  // a long frame, then back to the usual ones
  run.frames[121].focus = false;
  run.frames[300].focus = true;
  run.frames[499].events = {{Kind::TouchUp, Key::Unknown, false, 0, Vec2(640.25f, 80.5f)}};
  return run;
}

bool sameEvent(const Input::Event& a, const Input::Event& b) {
  return a.kind == b.kind && a.key == b.key && a.down == b.down && a.index == b.index &&
         a.position == b.position;
}

TEST(RunFile, GivesBackEveryFrameAndValueExactly) {
  const RunFile run = sampleRun();
  const std::string bytes = encodeRun(run);
  RunFile back;
  std::string error;
  ASSERT_TRUE(decodeRun(bytes, back, error)) << error;
  EXPECT_EQ(back.version, run.version);
  EXPECT_EQ(back.level, run.level);
  EXPECT_EQ(back.contentHash, run.contentHash);
  EXPECT_EQ(back.seed, run.seed);
  EXPECT_EQ(back.draws, run.draws);
  ASSERT_EQ(back.store.size(), 2u);
  EXPECT_EQ(back.store[0].number, 1);
  EXPECT_EQ(back.store[1].text, "yes");
  EXPECT_FALSE(back.store[1].number);
  EXPECT_EQ(back.screen, run.screen);
  EXPECT_EQ(back.outcome, run.outcome);
  EXPECT_TRUE(std::signbit(back.outcome.position.y));  // the bits, not just the value
  ASSERT_EQ(back.frames.size(), run.frames.size());
  for (size_t i = 0; i < run.frames.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    EXPECT_EQ(back.frames[i].dt, run.frames[i].dt);
    EXPECT_EQ(back.frames[i].focus, run.frames[i].focus);
    ASSERT_EQ(back.frames[i].events.size(), run.frames[i].events.size());
    for (size_t e = 0; e < run.frames[i].events.size(); ++e)
      EXPECT_TRUE(sameEvent(back.frames[i].events[e], run.frames[i].events[e])) << "event " << e;
  }
  // Quiet frames cost next to nothing: 500 frames with a handful of events fit in a few
  // hundred bytes.
  EXPECT_LT(bytes.size(), 300u);
}

TEST(RunFile, RefusesDamagedBytesWithAReason) {
  const std::string good = encodeRun(sampleRun());
  std::string flipped = good;
  flipped[good.size() / 2] ^= 0x10;
  std::string otherFormat = good;
  otherFormat[5] = 9;
  struct Case {
    const char* name;
    std::string bytes;
    const char* says;
  } cases[] = {
      {"empty", "", "not a recorded run"},
      {"another file", "{\"objects\": []}", "not a recorded run"},
      {"cut short", good.substr(0, good.size() - 20), "damaged"},
      {"a byte changed", flipped, "checksum"},
      {"a later format", otherFormat, "run format 9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunFile out;
    std::string error;
    EXPECT_FALSE(decodeRun(c.bytes, out, error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
  // Every shorter piece of a good file is refused, none read past its end.
  for (size_t n = 0; n < good.size(); ++n) {
    RunFile out;
    std::string error;
    EXPECT_FALSE(decodeRun(good.substr(0, n), out, error)) << n << " bytes";
  }
}

// The clocks a level inherits come back to the bit, and the ghost's path to the centimetre and
// the hundredth of a degree, with no error adding up along a long race.
TEST(RunFile, GivesBackTheInheritedClocksAndTheGhostsPath) {
  RunFile run = sampleRun();
  run.time = {1234.5678901234, 1300.25, 0.0123456789, 98765, 0};
  run.ghostInterval = 0.1f;
  for (int i = 0; i < 1200; ++i) {  // two minutes of a boat swinging left and right
    const float t = float(i) * 0.1f;
    run.ghost.push_back({Vec3(7.3f * std::sin(t), 0.02f * std::cos(3 * t), 3.7f * t - 5),
                         std::remainder(40.0f * t, 360.0f)});
  }
  const std::string bytes = encodeRun(run);
  RunFile back;
  std::string error;
  ASSERT_TRUE(decodeRun(bytes, back, error)) << error;
  EXPECT_EQ(back.format, kRunFormat);
  EXPECT_EQ(back.time, run.time);
  EXPECT_EQ(back.ghostInterval, run.ghostInterval);
  ASSERT_EQ(back.ghost.size(), run.ghost.size());
  for (size_t i = 0; i < run.ghost.size(); ++i) {
    SCOPED_TRACE("sample " + std::to_string(i));
    EXPECT_LE(glm::length(back.ghost[i].position - run.ghost[i].position), 0.01f);
    EXPECT_LE(std::abs(std::remainder(back.ghost[i].heading - run.ghost[i].heading, 360.0f)),
              0.006f);
  }
  // A two-minute path costs a few kilobytes.
  EXPECT_LT(bytes.size() - encodeRun(sampleRun()).size(), 12000u);
}

// A run kept before runs carried the ghost's path still reads and replays: its clocks are those
// of a fresh game and it has no path.
TEST(RunFile, ReadsAnOlderFormatWithoutTheGhostsPath) {
  RunFile run;
  std::string error;
  ASSERT_TRUE(loadRun(RP_TEST_FIXTURES "/runs/river_01_format1.run", run, error)) << error;
  EXPECT_EQ(run.format, 1);
  EXPECT_EQ(run.level, "river_01");
  EXPECT_EQ(run.outcome.result, "won");
  EXPECT_GT(run.frames.size(), 1000u);
  EXPECT_EQ(run.time, Time::Carried{});
  EXPECT_TRUE(run.ghost.empty());
}

TEST(RunFile, ErrorsNameTheFile) {
  RunFile out;
  std::string error;
  EXPECT_FALSE(loadRun("/nonexistent/river_01.run", out, error));
  EXPECT_NE(error.find("/nonexistent/river_01.run"), std::string::npos) << error;
}

}  // namespace
}  // namespace rp
