/*
 * Splits formula text into terms, digit runs, references, ranges and the parts of a conditional,
 * reporting them mostly as positions in the given text. Nothing is stored between calls, and the
 * results hold no copy of the text, so they must be used with the same text. References have two
 * readers: a quick one for plain digits and a general one for other number forms, and both hold
 * places to just outside the grid. A shape that does not fit comes back as an empty optional, an
 * empty run or a position at the end or npos, not as an error.
 */
#include "engine/formula/formula_scanner.h"

#include <algorithm>
#include <cmath>

#include "platform/number_text.h"
#include "engine/sheet/worksheet.h"

namespace {

constexpr size_t npos = std::string_view::npos;
// Far above any row or column, yet 100000 * 10 + 9 still fits a 32-bit long.
constexpr long kDigitCap = 100000;

// A row or column number: the program's number form, rounded. A plain run
// of digits, as every checked formula has, is its own rounded value; only
// other forms need the general reader.
NumberRead read_rounded(std::string_view s) {
  // Nine digits fit a 32-bit long. A tenth digit or a "." behind the run makes it not plain, so
  // "12.6" goes to the general reader.
  size_t i = 0;
  long whole = 0;
  while (i < s.size() && i < 9 && s[i] >= '0' && s[i] <= '9') whole = whole * 10 + (s[i++] - '0');
  bool plain = i > 0 && (i == s.size() || (s[i] != '.' && (s[i] < '0' || s[i] > '9')));
  if (plain) return {static_cast<double>(whole), i};
  NumberRead n = read_number_prefix(s);
  n.value = std::round(n.value);
  return n;
}

// digits "," digits from p, up to three digits each, the shape of every
// checked reference: its place held to the grid as grid_number does, and
// the character behind it (nullptr for any other shape). Returned whole in
// registers: a place written through a reference and read back at once
// costs a stall.
struct PlainPlace {
  const char* end;
  ReferencePlace place;
};

PlainPlace read_plain_place(const char* p, const char* end) {
  auto whole = [end](const char*& q, int& value) {
    const char* start = q;
    // As unsigned, a character below "0" becomes huge, so one comparison tests both ends of the
    // digit range. Three digits give at most 999.
    for (value = 0; q < end && q - start < 3 && static_cast<unsigned>(*q - '0') < 10; ++q) value = value * 10 + (*q - '0');
    return q > start;
  };
  int row = 0, column = 0;
  // The order counts: p must stand on the "," before ++p steps over it. In "1234,5" the row stops
  // after 123, finds "4" and the shape is refused.
  if (!whole(p, row) || p >= end || *p != ',' || !whole(++p, column)) return {nullptr, {}};
  // Digits cannot be negative, so only the upper side needs holding.
  return {p, {std::min(row, kLastRow + 1), std::min(column, kLastColumn + 1)}};
}

}  // namespace

// The clamp comes before the cast because converting a double outside the range of int is
// undefined.
int grid_number(double rounded, int last) { return static_cast<int>(std::clamp(rounded, -1.0, last + 1.0)); }

std::string_view TermText::body_text(std::string_view text) const {
  size_t from = std::min(body, text.size());
  return text.substr(from, (closed() ? close : text.size()) - from);
}

TermText scan_term(std::string_view text, size_t at) {
  TermText t;
  t.begin = at;
  t.constant = text[at] == '#';
  t.root = at + 1 < text.size() && text[at + 1] == kRootSign;
  t.body = at + 1 + (t.root ? 1 : 0);
  // Terms are short: a plain loop beats a call to find.
  const char closer = t.constant ? '#' : ')';
  // Starting at the body keeps the opening "#" from being taken as its own closer: "##" gives an
  // empty body with close at 1.
  for (size_t i = t.body; i < text.size(); ++i)
    if (text[i] == closer) {
      t.close = i;
      break;
    }
  return t;
}

std::optional<TermText> bracket_term_from(std::string_view text, size_t from) {
  size_t open = text.find('(', from);
  if (open == npos) return std::nullopt;
  return scan_term(text, open);
}

std::optional<TermText> first_bracket_term(std::string_view text) {
  size_t open = text.find_first_of("()");
  if (open == npos || text[open] != '(') return std::nullopt;
  return scan_term(text, open);
}

std::optional<TermText> leading_bracket_term(std::string_view text, bool in_conditional) {
  size_t open = in_conditional && !text.empty() && text[0] == '[' ? 1 : 0;
  if (open >= text.size() || text[open] != '(') return std::nullopt;
  return scan_term(text, open);
}

std::optional<PlainReference> scan_plain_reference(std::string_view text, size_t at) {
  if (at + 1 >= text.size() || text[at] == '#') return std::nullopt;
  const char* const body = text.data() + at + 1;
  const char* const end = text.data() + text.size();
  PlainPlace plain = read_plain_place(body, end);
  const char* close = plain.end;
  // Three digits on each side could make seven characters. "(123,45)" has a body of six, which
  // counts as a range, so it is left to scan_term.
  if (close == nullptr || close >= end || *close != ')' || static_cast<size_t>(close - body) > kLongestReferenceBody)
    return std::nullopt;
  return PlainReference{plain.place, static_cast<size_t>(close - text.data()) + 1};
}

DigitRun digits_at(std::string_view text, size_t at) {
  DigitRun d{at, at, 0};
  while (d.end < text.size() && text[d.end] >= '0' && text[d.end] <= '9') {
    // Capped at each digit, before the next multiplication; end still moves on, so length() covers
    // the whole run.
    d.value = std::min(d.value * 10 + (text[d.end] - '0'), kDigitCap);
    ++d.end;
  }
  return d;
}

