#pragma once
// What a subcommand prints, collected, and how it ends.
#include <optional>
#include <string>
#include <string_view>

class WriteBatch;

struct ToolOutput {
  std::string out;  // standard output: bytes exactly as the command made them
  std::string err;  // standard error: English, UTF-8
  // What a file named "-" reads: standard input, read when first needed
  // unless a test gives it here.
  std::optional<std::string> standard_input;
  // The run's files written so far, made durable together at its end; none:
  // each write is made durable by itself.
  WriteBatch* writes = nullptr;
};

inline constexpr int kStatusOk = 0;
inline constexpr int kStatusData = 1;   // a problem in the data or with a file
inline constexpr int kStatusUsage = 2;  // a wrong command line

// The name that stands for standard input as FILE and standard output as -o.
inline constexpr std::string_view kStandardStream = "-";
