#pragma once
// The formula language as it stands in a text: where a term opens and
// closes, the digit runs inside it, the brackets of a conditional. The
// formula check reads a formula strictly through these pieces and points at
// its faults by their positions; the evaluation reads any text through the
// same pieces, tolerantly; the reference adjustment finds its terms, rows
// and columns here wherever they stand, whatever lies between them.
// Positions are 0-based indices into the text given.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

inline constexpr char kRootSign = '\xFB';  // √ in code page 437

// What the reference adjustment writes where a reference cannot follow.
inline const std::string kErrorMark = "FEHLER";

// The five operators, applied strictly from left to right.
constexpr bool is_formula_operator(char c) { return c == '+' || c == '-' || c == '*' || c == '/' || c == '^'; }

// The longest body between "(" and ")" that is a single reference ("99,25");
// a longer one is a range.
inline constexpr size_t kLongestReferenceBody = 5;

// One term: "(" ["√"] body ")" or "#" ["√"] body "#". The evaluation takes
// any opening character other than "#" as a "(".
struct TermText {
  size_t begin = 0;  // the opening character
  size_t body = 0;   // behind it and its "√"
  size_t close = std::string_view::npos;  // the closing ")" or "#"; npos when the text has none
  bool constant = false;  // opened by "#"
  bool root = false;

  bool closed() const { return close != std::string_view::npos; }
  // From the body up to the closing character, or to the end of the text.
  std::string_view body_text(std::string_view text) const;
  // Where the text goes on behind the term (its end when it is not closed).
  size_t end(std::string_view text) const { return closed() ? close + 1 : text.size(); }
  bool is_range() const { return !constant && closed() && close - body > kLongestReferenceBody; }
  // The reference adjustment's test: the ")" stands more than seven places
  // behind the "(", a "√" counted. It differs from is_range only on a body
  // of six characters without "√", which no checked formula holds.
  bool spans_range() const { return !constant && closed() && close - begin > kLongestReferenceBody + 2; }
};

// The term whose opening character stands at `at` (< text.size()).
TermText scan_term(std::string_view text, size_t at);

// The next term opened by "(" at or behind `from`.
std::optional<TermText> bracket_term_from(std::string_view text, size_t from);
// The term of the text's first "(", unless a ")" stands before it.
std::optional<TermText> first_bracket_term(std::string_view text);
// The term a formula entry begins with, or with `in_conditional` also the
// one right behind a leading "[": nothing unless it opens with "(".
std::optional<TermText> leading_bracket_term(std::string_view text, bool in_conditional);

// A run of decimal digits [begin, end). Its value stops growing far beyond
// any row or column number, so that no run from a file can overflow.
struct DigitRun {
  size_t begin = 0;
  size_t end = 0;
  long value = 0;
  size_t length() const { return end - begin; }
  bool empty() const { return begin == end; }
};
DigitRun digits_at(std::string_view text, size_t at);
// The run that ends right before `at`.
DigitRun digits_before(std::string_view text, size_t at);

// A row and a column as plain digit runs around a ",".
struct DigitPair {
  DigitRun row;
  DigitRun column;  // empty, at row.end, when no "," follows the row
  bool comma = false;
};
// From `at`: the row, and the column behind the "," that follows it.
DigitPair digit_pair_at(std::string_view text, size_t at);
// The first "," at or behind `from` with digits on both sides.
std::optional<DigitPair> next_digit_pair(std::string_view text, size_t from);

// r1 "," c1 op r2 "," c2 as plain digit runs from `at`, each run read behind
// the character that follows the one before; the characters between them
// are the reader's to judge.
struct RangeRuns {
  DigitRun r1, c1, r2, c2;
  char comma1 = 0, op = 0, comma2 = 0;  // behind r1, c1 and r2; '\0' behind the text

  // Every run there and every character between them what it must be.
  bool plain() const {
    return !r1.empty() && comma1 == ',' && !c1.empty() && is_formula_operator(op) && !r2.empty() && comma2 == ',' &&
           !c2.empty();
  }
};
RangeRuns range_runs_at(std::string_view text, size_t at);

// A rounded row or column number (last: the last row or column) held to
// -1 .. last + 1: one far outside the grid stands just outside it, where
// every cell reads 0, and converts safely.
int grid_number(double rounded, int last);

// A reference body as the evaluation reads it: the row is the number read
// from its start, the column the number read after its first ",", each
// rounded and held by grid_number.
struct ReferencePlace {
  int row = 0;
  int column = 0;
};
ReferencePlace read_reference_body(std::string_view body);

// A single reference of the shape every checked one has, "(" digits ","
// digits ")" (any opening character but "#"), read in one go: its place as
// read_reference_body reads it and the index behind its ")". Nothing for
// any other shape, which scan_term then reads.
struct PlainReference {
  ReferencePlace place;
  size_t end = 0;
};
std::optional<PlainReference> scan_plain_reference(std::string_view text, size_t at);

// A range body r1 "," c1 op r2 "," c2 as the evaluation reads it: numbers
// in the program's number form, rounded, not yet held to the grid; nothing
// unless the commas and the operator stand where they must.
struct RangeText {
  double r1 = 0, c1 = 0;
  char op = '+';
  double r2 = 0, c2 = 0;
};
std::optional<RangeText> read_range_body(std::string_view body);

// "[" A "]" cmp "[" B "]" C ";" D: the first "]" (behind a leading "["),
// the "[" after it, the "]" after that, each the text's size when missing,
// and the ";" after that (npos when there is none). The pieces between them
// are the four expressions and the comparison.
struct ConditionalText {
  size_t start = 0;  // behind the leading "["
  size_t close_a = 0;
  size_t open_b = 0;
  size_t close_b = 0;
  size_t semicolon = std::string_view::npos;

  std::string_view a(std::string_view f) const { return piece(f, start, close_a); }
  std::string_view comparison(std::string_view f) const { return piece(f, close_a + 1, open_b); }
  std::string_view b(std::string_view f) const { return piece(f, open_b + 1, close_b); }
  std::string_view c(std::string_view f) const { return piece(f, close_b + 1, semicolon); }
  std::string_view d(std::string_view f) const { return piece(f, semicolon + 1, f.size()); }
  bool has_else() const { return semicolon != std::string_view::npos; }

 private:
  static std::string_view piece(std::string_view f, size_t from, size_t to);
};
ConditionalText scan_conditional(std::string_view formula);

// ">", "<", "=", "><", "<>", ">=", "=>", "<=", "=<".
enum class Comparison { none, greater, less, equal, unequal, greater_or_equal, less_or_equal };
Comparison read_comparison(std::string_view text);
bool comparison_holds(Comparison c, double a, double b);
