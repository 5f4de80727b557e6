/*
 * Keeps runs in the page's local storage, encoding the bytes to base64 on write and decoding them
 * on read, with both going through the same prefixed key.
 */
#include "app/web/run_shelf_web.h"

#include "app/replay/base64.h"
#include "engine/platform/local_storage.h"

namespace rp {
namespace {

constexpr const char* kEntryPrefix = "riverpaddle/runs/";

class BrowserShelf : public RunShelf {
 public:
  std::optional<std::string> read(const std::string& name) const override {
    std::optional<std::string> text = readLocalStorage(key(name));
    // No entry gives nullopt, which callers can tell apart from an entry whose text does not
    // decode.
    if (!text) return std::nullopt;
    // Text that is not base64 reads as bytes that are not a run, and is reported as such.
    return fromBase64(*text).value_or("not base64");
  }

  bool write(const std::string& name, const std::string& bytes, std::string& error) override {
    const std::string why = writeLocalStorage(key(name), toBase64(bytes));
    // An empty reason means the write succeeded, and error is then left as it was.
    if (why.empty()) return true;
    error = "cannot keep the run in " + where(name) + ": " + why;
    return false;
  }

  std::string where(const std::string& name) const override {
    return "local storage \"" + key(name) + "\"";
  }

 private:
  static std::string key(const std::string& name) { return kEntryPrefix + name; }
};

}  // namespace

std::unique_ptr<RunShelf> browserShelf() { return std::make_unique<BrowserShelf>(); }

}  // namespace rp
