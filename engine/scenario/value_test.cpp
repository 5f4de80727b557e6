/*
 * Decides whether a probe's value meets an expectation, in two phases that mirror each other.
 * checkExpectation validates the operands before a run; meetsExpectation then evaluates them
 * without testing their types again, so it relies on the first phase having passed. Both come back
 * to themselves through "not", whose operand is a whole expectation. What is not an object of
 * tests goes to valuesMatch.
 */
#include "engine/scenario/value_test.h"

#include <set>

#include "engine/scenario/runner.h"

namespace rp {
namespace {
using json = nlohmann::json;

// A name added here needs a branch in checkTest, which otherwise accepts any operand, and one in
// meetsTest, which otherwise treats it as "not".
const std::set<std::string>& testNames() {
  static const std::set<std::string> names = {"<",       "<=",     ">",    ">=",  "between",
                                              "contains", "length", "same", "not"};
  return names;
}

bool checkTest(const std::string& name, const json& v, std::string& e) {
  if (name == "<" || name == "<=" || name == ">" || name == ">=") {
    if (!v.is_number()) return e = "\"" + name + "\" takes a number", false;
  } else if (name == "between") {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number() ||
        v[0].get<double>() > v[1].get<double>())
      return e = "\"between\" takes [LOW, HIGH] with LOW <= HIGH", false;
  } else if (name == "length") {
    if (!v.is_number_integer() || v.get<int64_t>() < 0)
      return e = "\"length\" takes a whole number, 0 or more", false;
  } else if (name == "same") {
    if (!v.is_string() || v.get<std::string>().empty()) return e = "\"same\" takes a probe name", false;
  } else if (name == "not") {
    // A plain operand is fine too: {"not": 5} has nothing to check and passes.
    return checkExpectation(v, e);
  }
  return true;  // "contains" takes any value
}

// The size a "length" test measures: list elements, text characters (bytes) or object keys.
bool sizeOf(const json& actual, size_t& n) {
  if (actual.is_string()) return n = actual.get_ref<const std::string&>().size(), true;
  if (actual.is_array() || actual.is_object()) return n = actual.size(), true;
  return false;
}

// An element matches a "contains" value when equal to it, or, for objects, when every key the
// value gives matches (so a delayed call is found by its name whatever its due time).
bool elementMatches(const json& v, const json& element, double tolerance) {
  if (!v.is_object() || !element.is_object()) return valuesMatch(v, element, tolerance);
  // Keys the element has beyond those asked for are ignored: {"name": "a"} matches {"name": "a",
  // "due": 3}. The values under the keys are compared whole.
  for (auto& [key, want] : v.items())
    if (!element.contains(key) || !valuesMatch(want, element[key], tolerance)) return false;
  return true;
}

// Looks for a substring in a text, a subset of fields in an object and one matching element in a
// list. Other pairs, such as a number sought in a text, do not match, and neither does anything in
// an empty list.
bool contains(const json& actual, const json& v, double tolerance) {
  if (actual.is_string() && v.is_string())
    return actual.get_ref<const std::string&>().find(v.get_ref<const std::string&>()) != std::string::npos;
  // A record (the advert stand-in's, say) contains the fields it has with those values.
  if (actual.is_object() && v.is_object()) return elementMatches(v, actual, tolerance);
  if (!actual.is_array()) return false;
  for (const json& element : actual)
    if (elementMatches(v, element, tolerance)) return true;
  return false;
}

// The return value says whether the test could be evaluated; the verdict goes to `holds`. A value
// of the wrong type is a verdict of false and not an error.
bool meetsTest(const std::string& name, const json& v, const json& actual, double tolerance,
               const ProbeReader& read, bool& holds, std::string& e) {
  const bool number = actual.is_number();
  const double a = number ? actual.get<double>() : 0;
  if (name == "<") return holds = number && a < v.get<double>(), true;
  if (name == "<=") return holds = number && a <= v.get<double>(), true;
  if (name == ">") return holds = number && a > v.get<double>(), true;
  if (name == ">=") return holds = number && a >= v.get<double>(), true;
  if (name == "between")
    return holds = number && a >= v[0].get<double>() && a <= v[1].get<double>(), true;
  if (name == "contains") return holds = contains(actual, v, tolerance), true;
  if (name == "length") {
    size_t n = 0;
    // A number, a boolean or null has no size, so the test does not hold.
    return holds = sizeOf(actual, n) && n == v.get<size_t>(), true;
  }
  if (name == "same") {
    json other;
    if (!read(v.get<std::string>(), other, e)) return false;
    return holds = valuesMatch(other, actual, tolerance), true;
  }
  // "not"
  if (!meetsExpectation(v, actual, tolerance, read, holds, e)) return false;
  // Wrong types are inverted as well: for the text "abc", {"<": 5} does not hold, so {"not": {"<":
  // 5}} does.
  return holds = !holds, true;
}
}  // namespace

bool isValueTest(const json& expected) {
  // An empty object is a plain value, so {} expects an empty object. It also means an object of
  // tests has at least one test to set `holds`.
  if (!expected.is_object() || expected.empty()) return false;
  for (auto& [key, v] : expected.items())
    if (!testNames().count(key)) return false;
  return true;
}

bool checkExpectation(const json& expected, std::string& error) {
  if (!isValueTest(expected)) return true;
  for (auto& [key, v] : expected.items())
    if (!checkTest(key, v, error)) return false;
  return true;
}

bool meetsExpectation(const json& expected, const json& actual, double tolerance,
                      const ProbeReader& read, bool& holds, std::string& error) {
  if (!isValueTest(expected)) return holds = valuesMatch(expected, actual, tolerance), true;
  for (auto& [key, v] : expected.items()) {
    if (!meetsTest(key, v, actual, tolerance, read, holds, error)) return false;
    // One failed test settles the matter. Tests after it are not evaluated, so a "same" among them
    // reports no unreadable probe.
    if (!holds) return true;
  }
  return true;
}

}  // namespace rp
