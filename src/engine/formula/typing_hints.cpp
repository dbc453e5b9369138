/*
 * Judges what a formula being typed can take next from its last characters, its length and how
 * many "#" and "]" it holds. No state is kept between calls: each reads the whole text afresh, so
 * a deleted character needs no undoing. Nothing is parsed, so a malformed text gets hints too.
 */
#include "engine/formula/typing_hints.h"

#include <algorithm>

#include "engine/formula/formula_scanner.h"

namespace {

bool ends_with(std::string_view text, char c) { return !text.empty() && text.back() == c; }

bool ends_with_one_of(std::string_view text, std::string_view set) {
  return !text.empty() && set.find(text.back()) != std::string_view::npos;
}

long count(std::string_view text, char c) { return std::count(text.begin(), text.end(), c); }

// "+-*/^" or the "[" that opens a conditional: a term comes next.
bool ends_before_a_term(std::string_view text) {
  return !text.empty() && (is_formula_operator(text.back()) || text.back() == '[');
}

}  // namespace

TypingHints typing_hints(std::string_view typed) {
  // "#" both opens and closes, so only parity tells which one ends the text: "#A" plus "#" makes
  // two, an even count, and a term is complete.
  const long hashes = count(typed, '#');
  const long closes = count(typed, ']');
  const std::string_view last_two = typed.substr(typed.size() < 2 ? 0 : typed.size() - 2);
  return {
      .root = ends_with(typed, '(') || (ends_with(typed, '#') && hashes % 2 == 1),
      .operand = ends_before_a_term(typed),
      .comparison = ends_with(typed, ']') && closes == 1,
      .equals_sign = ends_with_one_of(typed, "><"),
      .otherwise_term = ends_with(typed, ']') && closes == 2,
      .sign_complete = last_two.find('=') != std::string_view::npos,
      .operators = ends_with(typed, ')') || (ends_with(typed, '#') && hashes % 2 == 0),
  };
}

OpeningHint opening_hint(std::string_view typed) {
  if (typed.empty() || typed == "[") return OpeningHint::reference;
  if (typed == "(") return OpeningHint::root;
  // "[" and "(" were caught above, so any other single character falls through to none.
  if (typed.size() > 1) return OpeningHint::operators;
  return OpeningHint::none;
}

bool reference_may_follow(std::string_view typed) {
  return typed.empty() || ends_before_a_term(typed) || (count(typed, ']') == 2 && ends_with(typed, ']'));
}
