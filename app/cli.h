#pragma once
// The command line: `riverpaddle SUBCOMMAND [ARGS] [FLAGS]`.
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace rp {

struct CommandLine {
  std::string command;                        // play, run, bench, ..., help or version
  std::vector<std::string> positional;        // e.g. the scenario file
  std::map<std::string, std::string> flags;   // "--store" -> path; switches map to "1"
  std::map<std::string, std::vector<std::string>> repeated;  // every value of a repeated flag
  bool help = false;
};

struct FlagSpec {
  const char* name;
  bool takesValue;
  const char* help;
};

struct CommandSpec {
  const char* name;
  const char* usage;
  const char* summary;
  std::vector<FlagSpec> flags;
};

const std::vector<CommandSpec>& commands();
// Parses argv; false with a message naming the unknown command or flag.
bool parseCommandLine(int argc, char** argv, CommandLine& out, std::string& error);
bool isCommand(const std::string& name);
void printHelp(std::ostream& out, const std::string& command);
// A flag's whole text as a decimal integer of at least `low`.
bool parseInt(const std::string& text, int low, int& out);

}  // namespace rp
