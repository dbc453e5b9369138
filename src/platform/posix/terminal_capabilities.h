#pragma once
// What the terminal can do, from its terminfo entry and its name, and the
// bytes that take it into the program's modes and back.
#include <string>
#include <string_view>

// The few strings and numbers of a terminfo entry that the program uses,
// read once at start (see terminfo.h); empty where the entry lacks them.
struct TerminfoEntry {
  bool found = false;
  std::string move_cursor;          // cup
  std::string enter_alternate;      // smcup
  std::string leave_alternate;      // rmcup
  std::string hide_cursor;          // civis
  std::string scroll_region;        // csr
  std::string insert_lines;         // il
  std::string delete_lines;         // dl
  std::string autowrap_off;         // rmam
  std::string mouse_key;            // kmous
  std::string cursor_style;         // Ss (extended)
  int colours = -1;                 // colors
  bool erase_in_colour = false;     // bce
};

enum class MouseReports { none, x10, sgr };
enum class ScrollMethod { none, insert_delete, region };

struct TerminalCapabilities {
  bool cursor_addressing = true;
  std::string enter_alternate = "\x1b[?1049h";
  std::string leave_alternate = "\x1b[?1049l";
  bool hide_cursor = true;
  bool autowrap_off = true;
  bool cursor_shape = true;     // CSI n SP q
  bool meta_escape = true;      // xterm's metaSendsEscape, mode 1036
  bool kitty_keyboard = true;   // CSI > 1 u
  MouseReports mouse = MouseReports::sgr;
  ScrollMethod scroll = ScrollMethod::region;
  bool colour = true;           // eight colours or more
  bool erase_in_colour = true;  // an erase fills with the current background
};

// The capabilities of the terminal called term with this entry. Terminals
// of the xterm family (xterm, tmux, screen, rxvt, kitty, …) also get the
// xterm extensions, and keep the xterm set when this machine has no entry
// for them; any other terminal gets only what its entry names.
TerminalCapabilities terminal_capabilities(const char* term, const TerminfoEntry& entry);

// The bytes that enter and leave the program's modes on such a terminal.
std::string session_setup(const TerminalCapabilities& caps);
std::string session_restore(const TerminalCapabilities& caps);

// The message for a terminal that cannot place the cursor.
std::string no_cursor_addressing_message(const char* term);
