#pragma once
// What a subcommand prints, collected, and how it ends.
#include <string>

struct ToolOutput {
  std::string out;  // standard output: bytes exactly as the command made them
  std::string err;  // standard error: English, UTF-8
};

inline constexpr int kStatusOk = 0;
inline constexpr int kStatusData = 1;   // a problem in the data or with a file
inline constexpr int kStatusUsage = 2;  // a wrong command line
