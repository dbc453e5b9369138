#pragma once
// The subcommands of zellwerk-tool, one file each, and what they share:
// the reading of their command line with its --help.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cli/arguments.h"
#include "cli/tool_output.h"

using CommandArgs = std::span<const std::string>;

int show_command(CommandArgs args, ToolOutput& io);
int recalc_command(CommandArgs args, ToolOutput& io);
int export_command(CommandArgs args, ToolOutput& io);
// export --xlsx, which takes several files.
int export_xlsx_command(CommandArgs args, ToolOutput& io);
int import_command(CommandArgs args, ToolOutput& io);
int preview_command(CommandArgs args, ToolOutput& io);
int print_command(CommandArgs args, ToolOutput& io);
int check_command(CommandArgs args, ToolOutput& io);

// The command line of a subcommand with exactly one file name. Nothing when
// the command ends here: after --help (the help on standard output, status
// 0) or a usage error (on standard error, status 2).
std::optional<Arguments> command_line(std::string_view command, CommandArgs args, std::span<const KnownOption> options,
                                      std::string_view help, ToolOutput& io, int& status);

// A usage error found after the command line was read.
int usage_error(std::string_view command, std::string_view message, ToolOutput& io);

// The output file of -o, or standard output.
bool deliver(const std::optional<std::string>& output, std::string_view bytes, ToolOutput& io);
