/*
 * Drives export and import of the player's progress from a settings page. Export turns the store
 * into text, saves it through ProgressFiles and reports the outcome. Import runs in stages: a file
 * is asked for, a later update picks up whatever arrived, the file is parsed and offered, and the
 * store changes only on confirmation. The parsed document waits in offered_ between the offer and
 * the answer, so confirming and cancelling both act on that one slot.
 */
#include "game/frontend/progress_transfer.h"

#include "engine/core/runtime.h"
#include "engine/platform/progress_files.h"
#include "engine/ui/text.h"
#include "game/frontend/menu.h"
#include "game/frontend/progress_file.h"

namespace rp {

RP_REGISTER(ProgressTransfer)

void ProgressTransfer::reflect(Reflect<ProgressTransfer>& r) {
  r.field("versionText", &ProgressTransfer::versionText)
      .field("progressPage", &ProgressTransfer::progressPage)
      .field("whereText", &ProgressTransfer::whereText)
      .field("statusText", &ProgressTransfer::statusText)
      .field("confirmPanel", &ProgressTransfer::confirmPanel)
      .field("confirmText", &ProgressTransfer::confirmText)
      .op("ExportProgress", &ProgressTransfer::ExportProgress)
      .op("ImportProgress", &ProgressTransfer::ImportProgress)
      .op("ConfirmImport", &ProgressTransfer::ConfirmImport)
      .op("CancelImport", &ProgressTransfer::CancelImport);
}

namespace {

// A file's name without its folders, for a dialogue that has room for little.
std::string shortName(const std::string& name) {
  // "saves/old/boat.json" gives "boat.json"; a name without a slash comes back whole.
  const size_t slash = name.find_last_of('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

// A time stamp under 16 characters is left out of the phrase: the minutes end at character 15, and
// substr throws when its start lies past the end.
std::string exportedWhen(const ProgressDocument& doc) {
  std::string when = "exported by version " + doc.gameVersion;
  // "2026-12-25T16:40:00Z" reads as "2026-12-25 16:40 UTC".
  if (doc.exportedAt.size() >= 16) when += " on " + doc.exportedAt.substr(0, 10) + " " +
                                           doc.exportedAt.substr(11, 5) + " UTC";
  return when;
}

}  // namespace

void ProgressTransfer::start() {
  if (versionText) versionText->text = std::string("Version ") + RP_VERSION;
  if (whereText) whereText->text = ProgressFiles::of(runtime()).whereFilesGo();
  setShown(confirmPanel, false);
}

void ProgressTransfer::update() {
  // Polled every frame, not just after ImportProgress, so a file that arrives by another route
  // goes through the same checks.
  if (std::optional<IncomingFile> file = ProgressFiles::of(runtime()).take()) consider(*file);
}

void ProgressTransfer::say(const std::string& text) {
  if (statusText) statusText->text = text;
}

void ProgressTransfer::ExportProgress() {
  std::string where, error;
  if (!ProgressFiles::of(runtime()).saveExport(exportProgress(runtime().store()), where, error)) {
    say("Could not export: " + error + ".");
    runtime().log().warn("progress export failed: " + error);
    return;
  }
  say("Progress exported to " + where + ".");
  runtime().log().info("progress exported to " + where);
}

// Only asks; the chosen file comes back later through take() in update().
void ProgressTransfer::ImportProgress() { ProgressFiles::of(runtime()).askForFile(); }

// Nothing changes until the player has seen what the file holds and said yes.
void ProgressTransfer::consider(const IncomingFile& file) {
  // A file can arrive while the page is closed, so the page is opened before anything is reported.
  setShown(progressPage, true);
  // The earlier offer is dropped before the new file is checked; otherwise a refused second file
  // would leave the first one open to confirmation.
  offered_.reset();
  setShown(confirmPanel, false);
  const std::string name = file.name.empty() ? std::string("the file") : shortName(file.name);
  ProgressDocument doc;
  std::string error = file.error;
  // A file that arrived with an error of its own is not parsed, and both kinds of failure share
  // the branch below.
  if (error.empty()) readProgressFile(file.text, doc, error);
  if (!error.empty()) {
    say("Cannot import " + name + ": " + error + ". Nothing was changed.");
    runtime().log().info("progress import refused: " + file.name + ": " + error);
    return;
  }
  if (confirmText) {
    confirmText->text = "Replace your progress (" + progressSummary(runtime().store().values()) +
                        ") with " + name + " (" + progressSummary(doc.rows) + ", " +
                        exportedWhen(doc) + ")? Your current progress is kept aside first.";
  }
  offered_ = std::move(doc);
  offeredName_ = name;
  setShown(confirmPanel, true);
}

void ProgressTransfer::ConfirmImport() {
  setShown(confirmPanel, false);
  // A second press finds the slot already emptied and does nothing.
  if (!offered_) return;
  // The document leaves the slot before the import is tried, so after a failure the player has to
  // offer the file again.
  const ProgressDocument doc = std::move(*offered_);
  offered_.reset();
  ProgressFiles& files = ProgressFiles::of(runtime());
  std::string kept, error;
  const KeepReplaced keep = [&files](const std::string& text, std::string& where,
                                     std::string& why) {
    return files.keepReplaced(text, where, why);
  };
  if (!importProgress(runtime().store(), doc, keep, kept, error)) {
    say("Could not import " + offeredName_ + ": " + error + ". Nothing was changed.");
    runtime().log().warn("progress import failed: " + error);
    return;
  }
  runtime().log().info("progress imported from " + offeredName_ + "; the progress it replaced is in " + kept);
  // The scene is reloaded just below, so this message goes through ProgressFiles and not the
  // page's own status text.
  files.notify("Progress imported from " + offeredName_ + ". Your earlier progress is kept in " +
               shortName(kept) + ".");
  // The menu shows what the store holds only as it starts, so it starts again on the new values.
  runtime().loadScene(runtime().activeScene().name());
}

void ProgressTransfer::CancelImport() {
  offered_.reset();
  setShown(confirmPanel, false);
  say(kCancelled);
}

}  // namespace rp
