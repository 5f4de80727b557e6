// `riverpaddle export FILE` and `riverpaddle import FILE --replace`: the player's progress to a
// file and back, as Export and Import in Settings do. Exit 0 when done, 2 for wrong arguments
// or a file that is not saved progress (nothing is changed), 1 when a file or the save cannot be
// written.
#include <filesystem>
#include <iostream>
#include <system_error>

#include "app/commands.h"
#include "engine/core/whole_file.h"
#include "engine/platform/progress_files.h"
#include "game/frontend/progress_file.h"

namespace rp {
namespace {

int refuse(const char* command, const std::string& message) {
  std::cerr << "riverpaddle " << command << ": " << message << "\n";
  return 2;
}

int failed(const char* command, const std::string& message) {
  std::cerr << "riverpaddle " << command << ": " << message << "\n";
  return 1;
}

std::string storePath(const CommandLine& cl) {
  return cl.flags.count("--store") ? cl.flags.at("--store") : defaultStorePath();
}

std::unique_ptr<SettingsStore> openStore(const std::string& path) {
  return SettingsStore::open(path, [](const std::string& m) { std::cerr << "riverpaddle: " << m << "\n"; });
}

bool exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// The export must never land on the save or its SQLite side files, whatever name reaches them.
bool isPartOfTheSave(const std::string& file, const std::string& save) {
  std::error_code ec;
  const auto target = std::filesystem::weakly_canonical(file, ec);
  if (ec) return false;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    const auto part = std::filesystem::weakly_canonical(save + suffix, ec);
    if (!ec && part == target) return true;
  }
  return false;
}

}  // namespace

int exportCommand(const CommandLine& cl) {
  if (cl.positional.size() != 1)
    return refuse("export", "give exactly one file to write (riverpaddle export --help)");
  const std::string save = storePath(cl);
  // Opening a save that is not there would make one, and an export of nothing helps nobody.
  if (!exists(save)) return refuse("export", "there is no save at " + save + " to export");
  if (isPartOfTheSave(cl.positional[0], save))
    return refuse("export", cl.positional[0] + " is the save itself; give another file");
  const std::string text = exportProgress(*openStore(save));
  std::string error;
  if (!writeWholeFile(cl.positional[0], text, error)) return failed("export", error);
  std::cout << "exported the progress in " << save << " to " << cl.positional[0] << "\n";
  return 0;
}

int importCommand(const CommandLine& cl) {
  if (cl.positional.size() != 1)
    return refuse("import", "give exactly one file to import (riverpaddle import --help)");
  const std::string& file = cl.positional[0];
  const IncomingFile incoming = detail::readFile(file);
  ProgressDocument doc;
  std::string error = incoming.error;
  if (error.empty()) readProgressFile(incoming.text, doc, error);
  if (!error.empty()) return refuse("import", file + ": " + error + "; nothing was changed");

  const std::string save = storePath(cl);
  const std::string offer = file + " holds " + progressSummary(doc.rows) +
                            ", exported by version " + doc.gameVersion;
  if (!cl.flags.count("--replace")) {
    // Only looks: a save that is not there yet is not made.
    const std::string current =
        exists(save) ? progressSummary(openStore(save)->values()) : "no save yet";
    return refuse("import", offer + "; it would replace the progress in " + save + " (" +
                                current +
                                "). Run again with --replace to replace it; the replaced "
                                "progress is then kept beside the save");
  }
  std::unique_ptr<SettingsStore> store = openStore(save);
  std::string kept;
  const KeepReplaced keep = [&save](const std::string& text, std::string& where,
                                    std::string& why) {
    return detail::writeKept(save, text, where, why);
  };
  if (!importProgress(*store, doc, keep, kept, error))
    return failed("import", error + "; nothing was changed");
  std::cout << "imported " << offer << " into " << save << "; the progress it replaced is kept in "
            << kept << "\n";
  return 0;
}

}  // namespace rp