DigitRun digits_before(std::string_view text, size_t at) {
  at = std::min(at, text.size());
  size_t begin = at;
  while (begin > 0 && text[begin - 1] >= '0' && text[begin - 1] <= '9') --begin;
  // Cutting the text at `at` stops the run there even when more digits follow, and since the cut
  // text starts at 0 the positions stay valid for the full text.
  return digits_at(text.substr(0, at), begin);
}

DigitPair digit_pair_at(std::string_view text, size_t at) {
  DigitPair p;
  p.row = digits_at(text, at);
  p.comma = p.row.end < text.size() && text[p.row.end] == ',';
  p.column = p.comma ? digits_at(text, p.row.end + 1) : DigitRun{p.row.end, p.row.end, 0};
  return p;
}

std::optional<DigitPair> next_digit_pair(std::string_view text, size_t from) {
  // A comma without digits on both sides is passed over: in "a,5+3,2" the first fails and the
  // second gives 3 and 2. The row's digits may begin before `from`.
  for (size_t comma = text.find(',', from); comma != npos; comma = text.find(',', comma + 1)) {
    DigitPair p{digits_before(text, comma), digits_at(text, comma + 1), true};
    if (!p.row.empty() && !p.column.empty()) return p;
  }
  return std::nullopt;
}

RangeRuns range_runs_at(std::string_view text, size_t at) {
  auto char_at = [text](size_t i) { return i < text.size() ? text[i] : '\0'; };
  RangeRuns r;
  // Each step skips one character whatever it is. "2,1+5,1" gives runs at 0, 2, 4 and 6 with the
  // operator at 3; past the end the runs are empty.
  r.r1 = digits_at(text, at);
  r.comma1 = char_at(r.r1.end);
  r.c1 = digits_at(text, r.r1.end + 1);
  r.op = char_at(r.c1.end);
  r.r2 = digits_at(text, r.c1.end + 1);
  r.comma2 = char_at(r.r2.end);
  r.c2 = digits_at(text, r.r2.end + 1);
  return r;
}

ReferencePlace read_reference_body(std::string_view body) {
  const char* const end = body.data() + body.size();
  PlainPlace plain = read_plain_place(body.data(), end);
  // A refused shape also has a null end, which would match a body without data; the second test
  // rules that out.
  if (plain.end == end && end != nullptr) return plain.place;
  NumberRead row = read_rounded(body);
  // A number holds no ",": one right behind it is the first.
  size_t comma = row.length < body.size() && body[row.length] == ',' ? row.length : body.find(',');
  // Without a comma the column is 0, which lies outside the grid.
  int column = comma == npos ? 0 : grid_number(read_rounded(body.substr(comma + 1)).value, kLastColumn);
  return {grid_number(row.value, kLastRow), column};
}

std::optional<RangeText> read_range_body(std::string_view s) {
  size_t i = 0;
  // Each call moves i behind the number it read, so the calls must follow the order of the text.
  auto number = [&] {
    NumberRead n = read_rounded(s.substr(i));
    i += n.length;
    return n.value;
  };
  auto take = [&](char c) {
    if (i >= s.size() || s[i] != c) return false;
    ++i;
    return true;
  };
  RangeText t;
  t.r1 = number();
  if (!take(',')) return std::nullopt;
  t.c1 = number();
  if (i >= s.size() || !is_formula_operator(s[i])) return std::nullopt;
  t.op = s[i++];
  t.r2 = number();
  if (!take(',')) return std::nullopt;
  // Whatever stands behind c2 is not looked at.
  t.c2 = number();
  return t;
}

std::string_view ConditionalText::piece(std::string_view f, size_t from, size_t to) {
  // A start behind the text gives an empty piece, and an npos end becomes the text's end, so C
  // runs to the end without a ";". Ask has_else() before d(): npos + 1 wraps to 0.
  from = std::min(from, f.size());
  to = std::clamp(to, from, f.size());
  return f.substr(from, to - from);
}

ConditionalText scan_conditional(std::string_view f) {
  // In "[(1,1)]>[#5#](2,1);(3,1)" close_a is 6, open_b 8, close_b 12 and semicolon 18. Each search
  // starts where the last ended, so a ";" inside A or B is not taken.
  ConditionalText c;
  size_t size = f.size();
  c.start = !f.empty() && f[0] == '[' ? 1 : 0;
  // A missing bracket makes the pieces behind it empty.
  c.close_a = std::min(f.find(']', c.start), size);
  c.open_b = std::min(f.find('[', c.close_a), size);
  c.close_b = std::min(f.find(']', c.open_b), size);
  c.semicolon = f.find(';', c.close_b);
  return c;
}

Comparison read_comparison(std::string_view text) {
  struct Spelling {
    std::string_view text;
    Comparison meaning;
  };
  static constexpr Spelling kSpellings[] = {
      {">", Comparison::greater},           {"<", Comparison::less},
      {"=", Comparison::equal},             {"><", Comparison::unequal},
      {"<>", Comparison::unequal},          {">=", Comparison::greater_or_equal},
      {"=>", Comparison::greater_or_equal}, {"<=", Comparison::less_or_equal},
      {"=<", Comparison::less_or_equal},
  };
  // The whole text must match, so ">=" is not taken for ">" and a blank beside the sign gives
  // none.
  for (const Spelling& s : kSpellings)
    if (s.text == text) return s.meaning;
  return Comparison::none;
}

bool comparison_holds(Comparison c, double a, double b) {
  switch (c) {
    case Comparison::greater: return a > b;
    case Comparison::less: return a < b;
    // Exact comparison without tolerance: a computed 0.1 + 0.2 does not equal 0.3.
    case Comparison::equal: return a == b;
    case Comparison::unequal: return a != b;
    case Comparison::greater_or_equal: return a >= b;
    case Comparison::less_or_equal: return a <= b;
    case Comparison::none: return false;
  }
  return false;
}
