// The game in a browser tab. The page's address chooses the device profile and, for tests, the
// first scene (?scene=NAME); the browser calls one turn of the game per animation frame. The
// page (shell.html) sizes the canvas, goes full screen and wakes the sound on the first touch.
#include <emscripten.h>

#include <iostream>
#include <memory>
#include <string>

#include "app/play_session.h"
#include "app/replay/ghost_loader.h"
#include "app/replay/run_recorder.h"
#include "app/web/canvas_fit.h"
#include "app/web/run_shelf_web.h"
#include "engine/core/runtime.h"
#include "engine/platform/device_query.h"
#include "engine/scenario/probe.h"
#include "game/racecontrol/game_manager.h"

namespace {

// The page's one session: the browser's frame callback and rp_probe reach it through here.
rp::PlaySession* g_session = nullptr;
rp::BackingBudget g_canvasBudget;

// clang-format off
EM_JS(char*, rp_page_text, (int which), {
  var text = which === 0 ? window.location.search : navigator.userAgent;
  var size = lengthBytesUTF8(text) + 1;
  var out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});
// True while the page shows its rotate notice: the same test as the notice's style rule.
EM_JS(int, rp_page_upright, (), {
  return window.matchMedia('(orientation: portrait) and (pointer: coarse)').matches ? 1 : 0;
});
// clang-format on

std::string pageText(int which) {
  char* raw = rp_page_text(which);
  std::string text = raw ? raw : "";
  free(raw);
  return text;
}

// The race never runs behind the rotate notice: while it shows, a running race is paused as by
// its pause button, and turning the phone back leaves it on the pause panel.
void pauseBehindNotice() {
  if (!rp_page_upright()) return;
  if (auto* gm = g_session->runtime().findObjectOfType<rp::GameManager>()) gm->ScreenUpright(1);
}

void turn(void*) {
  rp::fitCanvas(g_canvasBudget);
  pauseBehindNotice();
  if (!g_session->turn()) emscripten_cancel_main_loop();
}

}  // namespace

// For the page and its tests: any scenario probe ("store.KEY", "scene.name", "boat.v"...) as
// {"value": ...} or {"error": "..."}. The text lasts until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* rp_probe(const char* name) {
  static std::string answer;
  nlohmann::json out = nlohmann::json::object();
  std::string error;
  nlohmann::json value;
  if (!g_session) {
    out["error"] = "the game has not started";
  } else if (readProbe(g_session->runtime(), name ? name : "", value, error)) {
    out["value"] = value;
  } else {
    out["error"] = error;
  }
  answer = out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return answer.c_str();
}

int main() {
  const std::string query = pageText(0);
  g_canvasBudget = rp::budgetFromQuery(query);
  rp::PlayOptions options;
  options.content = RP_CONTENT_DIR;
  options.store = "riverpaddle/settings";  // the page's local storage entry
  options.scene = rp::queryValue(query, "scene");
  options.window.vsync = false;  // the browser paces the frames
  options.echoLog = true;        // the browser's console is where engineers look
  options.paced = false;
  options.timedByInterval = true;
  options.device.platform = rp::platformFromUserAgent(pageText(1));
  // The page keeps every level attempt in local storage, and races each level's best as a ghost.
  options.prepare = [content = options.content](rp::Runtime& rt) {
    rp::keepRunsAndRaceGhosts(rt, content, rp::browserShelf());
    return true;
  };
  std::vector<std::string> problems;
  rp::applyDeviceQuery(query, options.device, problems);
  for (const std::string& problem : problems) std::cerr << "riverpaddle: " << problem << "\n";
  int status = 1;
  std::unique_ptr<rp::PlaySession> session = rp::PlaySession::start(options, status);
  if (!session) return status;
  g_session = session.release();
  emscripten_set_main_loop_arg(turn, g_session, 0, true);
  return 0;
}
