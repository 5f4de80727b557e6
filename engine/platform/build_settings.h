#pragma once
// Build settings: web addresses, store pages, share texts and advert identifiers that the game
// reads but a player never changes. They live in one file, content/settings.json, a flat object
// of names to texts or numbers, so that nothing of the kind is written into the code.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/service.h"

namespace rp {

class Runtime;

class BuildSettings : public Service {
 public:
  static BuildSettings& of(Runtime& rt);

  // Reads the settings file; false with `error` naming the file and what is wrong. A missing
  // file is not an error: the game then runs with every setting empty.
  bool load(const std::string& path, std::string& error);
  void set(const nlohmann::json& values) { values_ = values; }

  std::string text(std::string_view name) const;  // "" when absent or not a text
  bool has(std::string_view name) const { return values_.contains(std::string(name)); }

  bool probe(std::string_view name, nlohmann::json& out) const override;
  // "settings.NAME": a text or a number, until this runtime ends (the file is left alone).
  bool setProbe(std::string_view name, const nlohmann::json& value, std::string& error) override;

 private:
  nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace rp
