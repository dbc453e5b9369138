#include "ui/editor/formula_hints.h"

#include <span>
#include <string>

#include "engine/formula/typing_hints.h"
#include "platform/cp437.h"
#include "ui/editor/insert_indicator.h"
#include "ui/screen/palette.h"
#include "ui/state/prompt_words.h"

namespace {

// A block's words as one line from its first word, the blanks between them
// included.
void draw_hint(State& s, std::span<const PromptWord> words) {
  const int first = words.front().column;
  std::string line;
  for (const PromptWord& w : words) {
    line.resize(static_cast<size_t>(w.column - first), ' ');
    line += cp437(w.text);
  }
  s.machine.video().put(24, first, line, bar_colours(s));
}

void blank(State& s, int column, int columns) { s.machine.video().fill(24, column, columns, ' ', bar_colours(s)); }

constexpr int width(const PromptWord& w) { return screen_length(w.text); }

// From the operator hint up to the F2 hint: where the words of the terms and
// the comparisons stand.
constexpr int kOperatorsToPoint = kPointHint[0].column - kOperatorHint[0].column;

}  // namespace

void clear_hint_line(State& s) { blank(s, kOperatorHint[0].column, 49); }

void draw_operator_hint(State& s) { draw_hint(s, kOperatorHint); }

void draw_start_hint(State& s) {
  switch (opening_hint(s.input_text)) {
    case OpeningHint::reference: draw_hint(s, kPointHint); break;
    case OpeningHint::root: draw_hint(s, kRootHint); break;
    case OpeningHint::operators: draw_operator_hint(s); break;
    case OpeningHint::none: break;
  }
}

void update_formula_hints(State& s) {
  const TypingHints h = typing_hints(s.input_text);
  if (!s.edit.pointing) {
    // The F2 hint, or blanks over both places, follows on from wherever the
    // root hint ended.
    const PromptWord& root = kRootHint[0];
    const PromptWord& point = kPointHint[0];
    int from = root.column;
    if (h.root) {
      draw_hint(s, kRootHint);
      from += width(root);
    }
    if (h.operand) {
      blank(s, from, point.column - from);
      draw_hint(s, kPointHint);
      blank(s, kOperatorHint[0].column, kOperatorsToPoint);
    } else {
      blank(s, from, point.column + width(point) - root.column);
    }
    const PromptWord& equals = kComparisonHint[2];
    const int comparisons = kComparisonHint[0].column;
    if (h.comparison) {
      blank(s, kOperatorHint[0].column, comparisons - kOperatorHint[0].column);
      draw_hint(s, kComparisonHint);
    }
    if (h.equals_sign) {
      blank(s, comparisons, equals.column - comparisons);
      draw_hint(s, std::span(&equals, 1));
    }
    if (h.otherwise_term) {
      blank(s, kOperatorHint[0].column, kOperatorsToPoint);
      draw_hint(s, kPointHint);
    }
    if (h.sign_complete) blank(s, equals.column, width(equals));
    draw_insert_indicator(s);
  }
  if (h.operators) draw_operator_hint(s);
}
