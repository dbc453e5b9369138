/*
 * Parses a spreadsheet formula into a tree of nodes by recursive descent. Each level of operators
 * has a method that calls the next tighter one, from comparison() down to primary(), which goes
 * back to comparison() for the inside of brackets and, through named() and function(), for
 * arguments. The methods share one read position and one problem text, and a null node means
 * failure and is passed up. Well-formed parts that are neither numbers, cells nor calculations,
 * such as text constants, become nodes of kind other, so that the caller can name them in its own
 * reason.
 */
#include "engine/workbook/spreadsheet_formula.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "platform/number_text.h"

namespace {

// What a scanned number constant (digits and points, then an exponent with
// its sign and digits) stands for: one point at most, some digit, and a
// value within the doubles; nothing otherwise.
std::optional<double> constant_value(std::string_view text) {
  // Without an exponent the search gives npos, and the mantissa is the whole text.
  const std::string_view mantissa = text.substr(0, text.find_first_of("eE"));
  if (std::count(mantissa.begin(), mantissa.end(), '.') > 1) return std::nullopt;
  if (mantissa.find_first_of("0123456789") == std::string_view::npos) return std::nullopt;
  const double value = read_scientific(text);
  if (std::isinf(value)) return std::nullopt;
  // A 0 from a mantissa with some other digit means a value too small for a double, as 1e-400 is;
  // 0e5 is a true 0.
  if (value == 0 && mantissa.find_first_of("123456789") != std::string_view::npos) return std::nullopt;
  return value;
}

// Deeper than any formula a person writes; it keeps a crafted one from
// running the stack out.
constexpr int kDeepest = 100;
// Compared after every letter or digit, these two limits also keep the running column and row
// numbers from overflowing.
constexpr int kMostColumns = 16384;
constexpr int kMostRows = 1048576;

using Node = std::unique_ptr<SpreadsheetNode>;

// The $ is for cells like $A$1, the point for functions like STDEV.S. The cast is needed because
// isalnum is undefined for negative values, which a char above 127 can have.
bool name_character(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '$';
}

std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

}  // namespace

// Reads the whole text as one cell or gives nothing. AB12 is row 12, column 1 * 26 + 2 = 28. The
// result can lie far outside a CellSet, so it has to be checked before it is used as an index.
std::optional<CellPosition> spreadsheet_cell_position(std::string_view text) {
  size_t i = 0;
  if (i < text.size() && text[i] == '$') ++i;
  long column = 0;
  size_t letters = i;
  while (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i]))) {
    column = column * 26 + (std::toupper(static_cast<unsigned char>(text[i])) - 'A' + 1);
    if (column > kMostColumns) return std::nullopt;
    ++i;
  }
  if (i == letters) return std::nullopt;
  if (i < text.size() && text[i] == '$') ++i;
  long row = 0;
  size_t digits = i;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
    row = row * 10 + (text[i] - '0');
    if (row > kMostRows) return std::nullopt;
    ++i;
  }
  // Missing digits, leftover characters and row 0 are refused, so A, A1B and A0 are no cells.
  if (i == digits || i != text.size() || row == 0) return std::nullopt;
  return CellPosition{static_cast<int>(row), static_cast<int>(column)};
}

namespace {

Node make(SpreadsheetNode::Kind kind, std::string name = {}) {
  auto n = std::make_unique<SpreadsheetNode>();
  n->kind = kind;
  n->name = std::move(name);
  return n;
}

class Parser {
 public:
  // The text is only viewed and must stay alive during the parse; the nodes hold copies of the
  // names they need.
  explicit Parser(std::string_view text) : s_(text) {}

  Node formula(std::string& problem) {
    Node n = comparison(0);
    skip();
    // Catches a complete term with something behind it: A1 B1 stops before the B.
    if (n && i_ < s_.size()) fail("'" + std::string(s_.substr(i_, 1)) + "' where the formula should end");
    if (!problem_.empty()) {
      problem = problem_;
      return nullptr;
    }
    return n;
  }

 private:
  void fail(std::string why) {
    if (problem_.empty()) problem_ = std::move(why);
  }
  void skip() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\n' || s_[i_] == '\r' || s_[i_] == '\t')) ++i_;
  }
  // Without a match only the spaces are passed over, so callers can try one token after another.
  bool take(std::string_view token) {
    skip();
    if (!s_.substr(i_).starts_with(token)) return false;
    i_ += token.size();
    return true;
  }
  Node binary(std::string op, Node left, Node right) {
    // Operands arrive here unchecked; a missing one has already left its reason in problem_.
    if (!left || !right) return nullptr;
    Node n = make(SpreadsheetNode::Kind::binary, std::move(op));
    n->arguments.push_back(std::move(left));
    n->arguments.push_back(std::move(right));
    return n;
  }

