#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/ops/sort_order.h"
#include "platform/cp437.h"

namespace {

struct DateCase {
  const char* shown;  // the display text, as typed (UTF-8)
  const char* key;    // year, month, day; nullptr: no valid date
};

TEST(DateKey, AcceptsTheProgramsDateFormsAndRefusesTheRest) {
  const std::vector<DateCase> cases = {
      {"1.1.93", "19930101"},        // 93 means 1993
      {"01.01.1993", "19930101"},
      {"1.12.1993", "19931201"},
      {"31.12.92", "19921231"},
      {"15.06.93", "19930615"},
      {"01.1.93", "19930101"},
      {"  1.1.1993   ", "19930101"},  // the blanks of the cell
      {"│1.1.93", "19930101"},        // a box line drawn at its edge
      {"║ 1.1.93", "19930101"},
      {"29.2.1992", "19920229"},      // a leap year
      {"29.2.1900", "19000229"},      // every fourth year is one
      {"29.2.1993", nullptr},
      {"31.4.1993", nullptr},         // April has 30 days
      {"30.4.1993", "19930430"},
      {"1.13.1993", nullptr},
      {"0.1.1993", nullptr},
      {"1.0.1993", nullptr},
      {"12.1993", nullptr},           // no month
      {"1.123.1993", nullptr},        // a third place for the month
      {"1.1.1993.5", nullptr},
      {"1.1.9", nullptr},             // fewer than 6 characters
      {"", nullptr},                  // an empty cell
      {"           ", nullptr},
      {"Birne", nullptr},
      {"      12.00", nullptr},       // a number shows one point only
  };
  for (const DateCase& c : cases) {
    std::optional<std::string> key = date_key(cp437(c.shown));
    if (c.key == nullptr) {
      EXPECT_FALSE(key.has_value()) << c.shown << " gave " << key.value_or("");
    } else {
      EXPECT_EQ(key.value_or("none"), c.key) << c.shown;
    }
  }
}

}  // namespace
