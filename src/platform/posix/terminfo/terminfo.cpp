#include "platform/posix/terminfo/terminfo.h"

// <term.h> defines a macro for every capability name: it comes last and
// only this file sees it.
#include <curses.h>
#include <term.h>

namespace {

std::string string_capability(const char* name) {
  char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
  return value;
}

}  // namespace

TerminfoEntry read_terminfo(const char* term) {
  TerminfoEntry entry;
  if (term == nullptr || *term == '\0') return entry;
  int error = 0;
  // No output descriptor: nothing is asked of the terminal itself.
  if (setupterm(term, -1, &error) != OK) return entry;
  entry.found = true;
  entry.move_cursor = string_capability("cup");
  entry.enter_alternate = string_capability("smcup");
  entry.leave_alternate = string_capability("rmcup");
  entry.hide_cursor = string_capability("civis");
  entry.scroll_region = string_capability("csr");
  entry.insert_lines = string_capability("il");
  entry.delete_lines = string_capability("dl");
  entry.autowrap_off = string_capability("rmam");
  entry.mouse_key = string_capability("kmous");
  entry.cursor_style = string_capability("Ss");
  entry.colours = tigetnum("colors");
  entry.erase_in_colour = tigetflag("bce") > 0;
  del_curterm(cur_term);
  return entry;
}
