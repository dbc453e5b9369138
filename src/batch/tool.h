#pragma once
// zellwerk-tool: the program's engine run from the shell, one subcommand per
// call. Everything a subcommand prints is collected here, so that the tests
// run the commands in the same process and the binary only copies the two
// texts to its standard output and standard error.
#include <optional>
#include <string>
#include <vector>

struct ToolOutput {
  std::string out;  // standard output: bytes exactly as the command made them
  std::string err;  // standard error: English, UTF-8
  // What a file named "-" reads: standard input, read when first needed
  // unless a test gives it here.
  std::optional<std::string> standard_input;
};

inline constexpr int kStatusOk = 0;
inline constexpr int kStatusData = 1;   // a problem in the data or with a file
inline constexpr int kStatusUsage = 2;  // a wrong command line

// The arguments after the program name: the subcommand and its own.
int run_tool(const std::vector<std::string>& args, ToolOutput& io);
