#pragma once
// The formula language at entry: the check a formula must pass before it is
// stored, and the dotted cell it leaves until the next recalculation.
#include <string>
#include <string_view>

#include "engine/formula/formula_scanner.h"
#include "engine/sheet/worksheet.h"

// Inside every pair of "#" the first "," becomes the decimal point.
std::string decimal_comma_step(std::string_view formula);

// A working copy "[A]cmp[B]C" or "[A]cmp[B]C;D" of the right shape becomes
// the plain expression "A+B+C" or "A+B+C+D" for the term check; true then.
// Otherwise it stays as it is (and fails the term check at its "[").
bool comparison_check(std::string& working_copy);

struct FormulaCheck {
  int fault = 0;      // 1-based position of the first fault, 0 when correct
  bool beep = false;  // a term was followed by something other than an operator
};

// The whole check of a typed formula: decimal-comma step, comparison check,
// term check, a trailing operator, and position 1 for any faulty conditional.
// The position may lie behind the text (a missing ")" after "(1" gives 4);
// the caller keeps its cursor within the field. An empty text is faulty.
FormulaCheck check_formula(std::string_view formula, const CellSet& cells);

// The cell of a formula that is not calculated yet: a box-drawing (or later)
// character in position 1 stays, anything else becomes a blank; then dots.
std::string dotted_display(std::string_view old_display, int width);
