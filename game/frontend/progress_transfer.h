#pragma once
// Settings' progress page: the game's version, Export (the whole progress to a file) and Import
// (progress from a file, after the player confirms replacing theirs). A file that is not saved
// progress of ours is refused with the reason and changes nothing. Sits on the Settings panel,
// so that a file dropped onto the window while Settings is open brings up the page at once; a
// file dropped earlier waits until Settings opens.
#include <optional>
#include <string>

#include "engine/core/progress_document.h"
#include "engine/core/reflect.h"

namespace rp {

class Text;
struct IncomingFile;

class ProgressTransfer : public Component {
  RP_COMPONENT(ProgressTransfer)

 public:
  Text* versionText = nullptr;  // "Version 0.16.0"
  GameObject* progressPage = nullptr;
  Text* whereText = nullptr;   // where exports go and imports come from
  Text* statusText = nullptr;  // what the last export or import did
  GameObject* confirmPanel = nullptr;
  Text* confirmText = nullptr;

  void start() override;
  void update() override;

  void ExportProgress();
  void ImportProgress();
  void ConfirmImport();
  void CancelImport();

  static constexpr const char* kCancelled = "Import cancelled: your progress is as it was.";

 private:
  void consider(const IncomingFile& file);
  void say(const std::string& text);

  std::optional<ProgressDocument> offered_;
  std::string offeredName_;
};

}  // namespace rp
