/*
 * Keeps encoded runs as files in one folder and decides which attempt stays a level's best.
 * keepRun encodes a run once, writes it as the last attempt and, for a win, reads the kept best
 * back through takeBestRun to compare times. Both go through the RunShelf interface alone, so
 * their rules do not depend on where the bytes live.
 */
#include "app/replay/run_shelf.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/whole_file.h"

namespace rp {
namespace {

class FolderShelf : public RunShelf {
 public:
  explicit FolderShelf(std::string dir) : dir_(std::move(dir)) {}

  std::optional<std::string> read(const std::string& name) const override {
    std::ifstream in(where(name), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  bool write(const std::string& name, const std::string& bytes, std::string& error) override {
    std::error_code ec;
    // With ec the call does not throw, and a folder that already exists is no error.
    std::filesystem::create_directories(dir_, ec);
    return writeWholeFile(where(name), bytes, error);
  }

  std::string where(const std::string& name) const override { return dir_ + "/" + name; }

 private:
  std::string dir_;
};

std::string bestName(const std::string& level) { return level + ".run"; }

}  // namespace

std::unique_ptr<RunShelf> folderShelf(std::string dir) {
  return std::make_unique<FolderShelf>(std::move(dir));
}

bool takeBestRun(const RunShelf& shelf, const std::string& level, RunFile& out,
                 std::string& error) {
  error.clear();
  const std::string name = bestName(level);
  const std::optional<std::string> bytes = shelf.read(name);
  // The error is still empty here, which is how a caller tells an absent run from a damaged one.
  if (!bytes) return false;
  if (decodeRun(*bytes, out, error)) return true;
  error = "the kept run " + shelf.where(name) + " cannot be read: " + error;
  return false;
}

void keepRun(RunShelf& shelf, const RunFile& run,
             const std::function<void(const std::string&)>& report) {
  std::string error;
  const std::string bytes = encodeRun(run);
  if (!shelf.write(run.level + ".last.run", bytes, error)) report(error);
  if (run.outcome.result != "won") return;
  RunFile kept;
  std::string unreadable;
  // An absent or unreadable best gives way to any win. Times are compared only once the kept run
  // has decoded, and a tie keeps the older run: 61.5 does not replace 61.5.
  const bool better = !takeBestRun(shelf, run.level, kept, unreadable) ||
                      kept.outcome.result != "won" || run.outcome.time < kept.outcome.time;
  if (better && !shelf.write(bestName(run.level), bytes, error)) report(error);
}

}  // namespace rp
