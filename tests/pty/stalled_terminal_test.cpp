// The way out through the terminal. One that stops reading (a hung SSH link,
// a frozen emulator, a paused tmux client) must not cost the user the
// sheets: an end request writes the rescue files first, and the terminal's
// restore waits for it a bounded time only. One that reads gets its modes
// back with nothing it sent late left for the shell.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <tuple>

#include "pty_terminal.h"

namespace fs = std::filesystem;

namespace {

struct WorkDir {
  WorkDir() {
    char name[] = "/tmp/zellwerk-pty-XXXXXX";
    path = mkdtemp(name);
    fs::copy_file(fs::path(ZELLWERK_SHARE_DIR) / "ZELLWERK.CFG", path / "ZELLWERK.CFG");
  }
  ~WorkDir() { fs::remove_all(path); }
  std::string read(const char* name) const {
    std::ifstream in(path / name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  fs::path path;
};

// Sheet A holds 7, sheet B 8, both unsaved. Keys typed ahead are taken
// before the screen is shown, so the entry line is waited for: the cell then
// goes from blank to "8.00", not from "7.00".
void type_both_sheets(PtyTerminal& term) {
  term.send(" 7\r");  // a key ends the title banner
  ASSERT_TRUE(term.read_until("7.00"));
  term.send("\x02" "8");
  ASSERT_TRUE(term.read_until("_8_"));
  term.send("\r");
  ASSERT_TRUE(term.read_until("8.00"));
}

// Pages until the terminal takes no more keys: the program then reads
// none, since its frames fill the terminal that nobody reads.
void stall(PtyTerminal& term) {
  for (int i = 0; i < 100000; ++i)
    if (term.send(i % 2 == 0 ? "\x1b[6~" : "\x1b[5~") == 0) return;
  FAIL() << "the terminal never filled";
}

using Clock = std::chrono::steady_clock;
double seconds_since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The signal, and how many bytes the terminal reads just before it: room
// for the restore but not for the report after it must not lose the report.
class StalledTerminal : public ::testing::TestWithParam<std::tuple<int, size_t>> {};

TEST_P(StalledTerminal, AnEndRequestRescuesBothSheetsAndRestoresTheTerminal) {
  const auto [signal, room] = GetParam();
  WorkDir dir;
  PtyTerminal term(ZELLWERK_PROGRAM, dir.path);
  ASSERT_TRUE(term.running());
  type_both_sheets(term);
  stall(term);
  if (room > 0) term.read_at_most(room);

  const auto sent = Clock::now();
  kill(term.pid(), signal);
  double rescued = -1;
  ASSERT_TRUE(term.wait_exit([&] {
    if (rescued < 0 && fs::exists(dir.path / "ZWRETT_A.CAL") && fs::exists(dir.path / "ZWRETT_B.CAL"))
      rescued = seconds_since(sent);
  }));
  const double ended = seconds_since(sent);
  std::printf("[ signal %d ] both rescue files after %.3f s, program ended after %.3f s\n", signal, rescued, ended);

  // Ended by its own end, not by the watchdog.
  ASSERT_TRUE(WIFEXITED(term.status())) << "ended by signal " << WTERMSIG(term.status());
  EXPECT_EQ(WEXITSTATUS(term.status()), 128 + signal);
  EXPECT_NE(dir.read("ZWRETT_A.CAL").find("7.00"), std::string::npos);
  EXPECT_NE(dir.read("ZWRETT_B.CAL").find("8.00"), std::string::npos);

  // The modes are the terminal's own again, and the restore and the report
  // are queued behind the frames dropped, for when the terminal reads.
  termios modes = term.modes();
  EXPECT_TRUE(modes.c_lflag & ECHO);
  EXPECT_TRUE(modes.c_lflag & ICANON);
  term.read_now();
  const std::string& tail = term.output();
  EXPECT_NE(tail.find("\x1b[?1049l", tail.rfind("8.00")), std::string::npos) << "no restore after the last frame";
  EXPECT_NE(tail.find("zellwerk: Tabelle B gerettet in "), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Signals, StalledTerminal,
                         ::testing::Combine(::testing::Values(SIGHUP, SIGTERM, SIGINT),
                                            ::testing::Values(size_t{0}, size_t{64}, size_t{160}, size_t{1024})),
                         [](const auto& info) {
                           return std::string(sigabbrev_np(std::get<0>(info.param))) + "_room" +
                                  std::to_string(std::get<1>(info.param));
                         });

// The mouse is switched off on the way out; a report the terminal sent
// before it took that, and the answer the program waits for, are read
// away: the shell gets neither.
TEST(LeavingTheTerminal, LateMouseReportsNeverReachTheShell) {
  WorkDir dir;
  PtyTerminal term(ZELLWERK_PROGRAM, dir.path);
  ASSERT_TRUE(term.running());
  term.send(" ");
  ASSERT_TRUE(term.read_until("Zei:"));
  const auto sent = Clock::now();
  term.send("\x1b" "e");  // Alt+E, nothing to save
  ASSERT_TRUE(term.read_until("\x1b[?1002l"));
  ASSERT_TRUE(term.read_until("\x1b[c"));
  const double asked = seconds_since(sent);
  term.send("\x1b[<0;12;7M\x1b[<0;12;7m");  // a click on its way
  term.send("\x1b[?62;22c");
  ASSERT_TRUE(term.wait_exit([] {}));
  std::printf("[ Alt+E ] asked after %.3f s, ended %.3f s after the key\n", asked, seconds_since(sent));
  ASSERT_TRUE(WIFEXITED(term.status()));
  EXPECT_EQ(WEXITSTATUS(term.status()), 0);
  EXPECT_EQ(term.unread_input(), 0);
}

}  // namespace
