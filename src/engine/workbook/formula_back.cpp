/*
 * Turns a spreadsheet formula into an entry of the formula language, or into a reason why it has
 * none. The text is parsed into a tree, and Back walks the tree from its root, flattening each
 * calculation into a Chain, a list of terms computed strictly from left to right. A step without a
 * counterpart returns nothing, which passes up through its callers, while the first reason given
 * is kept. The finished entry must still fit the length limit and pass check_formula. The cells
 * are consulted on the way, because what a text cell shows decides whether both sides compute the
 * same.
 */
#include "engine/workbook/formula_back.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/number_text.h"
#include "engine/formula/formula_check.h"
#include "engine/sheet/cell_format.h"
#include "engine/workbook/formula_translate.h"
#include "engine/workbook/spreadsheet_formula.h"

namespace {

constexpr size_t kLongestFormula = 71;
// Counts a sign and a point as well as the digits, but not the two # around the constant.
constexpr size_t kLongestConstant = 10;
constexpr char kRoot = '\xFB';  // √

using Kind = SpreadsheetNode::Kind;

// One operand with the operator that joins it to everything before it. The op of a chain's first
// term is not written out. A term marked range can only stand first, as binary() appends no such
// term.
struct Term {
  char op = '+';
  std::string text;
  bool range = false;
};
using Chain = std::vector<Term>;

// The parser puts function names in capitals, so an exact comparison is enough.
bool is_function(const SpreadsheetNode& n, std::string_view name, size_t arguments) {
  return n.kind == Kind::function && n.name == name && n.arguments.size() == arguments;
}

// Empty for an operator that compares nothing, such as + or &, so callers also use it as a test.
std::string comparison_sign(std::string_view op) {
  if (op == "=" || op == "<" || op == ">" || op == "<>" || op == "<=" || op == ">=") return std::string(op);
  return {};
}

class Back {
 public:
  Back(const CellSet& cells, CellPosition at)
      : cells_(cells), used_(used_columns(cells)), decimals_(cells.columns[at.column].decimals) {}

  // Meant for one formula per object: reason_ is not cleared between calls.
  EntryTranslation translate(std::string_view formula) {
    std::string problem;
    auto root = parse_spreadsheet_formula(formula, problem);
    if (!root) return {{}, "no formula a reader here understands: " + problem};
    std::optional<std::string> entry = whole(*root);
    if (entry && entry->size() > kLongestFormula)
      return {{}, "it needs " + decimal_text(static_cast<double>(entry->size())) +
                      " characters, more than the 71 of a formula"};
    if (entry && check_formula(*entry, cells_).fault != 0) return {{}, "the formula check refuses " + *entry};
    if (!entry) return {{}, reason_.empty() ? "it has no counterpart" : reason_};
    return {*entry, {}};
  }

 private:
  // The first reason is the one nearest the cause, so later ones do not replace it. The return
  // value converts to whichever optional the caller returns.
  std::nullopt_t fail(std::string why) {
    if (reason_.empty()) reason_ = std::move(why);
    return std::nullopt;
  }

  std::optional<std::string> whole(const SpreadsheetNode& root) {
    const SpreadsheetNode* body = unrounded(root);
    if (!body) return std::nullopt;
    // IF(ISNUMBER(A1),A1,k) is only a way to read a cell as a number and goes through chain() like
    // other terms. Any other IF needs the conditional form, which exists only for a whole formula.
    if (body->kind == Kind::function && body->name == "IF" &&
        !(body->arguments.size() == 3 && is_function(*body->arguments[0], "ISNUMBER", 1)))
      return conditional(*body);
    auto c = chain(*body);
    if (!c) return std::nullopt;
    return text(*c);
  }

  // ROUND(x, d) with d the column's decimals is x: the cell shows its
  // result rounded so.
  const SpreadsheetNode* unrounded(const SpreadsheetNode& n) {
    // Only one ROUND is taken off; a second one directly inside it reaches function() and is
    // refused there.
    if (n.kind != Kind::function || n.name != "ROUND") return &n;
    if (n.arguments.size() == 1 && decimals_ == 0) return n.arguments[0].get();
    // A negative count such as -1 parses as a sign node, not as a number, and so ends at the last
    // failure below.
    if (n.arguments.size() == 2 && n.arguments[1]->kind == Kind::number) {
      double d = n.arguments[1]->value;
      if (d == decimals_) return n.arguments[0].get();
      fail("ROUND to " + decimal_text(d) + " decimals in a column that shows " + decimal_text(decimals_));
      return nullptr;
    }
    fail("ROUND to decimals that are no constant");
    return nullptr;
  }

