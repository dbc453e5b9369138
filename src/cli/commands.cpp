#include "cli/commands.h"

#include "cli/sheet_file.h"

int usage_error(std::string_view command, std::string_view message, ToolOutput& io) {
  io.err += "zellwerk-tool " + std::string(command) + ": " + std::string(message) + "\n";
  io.err += "Try 'zellwerk-tool " + std::string(command) + " --help'.\n";
  return kStatusUsage;
}

std::optional<Arguments> command_line(std::string_view command, CommandArgs args, std::span<const KnownOption> options,
                                      std::string_view help, ToolOutput& io, int& status) {
  std::string error;
  std::optional<Arguments> parsed = parse_arguments(args, options, error);
  // --help wins over everything else on the line, as with the shell's tools.
  for (const std::string& a : args)
    if (a == "--help") {
      io.out += help;
      status = kStatusOk;
      return std::nullopt;
    }
  if (!parsed) {
    status = usage_error(command, error, io);
    return std::nullopt;
  }
  if (parsed->files.size() != 1) {
    status = usage_error(command, parsed->files.empty() ? "a file name is missing" : "one file name only", io);
    return std::nullopt;
  }
  return parsed;
}

bool deliver(const std::optional<std::string>& output, std::string_view bytes, ToolOutput& io) {
  if (!output) {
    io.out += bytes;
    return true;
  }
  return write_bytes(*output, bytes, io);
}
