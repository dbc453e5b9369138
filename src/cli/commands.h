#pragma once
// The subcommands of zellwerk-tool, one file each, and what they share:
// the reading of their command line with its --help.
#include <functional>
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

// How many file names a subcommand takes. Several are each handled as if
// alone; -o then is a usage error, since the outputs would overwrite it.
// many: each file is handled alone, so -o takes one file only;
// many_into_one: all files make one output.
enum class FileCount { one, many, many_into_one };

// The command line of a subcommand. Nothing when the command ends here:
// after --help (the help on standard output, status 0) or a usage error (on
// standard error, status 2).
std::optional<Arguments> command_line(std::string_view command, CommandArgs args, std::span<const KnownOption> options,
                                      std::string_view help, ToolOutput& io, int& status,
                                      FileCount count = FileCount::one);

// One file's work for each of the files, as if each were alone: a file that
// fails reports it and the others go on. The outputs come in the order of
// the files, worked on by all cores when there are many. Returns the worst
// status.
using OneFile = std::function<int(const std::string& file, const Arguments& line, ToolOutput& io)>;
int for_each_file(const Arguments& line, OneFile work, ToolOutput& io);

// A command over several files, whole: its command line, what is wrong with
// its options (the usage error's message, empty when nothing), each file.
using OptionProblem = std::string (*)(const Arguments& line);
int files_command(std::string_view command, CommandArgs args, std::span<const KnownOption> options,
                  std::string_view help, OneFile work, ToolOutput& io, OptionProblem problem = nullptr);

// A usage error found after the command line was read.
int usage_error(std::string_view command, std::string_view message, ToolOutput& io);

// The output file of -o, or standard output (also for "-o -").
bool deliver(const std::optional<std::string>& output, std::string_view bytes, ToolOutput& io);

