/*
 * Loads one settings object from a missing, a valid and then a rejected JSON file, to show which
 * values each load leaves behind.
 */
#include "engine/platform/build_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace rp {
namespace {
namespace fs = std::filesystem;

TEST(BuildSettings, ReadsTextsAndNumbersAndRejectsOtherValuesByName) {
  fs::path file = fs::temp_directory_path() / ("rp_settings_" + std::to_string(::getpid()) + ".json");
  BuildSettings s;
  std::string error;
  EXPECT_TRUE(s.load(file.string(), error)) << "a missing file leaves every setting empty";
  // The unnamed stream is closed at the end of the statement, so the text is on disk before load()
  // reads it.
  std::ofstream(file) << R"({"privacyPolicyUrl": "https://example.org/privacy", "shareDelay": 2})";
  ASSERT_TRUE(s.load(file.string(), error)) << error;
  EXPECT_EQ(s.text("privacyPolicyUrl"), "https://example.org/privacy");
  EXPECT_EQ(s.text("missing"), "");
  nlohmann::json probe;
  ASSERT_TRUE(s.probe("settings.shareDelay", probe));
  EXPECT_EQ(probe, 2);
  // An array is neither text nor number; the error must name its key.
  std::ofstream(file) << R"({"adIds": ["a", "b"]})";
  EXPECT_FALSE(s.load(file.string(), error));
  EXPECT_NE(error.find("\"adIds\""), std::string::npos) << error;
  EXPECT_EQ(s.text("privacyPolicyUrl"), "https://example.org/privacy");  // the good values stay
  fs::remove(file);
}

}  // namespace
}  // namespace rp
