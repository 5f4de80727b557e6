#include "app/scenario_hooks.h"

#include "app/bot/bot_step.h"
#include "engine/audio/audio_system.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/input/key.h"
#include "engine/platform/adverts.h"
#include "engine/platform/analytics.h"
#include "engine/platform/build_settings.h"
#include "engine/platform/device.h"
#include "engine/platform/loading_spinner.h"
#include "engine/platform/share_sheet.h"
#include "engine/platform/system_browser.h"
#include "engine/ui/event_system.h"

namespace rp {
namespace {
using StepKind = ScenarioStep::Kind;

bool key(Runtime& rt, const std::string& name, bool down, std::string& error) {
  Key k = keyFromName(name);
  if (k == Key::Unknown) return error = "unknown key \"" + name + "\"", false;
  Input& input = Input::of(rt);
  if (down) {
    input.pressKey(k);
  } else {
    input.releaseKey(k);
  }
  return true;
}

// Presses go through the event system exactly as a finger would, on the next frame.
bool pointer(Runtime& rt, GameObject& widget, StepKind action, int finger, std::string& error) {
  EventSystem& events = EventSystem::of(rt);
  bool ok = false;
  switch (action) {
    case StepKind::Press:
      ok = finger < 0 ? events.pressWidget(widget) : events.pressWidget(widget, finger);
      break;
    case StepKind::Release:
      ok = finger < 0 ? events.releaseWidget(widget) : events.releaseWidget(widget, finger);
      break;
    default:
      ok = events.clickWidget(widget);
      break;
  }
  if (!ok) error = widget.path() + " cannot take that touch (see the log)";
  return ok;
}
// A drag holds the mouse on the desktop and a finger on a phone unless the step names one.
bool drag(Runtime& rt, GameObject& widget, ScenarioHooks::DragPart part, int& finger, float dx,
          float dy, std::string& error) {
  EventSystem& events = EventSystem::of(rt);
  bool ok = false;
  switch (part) {
    case ScenarioHooks::DragPart::Down: {
      if (finger == ScenarioHooks::kPlatformPointer) {
        const Platform p = Device::of(rt).platform();
        finger = p == Platform::Android || p == Platform::IPhone ? events.freeFinger() : kMousePointer;
      }
      ok = events.pressWidget(widget, finger);
      break;
    }
    case ScenarioHooks::DragPart::Move: ok = events.dragWidget(widget, finger, Vec2(dx, dy)); break;
    case ScenarioHooks::DragPart::Up: ok = events.releaseWidget(widget, finger, Vec2(dx, dy)); break;
  }
  if (!ok) error = widget.path() + " cannot take that drag (see the log)";
  return ok;
}

// Finishes or closes the rewarded video on show, as a player watching it would.
bool advert(Runtime& rt, const std::string& action, std::string& error) {
  return Adverts::of(rt).finishVideo(action == "watch", error);
}
// Every service record a scenario may probe exists from the first frame, even before the game
// has used it ("analytics" is an empty list, not an unknown probe).
bool installServices(Runtime& rt, const std::string& contentDir, std::string& error) {
  AudioOptions audio;
  audio.contentDir = contentDir;  // sounds come from the same content as everything else
  AudioSystem::install(rt, audio);
  Device::of(rt);
  Adverts::of(rt);  // "advert" reads as not started until the game starts it
  Analytics::of(rt);
  LoadingSpinner::of(rt);
  SystemBrowser::of(rt);
  ShareSheet::of(rt);
  return BuildSettings::of(rt).load(contentDir + "/settings.json", error);
}
}  // namespace

const ScenarioHooks& scenarioHooks() {
  static const ScenarioHooks hooks = [] {
    ScenarioHooks h;
    h.key = key;
    h.pointer = pointer;
    h.drag = drag;
    h.advert = advert;
    h.installServices = installServices;
    h.steps = {bot::scenarioStep()};
    return h;
  }();
  return hooks;
}

}  // namespace rp
