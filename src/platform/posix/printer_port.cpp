/*
 * Sends printed text to a file or into the standard input of a spawned program. Opening a port
 * picks the destination from its environment variable, the spooler found on PATH or a default file
 * name, and leaves one descriptor that writing uses alike for file and pipe. Closing ends the
 * program's input, waits a limited time for its exit status and reports whether everything went
 * through. Programs that outlast the wait are kept in a list and reaped at a later open or at
 * destruction.
 */
#include "platform/posix/printer_port.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/dos_dir.h"
#include "platform/end_request.h"
#include "platform/file_output.h"
#include "platform/monotonic_clock.h"

extern char** environ;

namespace {

constexpr char kSpooler[] = "lp";
constexpr char kShell[] = "/bin/sh";

std::optional<std::string> process_variable(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

}  // namespace

std::optional<PortDestination> port_destination(int port, std::optional<std::string_view> value,
                                                bool spooler_installed) {
  using Kind = PortDestination::Kind;
  // An empty value counts as unset. "|lpr -h" gives the command "lpr -h", "out.txt" a file, and a
  // bar followed only by blanks no destination, so open fails. Unset, port 2 without a spooler
  // gives "LPT2.PRN".
  if (value && !value->empty()) {
    if (value->front() != '|') return PortDestination{Kind::file, std::string(*value)};
    std::string_view command = value->substr(1);
    if (command.find_first_not_of(" \t") == std::string_view::npos) return std::nullopt;
    return PortDestination{Kind::command, std::string(command)};
  }
  if (spooler_installed) return PortDestination{Kind::spooler, kSpooler};
  return PortDestination{Kind::file, "LPT" + std::to_string(port) + ".PRN"};
}

std::optional<std::string> find_program(std::string_view name, std::string_view path_list) {
  while (!path_list.empty()) {
    size_t colon = path_list.find(':');
    std::string_view entry = path_list.substr(0, colon);
    path_list = colon == std::string_view::npos ? std::string_view() : path_list.substr(colon + 1);
    // Only absolute entries count: an empty or relative one would depend on the current directory.
    if (entry.empty() || entry.front() != '/') continue;
    std::string candidate = std::string(entry) + "/" + std::string(name);
    struct stat st{};
    // The regular file test is needed because access with X_OK also succeeds on directories that
    // can be searched.
    if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
      return candidate;
  }
  return std::nullopt;
}

PortPrinter::PortPrinter(std::filesystem::path directory, Environment environment)
    : directory_(std::move(directory)), environment_(std::move(environment)) {}

PortPrinter::~PortPrinter() {
  if (fd_ >= 0) close();
  collect_finished();
}

// Polls about every 10 ms instead of blocking, so that an end request or the deadline can stop the
// wait. True only for a normal exit with status 0; death by a signal counts as failure. Call it
// after the pipe is closed.
bool PortPrinter::wait_for_command() {
  const double deadline = monotonic_seconds() + kCommandWaitSeconds;
  for (;;) {
    int status = 0;
    pid_t reaped = ::waitpid(child_, &status, WNOHANG);
    if (reaped < 0 && errno == EINTR) continue;
    if (reaped == child_) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (reaped < 0) return false;
    // Still running: the program goes on without it, and collects its end later.
    if (end_requested() || monotonic_seconds() >= deadline) {
      unfinished_.push_back(child_);
      return false;
    }
    timespec pause{0, 10 * 1000 * 1000};
    nanosleep(&pause, nullptr);
  }
}

void PortPrinter::collect_finished() {
  // ECHILD means there is nothing left to reap, so the entry goes too. Processes still running
  // stay listed for the next call.
  std::erase_if(unfinished_, [](pid_t pid) {
    int status = 0;
    pid_t reaped = ::waitpid(pid, &status, WNOHANG);
    return reaped == pid || (reaped < 0 && errno == ECHILD);
  });
}

std::optional<std::string> PortPrinter::variable(const std::string& name) const {
  return environment_ ? environment_(name) : process_variable(name);
}

bool PortPrinter::open(std::string_view port) {
  collect_finished();
  if (fd_ >= 0) return false;
  std::optional<int> number = printer_port_number(port);
  if (!number) return false;
  std::optional<std::string> value = variable("ZELLWERK_LPT" + std::to_string(*number));
  std::optional<std::string> spooler;
  // Looked up only when the variable gives no destination. The spooler kind therefore implies that
  // this holds a path, which the spawn below relies on.
  if (!value || value->empty()) spooler = find_program(kSpooler, variable("PATH").value_or(""));
  std::optional<PortDestination> where = port_destination(*number, value, spooler.has_value());
  if (!where) return false;
  failed_ = false;
  switch (where->kind) {
    case PortDestination::Kind::file:
      utf8_ = false;
      return open_file(where->target, !value || value->empty());
    case PortDestination::Kind::command:
      utf8_ = true;
      return spawn({kShell, "-c", where->target});
    case PortDestination::Kind::spooler:
      utf8_ = true;
      return spawn({*spooler});
  }
  return false;
}

bool PortPrinter::open_file(const std::string& target, bool default_name) {
  std::string name = target;
  // LPT1.PRN is a file of the DOS directory: an lpt1.prn already there is it.
  if (default_name) name = DosDir(directory_).find_name(target).value_or(target);
  // An absolute name replaces the directory here; a relative one is placed inside it.
  std::filesystem::path path = directory_ / name;
  fd_ = open_for_appending(path);
  return fd_ >= 0;
}

bool PortPrinter::spawn(const std::vector<std::string>& argv) {
  int fds[2];
  // Close-on-exec keeps the write end out of the child; holding it, the child would never see the
  // end of its own input. The dup2 onto standard input below clears the flag for that copy.
  if (::pipe2(fds, O_CLOEXEC) != 0) return false;
  // Our end waits in write_all, which sees an end request and a stall.
  ::fcntl(fds[1], F_SETFL, ::fcntl(fds[1], F_GETFL) | O_NONBLOCK);

  // The text arrives on standard input; whatever the program says would
  // land on the program's screen, so it goes nowhere.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  // Actions run in the order added, so standard error copies the descriptor already opened on
  // /dev/null.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);

  // The child starts with the signals as a shell would give them.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  for (int sig : {SIGPIPE, SIGINT, SIGQUIT, SIGHUP, SIGTERM, SIGTSTP, SIGTTIN, SIGTTOU, SIGCHLD, SIGWINCH})
    sigaddset(&defaults, sig);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  // Without these flags both signal sets would be ignored. Exec by itself keeps ignored signals
  // ignored and blocked ones blocked.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  // No PATH search happens here, so args[0] must be a path. A shell command that does not exist
  // still starts the shell; the failure shows only in its exit status at close.
  int rc = posix_spawn(&pid, args[0], &actions, &attributes, args.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[0]);
  if (rc != 0) {
    ::close(fds[1]);
    return false;
  }
  fd_ = fds[1];
  child_ = pid;
  return true;
}

bool PortPrinter::write(std::string_view bytes) {
  if (fd_ < 0) return false;
  std::string text;
  if (utf8_) {
    text = printer_utf8(bytes);
    // The view now points into text, which therefore has to live until write_all returns.
    bytes = text;
  }
  if (!write_all(fd_, bytes, {kStallSeconds, go_on()})) {
    // Remembered until close, which then reports failure even if later writes succeed.
    failed_ = true;
    return false;
  }
  return true;
}

bool PortPrinter::close() {
  if (fd_ < 0) return false;
  bool ok = !failed_;
  // Linux closes the descriptor even when close() is interrupted.
  if (::close(fd_) != 0 && errno != EINTR) ok = false;
  fd_ = -1;
  // The descriptor is closed first: a program that reads to the end of its input would otherwise
  // keep running until the deadline. It is waited for even after a failed write, so that it gets
  // reaped or listed as unfinished.
  if (child_ > 0 && !wait_for_command()) ok = false;
  child_ = -1;
  failed_ = false;
  utf8_ = false;
  return ok;
}
