#pragma once
// What may follow a formula text while it is being typed: the facts of the
// formula language behind the field's hint line. The field shows them; it
// reads nothing of the text itself.
#include <string_view>

// What the text as it now ends lets follow.
struct TypingHints {
  bool root = false;            // a "√" may open the term just opened: behind "(" or an opening "#"
  bool operand = false;         // a term must follow: behind an operator or "["
  bool comparison = false;      // behind the first "]": a comparison
  bool equals_sign = false;     // behind ">" or "<": only "=" may complete it
  bool otherwise_term = false;  // behind the second "]": the term chosen otherwise
  bool sign_complete = false;   // an "=" among the last two characters: no other one
  bool operators = false;       // a term is complete: an operator, or Return, may follow
};
TypingHints typing_hints(std::string_view typed);

// What a field that opens with this text offers first.
enum class OpeningHint {
  none,
  reference,  // an empty field, or one that holds "["
  root,       // "(": a root reference may follow
  operators,  // more than one character: the text offered is taken to end a term
};
OpeningHint opening_hint(std::string_view typed);

// Whether a cell reference may be appended to this formula text: at its
// start, after an operator or "[", or behind the second "]".
bool reference_may_follow(std::string_view typed);