  // IF(A1>2,B1,0) becomes [(1,1)]>[#2#](1,2);#0#, with cells written as row, column. Without a
  // third part, the semicolon and what follows it are left out.
  std::optional<std::string> conditional(const SpreadsheetNode& n) {
    if (n.arguments.size() != 2 && n.arguments.size() != 3) return fail("IF with other than two or three parts");
    const SpreadsheetNode& test = *n.arguments[0];
    std::string sign = test.kind == Kind::binary ? comparison_sign(test.name) : std::string();
    if (sign.empty()) return fail("IF whose condition is not one comparison");
    auto a = chain(*test.arguments[0]);
    auto b = chain(*test.arguments[1]);
    // Each result part may carry its own ROUND, as it is what the cell shows. The two sides of the
    // comparison may not: chain() refuses a ROUND there.
    const SpreadsheetNode* then_part = unrounded(*n.arguments[1]);
    if (!a || !b || !then_part) return std::nullopt;
    auto c = chain(*then_part);
    if (!c) return std::nullopt;
    std::optional<Chain> d;
    if (n.arguments.size() == 3) {
      const SpreadsheetNode* else_part = unrounded(*n.arguments[2]);
      if (!else_part || !(d = chain(*else_part))) return std::nullopt;
    }
    // Looking at the front term is enough, since a range never stands later in a chain. Without an
    // else part, b is simply looked at twice.
    for (const Chain* part : {&*b, &*c, d ? &*d : &*b})
      if (part->front().range) return fail("a SUM or PRODUCT after IF's first term: only that one may hold a range");
    std::string out = "[" + text(*a) + "]" + sign + "[" + text(*b) + "]" + text(*c);
    if (d) out += ";" + text(*d);
    return out;
  }

  static std::string text(const Chain& c) {
    std::string out;
    for (size_t k = 0; k < c.size(); ++k) {
      if (k > 0) out += c[k].op;
      out += c[k].text;
    }
    return out;
  }

  // A chain that is returned has at least one term, so callers use front() without a test for
  // empty.
  std::optional<Chain> chain(const SpreadsheetNode& n) {
    switch (n.kind) {
      case Kind::number: return single(constant(n.value));
      case Kind::reference: return single(reference(n, false));
      case Kind::range: return fail("a range outside SUM and PRODUCT");
      case Kind::function: return function(n);
      case Kind::sign: {
        const SpreadsheetNode& inner = *n.arguments[0];
        if (n.name == "+") return chain(inner);
        // Taking the minus into the constant keeps it a single term, which binary() can still
        // append: A1*-5 gives (1,1)*#-5#, whereas A1*-B1 has to turn round into (1,2)*#-1#*(1,1).
        if (inner.kind == Kind::number) return single(constant(-inner.value));
        auto c = chain(inner);
        if (c) c->push_back({'*', "#-1#"});
        return c;
      }
      case Kind::percent: {
        // The division applies to all that stands before it, so appending it suits a chain of any
        // length: (A1+B1)% gives (1,1)+(1,2)/#100#.
        auto c = chain(*n.arguments[0]);
        if (c) c->push_back({'/', "#100#"});
        return c;
      }
      case Kind::binary: return binary(n);
      case Kind::other: return fail(n.name + ", which a formula cannot hold");
    }
    return std::nullopt;
  }

  static std::optional<Chain> single(std::optional<Term> t) {
    if (!t) return std::nullopt;
    return Chain{*t};
  }

  // (left) op right: the right side a single term, or, where op lets its
  // sides change places, the left side; a - b is b * -1 + a, exactly.
  std::optional<Chain> binary(const SpreadsheetNode& n) {
    const std::string& op = n.name;
    if (!comparison_sign(op).empty()) return fail("a comparison outside IF's condition");
    if (op == "&") return fail("texts joined with &");
    auto left = chain(*n.arguments[0]);
    auto right = chain(*n.arguments[1]);
    if (!left || !right) return std::nullopt;
    // Comparisons, the only operators of two characters, have been refused above, so the first
    // character is the whole operator.
    char o = op[0];
    // A range is not lone even as a single term, because it cannot follow another term.
    auto lone = [](const Chain& c) { return c.size() == 1 && !c[0].range; };
    // Works for every operator that gets here, since the new one applies to the whole left chain:
    // (A1+B1)*C1 gives (1,1)+(1,2)*(1,3).
    if (lone(*right)) {
      left->push_back({o, right->front().text});
      return left;
    }
    // A1+B1*C1 becomes (1,2)*(1,3)+(1,1). This also brings a range to the front, as in
    // A1+SUM(B1:B3).
    if (lone(*left) && (o == '+' || o == '*')) {
      right->push_back({o, left->front().text});
      return right;
    }
    // A1-B1*C1 becomes (1,2)*(1,3)*#-1#+(1,1).
    if (lone(*left) && o == '-') {
      right->push_back({'*', "#-1#"});
      right->push_back({'+', left->front().text});
      return right;
    }
    // Cases that end here are A1/(B1+C1), whose sides cannot change places, and (A1+B1)*(C1+D1),
    // where neither side is a single term.
    return fail("no order of its terms computes it strictly from left to right");
  }

