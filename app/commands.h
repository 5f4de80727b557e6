/*
 * Declares the functions that carry out the subcommands, each taking the parsed command line and
 * returning an int status, and the default content and store paths.
 */
#pragma once
#include "app/cli.h"

namespace rp {

std::string defaultContentDir();
std::string defaultStorePath();
int runCommand(const CommandLine& cl);
int playCommand(const CommandLine& cl);
int anchorCommand(const CommandLine& cl);
int layoutCommand(const CommandLine& cl);
int botCommand(const CommandLine& cl);
int benchCommand(const CommandLine& cl);
int soakCommand(const CommandLine& cl);
int replayCommand(const CommandLine& cl);
int exportCommand(const CommandLine& cl);
int importCommand(const CommandLine& cl);

}  // namespace rp
