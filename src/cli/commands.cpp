#include "cli/commands.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <filesystem>
#include <set>
#include <thread>
#include <vector>

#include "cli/sheet_file.h"
#include "platform/write_batch.h"
#include "platform/write_failure.h"

int usage_error(std::string_view command, std::string_view message, ToolOutput& io) {
  io.err += "zellwerk-tool " + std::string(command) + ": " + std::string(message) + "\n";
  io.err += "Try 'zellwerk-tool " + std::string(command) + " --help'.\n";
  return kStatusUsage;
}

std::optional<Arguments> command_line(std::string_view command, CommandArgs args, std::span<const KnownOption> options,
                                      std::string_view help, ToolOutput& io, int& status, FileCount count) {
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
  const std::vector<std::string>& files = parsed->files;
  if (files.empty()) error = "a file name is missing";
  else if (files.size() > 1 && count == FileCount::one) error = "one file name only";
  else if (files.size() > 1 && count == FileCount::many && parsed->has("-o")) error = "-o takes several files only with export --xlsx, which makes one workbook of them; here each file has an output of its own: give -o one file";
  else if (std::count(files.begin(), files.end(), kStandardStream) > 1) error = "standard input ('-') can be read once only";
  if (!error.empty()) {
    status = usage_error(command, error, io);
    return std::nullopt;
  }
  return parsed;
}

namespace {

// Below this many files the threads would cost more than they save.
constexpr size_t kFilesForThreads = 8;
constexpr size_t kThreadsPerCore = 4;

// Every file in a thread of its own only when no file comes twice, however
// it is spelt (a.cal, A.CAL, A): two writes of one file must not race.
bool worth_threads(const std::vector<std::string>& files) {
  if (files.size() < kFilesForThreads || std::thread::hardware_concurrency() < 2) return false;
  std::set<std::filesystem::path> found;
  for (const std::string& file : files) found.insert(found_file(file));
  return found.size() == files.size();
}

}  // namespace

int for_each_file(const Arguments& line, OneFile work, ToolOutput& io) {
  const std::vector<std::string>& files = line.files;
  std::vector<ToolOutput> outputs(files.size());
  std::vector<int> statuses(files.size(), kStatusOk);
  // Each file is synced before its rename; each directory once, at the end.
  WriteBatch writes;
  for (ToolOutput& one : outputs) one.writes = &writes;
  // Read here, before any thread: only the file "-" gets it.
  auto dash = std::find(files.begin(), files.end(), kStandardStream);
  if (dash != files.end()) outputs[static_cast<size_t>(dash - files.begin())].standard_input = standard_input(io);
  // What a file's work did not handle ends that file only, in a thread too.
  auto run = [&](size_t i) {
    try {
      statuses[i] = work(files[i], line, outputs[i]);
    } catch (const std::exception& e) {
      report_tool_error(outputs[i], files[i] + ": " + e.what());
      statuses[i] = kStatusData;
    }
  };
  if (worth_threads(files)) {
    // The engine keeps no globals: each file has a program state of its own.
    std::atomic<size_t> next = 0;
    auto worker = [&] {
      for (size_t i; (i = next++) < files.size();) run(i);
    };
    std::vector<std::jthread> workers;
    // More threads than cores: a file's write mostly waits for the disk
    // (its sync and rename), and others use the core meanwhile.
    size_t count = std::min<size_t>(kThreadsPerCore * std::thread::hardware_concurrency(), files.size());
    for (size_t t = 0; t < count; ++t) workers.emplace_back(worker);
  } else {
    for (size_t i = 0; i < files.size(); ++i) run(i);
  }
  for (const ToolOutput& one : outputs) {
    io.out += one.out;
    io.err += one.err;
  }
  int status = *std::max_element(statuses.begin(), statuses.end());
  std::vector<std::filesystem::path> failed;
  if (!writes.sync(failed)) {
    const std::string cause = write_failure_cause(errno);
    for (const std::filesystem::path& dir : failed)
      report_tool_error(io, "cannot sync the directory '" + dir.string() + "': the files written there may be lost in a crash: " + cause);
    status = std::max(status, kStatusData);
  }
  return status;
}

int files_command(std::string_view command, CommandArgs args, std::span<const KnownOption> options,
                  std::string_view help, OneFile work, ToolOutput& io, OptionProblem problem) {
  int status = kStatusOk;
  auto line = command_line(command, args, options, help, io, status, FileCount::many);
  if (!line) return status;
  if (problem)
    if (std::string message = problem(*line); !message.empty()) return usage_error(command, message, io);
  return for_each_file(*line, work, io);
}

bool deliver(const std::optional<std::string>& output, std::string_view bytes, ToolOutput& io) {
  if (!output || *output == kStandardStream) {
    io.out += bytes;
    return true;
  }
  return write_bytes(*output, bytes, io);
}
