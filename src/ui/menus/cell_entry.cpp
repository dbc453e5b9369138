/*
 * Turns a printable character into an entry key and such a key into its entry, so typed characters
 * and the Alt commands start entries through the same function.
 */
#include "ui/menus/cell_entry.h"

#include <string_view>

Key entry_command_for(uint8_t ch) {
  constexpr std::string_view kNumberStart = "0123456789,.-";
  constexpr std::string_view kFormulaStart = "([#";
  if (kNumberStart.find(static_cast<char>(ch)) != std::string_view::npos) return Key::extended(scan::kAltW);
  if (kFormulaStart.find(static_cast<char>(ch)) != std::string_view::npos) return Key::extended(scan::kAltF);
  return Key::extended(scan::kAltT);
}

// A key other than these three does nothing.
void run_entry_command(State& s, Key command) {
  if (command.is_scan(scan::kAltW)) {
    number_entry(s);
  } else if (command.is_scan(scan::kAltT)) {
    text_entry(s);
  } else if (command.is_scan(scan::kAltF)) {
    formula_input(s);
  }
}