  std::optional<Term> constant(double v) {
    std::string digits = decimal_text(v);
    if (digits.empty()) return fail("a constant that is no finite number");
    if (digits.size() > kLongestConstant) return fail("the constant " + digits + " needs more than 10 characters");
    return Term{'+', "#" + digits + "#"};
  }

  std::string name(CellPosition p) const { return spreadsheet_cell_name(p.row, p.column); }

  // Must come before cell(): a parsed position can reach row 1048576, far beyond the arrays.
  bool inside(CellPosition p) { return p.row >= 1 && p.row <= kLastRow && p.column >= 1 && p.column <= used_; }

  const Cell& cell(CellPosition p) const { return cells_.at(p.row, p.column); }
  bool is_text(CellPosition p) const { return cell(p).formula == kTextTag; }
  bool blank(CellPosition p) const { return cell(p).display.find_first_not_of(' ') == std::string::npos; }

  // A cell as a term. A spreadsheet computes with a text only through N()
  // and the like (as 0): exact where the text also shows no number here.
  std::optional<Term> reference(const SpreadsheetNode& n, bool as_number, bool root = false) {
    if (n.kind != Kind::reference) return fail("a root of something other than a cell or a constant");
    if (n.other_sheet) return fail("a reference into another worksheet");
    if (!inside(n.at)) return fail(name(n.at) + " lies beyond the sheet");
    // as_number is set where the formula reads the cell through N(), SUM or PRODUCT; a text then
    // passes if its value here is 0. A blank text passes in either case.
    if (is_text(n.at) && !blank(n.at)) {
      if (!as_number) return fail(name(n.at) + " holds a text, which a spreadsheet does not compute with");
      if (cell_value(cell(n.at)) != 0.0)
        return fail(name(n.at) + " holds a text that shows a number here and 0 there");
    }
    std::string t = "(";
    // The root sign goes inside the bracket, directly before the row number.
    if (root) t += kRoot;
    return Term{'+', t + decimal_text(n.at.row) + "," + decimal_text(n.at.column) + ")"};
  }

  // N(A1), and IF(ISNUMBER(A1),A1,k) for a text that shows k: a cell read
  // as a number.
  std::optional<Term> number_reference(const SpreadsheetNode& n, bool root) {
    if (is_function(n, "N", 1)) return reference(*n.arguments[0], true, root);
    if (is_function(n, "IF", 3) && is_function(*n.arguments[0], "ISNUMBER", 1)) {
      const SpreadsheetNode& a = *n.arguments[0]->arguments[0];
      const SpreadsheetNode& b = *n.arguments[1];
      const SpreadsheetNode& k = *n.arguments[2];
      if (a.kind == Kind::reference && b.kind == Kind::reference && a.at == b.at && !a.other_sheet &&
          !b.other_sheet && k.kind == Kind::number) {
        if (!inside(a.at)) return fail(name(a.at) + " lies beyond the sheet");
        // The constant matters only while the cell holds a text. For a number or a formula cell
        // the ISNUMBER branch applies, and k may be anything.
        if (is_text(a.at) && cell_value(cell(a.at)) != k.value)
          return fail(name(a.at) + " holds a text that does not show " + decimal_text(k.value));
        std::string t = "(";
        if (root) t += kRoot;
        return Term{'+', t + decimal_text(a.at.row) + "," + decimal_text(a.at.column) + ")"};
      }
    }
    // Only the path from SQRT gets here with a plain cell, so a text that is not blank is refused.
    if (n.kind == Kind::reference) return reference(n, false, root);
    return fail("a root of something other than a cell or a constant");
  }

