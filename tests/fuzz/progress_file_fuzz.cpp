// A progress file from the fuzzer, as an import meets it: it is read or refused with a reason,
// never crashes, and what is read is written back and read again to the same values.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/memory_settings_store.h"
#include "game/frontend/progress_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  rp::ProgressDocument doc;
  std::string error;
  if (!rp::readProgressFile(text, doc, error)) {
    if (!error.empty() && doc.rows.empty()) return 0;
    std::fprintf(stderr, "a refused file gave no reason or kept values\n");
    std::abort();
  }
  rp::MemorySettingsStore store;
  if (!store.replaceAll(doc.rows, error)) std::abort();
  rp::ProgressDocument again;
  if (!rp::readProgressFile(rp::exportProgress(store), again, error)) {
    std::fprintf(stderr, "an export of an imported file was refused: %s\n", error.c_str());
    std::abort();
  }
  if (again.rows.size() != doc.rows.size()) std::abort();
  for (const rp::SettingsRow& row : again.rows) {
    if (row.intValue != store.findInt(row.key) || row.textValue != store.getText(row.key))
      std::abort();
  }
  return 0;
}
