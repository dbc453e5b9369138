// The pocket calculator's arithmetic, tape and memory, key by key.
#include "engine/calculator/calculator_engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "native_extended.h"

namespace {

// Keys as typed: "\r" is Return, "\b" Backspace.
struct Typed {
  Calculator c;
  ExtendedReal memory;
  int overflows = 0;

  Typed(std::string_view start, std::string_view keys, long double memory_before = 0)
      : c(open_calculator(start)), memory(extended(memory_before)) {
    for (char k : keys)
      if (calculator_key(c, memory, static_cast<uint8_t>(k))) ++overflows;
  }
};

TEST(CalculatorKeys, Arithmetic) {
  struct Case {
    const char* start;
    const char* keys;
    const char* display;
  } cases[] = {
      {"     10.00", "5*2\r", "30"},  // the start value is the first summand
      {"0", "2*3\r", "6"},
      {"0", "2*3\r\r", "18"},  // Return again repeats the last operation
      {"0", "2*3\r\r\r", "54"},
      {"0", "10-3\r\r", "4"},
      {"0", "200+10%", "220"},
      {"0", "200+10%\r", "220"},
      {"0", "200-10%", "180"},
      {"0", "200*10%", "20"},
      {"0", "200*10%+", "20"},  // the "%" number counts as 0 and leaves * alone
      {"0", "200*10%*3\r", "60"},
      {"0", "200/10%", "2000"},
      {"0", "200/10%-", "2000"},
      {"0", "200+0%", "200"},  // a percentage of 0 does nothing
      {"0", "50/0\r", "0"},
      {"0", "7*\r", "0"},  // an empty typed number is the operand 0
      {"0", "5+\r", "5"},
      {"0", "-5\r", "-5"},
      {"0", "1,5+1.5\r", "3"},
      {"0", "1.5.5+", "1.55"},  // a second point is ignored
      {"0", "0.1+0.2\r", "0.3"},
      {"0", "1/3\r", "0.333333333333333"},
      {"0", "2/3\r", "0.666666666666667"},
      {"0", "5+#3\r", "-2"},
      {"0", "5+3\r#*2\r", "-16"},  // after Return the result carries on with its new sign
      {"0", "5+3\r#\r", "-5"},
      {"0", "2*3\r4+", "64"},  // typing after Return continues the result text
      {"0", "2*3\r4\r", "18"},  // but Return repeats the last operation
      {"0", "12e3+", "3"},
      {"0", "123\b+", "12"},
      {"0", "12+3c", "0"},
      {"0", "12+3c4\r", "4"},
      {"0", "99999999999999999999999+", "1E+22"},  // 22 digits at most
      {"  1234.50", "\r", "1234.5"},
      {" .........", "+", "0"},  // a formula not yet calculated reads as 0
      {"1.5E+20", "+1\r", "1.5E+20"},
      {"1.5E+20", "\r*2\r", "3E+20"},  // the exponent form reads back
  };
  for (const Case& c : cases) {
    Typed run(c.start, c.keys);
    EXPECT_EQ(run.c.display, c.display) << c.start << " " << c.keys;
    EXPECT_EQ(run.overflows, 0) << c.keys;
  }
}

TEST(CalculatorKeys, TypedNumber) {
  struct Case {
    const char* keys;
    const char* typed;
  } cases[] = {
      {"1,5.5", "1.55"}, {"123\b", "12"},  {"\b", ""},         {"12e", ""},
      {"2*3\r", "6"},    {"200+10%", "10%"}, {"1+1\r%", "2"},  // no percentage of a result
      {"5+0%", "0"},     {"5+3\r#", "-8"},
  };
  for (const Case& c : cases) EXPECT_EQ(Typed("0", c.keys).c.typed, c.typed) << c.keys;
}

TEST(CalculatorKeys, AnOverflowLeavesTheAccumulator) {
  Typed run("1E+4930", "*1000\r");
  EXPECT_EQ(run.overflows, 1);
  EXPECT_EQ(run.c.display, "1E+4930");
  Typed memory("1E+3000", "m*", 1e3000L);
  EXPECT_EQ(memory.overflows, 1);
  EXPECT_EQ(native(memory.memory), 1e3000L);
}

TEST(CalculatorTape, EveryStepHasItsLine) {
  Typed run("     10.00", "5*2\r");
  EXPECT_EQ(run.c.tape[0], (TapeLine{' ', "5"}));
  EXPECT_EQ(run.c.tape[1], (TapeLine{'*', "2"}));
  EXPECT_EQ(run.c.tape[2], (TapeLine{'=', "30"}));
  EXPECT_EQ(run.c.tape[3], TapeLine{});
  EXPECT_EQ(run.c.tape_line, 2);

  Typed percent("0", "200+10%*");
  EXPECT_EQ(percent.c.tape[1], (TapeLine{'+', "10%"}));  // the line keeps what was typed
  EXPECT_EQ(percent.c.tape[2], (TapeLine{'*', ""}));
}

TEST(CalculatorTape, ScrollsAfterElevenLines) {
  Typed full("0", "1+2+3+4+5+6+7+8+9+10+11");
  EXPECT_EQ(full.c.tape[0], (TapeLine{' ', "1"}));
  EXPECT_EQ(full.c.tape[10], (TapeLine{'+', "11"}));
  EXPECT_EQ(full.c.tape_line, 10);

  Typed scrolled("0", "1+2+3+4+5+6+7+8+9+10+11+12\r");
  EXPECT_EQ(scrolled.c.tape[0], (TapeLine{'+', "3"}));  // two lines are gone at the top
  EXPECT_EQ(scrolled.c.tape[9], (TapeLine{'+', "12"}));
  EXPECT_EQ(scrolled.c.tape[10], (TapeLine{'=', "78"}));
  EXPECT_EQ(scrolled.c.tape_line, 10);

  Typed cleared("0", "1+2+3c");
  EXPECT_EQ(cleared.c.tape, Calculator{}.tape);
  EXPECT_EQ(cleared.c.tape_line, 0);
}

TEST(CalculatorMemory, KeyAndOperations) {
  struct Case {
    const char* keys;
    long double before;
    const char* display;
    long double after;
    int state;
    const char* operation;
  } cases[] = {
      {"5m+", 0, "5", 5, 2, "(+) "},  // a typed number was dropped: an operator is due
      {"5m+*3\r", 0, "15", 5, 0, "(+) "},
      {"5m9+", 0, "5", 5, 2, "(+) "},  // after M only + - * / R C count
      {"5m+9", 0, "5", 5, 2, "(+) "},  // then only an operator
      {"5+m-", 10, "5", 5, 0, "(-) "},  // nothing typed: back to normal at once
      {"4m*", 3, "4", 12, 2, "(*) "},
      {"4m/", 12, "4", 3, 2, "(/) "},
      {"m/", 12, "0", 0, 0, "(/) "},  // dividing by 0 gives 0
      {"mr", 7, "7", 7, 0, "(R) "},
      {"mr+1\r", 7, "8", 7, 0, "(R) "},
      {"mr*3\r", 7, "21", 7, 0, "(R) "},
      {"mc", 7, "0", 0, 0, ""},
      {"200*10%m+", 0, "20", 20, 2, "(+) "},  // M keeps a percentage
      {"200*10%\rc5m/", 10, "5", 2, 2, "(/) "},  // all clear also forgets the percentage
  };
  for (const Case& c : cases) {
    Typed run("0", c.keys, c.before);
    EXPECT_EQ(run.c.display, c.display) << c.keys;
    EXPECT_EQ(native(run.memory), c.after) << c.keys;
    EXPECT_EQ(run.c.memory_state, c.state) << c.keys;
    EXPECT_EQ(run.c.memory_operation, c.operation) << c.keys;
    EXPECT_EQ(run.c.memory_mark, std::string(c.keys).find("mc") == std::string::npos) << c.keys;
  }
}

TEST(CalculatorMemory, AnOperatorAfterTheMemoryStandsOnTheNewLine) {
  Typed run("0", "5m+*");
  EXPECT_EQ(run.c.tape[0], (TapeLine{' ', "5"}));
  EXPECT_EQ(run.c.tape[1], (TapeLine{'*', ""}));
  EXPECT_EQ(run.c.pending, '*');
}

TEST(CalculatorText, FifteenDigitsAndAnExponentBeyond) {
  struct Case {
    long double value;
    const char* text;
  } cases[] = {
      {0.0L, "0"},
      {-0.0L, "0"},
      {30.0L, "30"},
      {0.5L, "0.5"},
      {-0.5L, "-0.5"},
      {1.0L / 3, "0.333333333333333"},
      {123456789012345.0L, "123456789012345"},
      {999999999999999.4L, "999999999999999"},
      {999999999999999.6L, "1E+15"},
      {1e15L, "1E+15"},
      {-1234567890123456.0L, "-1.23456789012346E+15"},
      {0.00001L, "0.00001"},
      {-0.0000123456789012345L, "-0.0000123456789012345"},
      {0.000001L, "1E-06"},
      {1.5e-7L, "1.5E-07"},
      {1e100L, "1E+100"},
      {-std::numeric_limits<long double>::max(), "-1.18973149535723E+4932"},
  };
  for (const Case& c : cases) {
    std::string text = calculator_text(extended(c.value));
    EXPECT_EQ(text, c.text);
    EXPECT_LE(text.size(), kNumberPositions) << text;
    // What the calculator writes it reads back as the same text.
    EXPECT_EQ(calculator_text(calculator_number(text)), text);
  }
}

TEST(CalculatorText, Reading) {
  const long double inf = std::numeric_limits<long double>::infinity();
  struct Case {
    const char* text;
    long double value;
  } cases[] = {
      {"", 0},           {"   10.00", 10},      {"-30", -30},      {".5", 0.5L},
      {"5.", 5},         {"10%", 10},           {"1.5E+20", 1.5e20L}, {"2E-07", 2e-7L},
      {"1E", 1},         {"1E+", 1},            {"1E+99999", inf},  {"-1E+99999", -inf},
      {"1E-99999", 0},   {".........", 0},      {"- 5", 0},         {"12-3", 12},
  };
  for (const Case& c : cases) EXPECT_EQ(native(calculator_number(c.text)), c.value) << c.text;
}

TEST(CalculatorHandOver, FixedPointWithADecimalComma) {
  struct Case {
    const char* value;
    int decimals;
    const char* text;  // nullptr: no fixed-point form
  } cases[] = {
      {"30", 2, "30,00"},
      {"1.005", 2, "1,01"},
      {"-2.5", 0, "-3"},
      {"0.333333333333333", 3, "0,333"},
      {"2E-07", 2, "0,00"},
      {"1E+17", 0, "100000000000000000"},
      {"1E+18", 0, nullptr},
      {"1.5E+20", 2, nullptr},
  };
  for (const Case& c : cases) {
    auto text = hand_over_text(c.value, c.decimals);
    if (c.text) {
      EXPECT_EQ(text.value_or("nothing"), c.text) << c.value;
    } else {
      EXPECT_FALSE(text) << c.value;
    }
  }
}

}  // namespace
