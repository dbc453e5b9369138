#include "engine/formula/formula_check.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/cp437.h"

namespace {

// Seven used columns of width 11, as after New.
CellSet seven_columns() {
  CellSet cells;
  for (int c = 1; c <= 7; ++c) cells.columns[c] = {11, 2, 3 + 11 * (c - 1)};
  return cells;
}

struct CheckCase {
  const char* formula;  // UTF-8, as typed
  int fault;
  bool beep = false;
};

void expect_checks(const CheckCase* begin, const CheckCase* end) {
  CellSet cells = seven_columns();
  for (const CheckCase* c = begin; c != end; ++c) {
    FormulaCheck r = check_formula(cp437(c->formula), cells);
    EXPECT_EQ(r.fault, c->fault) << c->formula;
    EXPECT_EQ(r.beep, c->beep) << c->formula;
  }
}

TEST(FormulaCheck, AcceptsTheFormsOfTheLanguage) {
  const CheckCase cases[] = {
      {"(1,1)", 0},          {"(1,1)+(2,1)-(3,1)", 0}, {"(5,2)*#1.16#", 0},         {"#√2#", 0},
      {"(√4,3)/#2#", 0},     {"(99,7)", 0},            {"(1,1)+#2#^(3,3)*#-1#", 0}, {"#1,5#", 0},
      {"#-3#", 0},           {"#.5#", 0},              {"#,5#", 0},                 {"#1234567890#", 0},
      {"(1,3+10,3)", 0},     {"(2,1*2,5)", 0},         {"(1,1+1,5)", 0},            {"(1,1+1,5)+(2,2)", 0},
      {"(10,7/99,7)", 0},    {"#√16#-#√.25#", 0},
  };
  expect_checks(std::begin(cases), std::end(cases));
}

TEST(FormulaCheck, ReferencesAndTermsRefusedAtTheirFault) {
  const CheckCase cases[] = {
      {"(1,1)+", 6},          // a trailing operator: its own position
      {"+(1,1)", 1},          // an operator where a term belongs
      {"(1,1)(2,2)", 6, true},  // a missing operator beeps
      {"(1,1)x", 6, true},
      {"(1,1)+)", 7},
      {"5", 1},
      {">Text<", 1},
      {"(100,1)", 2},         // row out of range: on the row number
      {"(0,1)", 2},
      {"(√0,1)", 3},
      {"(1,26)", 4},          // column out of range: two after the row's start
      {"(12,8)", 4},          // an unused column
      {"(√1,26)", 5},
      {"(11)", 4},            // fewer than three characters inside
      {"(1,1", 4},            // no ")": as if too short
      {"(", 4},
      {"(,11)", 2},           // the "," first inside
      {"(111)", 2},           // no "," inside
      {"(1,#)", 4},           // a character that is no digit
      {"(1,1)+(2,x)", 10},
  };
  expect_checks(std::begin(cases), std::end(cases));
}

TEST(FormulaCheck, ConstantsRefusedAtTheirFault) {
  const CheckCase cases[] = {
      {"#1,5,5#", 5},        // the second separator
      {"#1.5.5#", 5},
      {"#,5.#", 4},
      {"#√-3#", 3},          // no "-" under the root
      {"#-#", 2},            // one character must be a digit
      {"#√#", 2},
      {"#.#", 2},
      {"##", 2},
      {"#12345678901#", 2},  // eleven characters: on the first one
      {"#1", 2},             // no closing "#"
      {"#a1#", 2},
      {"#1a#", 3},
      {"#--3#", 3},
      {"(1,1)*#2#3", 10, true},
  };
  expect_checks(std::begin(cases), std::end(cases));
}

TEST(FormulaCheck, RangeTermsRefusedAtTheirFault) {
  const CheckCase cases[] = {
      {"(1,5+1,1)", 2},         // c1 not less than c2
      {"(1,1+2,2)", 2},         // neither a row nor a column piece
      {"(1,1+1,1)", 2},
      {"(3,1-1,1)", 2},
      {"(2,2)+(1,1+1,5)", 8},   // only the first term may be a range
      {"(√1,1+1,5)", 3},        // and it has no root form
      {"(100,1+1,5)", 2},       // r1 of three digits
      {"(0,1+1,5)", 2},
      {"(1x1+1,5)", 3},         // no "," after r1: there
      {"(1,0+1,5)", 4},         // c1: on its first character
      {"(1,8+1,9)", 4},
      {"(1,1x1,5)", 5},         // no operator: the second character after the ","
      {"(1,1+0,5)", 6},         // r2
      {"(1,1+1x5)", 7},
      {"(1,1+1,8)", 8},         // c2 an unused column
      {"(1,1+1,5x)", 9},        // nothing may follow c2 inside the brackets
      {"(1,1+1,5)(2,2)", 10, true},
      {"(1,1+1,5", 4},          // no ")"
  };
  expect_checks(std::begin(cases), std::end(cases));
}

TEST(FormulaCheck, ConditionalsAcceptedOrRefusedAtPositionOne) {
  const CheckCase cases[] = {
      {"[(1,1)]>[(2,1)](3,1)", 0},
      {"[(1,1)]>[#0#](1,1);#0#", 0},
      {"[(1,1)]=[(1,2)]#1#;#0#", 0},
      {"[#1#]<[#2#]#3#", 0},  // the shortest form
      {"[#1#]>[#2#]#3#+(1,1);#4#*#5#", 0},
      {"[(1,1+1,5)]>[#0#]#1#", 0},  // a range opens A
      {"[(1,1)]>[(2,1)]", 1},       // no C
      {"[(1,1)]>[(2,1)](3,1);", 1}, // ends with the "+" of the ";"
      {"[#1#]>[#2#];#3#", 1},
      {"[#1#]>>[#2#]#3#", 1},
      {"[#1#]==[#2#]#3#", 1},
      {"[#1#+]>[#2#]#3#", 1},
      {"[#1#]>[+#2#]#3#", 1},
      {"[#1#;#2#]>[#2#]#3#", 1},
      {"[#1#]>[#2#]#3#;#4#;#5#", 1},
      {"[(1,1)]>[(2,9)](3,1)", 1},     // a term fault inside
      {"[#0#]<[(1,1+1,5)]#1#", 1},      // a range in B
      {"[(1,1)(2,2)]>[#0#]#1#", 1, true},
      {"[", 1},
      {"[]", 1},
  };
  expect_checks(std::begin(cases), std::end(cases));
}

TEST(FormulaCheck, EveryComparisonSpellingIsAccepted) {
  CellSet cells = seven_columns();
  for (const char* cmp : {">", "<", "=", "><", "<>", ">=", "=>", "<=", "=<"}) {
    std::string f = std::string("[(1,1)]") + cmp + "[#0#]#1#;#2#";
    EXPECT_EQ(check_formula(f, cells).fault, 0) << f;
  }
}

TEST(FormulaCheck, AnEmptyFormulaIsFaulty) { EXPECT_EQ(check_formula("", seven_columns()).fault, 1); }

TEST(FormulaCheck, FewerUsedColumnsNarrowTheReferences) {
  CellSet cells = seven_columns();
  cells.columns[4] = {};
  EXPECT_EQ(check_formula("(1,3)", cells).fault, 0);
  EXPECT_EQ(check_formula("(1,4)", cells).fault, 4);
  // A used-looking column behind the first unused one is not used.
  EXPECT_EQ(check_formula("(1,5)", cells).fault, 4);
  EXPECT_EQ(check_formula("(1,1+1,5)", cells).fault, 8);
}

TEST(FormulaComparisonCheck, TurnsAConditionalIntoAPlainExpression) {
  struct Case {
    const char* formula;
    const char* plain;
  } cases[] = {
      {"[(1,1)]>[(2,1)](3,1)", "(1,1)+(2,1)+(3,1)"},
      {"[#1#]<>[#2#]#3#;#4#", "#1#+#2#+#3#+#4#"},
      {"[#1#]=[#2#]#3#", "#1#+#2#+#3#"},
      {"[(1,1+1,5)]=<[#0#](1,1)*#2#;#0#", "(1,1+1,5)+#0#+(1,1)*#2#+#0#"},
  };
  for (const Case& c : cases) {
    std::string w = c.formula;
    EXPECT_TRUE(comparison_check(w)) << c.formula;
    EXPECT_EQ(w, c.plain);
  }
}

TEST(FormulaComparisonCheck, LeavesAWrongShapeAsItIs) {
  const char* cases[] = {
      "[#1#]>[##]#3#",  // right brackets, but fewer than 9 characters behind the first "]"
      "[#1#]>[#2#]",  "[#1#]>[#2#]#", "[#1#]>>[#2#]#3#", "[#1#;#2#]>[#2#]#3#", "[#1#]>[#2#]#3#;;",
      "[#1#]>[",      "[#1#]>",       "[#1#]",          "[#1#",           "[",
      "[]>[]",        "(1,1)",
  };
  for (const char* f : cases) {
    std::string w = f;
    EXPECT_FALSE(comparison_check(w)) << f;
    EXPECT_EQ(w, f);
  }
}

TEST(FormulaDecimalCommaStep, TheFirstCommaOfEachConstantBecomesAPoint) {
  struct Case {
    const char* typed;
    const char* stored;
  } cases[] = {
      {"#1,5#", "#1.5#"},
      {"#1,5,5#", "#1.5,5#"},
      {"#1,5#+#2,5#", "#1.5#+#2.5#"},
      {"(1,1)+#2,5#*(3,3)", "(1,1)+#2.5#*(3,3)"},
      {"#2#+(1,1)+#3#", "#2#+(1,1)+#3#"},  // a reference between two constants
      {"#1,5", "#1,5"},                    // no pair
      {"(1,1)", "(1,1)"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(decimal_comma_step(c.typed), c.stored) << c.typed;
}

TEST(FormulaDottedDisplay, KeepsABoxCharacterAndDotsTheRest) {
  struct Case {
    const char* old_display;  // UTF-8
    int width;
    const char* dotted;
  } cases[] = {
      {"      12.00", 11, " .........."}, {"│      7.00", 11, "│.........."}, {"║ab", 3, "║.."},
      {"┌──", 3, "┌.."},  // a box corner from the line drawing
      {"≈     99.00", 11, "≈.........."},  // code 247
      {"▓abc", 4, " ..."},                  // code 178: just below the box characters
      {"", 3, " .."},
  };
  for (const Case& c : cases)
    EXPECT_EQ(cp437_to_utf8(dotted_display(cp437(c.old_display), c.width)), c.dotted) << c.old_display;
}

// Formula entries may come from files: no text may make the check read
// outside it.
TEST(FormulaCheck, AnyTextIsCheckedSafely) {
  CellSet cells = seven_columns();
  const std::string alphabet = cp437("0123456789,.+-/*^√#()[]><=;");
  std::mt19937 random(437);
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    int length = static_cast<int>(random() % 24);
    for (int k = 0; k < length; ++k) text.push_back(alphabet[random() % alphabet.size()]);
    FormulaCheck r = check_formula(text, cells);
    ASSERT_GE(r.fault, 0) << text;
    ASSERT_LE(r.fault, static_cast<int>(text.size()) + 3) << text;
  }
}

}  // namespace
