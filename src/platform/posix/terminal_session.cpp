#include "platform/posix/terminal_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <string>

#include "platform/end_request.h"

namespace {

// Everything the signal handlers touch: plain data, set up before the
// handlers are installed.
volatile sig_atomic_t g_exists = 0;     // a session object lives
volatile sig_atomic_t g_active = 0;     // the terminal is in our modes
volatile sig_atomic_t g_closed = 0;     // restored for good: never enter again
volatile sig_atomic_t g_defer_end = 0;  // see TerminalSession::defer_end
volatile sig_atomic_t g_end_signal = 0;
// Noted by the handlers and taken by take_notes() in one exchange, so that
// one arriving in between is never lost, without holding the signals off.
std::atomic<bool> g_resized{false};
std::atomic<bool> g_resumed{false};
static_assert(std::atomic<bool>::is_always_lock_free, "a handler may only touch lock-free atomics");
volatile sig_atomic_t g_watchdog_armed = 0;
int g_in = STDIN_FILENO;
// The terminal of standard output through a description of its own, which
// does not block: a terminal that stops reading must not hold the program.
// Standard output itself stays as the shell gave it.
int g_out = STDOUT_FILENO;
bool g_out_own = false;
volatile sig_atomic_t g_restore_asks = 0;  // the restore ends with the device-attributes query
int g_wake[2] = {-1, -1};
termios g_saved{};
// The bytes that enter and leave the program's modes, set before the
// handlers are installed.
char g_setup[256];
size_t g_setup_size = 0;
char g_restore[256];
size_t g_restore_size = 0;
termios g_raw{};
bool g_atexit_registered = false;

// Asks for the device attributes; every terminal answers, in order.
constexpr std::string_view kDeviceQuery = "\x1b[c";

// Signals that end the program and that the terminal must survive.
constexpr int kEndSignals[] = {SIGHUP, SIGTERM, SIGINT};
// Signals whose default action kills or dumps core: restore, then let the
// default action happen.
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE,  SIGILL,  SIGABRT, SIGTRAP,
                                 SIGSYS,  SIGQUIT, SIGXCPU, SIGXFSZ, SIGUSR1, SIGUSR2, SIGALRM};
constexpr int kJobSignals[] = {SIGTSTP, SIGCONT, SIGWINCH};

struct sigaction g_old_end[std::size(kEndSignals)];
struct sigaction g_old_fatal[std::size(kFatalSignals)];
struct sigaction g_old_job[std::size(kJobSignals)];

// A stack overflow leaves no stack for the handler; this one is its own.
alignas(16) char g_alt_stack[64 * 1024];
stack_t g_old_alt_stack{};

// --- async-signal-safe helpers ---

long monotonic_ms() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// Writes all bytes, waiting for a full terminal up to budget_ms in all.
// False when the terminal is gone or did not take them in time.
bool write_within(int fd, const char* data, size_t size, int budget_ms) {
  const long deadline = monotonic_ms() + budget_ms;
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n > 0) {
      data += n;
      size -= static_cast<size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      long left = deadline - monotonic_ms();
      pollfd p{fd, POLLOUT, 0};
      if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) == 0) {
        errno = EAGAIN;
        return false;
      }
    } else {
      return false;
    }
  }
  return true;
}

// The answer to the device-attributes query, CSI ? … c, found in the input
// however the reads split it.
class DeviceAnswerScan {
 public:
  void feed(const char* bytes, size_t size) {
    for (size_t i = 0; i < size && !found_; ++i) step(bytes[i]);
  }
  bool found() const { return found_; }

 private:
  void step(char ch) {
    if (ch == '\x1b') {
      seen_ = 1;
    } else if (seen_ == 1) {
      seen_ = ch == '[' ? 2 : 0;
    } else if (seen_ == 2) {
      seen_ = ch == '?' ? 3 : 0;
    } else if (seen_ == 3) {
      if (ch == 'c') found_ = true;
      if ((ch < '0' || ch > '9') && ch != ';') seen_ = 0;
    }
  }
  int seen_ = 0;
  bool found_ = false;
};

