// What each terminal gets, read from this machine's terminfo entries.
#include "platform/posix/terminal_capabilities.h"

#include <gtest/gtest.h>

#include "platform/posix/terminfo/terminfo.h"

namespace {

TEST(TerminalCapabilities, FromTheTerminfoEntry) {
  struct Case {
    const char* term;
    // When false, the remaining columns of the row are not compared.
    bool addressing;
    bool alternate;
    bool xterm_extras;  // metaSendsEscape, kitty keyboard, cursor shape
    MouseReports mouse;
    ScrollMethod scroll;
    bool colour;
  };
  using enum MouseReports;
  // MouseReports also has a none, so the scroll methods get names of their own instead of a second
  // using enum.
  constexpr ScrollMethod region = ScrollMethod::region;
  constexpr ScrollMethod no_scroll = ScrollMethod::none;
  const Case cases[] = {
      {"xterm-256color", true, true, true, sgr, region, true},
      {"tmux-256color", true, true, true, sgr, region, true},
      {"screen", true, true, true, sgr, region, true},
      {"linux", true, false, false, x10, region, true},
      {"vt100", true, false, false, none, no_scroll, false},
      {"dumb", false, false, false, none, no_scroll, false},
      {"no-such-terminal", false, false, false, none, no_scroll, false},
      {"", false, false, false, none, no_scroll, false},
      // No entry here, but of the xterm family: the xterm set.
      {"xterm-no-such-variant", true, true, true, sgr, region, true},
  };
  for (const Case& k : cases) {
    // The entry is looked up by the same name that is passed in, since the name still counts when
    // no entry is found: xterm-no-such-variant gets the xterm set by its family.
    TerminalCapabilities caps = terminal_capabilities(k.term, read_terminfo(k.term));
    EXPECT_EQ(caps.cursor_addressing, k.addressing) << k.term;
    if (!k.addressing) continue;
    // An empty sequence stands for a terminal without an alternate screen.
    EXPECT_EQ(!caps.enter_alternate.empty(), k.alternate) << k.term;
    EXPECT_EQ(caps.meta_escape, k.xterm_extras) << k.term;
    EXPECT_EQ(caps.kitty_keyboard, k.xterm_extras) << k.term;
    EXPECT_EQ(caps.cursor_shape, k.xterm_extras) << k.term;
    EXPECT_EQ(caps.mouse, k.mouse) << k.term;
    EXPECT_EQ(caps.scroll, k.scroll) << k.term;
    EXPECT_EQ(caps.colour, k.colour) << k.term;
  }
}

TEST(TerminalCapabilities, TheLinuxConsoleGetsOnlyWhatItKnows) {
  TerminalCapabilities caps = terminal_capabilities("linux", read_terminfo("linux"));
  // Setup and restore are searched together, so a sequence sent only on leaving is caught as well.
  const std::string bytes = session_setup(caps) + session_restore(caps);
  // The sequences are cut short before their last letter where they have an on and an off form, so
  // [?1049 finds both. The message skips the escape character, which would act on the terminal.
  for (const char* unknown : {"\x1b[?1049", "\x1b[>1u", "\x1b[<u", " q", "\x1b[?1036", "\x1b[?1006", "\x1b[?1002"})
    EXPECT_EQ(bytes.find(unknown), std::string::npos) << unknown + 1;
  // Without a screen of its own the program leaves a cleared one.
  EXPECT_TRUE(session_restore(caps).ends_with("\x1b[H\x1b[2J"));
}

TEST(TerminalCapabilities, SetupAndRestoreAreMirrored) {
  TerminalCapabilities caps = terminal_capabilities("xterm-256color", read_terminfo("xterm-256color"));
  const std::string setup = session_setup(caps);
  const std::string restore = session_restore(caps);
  EXPECT_TRUE(setup.starts_with("\x1b[?1049h"));
  // Leaving the alternate screen comes last, so that everything before it still acts there and the
  // user's own screen comes back untouched.
  EXPECT_TRUE(restore.ends_with(caps.leave_alternate));
  // The keyboard mode is pushed last on the alternate screen, popped first.
  EXPECT_TRUE(setup.ends_with("\x1b[>1u"));
  // Terminals with this protocol keep a separate stack of keyboard modes for each screen, so the
  // pop has to come before the switch back.
  EXPECT_TRUE(restore.starts_with("\x1b[<u"));
}

}  // namespace
