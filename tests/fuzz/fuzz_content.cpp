/*
 * Gives the fuzz targets runtimes that build scenes from one shared set of content files, loaded
 * on first use. A target either puts its input in as a document and gets a runtime, or takes a
 * runtime on the content as it stands, then steps it at 60 frames a second.
 */
#include "tests/fuzz/fuzz_content.h"

#include <cstdio>
#include <cstdlib>

#include "app/scenario_hooks.h"

namespace rp::fuzz {
namespace {

// The runtime owns its scene source, so this wrapper is what it destroys; the shared files behind
// it live on.
class Borrowed : public SceneSource {
 public:
  explicit Borrowed(SceneFiles& files) : files_(files) {}
  const std::vector<std::string>& buildList() const override { return files_.buildList(); }
  bool buildScene(Runtime& rt, const std::string& name,
                  std::vector<std::unique_ptr<GameObject>>& roots, std::string& error) override {
    return files_.buildScene(rt, name, roots, error);
  }
  std::unique_ptr<GameObject> buildTemplate(Runtime& rt, const std::string& path,
                                            std::string& error) override {
    return files_.buildTemplate(rt, path, error);
  }

 private:
  SceneFiles& files_;
};

SceneFiles& content() {
  // Loaded once and never deleted, so the content outlives each runtime that refers to it.
  static SceneFiles* files = [] {
    std::string error;
    auto* f = new SceneFiles(RP_CONTENT_DIR, error);
    if (error.empty()) f->addOverlay(RP_FUZZ_CONTENT, error);
    if (!error.empty()) {
      std::fprintf(stderr, "fuzz: %s\n", error.c_str());
      std::abort();
    }
    return f;
  }();
  return *files;
}

}  // namespace

std::unique_ptr<Runtime> runtimeWith(const std::string& relativePath, const uint8_t* data,
                                     size_t size) {
  std::string error;
  const std::string text(reinterpret_cast<const char*>(data), size);
  // Null means the document was refused, so there is nothing to run.
  if (!content().putDocument(relativePath, text, error)) return nullptr;
  return runtime();
}

std::unique_ptr<Runtime> runtime() {
  std::string error;
  auto rt = std::make_unique<Runtime>();
  rt->log().setEcho(false);
  rt->setSceneSource(std::make_unique<Borrowed>(content()));
  scenarioHooks().installServices(*rt, RP_CONTENT_DIR, error);
  return rt;
}

void runFrames(Runtime& rt, int frames) {
  for (int i = 0; i < frames; ++i) rt.frame(1.0f / 60);
}

}  // namespace rp::fuzz
