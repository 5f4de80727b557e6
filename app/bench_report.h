#pragma once
// The bench command's output: the machine it ran on, and its figures as a table.
#include <ostream>

#include <nlohmann/json.hpp>

namespace rp {

nlohmann::json machineDescription();
void printBenchTable(std::ostream& out, const nlohmann::json& report);

}  // namespace rp
