#pragma once
// Where the kept runs of a player live: files in a folder on the desktop, entries of the page's
// local storage in the browser. Each level keeps LEVEL.run (its best won attempt, the ghost's
// run) and LEVEL.last.run (the last attempt).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/replay/run_file.h"

namespace rp {

class RunShelf {
 public:
  virtual ~RunShelf() = default;
  // The kept bytes of `name`; nothing when no such run is kept.
  virtual std::optional<std::string> read(const std::string& name) const = 0;
  virtual bool write(const std::string& name, const std::string& bytes, std::string& error) = 0;
  // How a message names the kept run: its file, or its entry in local storage.
  virtual std::string where(const std::string& name) const = 0;
};

// The desktop's shelf: the files in `dir`, made when the first run is kept.
std::unique_ptr<RunShelf> folderShelf(std::string dir);

// The best kept run of a level. False with `error` empty when none is kept, and with `error`
// naming the kept run when it cannot be read.
bool takeBestRun(const RunShelf& shelf, const std::string& level, RunFile& out, std::string& error);

// Keeps LEVEL.last.run, and LEVEL.run when the attempt is the level's best completed one (won,
// faster than the kept one). Problems go to `report`.
void keepRun(RunShelf& shelf, const RunFile& run,
             const std::function<void(const std::string&)>& report);

}  // namespace rp