// Mouse reports and key repeats already on their way would otherwise end up
// as garbage on the shell's command line. What is pending is read away; where
// the restore asked for the device attributes, also what comes until their
// answer: the terminal answers in order, so no report it sent before can
// still be on its way then. A terminal that does not answer is waited for a
// short while at most.
void drain_input(bool await_answer) {
  constexpr int kAnswerWaitMs = 300;
  const long deadline = monotonic_ms() + kAnswerWaitMs;
  DeviceAnswerScan answer;
  char buf[256];
  for (;;) {
    long left = deadline - monotonic_ms();
    if (left < 0) break;  // a stream that never pauses
    pollfd p{g_in, POLLIN, 0};
    int ready = ::poll(&p, 1, await_answer && !answer.found() ? static_cast<int>(left) : 0);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0 || !(p.revents & POLLIN)) break;
    ssize_t n = ::read(g_in, buf, sizeof buf);
    if (n <= 0) break;
    answer.feed(buf, static_cast<size_t>(n));
  }
  tcflush(g_in, TCIFLUSH);
}

// Attempted with a bounded wait: a terminal that stalls must not hold up the
// end. Its queue holds frames nobody will see; dropped, it lets the restore
// in for when the terminal reads again. The modes are set at once, not after
// the output drained, which a stalled terminal never does.
void restore_now() {
  if (!g_active) return;
  g_active = 0;
  constexpr int kRestoreWaitMs = 500;
  bool sent = write_within(g_out, g_restore, g_restore_size, kRestoreWaitMs);
  const bool stalled = !sent && errno == EAGAIN;
  if (stalled) {
    tcflush(g_out, TCOFLUSH);
    write_within(g_out, g_restore, g_restore_size, 0);
  }
  drain_input(sent && g_restore_asks);
  tcsetattr(g_in, TCSANOW, &g_saved);
}

void enter_now() {
  tcsetattr(g_in, TCSANOW, &g_raw);
  write_within(g_out, g_setup, g_setup_size, 1000);
  g_active = 1;
}

void arm_watchdog() {
  if (g_watchdog_armed) return;
  g_watchdog_armed = 1;
  alarm(TerminalSession::kEndGraceSeconds);
}

void wake() {
  if (g_wake[1] < 0) return;
  char byte = 0;
  ssize_t n = ::write(g_wake[1], &byte, 1);  // a full pipe wakes the program all the same
  static_cast<void>(n);
}

// --- handlers ---

// Deferred, the first end signal starts the rescue; every later one (a
// shell passes its hang-up on, the kernel sends its own) waits for it: only
// the watchdog ends the program early.
void on_end_signal(int sig) {
  int saved_errno = errno;
  if (g_defer_end) {
    // The rescue comes first and restores the terminal after it; nothing
    // here touches the terminal, which may have stopped reading.
    if (g_end_signal == 0) {
      arm_watchdog();
      g_closed = 1;
      set_end_requested(true);
      g_end_signal = sig;
      wake();
    }
    errno = saved_errno;
    return;
  }
  alarm(3);
  restore_now();
  _exit(128 + sig);
}

void on_fatal_signal(int sig) {
  alarm(3);
  restore_now();
  // Installed with SA_RESETHAND: the action is the default again; the signal
  // is blocked in here and strikes on return (a fault simply recurs).
  signal(sig, SIG_DFL);
  raise(sig);
}

void on_job_signal(int sig) {
  int saved_errno = errno;
  switch (sig) {
    case SIGTSTP:
      restore_now();
      raise(SIGSTOP);
      break;  // SIGCONT, blocked until here, takes it from there
    case SIGCONT:
      // In the background, setting the modes stops the program (SIGTTOU)
      // until the shell brings it to the foreground and continues it again.
      if (g_exists && !g_closed) {
        if (g_active) {
          tcsetattr(g_in, TCSANOW, &g_raw);  // a shell may have reset the modes
        } else {
          enter_now();
        }
        g_resumed = true;
        wake();
      }
      break;
    case SIGWINCH:
      g_resized = true;
      wake();
      break;
  }
  errno = saved_errno;
}

void install(int sig, void (*handler)(int), int flags, struct sigaction* old) {
  struct sigaction action{};
  action.sa_handler = handler;
  action.sa_flags = flags;
  // The asynchronous handlers run one at a time; faults must never be
  // blocked, so they stay out of the mask.
  sigemptyset(&action.sa_mask);
  for (int s : kEndSignals) sigaddset(&action.sa_mask, s);
  for (int s : kJobSignals) sigaddset(&action.sa_mask, s);
  sigaction(sig, &action, old);
}

sigset_t async_signals() {
  sigset_t set;
  sigemptyset(&set);
  for (int s : kEndSignals) sigaddset(&set, s);
  for (int s : kJobSignals) sigaddset(&set, s);
  return set;
}

