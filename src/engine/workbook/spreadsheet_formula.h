#pragma once
// A spreadsheet formula in the spelling of xlsx ("ROUND(A1+B1*2,2)") read
// into a tree, with the precedence spreadsheets give their operators:
// comparisons, then "&", "+" "-", "*" "/", "^", a sign, "%".
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sheet/worksheet.h"

struct SpreadsheetNode {
  enum class Kind {
    number,
    reference,  // at
    range,      // at to `to`
    function,   // name (upper case) of arguments
    sign,       // name "-" or "+" of arguments[0]
    percent,    // arguments[0] / 100
    binary,     // name the operator: + - * / ^ & = <> < > <= >=
    other,      // what the formula language has nothing for; name says what
  };
  Kind kind = Kind::other;
  double value = 0.0;
  CellPosition at, to;
  bool other_sheet = false;  // a reference into another worksheet
  std::string name;
  std::vector<std::unique_ptr<SpreadsheetNode>> arguments;
};

// "A1", "$AB$12": (1, 1), (12, 28); nothing for anything else, and for a
// cell beyond the largest sheets of today's spreadsheets.
std::optional<CellPosition> spreadsheet_cell_position(std::string_view text);

// The tree; nothing, with the reason, for a text that is no formula.
std::unique_ptr<SpreadsheetNode> parse_spreadsheet_formula(std::string_view formula, std::string& problem);
