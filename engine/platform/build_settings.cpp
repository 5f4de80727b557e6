/*
 * Holds a flat JSON object of settings and answers lookups by name. load checks the whole document
 * before replacing values_, so a rejected file leaves the earlier settings in force. Probes reach
 * the same object, so a value set through setProbe is what text and has see afterwards.
 */
#include "engine/platform/build_settings.h"

#include <fstream>
#include <sstream>

#include "engine/core/runtime.h"

namespace rp {

BuildSettings& BuildSettings::of(Runtime& rt) {
  if (auto* s = rt.service<BuildSettings>()) return *s;
  return rt.addService(std::make_unique<BuildSettings>());
}

bool BuildSettings::load(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return true;
  std::stringstream text;
  text << in.rdbuf();
  // The false makes a syntax error yield a discarded value instead of an exception; the true
  // allows comments in the file.
  nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false, true);
  if (doc.is_discarded() || !doc.is_object()) {
    error = path + ": expected a JSON object of setting names and values";
    return false;
  }
  for (auto& [name, value] : doc.items()) {
    if (!value.is_string() && !value.is_number()) {
      error = path + ": setting \"" + name + "\" must be a text or a number";
      return false;
    }
  }
  values_ = std::move(doc);
  return true;
}

std::string BuildSettings::text(std::string_view name) const {
  auto it = values_.find(std::string(name));
  return it != values_.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool BuildSettings::probe(std::string_view name, nlohmann::json& out) const {
  if (!name.starts_with("settings.")) return false;
  // 9 is the length of "settings.", so "settings.title" looks up "title"; an unknown name answers
  // null.
  auto it = values_.find(std::string(name.substr(9)));
  out = it == values_.end() ? nlohmann::json() : *it;
  return true;
}

bool BuildSettings::setProbe(std::string_view name, const nlohmann::json& value,
                             std::string& error) {
  if (!name.starts_with("settings.")) return false;
  // True means the name belongs to this service, not that the value was accepted: a refusal also
  // returns true, with error set.
  if (name.size() == 9) return error = "settings.NAME needs a setting's name", true;
  if (!value.is_string() && !value.is_number())
    return error = std::string(name) + " takes a text or a number, as the settings file does", true;
  values_[std::string(name.substr(9))] = value;
  return true;
}

}  // namespace rp
