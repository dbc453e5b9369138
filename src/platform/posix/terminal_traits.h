#pragma once
// What the environment says about the terminal: which display adapter the
// program should believe it has, and how colours reach the screen.
#include "platform/bios.h"
#include "platform/posix/terminal_writer.h"

struct TerminalTraits {
  BiosFacts bios = BiosFacts::vga();
  ColourMode colour = ColourMode::ansi16;
  friend bool operator==(const TerminalTraits&, const TerminalTraits&) = default;
};

// From the values of TERM, COLORTERM, NO_COLOR, ZELLWERK_ADAPTER and
// ZELLWERK_EGA_SWITCH; each may be null (unset). Values that make no sense
// are ignored. colours is false where the terminal's entry has none.
TerminalTraits terminal_traits(const char* term, const char* colorterm, const char* no_color, const char* adapter,
                               const char* ega_switch, bool colours = true);