// Holds the asynchronous signals off while the main program changes what
// their handlers look at.
class SignalBlock {
 public:
  SignalBlock() {
    sigset_t set = async_signals();
    pthread_sigmask(SIG_BLOCK, &set, &old_);
  }
  ~SignalBlock() { pthread_sigmask(SIG_SETMASK, &old_, nullptr); }
  SignalBlock(const SignalBlock&) = delete;
  SignalBlock& operator=(const SignalBlock&) = delete;

 private:
  sigset_t old_;
};

// Writes all bytes, waiting for the terminal as long as it takes, but never
// once an end has been requested: the end signals are let in only while
// waiting, so that one arriving at any moment ends the wait.
bool write_unless_ending(const char* data, size_t size) {
  // Mostly the terminal takes all at once, which needs no wait and so no
  // change of the signal mask.
  if (size > 0 && !end_requested()) {
    ssize_t n = ::write(g_out, data, size);
    if (n > 0) {
      data += n;
      size -= static_cast<size_t>(n);
    } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
      return false;
    }
  }
  if (size == 0) return true;

  sigset_t ending;
  sigemptyset(&ending);
  for (int s : kEndSignals) sigaddset(&ending, s);
  // Without a description of its own the write blocks and only a signal
  // cuts it short, so the signals stay let in.
  sigset_t old;
  pthread_sigmask(g_out_own ? SIG_BLOCK : SIG_SETMASK, g_out_own ? &ending : nullptr, &old);
  bool ok = true;
  while (size > 0 && ok) {
    if (end_requested()) {
      ok = false;
      break;
    }
    ssize_t n = ::write(g_out, data, size);
    if (n > 0) {
      data += n;
      size -= static_cast<size_t>(n);
    } else if (n < 0 && errno == EAGAIN) {
      pollfd p{g_out, POLLOUT, 0};
      ppoll(&p, 1, nullptr, &old);
    } else if (!(n < 0 && errno == EINTR)) {
      ok = false;
    }
  }
  if (g_out_own) pthread_sigmask(SIG_SETMASK, &old, nullptr);
  return ok;
}

// A description of its own for the terminal fd shows, that does not block;
// -1 when fd is no terminal or cannot be opened again.
int own_description(int fd) {
  char name[256];
  if (isatty(fd) != 1 || ttyname_r(fd, name, sizeof name) != 0) return -1;
  return ::open(name, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
}

// Whether two descriptions lead to the same terminal device.
bool same_terminal(int a, int b) {
  struct stat sa {}, sb {};
  return fstat(a, &sa) == 0 && fstat(b, &sb) == 0 && S_ISCHR(sa.st_mode) && sa.st_rdev == sb.st_rdev;
}

void restore_at_exit() {
  SignalBlock block;
  g_closed = 1;
  restore_now();
}

[[noreturn]] void fail(const std::string& what) {
  throw std::runtime_error(what + (errno != 0 ? std::string(": ") + std::strerror(errno) : std::string()));
}

}  // namespace

bool TerminalSession::on_terminal() { return isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1; }

