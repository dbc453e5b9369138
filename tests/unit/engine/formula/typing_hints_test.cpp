#include "engine/formula/typing_hints.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"

namespace {

// The hints as letters, so that a case reads as one line: r root, t a term
// must follow, c comparison, e "=" may complete it, o the term chosen
// otherwise, s the comparison sign complete, + operators.
std::string letters(const TypingHints& h) {
  std::string out;
  if (h.root) out += 'r';
  if (h.operand) out += 't';
  if (h.comparison) out += 'c';
  if (h.equals_sign) out += 'e';
  if (h.otherwise_term) out += 'o';
  if (h.sign_complete) out += 's';
  if (h.operators) out += '+';
  return out;
}

TEST(TypingHints, TellWhatMayFollowTheTextAsItEnds) {
  const struct {
    const char* typed;  // UTF-8
    const char* hints;
  } cases[] = {
      {"", ""},
      {"(", "r"},
      {"(√", ""},
      {"(1,1", ""},
      {"(1,1)", "+"},
      {"(1,1)+", "t"},
      {"(1,1)-", "t"},
      {"(1,1)*", "t"},
      {"(1,1)/", "t"},
      {"(1,1)^", "t"},
      {"#", "r"},               // an opening "#"
      {"#2", ""},
      {"#2#", "+"},             // the closing one
      {"#2#+#", "r"},
      {"#2#+#3#", "+"},
      {"[", "t"},
      {"[(1,1)]", "c"},         // behind the first "]"
      {"[(1,1)]>", "e"},
      {"[(1,1)]<", "e"},
      {"[(1,1)]>=", "s"},
      {"[(1,1)]=", "s"},
      {"[(1,1)]=<", "es"},      // "=" still among the last two
      {"[(1,1)]><[", "t"},
      {"[(1,1)]>=[", "ts"},
      {"[(1,1)]>[(2,1)]", "o"}, // behind the second "]"
      {"[(1,1)]>[(2,1)](3,1)", "+"},
      {"[(1,1)]>[(2,1)](3,1);", ""},
      {"[(1,1)]>[(2,1)](3,1);#0#", "+"},
      {"(1,1)]]]", ""},         // a third "]" asks for nothing
      {"=", "s"},
  };
  for (const auto& c : cases) EXPECT_EQ(letters(typing_hints(cp437(c.typed))), c.hints) << c.typed;
}

TEST(TypingHints, TheFieldOpensWithTheHintOfWhatItOffers) {
  const struct {
    const char* typed;
    OpeningHint hint;
  } cases[] = {
      {"", OpeningHint::reference},         {"[", OpeningHint::reference},
      {"(", OpeningHint::root},             {"#", OpeningHint::none},
      {"(1,1)+(2,2)", OpeningHint::operators}, {"(1,1)+", OpeningHint::operators},  // offered: taken as ended
  };
  for (const auto& c : cases) EXPECT_EQ(opening_hint(c.typed), c.hint) << c.typed;
}

TEST(TypingHints, AReferenceMayFollowWhereATermIsExpected) {
  const struct {
    const char* typed;
    bool may;
  } cases[] = {
      {"", true},
      {"(3,4)", false},
      {"(3,4)+", true},
      {"(3,4)^", true},
      {"[", true},
      {"[(1,1)]", false},
      {"[(1,1)]>[", true},
      {"[(1,1)]>[(2,1)]", true},  // the term chosen otherwise
      {"[(1,1)]>[(2,1)](3,1);", false},  // the else part is typed
      {"#", false},
      {"(", false},
  };
  for (const auto& c : cases) EXPECT_EQ(reference_may_follow(c.typed), c.may) << c.typed;
}

}  // namespace
