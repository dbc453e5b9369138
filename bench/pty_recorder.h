#pragma once
// A program run in a pseudo terminal of a given size, and the bytes it
// writes there in answer to keys: what a user's terminal would receive.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

class PtyRecorder {
 public:
  // Starts argv[0] (searched on the PATH) in directory with TERM set; the
  // environment is otherwise this process's.
  PtyRecorder(const std::vector<std::string>& argv, const std::string& directory, int rows, int cols,
              const char* term = "xterm-256color") {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(cols);
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      if (::chdir(directory.c_str()) != 0) _exit(127);
      setenv("TERM", term, 1);
      unsetenv("COLORTERM");
      unsetenv("NO_COLOR");
      std::vector<char*> args;
      for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      execvp(args[0], args.data());
      _exit(127);
    }
  }
  ~PtyRecorder() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) ::close(master_);
  }
  PtyRecorder(const PtyRecorder&) = delete;
  PtyRecorder& operator=(const PtyRecorder&) = delete;

  bool started() const { return pid_ > 0; }

  // What the program writes until it has been quiet for quiet_ms (at most
  // ten seconds in all).
  std::string settle(int quiet_ms = 300) {
    std::string out;
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    char buf[65536];
    while (std::chrono::steady_clock::now() < give_up) {
      pollfd p{master_, POLLIN, 0};
      if (::poll(&p, 1, quiet_ms) <= 0) break;
      ssize_t n = ::read(master_, buf, sizeof buf);
      if (n <= 0) break;
      out.append(buf, static_cast<size_t>(n));
    }
    return out;
  }

  // The bytes written in answer to these keys.
  std::string answer(const std::string& keys, int quiet_ms = 300) {
    settle(50);
    if (::write(master_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) return {};
    return settle(quiet_ms);
  }

 private:
  int master_ = -1;
  pid_t pid_ = -1;
};
