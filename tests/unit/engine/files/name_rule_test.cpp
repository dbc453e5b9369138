#include "engine/files/name_rule.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"

namespace {

struct NameCase {
  const char* typed;  // UTF-8
  const char* after;  // UTF-8: the name as the check leaves it
  int position;       // first character outside the set, or length + 1
};

constexpr NameCase kCases[] = {
    {"test", "TEST", 5},
    {"Mai_92-b", "MAI_92-B", 9},
    {"müll", "MÜLL", 5},
    {"äöü", "ÄÖÜ", 4},
    {"a.b", "A.B", 2},
    {"ab c", "AB C", 3},
    {"café", "CAFÉ", 4},  // É is upper case but no name character
    {"señor", "SEÑOR", 3},
    {"abcdefghi", "ABCDEFGHI", 9},  // nine characters: DOS would meet ABCDEFGH
};

TEST(NameRule, UpperCasesAndFindsTheFirstBadCharacter) {
  for (const NameCase& c : kCases) {
    SCOPED_TRACE(c.typed);
    std::string name = cp437(c.typed);
    EXPECT_EQ(name_check(name), c.position);
    EXPECT_EQ(name, cp437(c.after));
  }
}

TEST(NameRule, ValidNames) {
  std::string f3{'\0', '='};  // what the load field returns for F3
  std::string empty;
  std::string good = "x1";
  EXPECT_FALSE(valid_name(f3));
  EXPECT_FALSE(valid_name(empty));
  EXPECT_TRUE(valid_name(good));
  EXPECT_EQ(good, "X1");
}

}  // namespace
