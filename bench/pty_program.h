#pragma once
// The built program under a pseudo-terminal of 80 x 25, as a user's terminal
// runs it: keys written as the terminal sends them, and the time from a key
// to the last byte of what the program writes in answer.
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

class PtyProgram {
 public:
  // Runs `program argument` in `dir`; nothing runs when it cannot start.
  PtyProgram(const std::filesystem::path& program, const std::filesystem::path& dir, const std::string& argument) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      if (::chdir(dir.c_str()) != 0) _exit(127);
      ::setenv("TERM", "xterm-256color", 1);
      ::execl(program.c_str(), program.c_str(), argument.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~PtyProgram() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      int status = 0;
      // Whatever it still writes is read away, so that it can end.
      while (::waitpid(pid_, &status, WNOHANG) == 0) drain(50);
    }
    if (master_ >= 0) ::close(master_);
  }
  PtyProgram(const PtyProgram&) = delete;
  PtyProgram& operator=(const PtyProgram&) = delete;

  bool running() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }

  // Reads until nothing comes for `quiet_ms`; the bytes read.
  size_t drain(int quiet_ms) { return answer(quiet_ms).bytes; }

  struct Answer {
    double milliseconds = 0;  // from the key to the last byte of the answer
    size_t bytes = 0;
  };
  // Writes the key, then reads until nothing comes for `quiet_ms`.
  Answer key(std::string_view bytes, int quiet_ms) {
    auto sent = std::chrono::steady_clock::now();
    if (::write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) return {};
    Answer a = answer(quiet_ms);
    a.milliseconds = std::chrono::duration<double, std::milli>(last_ - sent).count();
    return a;
  }

 private:
  Answer answer(int quiet_ms) {
    Answer a;
    last_ = std::chrono::steady_clock::now();
    char buf[65536];
    pollfd p{master_, POLLIN, 0};
    while (::poll(&p, 1, quiet_ms) > 0) {
      ssize_t n = ::read(master_, buf, sizeof buf);
      if (n <= 0) break;
      a.bytes += static_cast<size_t>(n);
      last_ = std::chrono::steady_clock::now();
    }
    return a;
  }

  pid_t pid_ = -1;
  int master_ = -1;
  std::chrono::steady_clock::time_point last_;
};
