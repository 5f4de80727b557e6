// Every text the scenes and templates carry can be drawn: each of its characters is in the
// game's font, so no label ever loses a character on screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/render/font.h"

namespace rp {
namespace {

namespace fs = std::filesystem;

// The "text" field of every Text component in a scene file, with where it is.
void collectTexts(const nlohmann::json& node, const std::string& where,
                  std::vector<std::pair<std::string, std::string>>& out) {
  if (node.is_array()) {
    for (const auto& item : node) collectTexts(item, where, out);
    return;
  }
  if (!node.is_object()) return;
  std::string here = node.contains("name") && node["name"].is_string()
                         ? where + "/" + node["name"].get<std::string>()
                         : where;
  if (node.value("type", "") == "Text" && node.contains("fields") &&
      node["fields"].contains("text") && node["fields"]["text"].is_string())
    out.emplace_back(here, node["fields"]["text"].get<std::string>());
  for (const auto& [key, value] : node.items()) collectTexts(value, here, out);
}

TEST(ContentText, EveryCharacterOfEveryTextIsInTheFont) {
  Font font;
  std::string error;
  if (!font.loadDefault(error)) GTEST_SKIP() << "no DejaVu font here: " << error;
  std::vector<std::pair<std::string, std::string>> texts;
  for (const char* folder : {"scenes", "templates"}) {
    for (const auto& entry : fs::directory_iterator(fs::path(RP_CONTENT_DIR) / folder)) {
      if (entry.path().extension() != ".json") continue;
      std::ifstream in(entry.path());
      collectTexts(nlohmann::json::parse(in), entry.path().filename().string(), texts);
    }
  }
  ASSERT_FALSE(texts.empty());
  for (const auto& [where, text] : texts) {
    for (size_t at = 0; at < text.size();) {
      uint32_t cp = nextCodepoint(text, at);
      if (cp == '\n') continue;
      EXPECT_TRUE(font.has(cp)) << where << ": U+" << std::hex << cp << " in \"" << text << "\"";
    }
  }
}

}  // namespace
}  // namespace rp
