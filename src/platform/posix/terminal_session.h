#pragma once
// The terminal's modes for the program's lifetime: raw input, alternate
// screen, mouse reports, the keyboard protocol. Whichever way the program
// leaves (return, exception, exit(), a signal, a crash), the terminal gets
// its own modes back exactly once. There is one session per process, since
// signals are.
#include <string_view>

class TerminalSession {
 public:
  // Enters the modes with the setup bytes, leaves them with the restore
  // bytes. With late_reports (the mouse reports), leaving also waits for
  // what the terminal sent before it took the restore, so that none of it
  // reaches the shell. Throws std::runtime_error when standard input or
  // output is not a terminal, or when a session exists already.
  TerminalSession(std::string_view setup, std::string_view restore, bool late_reports = false);
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // Standard input and output are both terminals.
  static bool on_terminal();

  // The terminal is in the program's modes: false while suspended and once
  // restored.
  bool active() const;

  // Writes all bytes (one write() unless the terminal takes them in parts),
  // waiting for a terminal that is slow to read; false when the terminal is
  // gone or once an end has been requested, which ends any wait.
  bool write(std::string_view bytes) const;
  // Writes text to standard error; where that is a terminal, waiting for it
  // a short while at most.
  void tell(std::string_view text) const;

  struct WindowSize {
    int rows = 0;  // 0: the terminal does not say
    int cols = 0;
  };
  WindowSize window_size() const;

  int input_fd() const;
  // Readable after a signal that take_notes() reports, until cleared.
  int wake_fd() const;
  void clear_wake();

  // What the signal handlers noted since the last call.
  struct Notes {
    bool resized = false;  // SIGWINCH
    bool resumed = false;  // SIGCONT: the modes are set again, repaint all
    int end_signal = 0;    // SIGHUP, SIGTERM or SIGINT while deferred
  };
  Notes take_notes();

  // Gives the terminal its modes back for good, waiting for it a short while
  // at most; later calls do nothing.
  void restore();

  // Normally SIGHUP, SIGTERM and SIGINT restore the terminal and exit with
  // 128 + signal at once, in the handler. Deferred, the first one arms a
  // watchdog and notes the end request, which ends every wait on the
  // terminal, and take_notes() reports the signal, so that the program can
  // save its work and then restore the terminal before it exits; later ones
  // change nothing.
  static void defer_end(bool defer);
  // The end begins from inside the program (the terminal is gone): waits
  // give up and the watchdog is armed, as by a deferred end signal.
  static void start_end();
  // How long a deferred end may take before the watchdog ends the program.
  static constexpr unsigned kEndGraceSeconds = 20;
};