  Node comparison(int depth) {
    // Brackets, function arguments and signs all add to the same depth, so mixed nesting counts
    // against one limit.
    if (depth > kDeepest) {
      fail("brackets nested too deeply");
      return nullptr;
    }
    Node left = concatenation(depth);
    for (;;) {
      std::string op;
      // The signs of two characters come first, or <> would be taken as < with a > left over.
      for (std::string_view candidate : {"<>", "<=", ">=", "=", "<", ">"})
        if (take(candidate)) {
          op = candidate;
          break;
        }
      if (op.empty() || !left) return left;
      left = binary(op, std::move(left), concatenation(depth));
    }
  }
  Node concatenation(int depth) {
    Node left = additive(depth);
    while (left && take("&")) left = binary("&", std::move(left), additive(depth));
    return left;
  }
  Node additive(int depth) {
    // The loop groups operators of this level to the left: 8-3-2 is (8-3)-2.
    Node left = multiplicative(depth);
    for (;;) {
      if (!left) return left;
      if (take("+")) left = binary("+", std::move(left), multiplicative(depth));
      else if (take("-")) left = binary("-", std::move(left), multiplicative(depth));
      else return left;
    }
  }
  Node multiplicative(int depth) {
    Node left = power(depth);
    for (;;) {
      if (!left) return left;
      if (take("*")) left = binary("*", std::move(left), power(depth));
      else if (take("/")) left = binary("/", std::move(left), power(depth));
      else return left;
    }
  }
  Node power(int depth) {
    // Powers group to the left as well: 2^3^2 is (2^3)^2, or 64.
    Node left = signed_term(depth);
    while (left && take("^")) left = binary("^", std::move(left), signed_term(depth));
    return left;
  }
  // A sign binds closer than "^", as in spreadsheets: -2^2 is 4.
  Node signed_term(int depth) {
    if (depth > kDeepest) {
      fail("signs nested too deeply");
      return nullptr;
    }
    // Each sign makes its own node, as in --A1. The percent loop below runs in the innermost call,
    // so -5% is the negative of 5%.
    for (std::string_view sign : {"-", "+"})
      if (take(sign)) {
        Node inner = signed_term(depth + 1);
        if (!inner) return nullptr;
        Node n = make(SpreadsheetNode::Kind::sign, std::string(sign));
        n->arguments.push_back(std::move(inner));
        return n;
      }
    Node n = primary(depth);
    while (n && take("%")) {
      Node p = make(SpreadsheetNode::Kind::percent);
      p->arguments.push_back(std::move(n));
      n = std::move(p);
    }
    return n;
  }

  Node primary(int depth) {
    skip();
    if (i_ >= s_.size()) {
      fail("the formula ends where a term should follow");
      return nullptr;
    }
    char c = s_[i_];
    if (c == '(') {
      ++i_;
      // Brackets leave no node of their own; the shape of the tree keeps the grouping.
      Node inner = comparison(depth + 1);
      if (inner && !take(")")) fail("a bracket that is not closed");
      return problem_.empty() ? std::move(inner) : nullptr;
    }
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') return number();
    if (c == '"') return text();
    if (c == '#') return error_value();
    if (c == '{') {
      fail("an array constant");
      return nullptr;
    }
    if (c == '\'' || std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '$') return named(depth);
    fail("'" + std::string(1, c) + "' where a term should stand");
    return nullptr;
  }

