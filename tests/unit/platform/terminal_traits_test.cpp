/*
 * Checks what terminal_traits derives from five environment values: the colour mode, and the BIOS
 * facts of the display adapter that the program is to see. The terminal's name, COLORTERM and
 * NO_COLOR settle the colours, and these pick the adapter unless one is named.
 */
#include "platform/posix/terminal_traits.h"

#include <gtest/gtest.h>

namespace {

// Port address, character height and switch byte. VGA is the default with colours and MDA without.
constexpr BiosFacts kVga{0x3D4, 16, 0};
constexpr BiosFacts kMda{0x3B4, 14, 0};
constexpr BiosFacts kCga{0x3D4, 8, 0};
constexpr BiosFacts kEga{0x3D4, 14, 0};

// A null pointer is an unset variable and "" one that is set but empty; the expected results come
// last.
struct Case {
  const char* term;
  const char* colorterm;
  const char* no_color;
  const char* adapter;
  const char* ega_switch;
  BiosFacts bios;
  ColourMode colour;
};

// Compared as text, so that a failure shows the name of the mode.
const char* name(ColourMode mode) {
  return mode == ColourMode::ansi16 ? "ansi16" : mode == ColourMode::truecolor ? "truecolor" : "monochrome";
}

TEST(TerminalTraits, FromTheEnvironment) {
  using enum ColourMode;
  // truecolor or 24bit in any case raises a colour terminal to truecolor but cannot give colours
  // to dumb. A named adapter changes only the BIOS facts, and an unknown or empty name counts as
  // none. The switch byte must be a whole decimal number up to 255; 256, -1, 9x or a leading space
  // leave it at 0.
  const Case cases[] = {
      // Colour terminals.
      {"xterm-256color", nullptr, nullptr, nullptr, nullptr, kVga, ansi16},
      {"linux", nullptr, nullptr, nullptr, nullptr, kVga, ansi16},
      {"tmux-256color", "truecolor", nullptr, nullptr, nullptr, kVga, truecolor},
      {"xterm-kitty", "24bit", nullptr, nullptr, nullptr, kVga, truecolor},
      {"foot", "TrueColor", nullptr, nullptr, nullptr, kVga, truecolor},
      {"xterm", "yes", nullptr, nullptr, nullptr, kVga, ansi16},
      {"xterm", "", nullptr, nullptr, nullptr, kVga, ansi16},
      {"vt340", nullptr, nullptr, nullptr, nullptr, kVga, ansi16},  // not one of the plain DEC ones
      // Terminals without colours.
      {nullptr, nullptr, nullptr, nullptr, nullptr, kMda, monochrome},
      {"", nullptr, nullptr, nullptr, nullptr, kMda, monochrome},
      {"dumb", "truecolor", nullptr, nullptr, nullptr, kMda, monochrome},
      {"vt52", nullptr, nullptr, nullptr, nullptr, kMda, monochrome},
      {"vt100", nullptr, nullptr, nullptr, nullptr, kMda, monochrome},
      {"vt102", nullptr, nullptr, nullptr, nullptr, kMda, monochrome},
      {"vt220-8bit", nullptr, nullptr, nullptr, nullptr, kMda, monochrome},
      {"vt320", nullptr, nullptr, nullptr, nullptr, kMda, monochrome},
      {"xterm-mono", nullptr, nullptr, nullptr, nullptr, kMda, monochrome},
      {"linux-m", nullptr, nullptr, nullptr, nullptr, kMda, monochrome},
      // NO_COLOR counts only when it has a value.
      {"xterm-256color", "truecolor", "1", nullptr, nullptr, kMda, monochrome},
      {"xterm-256color", nullptr, "", nullptr, nullptr, kVga, ansi16},
      // The adapter chosen by hand; the colours still follow the terminal.
      {"xterm", nullptr, nullptr, "mda", nullptr, kMda, ansi16},
      {"xterm", nullptr, nullptr, "cga", nullptr, kCga, ansi16},
      {"xterm", nullptr, nullptr, "EGA", nullptr, kEga, ansi16},
      {"vt100", nullptr, nullptr, "vga", nullptr, kVga, monochrome},
      {"xterm", nullptr, nullptr, "hercules", nullptr, kVga, ansi16},
      {"vt100", nullptr, nullptr, "", nullptr, kMda, monochrome},
      // The switch byte.
      {"xterm", nullptr, nullptr, "ega", "9", {0x3D4, 14, 9}, ansi16},
      {"xterm", nullptr, nullptr, nullptr, "255", {0x3D4, 16, 255}, ansi16},
      {"vt100", nullptr, nullptr, nullptr, "3", {0x3B4, 14, 3}, monochrome},
      {"xterm", nullptr, nullptr, nullptr, "256", kVga, ansi16},
      {"xterm", nullptr, nullptr, nullptr, "-1", kVga, ansi16},
      {"xterm", nullptr, nullptr, nullptr, "9x", kVga, ansi16},
      {"xterm", nullptr, nullptr, nullptr, " 9", kVga, ansi16},
  };
  for (const Case& k : cases) {
    // A string cannot be built from a null pointer. The quotes tell an empty value from an unset
    // one.
    auto show = [](const char* s) { return s ? "\"" + std::string(s) + "\"" : std::string("unset"); };
    TerminalTraits got = terminal_traits(k.term, k.colorterm, k.no_color, k.adapter, k.ega_switch);
    // The trace holds until the end of the loop body, so each failed check below names the
    // settings it ran with.
    SCOPED_TRACE("TERM=" + show(k.term) + " COLORTERM=" + show(k.colorterm) + " NO_COLOR=" + show(k.no_color) +
                 " ADAPTER=" + show(k.adapter) + " SWITCH=" + show(k.ega_switch));
    EXPECT_EQ(got.bios.crt_port, k.bios.crt_port);
    EXPECT_EQ(got.bios.char_height, k.bios.char_height);
    EXPECT_EQ(got.bios.ega_switch, k.bios.ega_switch);
    EXPECT_STREQ(name(got.colour), name(k.colour));
  }
}

}  // namespace
