// `riverpaddle layout [SCENE...] [--size WxH[@DPR]]...`: loads each scene at each screen size,
// opens each panel it holds (and, in a level, runs the first race's lesson) and reports, with
// the widgets' paths, what a player would see wrong: overlapping texts and buttons, buttons cut
// off by the screen or a phone's safe area, touch targets too small for a finger, texts too
// big for their boxes. Exit status 1 when anything is found.
#include <iostream>
#include <set>

#include "app/commands.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/render/font.h"
#include "engine/scene_io/scene_files.h"
#include "engine/ui/layout_report.h"
#include "engine/ui/modal_panel.h"

namespace rp {
namespace {

struct ScreenSize {
  int width = 0, height = 0;  // device pixels
  float ratio = 1;            // device pixels per CSS pixel
  std::string name;
  Vec2 css() const { return Vec2(float(width), float(height)) / ratio; }
};

const char* const kReferenceSizes[] = {"1280x720",   "1920x1080", "2400x1080@2.625",
                                       "1600x720@2", "1024x768",  "480x700"};

bool parseSize(const std::string& text, ScreenSize& out) {
  size_t x = text.find('x'), at = text.find('@');
  if (x == std::string::npos) return false;
  std::string w = text.substr(0, x), h = text.substr(x + 1, at == std::string::npos ? at : at - x - 1);
  if (!parseInt(w, 1, out.width) || !parseInt(h, 1, out.height)) return false;
  out.ratio = 1;
  if (at != std::string::npos) {
    char* end = nullptr;
    std::string r = text.substr(at + 1);
    out.ratio = std::strtof(r.c_str(), &end);
    if (r.empty() || *end != '\0' || !(out.ratio >= 1 && out.ratio <= 8)) return false;
  }
  out.name = text;
  return true;
}

// One look at a scene: a fresh runtime at the screen size with the given store values.
class Look {
 public:
  Look(const std::string& content, const ScreenSize& size,
       const std::vector<std::pair<std::string, int>>& store)
      : rt_(SettingsStore::inMemory()) {
    rt_.log().setEcho(false);
    std::string error;
    rt_.setSceneSource(std::make_unique<SceneFiles>(content, error));
    for (const auto& [key, value] : store) rt_.store().setInt(key, value);
    DeviceProfile profile;
    profile.platform = Platform::Android;  // the most buttons: every share button shows
    Device::of(rt_).setProfile(profile);
    Input::of(rt_).setWindowSize(size.css());
  }
  bool load(const std::string& scene, float seconds) {
    if (!rt_.loadSceneNow(scene)) return false;
    frames(int(seconds * 60));
    return true;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) rt_.frame(1.0f / 60);
  }
  Runtime& rt() { return rt_; }

 private:
  Runtime rt_;
};

void collectPanels(GameObject& object, std::vector<GameObject*>& out) {
  if (object.getComponent<ModalPanel>()) out.push_back(&object);
  for (auto& child : object.children()) collectPanels(*child, out);
}

class Report {
 public:
  Report(const Font& font, std::ostream& out) : font_(font), out_(out) {}

  void check(Runtime& rt, const ScreenSize& size, const std::string& scene,
             const std::string& state) {
    LayoutScreen screen;
    if (size.ratio > 1) screen = phoneScreen(size.css());
    for (const LayoutFinding& f : checkLayout(rt, font_, screen)) {
      // The same fault seen again in another state of the same scene and size is one fault.
      std::string key = scene + size.name + f.kind + f.path + f.detail;
      if (!seen_.insert(key).second) continue;
      out_ << scene << " " << size.name << " (" << state << "): " << f.kind << ": " << f.path
           << ": " << f.detail << "\n";
      ++count_;
    }
  }
  int count() const { return count_; }