TerminalSession::TerminalSession(std::string_view setup, std::string_view restore, bool late_reports) {
  if (!on_terminal())
    throw std::runtime_error("ZELLWERK läuft nur in einem Terminal: Standardeingabe und -ausgabe müssen eines sein.");
  if (g_exists) throw std::runtime_error("TerminalSession: es gibt schon eine");

  errno = 0;
  if (tcgetattr(g_in, &g_saved) != 0) fail("tcgetattr");
  g_raw = g_saved;
  // Raw: every key arrives as typed (Ctrl+C, Ctrl+Z, Ctrl+S, Ctrl+Q too),
  // nothing echoes, nothing is translated. One byte makes read() return; it
  // is only called once poll() says there is one, so 0 means end of input.
  g_raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
  g_raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  g_raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  g_raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  g_raw.c_cflag |= CS8;
  g_raw.c_cc[VMIN] = 1;
  g_raw.c_cc[VTIME] = 0;

  if (setup.size() > sizeof g_setup || restore.size() + kDeviceQuery.size() > sizeof g_restore)
    throw std::runtime_error("TerminalSession: Steuerfolgen zu lang");
  g_setup_size = setup.copy(g_setup, sizeof g_setup);
  g_restore_size = restore.copy(g_restore, sizeof g_restore);
  if (late_reports) g_restore_size += kDeviceQuery.copy(g_restore + g_restore_size, kDeviceQuery.size());
  g_restore_asks = late_reports ? 1 : 0;

  int own = own_description(STDOUT_FILENO);
  g_out = own >= 0 ? own : STDOUT_FILENO;
  g_out_own = own >= 0;

  if (::pipe(g_wake) != 0) fail("pipe");
  for (int fd : g_wake) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    fcntl(fd, F_SETFD, FD_CLOEXEC);
  }

  SignalBlock block;
  g_exists = 1;
  g_closed = 0;
  g_end_signal = 0;
  g_resized = false;
  g_resumed = false;
  g_watchdog_armed = 0;
  set_end_requested(false);

  stack_t alt{};
  alt.ss_sp = g_alt_stack;
  alt.ss_size = sizeof g_alt_stack;
  sigaltstack(&alt, &g_old_alt_stack);
  for (size_t i = 0; i < std::size(kEndSignals); ++i) install(kEndSignals[i], on_end_signal, 0, &g_old_end[i]);
  for (size_t i = 0; i < std::size(kFatalSignals); ++i)
    install(kFatalSignals[i], on_fatal_signal, SA_RESETHAND | SA_ONSTACK, &g_old_fatal[i]);
  for (size_t i = 0; i < std::size(kJobSignals); ++i)
    install(kJobSignals[i], on_job_signal, SA_RESTART, &g_old_job[i]);
  if (!g_atexit_registered) {
    std::atexit(restore_at_exit);  // exit() from anywhere skips the destructors
    g_atexit_registered = true;
  }

  enter_now();
}

TerminalSession::~TerminalSession() {
  SignalBlock block;
  g_closed = 1;
  restore_now();
  for (size_t i = 0; i < std::size(kEndSignals); ++i) sigaction(kEndSignals[i], &g_old_end[i], nullptr);
  for (size_t i = 0; i < std::size(kFatalSignals); ++i) sigaction(kFatalSignals[i], &g_old_fatal[i], nullptr);
  for (size_t i = 0; i < std::size(kJobSignals); ++i) sigaction(kJobSignals[i], &g_old_job[i], nullptr);
  sigaltstack(&g_old_alt_stack, nullptr);
  for (int& fd : g_wake) {
    ::close(fd);
    fd = -1;
  }
  if (g_out_own) ::close(g_out);
  g_out = STDOUT_FILENO;
  g_out_own = false;
  g_exists = 0;
  g_defer_end = 0;
}

bool TerminalSession::active() const { return g_active != 0; }

bool TerminalSession::write(std::string_view bytes) const { return write_unless_ending(bytes.data(), bytes.size()); }

void TerminalSession::tell(std::string_view text) const {
  constexpr int kTellWaitMs = 500;
  int own = own_description(STDERR_FILENO);
  const int fd = own >= 0 ? own : STDERR_FILENO;
  // A stalled terminal that took the restore but has no room for the
  // report: the frames queued before both are dropped, so that the restore
  // and the report wait there together for when it reads again.
  if (!write_within(fd, text.data(), text.size(), kTellWaitMs) && errno == EAGAIN && same_terminal(fd, g_out)) {
    tcflush(fd, TCOFLUSH);
    write_within(fd, g_restore, g_restore_size, 0);
    write_within(fd, text.data(), text.size(), 0);
  }
  if (own >= 0) ::close(own);
}

TerminalSession::WindowSize TerminalSession::window_size() const {
  winsize ws{};
  if (ioctl(g_out, TIOCGWINSZ, &ws) != 0 && ioctl(g_in, TIOCGWINSZ, &ws) != 0) return {};
  return {ws.ws_row, ws.ws_col};
}

int TerminalSession::input_fd() const { return g_in; }
int TerminalSession::wake_fd() const { return g_wake[0]; }

void TerminalSession::clear_wake() {
  char buf[64];
  while (::read(g_wake[0], buf, sizeof buf) > 0) {
  }
}

TerminalSession::Notes TerminalSession::take_notes() {
  Notes notes;
  notes.resized = g_resized.exchange(false);
  notes.resumed = g_resumed.exchange(false);
  notes.end_signal = g_end_signal;
  return notes;
}

void TerminalSession::restore() {
  SignalBlock block;
  g_closed = 1;
  restore_now();
}

void TerminalSession::defer_end(bool defer) { g_defer_end = defer ? 1 : 0; }

void TerminalSession::start_end() {
  SignalBlock block;
  set_end_requested(true);
  arm_watchdog();
}
