// Widgets take their settings from scene data by field name, and scenarios read them back.
#include <gtest/gtest.h>

#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_test_support.h"

namespace rp::testing {
namespace {

// Resolves references against the live runtime, so scene data in a test can name objects the
// fixture has already made, such as "/Probe".
class RuntimeRefs : public RefContext {
 public:
  explicit RuntimeRefs(Runtime& rt) : rt_(rt) {}
  GameObject* resolve(const json& ref, std::string& error) override {
    GameObject* o = rt_.find(ref.at("ref").get<std::string>());
    // A failed lookup returns null and fills error; the caller needs both to tell what went wrong.
    if (!o) error = "no such object";
    return o;
  }

 private:
  Runtime& rt_;
};

class WidgetFields : public UiTest {
 protected:
  // Sets fields as the scene loader does; returns the first error.
  std::string set(Component& c, const json& fields) {
    // Fields are applied one by one and the first failure ends the loop, so those already read
    // stay set. An empty string means every field was accepted.
    RuntimeRefs refs(rt);
    for (auto& [name, value] : fields.items()) {
      const FieldInfo* f = c.type().field(name);
      if (!f) return "no field " + name;
      std::string error;
      if (!f->read(c, value, refs, error)) return error;
    }
    return "";
  }
};

TEST_F(WidgetFields, SceneDataSetsTextAndButtonAndScenariosReadThemBack) {
  auto& label = placed("startingtext", nullptr, {0, 0}, {100, 50}).addComponent<Text>();
  ASSERT_EQ(
      set(label,
          {{"text", "3"}, {"fontSize", 40}, {"alignment", "UpperLeft"}, {"color", "#ff0000"}}),
      "");
  EXPECT_EQ(label.alignment, TextAnchor::UpperLeft);
  // Settings are written back in a fixed form whatever was read: the alignment as its name, the
  // "#ff0000" colour as four numbers with full alpha.
  EXPECT_EQ(label.type().field("alignment")->write(label), json("UpperLeft"));
  EXPECT_EQ(label.type().field("color")->write(label), json::array({1.0, 0.0, 0.0, 1.0}));
  json enabled;
  label.setEnabled(false);
  ASSERT_TRUE(label.probeExtra("enabled", enabled));
  EXPECT_EQ(enabled, false);

  Button& b = button("btnmanul", nullptr, {200, 200}, {100, 100});
  // Only onClick is replaced. The press and release notes made by button() remain, which is why
  // the last list below mixes "btnmanul press" with "Manual_ctrl".
  ASSERT_EQ(set(b, {{"interactable", false},
                    {"onClick",
                     {{{"target", {{"ref", "/Probe"}, {"component", "UiProbe"}}},
                       {"op", "Note"},
                       {"arg", "Manual_ctrl"}}}}}),
            "");
  // While the button is not interactable the click must leave no trace, not even a press; the same
  // click works once the field is set back.
  EventSystem::of(rt).clickWidget(b.gameObject());
  frame();
  EXPECT_TRUE(heard().empty());
  ASSERT_EQ(set(b, {{"interactable", true}}), "");
  EventSystem::of(rt).clickWidget(b.gameObject());
  frame();
  EXPECT_EQ(heard(),
            (std::vector<std::string>{"btnmanul press", "btnmanul release", "Manual_ctrl"}));
}

TEST_F(WidgetFields, NamedSettingsRefuseUnknownNamesWithTheChoices) {
  auto& label = placed("TimeText", nullptr, {0, 0}, {100, 50}).addComponent<Text>();
  // "Middle" is only part of a real name, so it is refused, and the error has to offer the full
  // names.
  std::string error = set(label, {{"alignment", "Middle"}});
  EXPECT_NE(error.find("\"MiddleCenter\""), std::string::npos) << error;
  auto& img = placed("Fill", nullptr, {0, 0}, {100, 50}).addComponent<Image>();
  EXPECT_EQ(set(img, {{"fillMethod", "Radial"}, {"fillAmount", 0.5}, {"sprite", "coin"}}), "");
  EXPECT_EQ(img.fillMethod, FillMethod::Radial);
  // A number is refused as well; this setting is given by name.
  EXPECT_NE(set(img, {{"fillMethod", 9}}), "");
}

}  // namespace
}  // namespace rp::testing