 private:
  const Font& font_;
  std::ostream& out_;
  std::set<std::string> seen_;
  int count_ = 0;
};

// Each panel shown on its own, its parents opened with it, then put back as it was.
void checkPanels(Look& look, Report& report, const ScreenSize& size, const std::string& scene) {
  std::vector<GameObject*> panels;
  look.rt().forEachRoot([&](GameObject& root) { collectPanels(root, panels); });
  for (GameObject* panel : panels) {
    std::vector<std::pair<GameObject*, bool>> chain;
    for (GameObject* o = panel; o; o = o->parent()) chain.emplace_back(o, o->activeSelf());
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) it->first->setActive(true);
    look.frames(1);
    report.check(look.rt(), size, scene, panel->path());
    for (auto& [object, was] : chain) object->setActive(was);
    look.frames(1);
  }
}

// The first race on the paddles teaches; its hints and its closing message are looked at too.
void checkLesson(const std::string& content, Report& report, const ScreenSize& size,
                 const std::string& scene) {
  Look lesson(content, size, {{"controls", 1}, {"tutorialend", 0}, {"policyshow", 1}});
  if (!lesson.load(scene, 0.5f)) return;
  report.check(lesson.rt(), size, scene, "lesson");
  for (const char* closing : {"/HudCanvas/TuteText", "/HudCanvas/message Display"})
    if (GameObject* o = lesson.rt().find(closing)) o->setActive(true);
  lesson.frames(1);
  report.check(lesson.rt(), size, scene, "lesson's closing message");
}

}  // namespace

int layoutCommand(const CommandLine& cl) {
  const std::string content =
      cl.flags.count("--content") ? cl.flags.at("--content") : defaultContentDir();
  std::vector<ScreenSize> sizes;
  std::vector<std::string> asked;
  if (cl.repeated.count("--size")) asked = cl.repeated.at("--size");
  else asked.assign(std::begin(kReferenceSizes), std::end(kReferenceSizes));
  for (const std::string& text : asked) {
    ScreenSize s;
    if (!parseSize(text, s)) {
      std::cerr << "riverpaddle layout: --size takes WIDTHxHEIGHT or WIDTHxHEIGHT@RATIO (such as "
                   "2400x1080@2.625), not \"" << text << "\"\n";
      return 2;
    }
    sizes.push_back(s);
  }
  std::string error;
  SceneFiles files(content, error);
  if (!error.empty()) {
    std::cerr << "riverpaddle layout: " << error << "\n";
    return 2;
  }
  std::vector<std::string> scenes = cl.positional.empty() ? files.buildList() : cl.positional;
  Font font;
  if (!font.loadDefault(error)) {
    std::cerr << "riverpaddle layout: " << error << "\n";
    return 1;
  }
  Report report(font, std::cout);
  for (const std::string& scene : scenes) {
    for (const ScreenSize& size : sizes) {
      // The boot scene is looked at before it moves on to the menu, consent dialogue up.
      Look look(content, size, {{"policyshow", scene == "boot" ? 0 : 1}});
      if (!look.load(scene, scene == "boot" ? 0.2f : 0.5f)) {
        std::cerr << "riverpaddle layout: the scene \"" << scene << "\" cannot be loaded"
                  << (look.rt().log().lines().empty() ? "" : ": " + look.rt().log().lines().back())
                  << "\n";
        return 2;
      }
      report.check(look.rt(), size, scene, "as it opens");
      checkPanels(look, report, size, scene);
      if (look.rt().find("/HudCanvas/tutorialtext")) {
        Look manual(content, size, {{"controls", 1}, {"tutorialend", 3}, {"policyshow", 1}});
        if (manual.load(scene, 0.5f)) report.check(manual.rt(), size, scene, "paddles");
        checkLesson(content, report, size, scene);
      }
    }
  }
  std::cout << report.count() << " layout finding(s) in " << scenes.size() << " scene(s) at "
            << sizes.size() << " size(s)\n";
  return report.count() == 0 ? 0 : 1;
}

}  // namespace rp
