// The shipped main menu shows the chosen boat in the middle of the screen: its buttons keep
// clear of the boat, never over it, at every screen size the layout check looks at.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_meshes.h"
#include "engine/scene_io/scene_files.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_layout.h"
#include "game/frontend/menu.h"
#include "game/frontend/rotate_camera.h"

namespace rp::testing {
namespace {

const std::string kShippedContent = std::string(RP_TEST_FIXTURES) + "/../../content";
constexpr int kBoats = 4;
constexpr int kSettleFrames = 30;  // the camera has turned to the boat it orbits

struct ScreenCase {
  const char* name;
  Vec2 css;  // the window in CSS pixels, as a phone's browser reports it
};

// Where the boat's meshes fall on the canvas: the box around every vertex, in canvas units.
Rect boatOnCanvas(const Runtime& rt, const GameObject& boat, Vec2 canvasSize) {
  const Camera* camera = currentCamera(rt);
  if (!camera) return {};
  const Mat4 viewProjection =
      camera->projectionMatrix(canvasSize.x / canvasSize.y) * camera->viewMatrix();
  std::vector<MeshRenderer*> renderers;
  boat.getComponentsInChildren(renderers);
  Vec2 lo(1e9f), hi(-1e9f);
  for (const MeshRenderer* renderer : renderers) {
    MeshData mesh;
    if (!buildProceduralMesh(renderer->mesh, mesh)) continue;
    const Mat4 toClip = viewProjection * renderer->gameObject().transform().localToWorld();
    for (const Vertex& v : mesh.vertices) {
      const glm::vec4 clip = toClip * glm::vec4(v.position, 1);
      if (clip.w <= 0) continue;
      const Vec2 at = (Vec2(clip) / clip.w * 0.5f + 0.5f) * canvasSize;
      lo = glm::min(lo, at);
      hi = glm::max(hi, at);
    }
  }
  return hi.x < lo.x ? Rect{} : Rect{lo, hi - lo};
}

bool overlap(const Rect& a, const Rect& b) {
  return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

// Each button's rectangle against the boat's, as a failure message naming both; empty when
// they keep apart.
std::string buttonsOverBoat(const Runtime& rt, const GameObject& home) {
  const RotateCamera* camera = rt.findObjectOfType<RotateCamera>();
  const Canvas* canvas = rootCanvasOf(home);
  if (!camera || !camera->target || !canvas) return "no garage camera, boat or canvas";
  // The garage camera looks at the boat on show; the others wait out of view.
  const Rect boat = boatOnCanvas(rt, *camera->target, canvas->size());
  if (boat.size.x <= 0) return "the boat is not in view";
  std::vector<Button*> buttons;
  home.getComponentsInChildren(buttons);
  std::ostringstream found;
  for (const Button* button : buttons) {
    const std::optional<Rect> rect = widgetRect(button->gameObject());
    if (!rect || !overlap(*rect, boat)) continue;
    found << button->gameObject().path() << " at " << rect->min.x << "," << rect->min.y << " to "
          << rect->max().x << "," << rect->max().y << " lies over " << camera->target->name()
          << " at " << boat.min.x << "," << boat.min.y << " to " << boat.max().x << ","
          << boat.max().y << "\n";
  }
  return found.str();
}

class MenuHome : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(MenuHome, ButtonsStandAroundTheBoatOnShowNotOverIt) {
  Runtime rt(SettingsStore::inMemory());
  rt.log().setEcho(false);
  std::string error;
  rt.setSceneSource(std::make_unique<SceneFiles>(kShippedContent, error));
  ASSERT_EQ(error, "");
  DeviceProfile phone;
  phone.platform = Platform::Android;  // the most buttons: every share button shows
  Device::of(rt).setProfile(phone);
  Input::of(rt).setWindowSize(GetParam().css);
  ASSERT_TRUE(rt.loadSceneNow("menu"));
  auto settle = [&] {
    for (int i = 0; i < kSettleFrames; ++i) rt.frame(1.0f / 60);
  };
  settle();
  GameObject* home = rt.find("/Canvas/Home");
  menu* controller = rt.findObjectOfType<menu>();
  ASSERT_TRUE(home && controller);
  // Every boat of the garage comes back to the main screen as the one on show.
  for (int boat = 0; boat < kBoats; ++boat) {
    SCOPED_TRACE(boat);
    EXPECT_EQ(buttonsOverBoat(rt, *home), "");
    controller->NextCar();
    settle();
  }
}

// The sizes `riverpaddle layout` checks, in CSS pixels: desktops, phones held sideways
// (2400 x 1080 at 2.625, 1600 x 720 at 2), a tablet and a narrow window.
const ScreenCase kScreens[] = {{"desktop_1280x720", {1280, 720}},
                               {"desktop_1920x1080", {1920, 1080}},
                               {"phone_2400x1080", {2400 / 2.625f, 1080 / 2.625f}},
                               {"phone_1600x720", {800, 360}},
                               {"tablet_1024x768", {1024, 768}},
                               {"narrow_480x700", {480, 700}}};

INSTANTIATE_TEST_SUITE_P(ScreenSizes, MenuHome, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rp::testing
