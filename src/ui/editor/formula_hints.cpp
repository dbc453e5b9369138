/*
 * Repaints parts of screen row 24 to match how the formula in the input text ends. The opening
 * hint relies on the editor having blanked the row; later updates overwrite only the column ranges
 * their tests concern, so an earlier hint stays until another case covers it.
 */
#include "ui/editor/formula_hints.h"

#include <algorithm>
#include <string>

#include "ui/editor/insert_indicator.h"
#include "platform/cp437.h"
#include "ui/screen/palette.h"

namespace {

constexpr std::string_view kOperatorsAndOpen = "+-*/^[";

bool ends_with(std::string_view text, char c) { return !text.empty() && text.back() == c; }

bool ends_with_one_of(std::string_view text, std::string_view set) {
  return !text.empty() && set.find(text.back()) != std::string_view::npos;
}

long count(std::string_view text, char c) { return std::count(text.begin(), text.end(), c); }

}  // namespace

bool reference_may_follow(std::string_view formula) {
  return formula.empty() || ends_with_one_of(formula, "+-/*^[") ||
         (count(formula, ']') == 2 && ends_with(formula, ']'));
}

void draw_operator_hint(State& s) {
  s.machine.video().put(24, 29, cp437("(◄─┘) (+) (-) (*) (/) (^)"), bar_colours(s));
}

void draw_start_hint(State& s) {
  const std::string& b = s.input_text;
  Video& v = s.machine.video();
  if (b.empty() || b == "[") {
    v.put(24, 71, "(F2)", bar_colours(s));
  } else if (b == "(") {
    v.put(24, 67, cp437("(√)"), bar_colours(s));
  } else if (b.size() > 1) {
    draw_operator_hint(s);
  }
}

void update_formula_hints(State& s) {
  std::string_view b = s.input_text;
  Video& v = s.machine.video();
  uint8_t a = bar_colours(s);
  long hashes = count(b, '#');
  if (!s.edit.pointing) {
    // A root sign may open a reference or a constant; the F2 hint follows
    // on from wherever the root hint ended.
    int col = 67;
    if (ends_with(b, '(') || (ends_with(b, '#') && hashes % 2 == 1)) {
      v.put(24, 67, cp437("(√)"), a);
      col = 70;
    }
    bool operand_next = ends_with_one_of(b, kOperatorsAndOpen);
    // Both strings are eight wide, so blanks erase an old F2 hint. Starting at column 70 they
    // reach 77 and run over the insert indicator at 76, which is why it is redrawn below.
    v.put(24, col, operand_next ? "    (F2)" : "        ", a);
    if (operand_next) v.fill(24, 29, 42, ' ', a);
    long closes = count(b, ']');
    if (ends_with(b, ']') && closes == 1) {
      v.fill(24, 29, 26, ' ', a);
      v.put(24, 55, "(<) (>) (=)", a);
    }
    // The eight blanks wipe "(<) (>)" from columns 55 to 61 and leave only "(=)" at 63.
    if (ends_with(b, '>') || ends_with(b, '<')) v.put(24, 55, "        (=)", a);
    if (ends_with(b, ']') && closes == 2) {
      v.fill(24, 29, 42, ' ', a);
      v.put(24, 71, "(F2)", a);
    }
    // Looking at two characters also catches "=<", where the line for "<" has just offered "="
    // again.
    if (b.substr(b.size() < 2 ? 0 : b.size() - 2).find('=') != std::string_view::npos) v.fill(24, 63, 3, ' ', a);
    draw_insert_indicator(s);
  }
  if (ends_with(b, ')') || (ends_with(b, '#') && hashes % 2 == 0)) draw_operator_hint(s);
}
