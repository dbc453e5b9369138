// Number entry: a fixed-width field of its own, no editor.
#include <algorithm>
#include <string>
#include <string_view>

#include "ui/menus/cell_entry.h"
#include "platform/cp437.h"
#include "ui/screen/key_reader.h"
#include "ui/screen/palette.h"
#include "ui/screen/sheet_view.h"
#include "engine/sheet/cell_format.h"
#include "ui/calculator/calculator.h"
#include "engine/calculator/calculator_engine.h"

namespace {

constexpr char kFree = '_';

// The calculator opened from the field: a result the user takes with the
// calculator key replaces t, formatted with the column's decimals. Esc, or a
// result without a fixed-point form, leaves t as it was. True when taken.
bool calculator_hand_over(State& s, int decimals, int n, std::string& t) {
  Video& v = s.machine.video();
  v.fill(25, 61, 19, ' ', bar_colours(s));
  std::string value = calculator(s, calculator_call(s), calculator_start_value(s.cursor_cell()));
  bool taken = false;
  if (!value.empty() && value.back() == '*') {
    value.pop_back();
    if (auto text = hand_over_text(value, decimals)) {
      t = *text;
      taken = true;
    }
  }
  v.put(25, 61, "(F9)=Taschenrechner", bar_colours(s));
  if (t.size() > static_cast<size_t>(n)) {
    s.machine.beep();
    t = cp437("≈") + t.substr(t.size() - static_cast<size_t>(n - 1));
  } else {
    t.resize(static_cast<size_t>(n), kFree);
  }
  return taken;
}

// Edits t, which holds exactly n characters, free positions being "_".
// Returns the edited text, or nothing after Esc.
std::string number_field(State& s, int decimals, int n, std::string t) {
  Video& v = s.machine.video();
  int p = t.find_first_not_of(kFree) == std::string::npos ? 1 : 2;
  for (;;) {
    v.cursor.row = 25;
    v.cursor.col = 10 + p;
    v.cursor.visible = true;
    Key key = read_key(s);
    const Key hot = s.settings.keys.calculator;
    // A result taken over fills the field: only Backspace changes it then.
    if (!hot.empty() && key == hot && calculator_hand_over(s, decimals, n, t)) p = n + 1;
    if (key == keys::kEsc) return "";
    if (key == keys::kEnter) return t;
    if (key == keys::kBackspace && p > 1) {
      t[static_cast<size_t>(--p - 1)] = kFree;
    } else {
      char c = static_cast<char>(key.code);
      bool accepted = !key.is_extended() && key.code != 0 &&
                      std::string_view(".,01234567890-").find(c) != std::string_view::npos;
      if (c == '.') c = ',';
      bool has_comma = t.find(',') != std::string::npos;
      if (accepted && c == ',' && has_comma) accepted = false;
      // Keep room for the decimal comma and the decimals.
      if (accepted && decimals > 0 && !has_comma && p >= n - decimals && c != ',') accepted = false;
      if (accepted && p <= n) t[static_cast<size_t>(p++ - 1)] = c;
    }
    v.cursor.visible = false;
    v.put(25, 11, t, cell_colours(s));
  }
}

}  // namespace

void number_entry(State& s) {
  s.mouse_context = MouseContext::none;  // the number field takes no clicks
  Column& col = s.cursor_col();
  int n = std::min(col.width - 1, 18);
  std::string t = s.input_text.empty() ? std::string(static_cast<size_t>(n), kFree)
                                       : s.input_text + std::string(static_cast<size_t>(n - 1), kFree);
  touch_idle(s);
  Video& v = s.machine.video();
  v.put(25, 1, "   Wert: ", bar_colours(s));
  v.put(25, 10, kFree + t + kFree, cell_colours(s));
  v.fill(25, 12 + n, 51 - n, ' ', bar_colours(s));
  v.put(25, 61, "(F9)=Taschenrechner", bar_colours(s));

  std::string result = number_field(s, col.decimals, n, t);
  if (result.empty()) return;
  result.erase(std::remove(result.begin(), result.end(), kFree), result.end());
  s.current_flags() = {true, false};
  if (size_t comma = result.find(','); comma != std::string::npos) result[comma] = '.';
  Cell& cell = s.cursor_cell();
  FormattedCell formatted = format_number(result, col.decimals, col.width, cell.display);
  if (formatted.overflow) s.machine.beep();
  cell.display = formatted.display;
  cell.formula = kValueTag;
}
