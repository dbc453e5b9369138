#pragma once
// The printer ports of the real machine. ZELLWERK_LPT1 … ZELLWERK_LPT3 say
// where each port goes: a file or device path, which receives the raw CP437
// bytes appended as a printer stacks its pages, or "|command", which gets
// UTF-8 text on its standard input (run by /bin/sh -c, as the user wrote
// it). Unset, a port goes to the spooler `lp` when it is installed and to
// LPT1.PRN (LPT2.PRN, …) in the current directory otherwise.
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/printer.h"

struct PortDestination {
  enum class Kind { file, command, spooler };
  Kind kind = Kind::file;
  std::string target;  // the path, the shell command, or the spooler's name
  friend bool operator==(const PortDestination&, const PortDestination&) = default;
};

// Where port n (1 to 3) goes, from its environment value (nullopt when the
// variable is unset) and whether the spooler is installed. Nothing when the
// value names nothing to run ("|" without a command).
std::optional<PortDestination> port_destination(int port, std::optional<std::string_view> value,
                                                bool spooler_installed);

// The first executable regular file of that name in the directories of a
// PATH value. Empty and relative entries are skipped, so that the directory
// a worksheet lies in never supplies the program.
std::optional<std::string> find_program(std::string_view name, std::string_view path_list);

class PortPrinter : public Printer {
 public:
  // Reads an environment variable: nullopt when it is unset.
  using Environment = std::function<std::optional<std::string>(const std::string& name)>;

  // Relative paths and LPTn.PRN are taken in directory. Without an
  // environment the process's own is read.
  explicit PortPrinter(std::filesystem::path directory, Environment environment = {});
  ~PortPrinter() override;
  PortPrinter(const PortPrinter&) = delete;
  PortPrinter& operator=(const PortPrinter&) = delete;

  bool open(std::string_view port) override;
  // A port that takes nothing for kStallSeconds, or that the go-on question
  // gave up on, has failed.
  bool write(std::string_view bytes) override;
  // For a command or the spooler: closes its input and waits for it to end,
  // kCommandWaitSeconds at most and not past an end request; only an exit
  // status of 0 in that time counts as printed. One that is still running
  // is left to itself and collected later.
  bool close() override;

  // Collects the commands that have ended since close() stopped waiting for
  // them, so that none stays a zombie. Cheap: the machine calls it whenever
  // it waits for a key.
  void collect_finished();
  bool has_unfinished() const { return !unfinished_.empty(); }

  static constexpr double kStallSeconds = 10;
  static constexpr double kCommandWaitSeconds = 3;

 private:
  std::optional<std::string> variable(const std::string& name) const;
  bool open_file(const std::string& target, bool default_name);
  bool spawn(const std::vector<std::string>& argv);
  bool wait_for_command();

  std::filesystem::path directory_;
  Environment environment_;
  int fd_ = -1;
  pid_t child_ = -1;
  bool utf8_ = false;
  bool failed_ = false;  // a write went wrong: the output is incomplete
  std::vector<pid_t> unfinished_;  // commands not waited for to their end
};
