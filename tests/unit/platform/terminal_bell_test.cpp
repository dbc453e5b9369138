// Beeps on the real terminal machine, run in a pseudo terminal: those asked
// for while one frame is built sound with it, each up to three, a flood of
// them once; one asked for later, before the program waits, sounds on its own.
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/posix/terminal_machine.h"
#include "platform/posix/terminfo/terminfo.h"

namespace {

// What the child wrote to the terminal until it ended.
std::string run_in_pty(void (*body)()) {
  int master = -1;
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  if (pid == 0) {
    setenv("TERM", "xterm-256color", 1);
    body();
    _exit(0);
  }
  std::string out;
  char buf[4096];
  for (ssize_t n; (n = ::read(master, buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
  int status = 0;
  waitpid(pid, &status, 0);
  ::close(master);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  return out;
}

TEST(TerminalBell, OneBellAFrameAndOneAfterAPause) {
  std::string out = run_in_pty([] {
    TerminalMachine machine(std::filesystem::temp_directory_path(), read_terminfo("xterm-256color"));
    machine.video().put(1, 1, "Ich rechne", 0x1F);
    for (int i = 0; i < 2500; ++i) machine.beep();
    machine.present();
    machine.sleep(0.05);  // nothing pending: silence
    machine.beep();
    machine.poll(0.05);  // waiting: the beep sounds now
    machine.present();   // and not once more
  });
  EXPECT_EQ(std::count(out.begin(), out.end(), '\a'), 2) << out.size() << " bytes";
  // The first one goes out with its frame, after the text.
  size_t text = out.find("Ich rechne");
  ASSERT_NE(text, std::string::npos);
  EXPECT_GT(out.find('\a'), text);
}

TEST(TerminalBell, EachBeepOfAFrameUpToThreeAFloodOnce) {
  static int beeps;
  const struct {
    int beeps, bells;
  } cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 1}, {2500, 1}};
  for (const auto& c : cases) {
    beeps = c.beeps;
    std::string out = run_in_pty([] {
      TerminalMachine machine(std::filesystem::temp_directory_path(), read_terminfo("xterm-256color"));
      for (int i = 0; i < beeps; ++i) machine.beep();
      machine.present();
    });
    EXPECT_EQ(std::count(out.begin(), out.end(), '\a'), c.bells) << c.beeps << " beeps";
  }
}

}  // namespace
