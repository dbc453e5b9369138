/*
 * Checks the two directions between text and numbers. read_number takes the number at the left of
 * a text and stops at what cannot continue it, giving 0 if there is none. format_fixed writes a
 * double with a fixed count of decimals, or gives nothing when plain digits will not do, as for
 * the infinity that overlong input reads as.
 */
#include "platform/number_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(ReadNumber, ReadsFromTheLeftUpToWhatCannotContinueANumber) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"12.35", 12.35}, {"   7", 7},     {"-0.5", -0.5},     {"+3", 3},         {".25", 0.25},
      {"-.5", -0.5},    {"1.2.3", 1.2},  {"12abc", 12},      {"1e5", 1},        {"", 0},
      {"abc", 0},       {"-", 0},        {"  .", 0},         {"10 comment", 10}, {"3.", 3},
      {"1,5", 1},       {" - 3", 0},     {"007", 7},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(read_number(c.text), c.value) << '"' << c.text << '"';
}

TEST(ReadNumber, BeyondAnyDoubleIsInfiniteAndBelowAnyIsZero) {
  // A double ends near 1.8e308, so a one with 400 zeros overflows; the smallest is near 4.9e-324.
  const std::string huge = "1" + std::string(400, '0');
  const std::string tiny = "0." + std::string(400, '0') + "1";
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(read_number(huge), inf);
  EXPECT_EQ(read_number("-" + huge + ".5"), -inf);
  EXPECT_EQ(read_number("000" + huge), inf);
  EXPECT_EQ(read_number(tiny), 0.0);
  EXPECT_EQ(read_number(std::string(400, '0') + "1"), 1.0);  // leading zeros are no size
  EXPECT_EQ(format_fixed(read_number(huge), 2), std::nullopt);  // shown as a number too long
}

// The double nearest 1.005 lies slightly below it, so rounding its exact value would give 1.00;
// rounding the digits "1.005" gives 1.01.
TEST(FormatFixed, RoundsHalfAwayFromZeroOnTheShortestForm) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  } cases[] = {
      {1.005, 2, "1.01"},      {0.125, 2, "0.13"},  {-0.125, 2, "-0.13"}, {12.347, 2, "12.35"},
      {2.5, 0, "3"},           {-2.5, 0, "-3"},     {0.4, 0, "0"},        {0.5, 2, "0.50"},
      {0.0004, 2, "0.00"},     {-0.001, 2, "0.00"}, {9.995, 2, "10.00"},  {99.96, 1, "100.0"},
      {1234567.0, 0, "1234567"}, {0, 3, "0.000"},  {1e-20, 2, "0.00"},   {123.0, 17, "123.00000000000000000"},
  };
  for (const Case& c : cases) EXPECT_EQ(format_fixed(c.value, c.decimals), c.text) << c.value;
}

TEST(FormatFixed, GivesNothingWhereOnlyAnExponentFormFits) {
  EXPECT_FALSE(format_fixed(std::numeric_limits<double>::infinity(), 2));
  EXPECT_FALSE(format_fixed(std::numeric_limits<double>::quiet_NaN(), 2));
  EXPECT_FALSE(format_fixed(1e18, 0));
  // Doubles just under 1e18 are 128 apart, so sixteen nines and two zeros are enough to identify
  // this one.
  EXPECT_EQ(format_fixed(999999999999999872.0, 0), "999999999999999900");  // its shortest form
}

}  // namespace
