#include "platform/posix/terminal_capabilities.h"

namespace {

bool set(const char* value) { return value != nullptr && *value != '\0'; }

bool xterm_family(const char* term) {
  if (!set(term)) return false;
  std::string_view name = term;
  std::string_view base = name.substr(0, name.find('-'));
  for (std::string_view family : {"xterm", "tmux", "screen", "rxvt", "kitty", "alacritty", "foot", "wezterm",
                                  "vte", "gnome", "konsole", "st", "ghostty", "contour", "mintty", "iterm2"})
    if (base == family) return true;
  return false;
}

// The program writes these in their ANSI form itself; an entry that spells
// them otherwise counts as not having them.
bool ansi(const std::string& capability) { return capability.starts_with("\x1b["); }

}  // namespace

TerminalCapabilities terminal_capabilities(const char* term, const TerminfoEntry& entry) {
  const bool xterm = xterm_family(term);
  TerminalCapabilities caps;
  if (!entry.found) {
    if (!xterm) caps.cursor_addressing = false;
    return caps;
  }
  caps.cursor_addressing = !entry.move_cursor.empty();
  caps.enter_alternate = entry.enter_alternate;
  // Without a screen of its own the program leaves a cleared one behind,
  // with the shell's prompt at the top.
  caps.leave_alternate = entry.enter_alternate.empty() ? "\x1b[H\x1b[2J" : entry.leave_alternate;
  caps.hide_cursor = ansi(entry.hide_cursor);
  caps.autowrap_off = ansi(entry.autowrap_off);
  caps.cursor_shape = xterm || !entry.cursor_style.empty();
  caps.meta_escape = xterm;
  caps.kitty_keyboard = xterm;
  caps.mouse = entry.mouse_key.empty() ? MouseReports::none
               : xterm || entry.mouse_key == "\x1b[<" ? MouseReports::sgr
                                                      : MouseReports::x10;
  const bool lines = ansi(entry.insert_lines) && ansi(entry.delete_lines);
  caps.scroll = !lines                       ? ScrollMethod::none
                : ansi(entry.scroll_region) ? ScrollMethod::region
                                             : ScrollMethod::insert_delete;
  caps.colour = entry.colours >= 8;
  caps.erase_in_colour = entry.erase_in_colour;
  return caps;
}

// Entered in this order; the kitty keyboard stack is per screen, so it is
// pushed on the alternate screen and popped before leaving it.
std::string session_setup(const TerminalCapabilities& caps) {
  std::string out = caps.enter_alternate;
  if (caps.meta_escape) out += "\x1b[?1036s\x1b[?1036h";  // Alt sends ESC, old value saved
  if (caps.autowrap_off) out += "\x1b[?7l";               // the last cell never scrolls
  if (caps.hide_cursor) out += "\x1b[?25l";               // until a frame shows it
  if (caps.mouse == MouseReports::sgr) out += "\x1b[?1002h\x1b[?1006h";  // motion while held, SGR reports
  if (caps.mouse == MouseReports::x10) out += "\x1b[?1000h";
  if (caps.kitty_keyboard) out += "\x1b[>1u";             // disambiguate escape codes
  return out;
}

std::string session_restore(const TerminalCapabilities& caps) {
  std::string out;
  if (caps.kitty_keyboard) out += "\x1b[<u";
  if (caps.mouse == MouseReports::sgr) out += "\x1b[?1006l\x1b[?1002l";
  if (caps.mouse == MouseReports::x10) out += "\x1b[?1000l";
  if (caps.meta_escape) out += "\x1b[?1036r";
  if (caps.cursor_shape) out += "\x1b[0 q";
  if (caps.hide_cursor) out += "\x1b[?25h";
  out += "\x1b[0m";
  if (caps.autowrap_off) out += "\x1b[?7h";
  out += caps.leave_alternate;
  return out;
}

std::string no_cursor_addressing_message(const char* term) {
  std::string name = set(term) ? std::string(term) : std::string("(nicht gesetzt)");
  return "Das Terminal TERM=" + name +
         " kann den Cursor nicht setzen oder ist unbekannt. ZELLWERK braucht ein Vollbild-Terminal "
         "(etwa xterm oder die Linux-Konsole); bitte TERM passend setzen.";
}