  std::optional<Chain> function(const SpreadsheetNode& n) {
    if (is_function(n, "N", 1) || (n.name == "IF" && n.arguments.size() == 3 &&
                                   is_function(*n.arguments[0], "ISNUMBER", 1)))
      return single(number_reference(n, false));
    if (is_function(n, "SQRT", 1)) {
      const SpreadsheetNode& x = *n.arguments[0];
      if (x.kind == Kind::number) {
        if (x.value < 0) return fail("the root of a negative constant");
        auto t = constant(x.value);
        if (!t) return std::nullopt;
        // The text already has its two #, so 9 characters make 11 and pass, while 10 make 12 and
        // fail. The root sign takes the tenth place.
        if (t->text.size() > kLongestConstant + 1) return fail("the constant under the root needs more than 9 characters");
        // Position 1 is just behind the opening #, so #9# becomes #√9#.
        t->text.insert(1, 1, kRoot);
        return single(t);
      }
      // The root of a negative cell is 0 here: SQRT(MAX(0,A1)) says so.
      const SpreadsheetNode& inner = is_function(x, "MAX", 2) && x.arguments[0]->kind == Kind::number &&
                                             x.arguments[0]->value == 0
                                         ? *x.arguments[1]
                                         : x;
      return single(number_reference(inner, true));
    }
    if ((is_function(n, "SUM", 1) || is_function(n, "PRODUCT", 1)) && n.arguments[0]->kind == Kind::reference)
      return single(reference(*n.arguments[0], true));
    if (is_function(n, "SUM", 1) && n.arguments[0]->kind == Kind::range) return single(range(*n.arguments[0], '+'));
    if (is_function(n, "PRODUCT", 1) && n.arguments[0]->kind == Kind::range)
      return single(range(*n.arguments[0], '*'));
    if (n.name == "SUM" || n.name == "PRODUCT") return fail(n.name + " of other than one range");
    // Reached by a ROUND that unrounded() did not take off, as in ROUND(A1,2)+1.
    if (n.name == "ROUND") return fail("ROUND inside the formula: only the result is rounded, to the column's decimals");
    if (n.name == "IF") return fail("IF inside a calculation or another IF: a conditional stands only at the top");
    return fail("the function " + n.name + ", which the formula language lacks");
  }

  // SUM passes over every text; the range term over the texts at its start
  // and adds every later cell as it shows. PRODUCT passes over texts and
  // empty cells, the range term multiplies by them.
  std::optional<Term> range(const SpreadsheetNode& n, char op) {
    if (n.other_sheet) return fail("a range in another worksheet");
    // The corners may be written in either order; B3:B1 is handled as B1:B3.
    CellPosition from{std::min(n.at.row, n.to.row), std::min(n.at.column, n.to.column)};
    CellPosition to{std::max(n.at.row, n.to.row), std::max(n.at.column, n.to.column)};
    std::string span = name(from) + ":" + name(to);
    if (from.row != to.row && from.column != to.column) return fail("the range " + span + " is not one piece of a row or column");
    if (!inside(from) || !inside(to)) return fail("the range " + span + " reaches beyond the sheet");
    // A piece of one cell, as in SUM(A1:A1), becomes a plain reference. It is not marked range and
    // so can stand anywhere in a chain.
    if (from == to) {
      SpreadsheetNode one;
      one.kind = Kind::reference;
      one.at = from;
      return reference(one, true);
    }
    std::vector<CellPosition> piece;
    for (int r = from.row; r <= to.row; ++r)
      for (int c = from.column; c <= to.column; ++c) piece.push_back({r, c});
    // Texts before the first other cell are passed over on both sides and need no test. With texts
    // in A1 and A3 and a number in A2, the search stops at A2 and the loop below finds only A3 to
    // test. A SUM over texts alone leaves the loop nothing to do and is accepted.
    auto first = std::find_if(piece.begin(), piece.end(), [&](CellPosition p) { return !is_text(p); });
    if (op == '*' && first == piece.end()) return fail("PRODUCT over texts only");
    for (auto p = first; p != piece.end(); ++p) {
      if (!is_text(*p)) continue;
      if (op == '*') return fail("PRODUCT over " + span + ", where " + name(*p) + " is empty or a text");
      if (cell_value(cell(*p)) != 0.0) return fail("SUM over " + span + ", where the text of " + name(*p) + " shows a number");
    }
    // SUM(A1:A5) gives (1,1+5,1) and PRODUCT(A1:A5) gives (1,1*5,1).
    return Term{'+', "(" + decimal_text(from.row) + "," + decimal_text(from.column) + op + decimal_text(to.row) + "," +
                         decimal_text(to.column) + ")",
                true};
  }

  // Held by reference, so the set must outlive this object.
  const CellSet& cells_;
  int used_;
  int decimals_;
  std::string reason_;
};

}  // namespace

// Of the position only the column is used, for its decimals. It indexes the column array without a
// check and must lie within it.
EntryTranslation formula_entry(std::string_view formula, const CellSet& cells, CellPosition at) {
  return Back(cells, at).translate(formula);
}
