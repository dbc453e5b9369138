#include "engine/formula/formula_scanner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp437.h"
#include "engine/sheet/worksheet.h"

namespace {

constexpr size_t npos = std::string_view::npos;

TEST(FormulaScanner, FindsWhereATermOpensAndCloses) {
  struct Case {
    const char* text;
    size_t at;
    size_t body, close;
    bool constant, root, range;
  };
  const std::vector<Case> cases = {
      {"(12,5)+#1#", 0, 1, 5, false, false, false},
      {"(12,5)+#1#", 7, 8, 9, true, false, false},
      {"(√4,3)", 0, 2, 5, false, true, false},
      {"#√2#", 0, 2, 3, true, true, false},
      {"(1,3+10,3)", 0, 1, 9, false, false, true},
      {"(99,25)", 0, 1, 6, false, false, false},   // five characters: still one reference
      {"(100,25)", 0, 1, 7, false, false, true},   // six: a range (the check refuses it)
      {"(1,1", 0, 1, npos, false, false, false},   // never closed
      {"x1,1)", 0, 1, 4, false, false, false},     // the evaluation takes any opener as "("
  };
  for (const Case& c : cases) {
    std::string text = cp437(c.text);
    TermText t = scan_term(text, c.at);
    EXPECT_EQ(t.body, c.body) << c.text;
    EXPECT_EQ(t.close, c.close) << c.text;
    EXPECT_EQ(t.constant, c.constant) << c.text;
    EXPECT_EQ(t.root, c.root) << c.text;
    EXPECT_EQ(t.is_range(), c.range) << c.text;
  }
}

// The one-go reading of the usual reference must agree with the general
// one, and leave every other shape to it.
TEST(FormulaScanner, APlainReferenceReadsAsTheGeneralReadingDoes) {
  const std::vector<std::string> texts = {"(12,5)",  "(1,1)+#2#", "(0,0)",    "(999,9)",   "(99,25)",
                                          "(1,1.5)", "( 1,1)",    "(-1,2)",   "(1,)",      "(,1)",
                                          "(1,1",    "#1,1)",     "(1234,1)", "(1,1+2,1)", "(√1,1)"};
  for (const std::string& utf8 : texts) {
    std::string text = cp437(utf8);
    TermText t = scan_term(text, 0);
    std::optional<PlainReference> plain = scan_plain_reference(text, 0);
    bool general_reference = !t.constant && !t.root && !t.is_range() && t.closed();
    if (!plain) continue;
    ASSERT_TRUE(general_reference) << utf8;
    ReferencePlace p = read_reference_body(t.body_text(text));
    EXPECT_EQ(plain->place.row, p.row) << utf8;
    EXPECT_EQ(plain->place.column, p.column) << utf8;
    EXPECT_EQ(plain->end, t.end(text)) << utf8;
  }
  EXPECT_FALSE(scan_plain_reference("(1,1.5)", 0));
  EXPECT_FALSE(scan_plain_reference("(1234,1)", 0));
  EXPECT_FALSE(scan_plain_reference("(99,999)", 0));  // six characters: a range by its length
  ASSERT_TRUE(scan_plain_reference("(999,9)", 0));
  EXPECT_EQ(scan_plain_reference("(999,9)", 0)->place.row, kLastRow + 1);  // just outside the grid
}

TEST(FormulaScanner, SplitsAConditionalAtItsBrackets) {
  const std::string f = "[(1,1)]>=[#0#](1,1);#0#";
  ConditionalText c = scan_conditional(f);
  EXPECT_EQ(c.a(f), "(1,1)");
  EXPECT_EQ(c.comparison(f), ">=");
  EXPECT_EQ(c.b(f), "#0#");
  EXPECT_EQ(c.c(f), "(1,1)");
  ASSERT_TRUE(c.has_else());
  EXPECT_EQ(c.d(f), "#0#");
  // Missing pieces are empty.
  const std::string cut = "[(1,1)]>";
  ConditionalText m = scan_conditional(cut);
  EXPECT_EQ(m.b(cut), "");
  EXPECT_FALSE(m.has_else());
  EXPECT_EQ(read_comparison("=>"), Comparison::greater_or_equal);
  EXPECT_EQ(read_comparison("=="), Comparison::none);
}

// The adjustment's range test counts from the "(": it differs from the
// check's only on a body of six characters without a "√".
TEST(FormulaScanner, TheAdjustmentTellsARangeFromTheOpeningBracket) {
  struct Case {
    const char* text;
    bool is_range, spans_range;
  };
  const std::vector<Case> cases = {
      {"(99,25)", false, false}, {"(100,25)", true, false},  {"(1,2+3,4)", true, true},
      {"(√99,25)", false, false}, {"(√100,25)", true, true}, {"#123456789#", false, false},
  };
  for (const Case& c : cases) {
    TermText t = scan_term(cp437(c.text), 0);
    EXPECT_EQ(t.is_range(), c.is_range) << c.text;
    EXPECT_EQ(t.spans_range(), c.spans_range) << c.text;
  }
  EXPECT_FALSE(first_bracket_term(")(1,2+3,4)"));  // a ")" in front: no first term
  EXPECT_EQ(leading_bracket_term("[(1,1)]>[#0#]#1#", true)->begin, 1u);
  EXPECT_FALSE(leading_bracket_term("[(1,1)]>[#0#]#1#", false));
}

// Rows and columns wherever a "," has digits on both sides, whatever
// stands around them.
TEST(FormulaScanner, FindsDigitPairsAroundCommas) {
  const std::string text = ",5,x12,34)+7,";
  std::vector<std::string> pairs;
  for (auto p = next_digit_pair(text, 0); p; p = next_digit_pair(text, p->row.end + 1))
    pairs.push_back(std::to_string(p->row.value) + "," + std::to_string(p->column.value));
  EXPECT_EQ(pairs, (std::vector<std::string>{"12,34"}));
  DigitPair row_only = digit_pair_at("(5,)", 1);
  EXPECT_TRUE(row_only.comma);
  EXPECT_TRUE(row_only.column.empty());
  RangeRuns runs = range_runs_at("1,2*3,4", 0);
  EXPECT_TRUE(runs.plain());
  EXPECT_EQ(runs.op, '*');
  EXPECT_EQ(runs.c2.value, 4);
  EXPECT_FALSE(range_runs_at("1,2*3,", 0).plain());
  EXPECT_EQ(range_runs_at("1,2", 0).op, '\0');  // behind the text
}

}  // namespace
