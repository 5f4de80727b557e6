#pragma once
// A recorded level attempt: what the game started from (build, content, seed, the store's
// values), every frame's time and the input that reached it, and how the attempt ended. Played
// back on the same build and content it gives the same race to the last bit.
//
// On disk it is a small binary file: "RPRUN", a format number, the header, the frames (a run of
// quiet frames is one number), the ghost's path and a checksum over everything before it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "game/racecontrol/ghost_path.h"

namespace rp {

// Format 2 added the clocks a level inherits and the ghost's path; format 1 files still read,
// with neither.
inline constexpr int kRunFormat = 2;
inline constexpr int kOldestRunFormat = 1;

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

// The ghost's path is kept to the centimetre and the hundredth of a degree.
inline constexpr float kGhostPlaceStep = 0.01f;

struct RunFile {
  std::string version;  // the build that recorded it
  std::string level;
  uint64_t contentHash = 0;
  uint32_t seed = 0;
  uint64_t draws = 0;  // random numbers drawn since the seed, before the level loaded
  std::vector<StoredValue> store;
  std::optional<Vec2> screen;  // the window's size in pixels; none when played headless
  Time::Carried time;          // the clocks as the level loaded (zero in format 1 files)
  std::vector<RunFrame> frames;
  RunOutcome outcome;
  // The player's boat every `ghostInterval` seconds of game time from the ghost's start: the
  // release in races, the level's start in crossings. Empty in format 1 files.
  float ghostInterval = 0.1f;
  std::vector<GhostSample> ghost;
  int format = kRunFormat;  // the format the file was read in
};

std::string encodeRun(const RunFile& run);
// False with `error` saying what is wrong with the bytes (never trusting any count in them).
bool decodeRun(const std::string& bytes, RunFile& out, std::string& error);

// Reading and writing a whole file (written beside and renamed, so never half there); errors
// name the file.
bool loadRun(const std::string& path, RunFile& out, std::string& error);
bool saveRun(const std::string& path, const RunFile& run, std::string& error);

}  // namespace rp
