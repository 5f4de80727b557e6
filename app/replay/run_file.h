#pragma once
// A recorded level attempt: what the game started from (build, content, seed, the store's
// values), every frame's time and the input that reached it, and how the attempt ended. Played
// back on the same build and content it gives the same race to the last bit.
//
// On disk it is a small binary file: "RPRUN", a format number, the header, the frames (a run of
// quiet frames is one number) and a checksum over everything before it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/input.h"

namespace rp {

inline constexpr int kRunFormat = 1;

// How an attempt ended, as the replay prints it.
struct RunOutcome {
  std::string result = "not done";  // "won", "failed", "not done" or "left"
  double time = 0;                  // game seconds from the level's load to the outcome
  int score = 0;
  int place = 0;  // among the boats at a race finish; 1 at a plain finish; 0 none
  int hits = 0;   // hits taken
  Vec3 position{0};
  bool operator==(const RunOutcome&) const = default;
};

// One store value as it was when the level loaded.
struct StoredValue {
  std::string key;
  std::optional<int32_t> number;
  std::optional<std::string> text;
};

struct RunFrame {
  float dt = 0;                      // the frame's real time, as the runtime took it
  std::optional<bool> focus;         // the game gained or lost focus before this frame
  std::vector<Input::Event> events;  // applied at this frame's start, in order
};

struct RunFile {
  std::string version;  // the build that recorded it
  std::string level;
  uint64_t contentHash = 0;
  uint32_t seed = 0;
  uint64_t draws = 0;  // random numbers drawn since the seed, before the level loaded
  std::vector<StoredValue> store;
  std::optional<Vec2> screen;  // the window's size in pixels; none when played headless
  std::vector<RunFrame> frames;
  RunOutcome outcome;
};

std::string encodeRun(const RunFile& run);
// False with `error` saying what is wrong with the bytes (never trusting any count in them).
bool decodeRun(const std::string& bytes, RunFile& out, std::string& error);

// Reading and writing a whole file (written beside and renamed, so never half there); errors
// name the file.
bool loadRun(const std::string& path, RunFile& out, std::string& error);
bool saveRun(const std::string& path, const RunFile& run, std::string& error);

}  // namespace rp
