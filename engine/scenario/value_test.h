#pragma once
// What an expectation may say about a probe's value: a plain value (equal, numbers within the
// tolerance) or an object of tests, {"<": V}, {"<=": V}, {">": V}, {">=": V},
// {"between": [A, B]}, {"contains": V}, {"length": N}, {"same": PROBE}, {"not": TEST}; every
// test in the object must hold. An object counts as tests only when all its keys are test
// names, so a probe whose value is itself an object can still be expected whole.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace rp {

bool isValueTest(const nlohmann::json& expected);
// Checks the tests' operands before anything runs; false with `error` naming the test.
bool checkExpectation(const nlohmann::json& expected, std::string& error);

// Reads another probe for {"same": PROBE}.
using ProbeReader =
    std::function<bool(const std::string& probe, nlohmann::json& out, std::string& error)>;

// Whether `actual` meets `expected`; false with `error` set when a probe named by a test did
// not resolve (`holds` is then meaningless).
bool meetsExpectation(const nlohmann::json& expected, const nlohmann::json& actual,
                      double tolerance, const ProbeReader& read, bool& holds, std::string& error);

}  // namespace rp