  Node number() {
    size_t start = i_;
    while (i_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[i_])) || s_[i_] == '.')) ++i_;
    if (i_ < s_.size() && (s_[i_] == 'E' || s_[i_] == 'e')) {
      // The exponent is taken only when a digit follows. 1.5E+3 is 1500, while 2E gives 2 and
      // leaves the E unread.
      size_t k = i_ + 1;
      if (k < s_.size() && (s_[k] == '+' || s_[k] == '-')) ++k;
      if (k < s_.size() && std::isdigit(static_cast<unsigned char>(s_[k]))) {
        i_ = k;
        while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) ++i_;
      }
    }
    Node n = make(SpreadsheetNode::Kind::number);
    // Points were scanned without being counted, so 1.2.3 arrives in one piece and is refused as a
    // whole.
    std::optional<double> value = constant_value(s_.substr(start, i_ - start));
    if (!value) {
      fail("'" + std::string(s_.substr(start, i_ - start)) + "' is no number");
      return nullptr;
    }
    n->value = *value;
    return n;
  }

  Node text() {
    size_t k = i_ + 1;
    for (;;) {
      size_t end = s_.find('"', k);
      if (end == std::string_view::npos) {
        fail("a text constant that is not closed");
        return nullptr;
      }
      // A doubled quote stands for one quote inside the text, so the search goes on behind the
      // pair.
      if (end + 1 < s_.size() && s_[end + 1] == '"') {
        k = end + 2;
        continue;
      }
      i_ = end + 1;
      return make(SpreadsheetNode::Kind::other, "a text constant");
    }
  }

  Node error_value() {
    // Letters, digits and slashes, then one ! or ?, cover values such as #DIV/0!, #N/A and #NAME?.
    size_t start = i_++;
    while (i_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[i_])) || s_[i_] == '/')) ++i_;
    if (i_ < s_.size() && (s_[i_] == '!' || s_[i_] == '?')) ++i_;
    return make(SpreadsheetNode::Kind::other, "the error value " + std::string(s_.substr(start, i_ - start)));
  }

  // A name: a function and its arguments, a cell or a range (perhaps of
  // another worksheet), TRUE or FALSE, or a defined name.
  Node named(int depth) {
    bool other_sheet = false;
    if (s_[i_] == '\'') {
      // Looking for the quote and the ! together passes over quotes doubled inside the name, as in
      // 'it''s'!A1.
      size_t end = s_.find("'!", i_ + 1);
      if (end == std::string_view::npos) {
        fail("a quoted worksheet name without its '!'");
        return nullptr;
      }
      i_ = end + 2;
      other_sheet = true;
    }
    size_t start = i_;
    while (i_ < s_.size() && name_character(s_[i_])) ++i_;
    std::string_view word = s_.substr(start, i_ - start);
    // The word just read was a worksheet name, so the cell behind the ! is read in its place.
    if (!other_sheet && i_ < s_.size() && s_[i_] == '!') {
      ++i_;
      other_sheet = true;
      start = i_;
      while (i_ < s_.size() && name_character(s_[i_])) ++i_;
      word = s_.substr(start, i_ - start);
    }
    // The bracket must be tried before the cell: LOG10 alone is also a valid cell name, column
    // 8509 and row 10.
    if (!other_sheet && take("(")) return function(upper(word), depth);
    auto at = spreadsheet_cell_position(word);
    if (!at) {
      std::string w = upper(word);
      if (w == "TRUE" || w == "FALSE") return make(SpreadsheetNode::Kind::other, "the logical value " + w);
      if (word.empty()) {
        fail("a worksheet name without a cell");
        return nullptr;
      }
      return make(SpreadsheetNode::Kind::other, "the name " + std::string(word));
    }
    Node n = make(SpreadsheetNode::Kind::reference);
    n->at = *at;
    n->other_sheet = other_sheet;
    skip();
    if (i_ < s_.size() && s_[i_] == ':') {
      ++i_;
      skip();
      size_t second = i_;
      while (i_ < s_.size() && name_character(s_[i_])) ++i_;
      auto to = spreadsheet_cell_position(s_.substr(second, i_ - second));
      if (!to) {
        fail("a range without its last cell");
        return nullptr;
      }
      n->kind = SpreadsheetNode::Kind::range;
      // The corners stay in the order written, and other_sheet holds for both.
      n->to = *to;
    }
    return n;
  }

  Node function(std::string name, int depth) {
    // Functions newer than the file format carry a prefix: _xlfn.STDEV.S.
    if (name.starts_with("_XLFN.")) name.erase(0, 6);
    Node n = make(SpreadsheetNode::Kind::function, std::move(name));
    // Covers calls without arguments, such as PI(). After this an argument must follow the bracket
    // and each comma, so the gap in IF(A1,,1) fails in primary().
    if (take(")")) return n;
    for (;;) {
      Node argument = comparison(depth + 1);
      if (!argument) return nullptr;
      n->arguments.push_back(std::move(argument));
      if (take(")")) return n;
      if (!take(",")) {
        fail("a function's arguments without their ')'");
        return nullptr;
      }
    }
  }

  std::string_view s_;
  size_t i_ = 0;
  std::string problem_;
};

}  // namespace

// One leading = is dropped. A null result comes with its reason in problem; on success problem
// keeps what it held.
std::unique_ptr<SpreadsheetNode> parse_spreadsheet_formula(std::string_view formula, std::string& problem) {
  if (formula.starts_with('=')) formula.remove_prefix(1);
  Parser parser(formula);
  return parser.formula(problem);
}
