// Loading scenes and templates from files, and the errors a designer sees for bad ones.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/runtime.h"
#include "engine/scene_io/scene_files.h"
#include "tests/support/recorder.h"

namespace rp {
namespace {
using test::Recorder;
namespace fs = std::filesystem;

// Builds a runtime that reads its scenes from the given content folder, the shared fixture one by
// default. With the echo off, lines() is still filled, and that is where the tests read messages
// from. The error text is checked with EXPECT because gtest's ASSERT macros need a function
// returning void, so a caller still gets its runtime after a failure.
std::unique_ptr<Runtime> fixtureRuntime(const std::string& content = RP_TEST_FIXTURES "/content") {
  auto rt = std::make_unique<Runtime>();
  rt->log().setEcho(false);
  std::string error;
  rt->setSceneSource(std::make_unique<SceneFiles>(content, error));
  EXPECT_EQ(error, "");
  return rt;
}

TEST(SceneLoading, FieldsReferencesAndTemplateOverridesAreSet) {
  auto rt = fixtureRuntime();
  // The numbers and texts below mirror the fixture's fixture_level scene and crate template, so a
  // change to either means changing them here too.
  ASSERT_TRUE(rt->loadSceneNow("fixture_level"));
  GameObject* controller = rt->find("/GameController");
  ASSERT_NE(controller, nullptr);
  auto* r = controller->getComponent<Recorder>();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->label, "controller");
  EXPECT_FLOAT_EQ(r->speed, 2.5f);
  EXPECT_TRUE(r->flag);
  EXPECT_EQ(r->offset, Vec3(1, 2, 3));
  // Panel is inactive, as the end of this test checks, so both the reference and find must reach
  // objects that are switched off.
  EXPECT_EQ(r->target, rt->find("/HudCanvas/Panel"));
  EXPECT_EQ(r->numbers, (std::vector<int>{3, 1, 2}));
  EXPECT_EQ(r->spawn.path, "templates/crate.json");
  // The size is asserted first because indexing a shorter vector is undefined.
  ASSERT_EQ(r->targets.size(), 2u);
  EXPECT_EQ(r->targets[0], rt->find("/HudCanvas"));
  // A reference to an object defined later in the file, to a component on it.
  GameObject* crate = rt->find("/Crate");
  ASSERT_NE(crate, nullptr);
  EXPECT_EQ(r->partner, crate->getComponent<Recorder>());
  // The instance keeps the template's values, with its overrides on top.
  EXPECT_EQ(crate->tag(), "crate");
  EXPECT_EQ(r->partner->label, "crate");
  EXPECT_EQ(r->partner->counter, 7);
  EXPECT_EQ(r->partner->target, crate->find("Lid"));  // relative to the template's root
  EXPECT_FALSE(crate->find("Lid")->activeSelf());
  EXPECT_NEAR(crate->transform().position().x, 4, 1e-6);
  // Header values.
  GameObject* panel = rt->find("/HudCanvas/Panel");
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(panel->layer(), 5);
  EXPECT_NEAR(panel->transform().localEulerAngles().y, 90, 1e-3);
  EXPECT_EQ(panel->transform().localScale(), Vec3(2));
}

TEST(SceneLoading, TemplatesInstantiateAtAPose) {
  auto rt = fixtureRuntime();
  ASSERT_TRUE(rt->loadSceneNow("fixture_level"));
  // The pose goes in as a quaternion and is read back in degrees, so the angle picks up rounding
  // and gets the wider tolerance, 1e-3 against 1e-6 for the position.
  GameObject* spawned = rt->instantiate("templates/crate.json", {0, 0, 9}, quatFromEulerDegrees({0, 180, 0}));
  ASSERT_NE(spawned, nullptr);
  EXPECT_NEAR(spawned->transform().position().z, 9, 1e-6);
  EXPECT_NEAR(spawned->transform().eulerAngles().y, 180, 1e-3);
  // No frame has run since instantiate, so the component must be live as soon as the call returns.
  EXPECT_TRUE(spawned->getComponent<Recorder>()->isActiveAndEnabled());
  // A template that cannot be found gives null and leaves its path in the last log line.
  EXPECT_EQ(rt->instantiate("templates/none.json", {}, {}), nullptr);
  EXPECT_NE(rt->log().lines().back().find("templates/none.json"), std::string::npos);
}

// A scene of one chain of objects `levels` deep.
std::string chainScene(int levels) {
  // Builds from the inside out: the innermost object first, then one parent around it per pass.
  // chainScene(3) wraps twice and gives /o/o/o; a value below 2 gives the single object.
  std::string object = R"({"name": "o"})";
  for (int i = 1; i < levels; ++i) object = R"({"name": "o", "children": [)" + object + "]}";
  return R"({"objects": [)" + object + "]}";
}

// A scene whose "meta" nests `levels` lists deep.
std::string deepMetaScene(int levels) {
  // deepMetaScene(2) gives {"meta": [[]], "objects": []}. levels must not be negative, since the
  // cast to size_t would turn it into a huge length.
  return R"({"meta": )" + std::string(size_t(levels), '[') + std::string(size_t(levels), ']') +
         R"(, "objects": []})";
}

// Bad scene files, each with the words its message must contain.
struct BadScene {
  // Becomes the tail of the test's name, so it must be unique among the cases and hold only
  // letters and digits.
  const char* name;
  // Owned as a string because some texts are built at run time by chainScene and deepMetaScene.
  std::string text;
  // Each piece is searched for on its own in the same log line, so their order here does not
  // matter.
  std::vector<const char*> message;
};

class SceneErrors : public ::testing::TestWithParam<BadScene> {};

// Each case writes a small content folder, loads its good scene, then tries the bad one over it.
// The load must fail, leave the good scene running and end the log with a line that holds all the
// case's words.
TEST_P(SceneErrors, AreReportedWithFileObjectAndField) {
  // The process id keeps test processes running at the same time out of each other's folders.
  // Cases within one process share the name and so rely on running one after another.
  fs::path dir = fs::temp_directory_path() / ("rp_scene_errors_" + std::to_string(::getpid()));
  fs::create_directories(dir / "scenes");
  fs::create_directories(dir / "templates");
  // Both scenes are in the build list, so "bad" is refused for what its file holds and not for
  // being unlisted.
  std::ofstream(dir / "build.json") << R"({"scenes": ["good", "bad"]})";
  std::ofstream(dir / "scenes/good.json") << R"({"objects": [{"name": "Ok"}]})";
  // The temporary stream closes at the end of its statement, so the whole text is written out
  // before the runtime reads it.
  std::ofstream(dir / "scenes/bad.json") << GetParam().text;
  std::ofstream(dir / "templates/box.json") << R"({"name": "box"})";
  // The wrong value sits in a child of the template, so the message has to carry the template's
  // file name and a path inside it, /crate/Lid.
  std::ofstream(dir / "templates/bad_field.json")
      << R"({"name": "crate", "children": [{"name": "Lid", "components": [{"type": "Recorder", "fields": {"counter": "lots"}}]}]})";
  // A template with itself as a child would expand without end if the loader did not stop at the
  // cycle.
  std::ofstream(dir / "templates/loop.json") << R"({"name": "loop", "children": [{"instance": "templates/loop.json"}]})";
  // fixtureRuntime expects no error here, so opening the folder must not complain about the broken
  // scene and templates lying in it.
  auto rt = fixtureRuntime(dir.string());
  ASSERT_TRUE(rt->loadSceneNow("good"));
  EXPECT_FALSE(rt->loadSceneNow("bad"));
  // The running scene stays as it was.
  EXPECT_EQ(rt->activeScene().name(), "good");
  EXPECT_NE(rt->find("/Ok"), nullptr);
  // back() on an empty log would be undefined, so this check has to stop the test.
  ASSERT_FALSE(rt->log().lines().empty());
  // Only the last line is read, so the failed load must not log anything after the message itself.
  const std::string& line = rt->log().lines().back();
  for (const char* word : GetParam().message) EXPECT_NE(line.find(word), std::string::npos) << line;
  fs::remove_all(dir);
}

// Several cases sit past a limit. chainScene(101) is one level over the 100 allowed. Layer
// 4294967296 is 2 to the 32nd, which cut to 32 bits would become 0, a valid layer, so the range
// has to be checked before narrowing. 18446744073709551615 is the largest unsigned 64-bit value,
// too big for a signed one. 1e39 is above a float's largest value, about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneErrors,
    ::testing::Values(
        BadScene{"UnknownType", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
                 {"scenes/bad.json", "/A", "unknown component type \"Nope\""}},
        BadScene{"UnknownField",
                 R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"sped": 1}}]}]})",
                 {"/A", "Recorder has no field \"sped\""}},
        BadScene{"WrongType",
                 R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Recorder", "fields": {"counter": 1.5}}]}]}]})",
                 {"/A/B", "Recorder.counter", "expected an integer"}},
        BadScene{"DanglingRef",
                 R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"target": {"ref": "/Missing"}}}]}]})",
                 {"/A", "Recorder.target", "\"/Missing\" names no object"}},
        BadScene{"WrongComponentRef",
                 R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"partner": {"ref": "/B"}}}]}, {"name": "B"}]})",
                 {"Recorder.partner", "/B has no component"}},
        BadScene{"MissingTemplate", R"({"objects": [{"instance": "templates/gone.json"}]})",
                 {"scenes/bad.json", "templates/gone.json"}},
        BadScene{"MissingTemplateField",
                 R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"spawn": {"template": "templates/gone.json"}}}]}]})",
                 {"Recorder.spawn", "templates/gone.json"}},
        BadScene{"BrokenFieldInATemplate", R"({"objects": [{"instance": "templates/bad_field.json"}]})",
                 {"templates/bad_field.json", "/crate/Lid", "Recorder.counter"}},
        BadScene{"TemplateCycle", R"({"objects": [{"instance": "templates/loop.json"}]})",
                 {"contains itself"}},
        BadScene{"UnknownObjectKey", R"({"objects": [{"name": "A", "colour": 1}]})",
                 {"/A", "unknown key \"colour\""}},
        BadScene{"BadLayer", R"({"objects": [{"name": "A", "layer": 40}]})", {"/A", "layer"}},
        BadScene{"NotJson", R"({"objects": [)", {"scenes/bad.json", "not valid JSON"}},
        BadScene{"BadOverride",
                 R"({"objects": [{"instance": "templates/box.json", "overrides": [{"path": "nowhere", "active": false}]}]})",
                 {"/box", "no object \"nowhere\" in the template"}},
        BadScene{"OverridePathNotAText",
                 R"({"objects": [{"instance": "templates/box.json", "overrides": [{"path": 5, "active": false}]}]})",
                 {"scenes/bad.json", "/box", "override", "\"path\" must be a text"}},
        BadScene{"LayerPast32Bits", R"({"objects": [{"name": "A", "layer": 4294967296}]})",
                 {"/A", "\"layer\" must be an integer from 0 to 31"}},
        BadScene{"NulInATemplatePath", R"({"objects": [{"instance": "templates/box.json\u0000.x"}]})",
                 {"\"templates/box.json\"", "NUL"}},
        BadScene{"ModelOutsideTheContent",
                 R"({"objects": [{"name": "A", "components": [{"type": "MeshRenderer", "fields": {"mesh": "../../etc/boat.obj"}}]}]})",
                 {"/A", "MeshRenderer.mesh", "leaves the content folder"}},
        BadScene{"SoundOutsideTheContent",
                 R"({"objects": [{"name": "A", "components": [{"type": "AudioSource", "fields": {"clip": "/tmp/splash.wav"}}]}]})",
                 {"/A", "AudioSource.clip", "relative to the content folder"}},
        BadScene{"IntegerPast64Bits",
                 R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"counter": 18446744073709551615}}]}]})",
                 {"/A", "Recorder.counter", "integer out of range"}},
        BadScene{"NumberPastAFloat",
                 R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"speed": 1e300}}]}]})",
                 {"/A", "Recorder.speed", "number out of range"}},
        BadScene{"PositionPastAFloat", R"({"objects": [{"name": "A", "transform": {"position": [1e39, 0, 0]}}]})",
                 {"/A", "transform.position", "number out of range"}},
        BadScene{"ObjectsNestedTooDeep", chainScene(101), {"scenes/bad.json", "nest more than 100 levels deep"}},
        BadScene{"FileNestedTooDeep", deepMetaScene(20000), {"scenes/bad.json", "nested more than 256 levels deep"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SceneLoading, ATreeAHundredObjectsDeepLoads) {
  fs::path dir = fs::temp_directory_path() / ("rp_scene_deep_" + std::to_string(::getpid()));
  fs::create_directories(dir / "scenes");
  std::ofstream(dir / "build.json") << R"({"scenes": ["deep"]})";
  std::ofstream(dir / "scenes/deep.json") << chainScene(100);
  auto rt = fixtureRuntime(dir.string());
  // The log line is streamed only when the assertion fails, so back() is not called on a log that
  // a good load may leave empty.
  ASSERT_TRUE(rt->loadSceneNow("deep")) << rt->log().lines().back();
  std::string path;
  // Every object in the chain is named "o", so the innermost one's path is "/o" a hundred times
  // over.
  for (int i = 0; i < 100; ++i) path += "/o";
  EXPECT_NE(rt->find(path), nullptr);
  fs::remove_all(dir);
}

TEST(BuildList, RejectsDuplicatesAndPaths) {
  std::vector<std::string> names;
  std::string error;
  // A repeated name is refused even when another stands between, and the message quotes it.
  EXPECT_FALSE(parseBuildList(nlohmann::json::parse(R"({"scenes": ["a", "b", "a"]})"), names, error));
  EXPECT_NE(error.find("\"a\" is listed twice"), std::string::npos);
  EXPECT_FALSE(parseBuildList(nlohmann::json::parse(R"({"scenes": ["../etc"]})"), names, error));
  EXPECT_TRUE(parseBuildList(nlohmann::json::parse(R"({"scenes": ["boot", "menu"]})"), names, error));
  // The two refused calls were given the same vector, so a successful call must leave its own list
  // and nothing from before.
  EXPECT_EQ(names, (std::vector<std::string>{"boot", "menu"}));
}

}  // namespace
}  // namespace rp
