#pragma once
// zellwerk-tool: the program's engine run from the shell, one subcommand per
// call. Everything a subcommand prints is collected here, so that the tests
// run the commands in the same process and the binary only copies the two
// texts to its standard output and standard error.
#include <optional>
#include <string>
#include <vector>

#include "cli/tool_output.h"

// The arguments after the program name: the subcommand and its own.
int run_tool(const std::vector<std::string>& args, ToolOutput& io);
