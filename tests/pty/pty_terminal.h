#pragma once
// The built program on a pseudo terminal of 80 x 25 that the test plays:
// it sends keys as a terminal does, reads what the program writes only
// when it says so, and keeps the terminal's own side open to look at its
// modes after the program has gone.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>

class PtyTerminal {
 public:
  // Starts the program in dir with TERM=xterm-256color; running() tells
  // whether it started.
  PtyTerminal(const std::filesystem::path& program, const std::filesystem::path& dir) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      setsid();
      ioctl(slave_, TIOCSCTTY, 0);
      for (int fd = 0; fd < 3; ++fd) dup2(slave_, fd);
      if (::chdir(dir.c_str()) != 0) _exit(127);
      setenv("TERM", "xterm-256color", 1);
      unsetenv("COLORTERM");
      unsetenv("NO_COLOR");
      execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  }
  ~PtyTerminal() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
    if (slave_ >= 0) close(slave_);
  }
  PtyTerminal(const PtyTerminal&) = delete;
  PtyTerminal& operator=(const PtyTerminal&) = delete;

  bool running() const { return pid_ > 0 && !exited_; }
  pid_t pid() const { return pid_; }

  // Sends keys without waiting; the number of bytes the terminal took.
  size_t send(std::string_view keys) {
    ssize_t n = write(master_, keys.data(), keys.size());
    return n > 0 ? static_cast<size_t>(n) : 0;
  }

  // Reads what the program wrote until `text` has come, the program ended,
  // or a generous bound passed; everything read is kept.
  bool read_until(std::string_view text) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (output_.find(text) == std::string::npos) {
      if (std::chrono::steady_clock::now() > give_up || reaped()) return false;
      pollfd p{master_, POLLIN, 0};
      if (poll(&p, 1, 100) > 0) read_some();
    }
    return true;
  }
  // What the program has written and the test read so far.
  const std::string& output() const { return output_; }
  // Reads at most `bytes` of what is there now: a terminal that reads a
  // little and stalls again.
  void read_at_most(size_t bytes) {
    std::string buf(bytes, '\0');
    ssize_t n = read(master_, buf.data(), buf.size());
    if (n > 0) output_.append(buf.data(), static_cast<size_t>(n));
  }
  // Reads whatever is there now.
  void read_now() {
    while (read_some()) {
    }
  }

  // Waits for the program to end, looking at `check` meanwhile; true when it
  // ended (it always does: the test gives a bound far beyond its own).
  template <typename Check>
  bool wait_exit(Check&& check) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    while (std::chrono::steady_clock::now() < give_up) {
      check();
      if (reaped()) {
        check();
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
  int status() const { return status_; }

  // The modes of the terminal as the program left them.
  termios modes() const {
    termios t{};
    tcgetattr(slave_, &t);
    return t;
  }
  // Bytes typed at the terminal that nobody has read: what a shell would
  // get next.
  int unread_input() const {
    int n = 0;
    ioctl(slave_, FIONREAD, &n);
    return n;
  }

 private:
  bool reaped() {
    if (!exited_ && waitpid(pid_, &status_, WNOHANG) == pid_) exited_ = true;
    return exited_;
  }

  bool read_some() {
    char buf[65536];
    ssize_t n = read(master_, buf, sizeof buf);
    if (n <= 0) return false;
    output_.append(buf, static_cast<size_t>(n));
    return true;
  }

  int master_ = -1;
  int slave_ = -1;
  pid_t pid_ = -1;
  bool exited_ = false;
  int status_ = 0;
  std::string output_;
};
