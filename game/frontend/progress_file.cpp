#include "game/frontend/progress_file.h"

#include "game/racecontrol/store_keys.h"

namespace rp {
namespace {

// Every key holds a whole number except this one.
const std::vector<std::string_view> kTextKeys = {keys::HasPlaystore};

constexpr std::string_view kBoatKeyPrefix = "car";

}  // namespace

std::string exportProgress(const SettingsStore& store) {
  return writeProgress(store.values(), kTextKeys, RP_VERSION, utcTimestamp());
}

bool readProgressFile(std::string_view text, ProgressDocument& out, std::string& error) {
  return readProgress(text, kTextKeys, out, error);
}

std::string progressSummary(const std::vector<SettingsRow>& rows) {
  int coins = 0;
  int boats = 1;  // the first boat is everyone's
  for (const SettingsRow& row : rows) {
    if (!row.intValue) continue;
    if (row.key == keys::TotalScore) coins = *row.intValue;
    const bool boatKey = row.key.size() > kBoatKeyPrefix.size() &&
                         row.key.compare(0, kBoatKeyPrefix.size(), kBoatKeyPrefix) == 0 &&
                         row.key.find_first_not_of("0123456789", kBoatKeyPrefix.size()) ==
                             std::string::npos;
    if (boatKey && row.key != "car0" && *row.intValue != 0) ++boats;  // boat 0 has no key
  }
  return std::to_string(coins) + (coins == 1 ? " coin, " : " coins, ") + std::to_string(boats) +
         (boats == 1 ? " boat" : " boats");
}

bool importProgress(SettingsStore& store, const ProgressDocument& doc, const KeepReplaced& keep,
                    std::string& kept, std::string& error) {
  std::string why;
  // Checked first, so that a save that cannot take the import leaves no kept copy behind either.
  if (!store.path().empty() && !store.isPersistent()) {
    error = "the save " + store.path() + " cannot be written this session";
    return false;
  }
  if (!keep(exportProgress(store), kept, why)) {
    error = "the current progress could not be kept aside first (" + why + ")";
    return false;
  }
  if (!store.replaceAll(doc.rows, why)) {
    error = why;
    return false;
  }
  return true;
}

}  // namespace rp
