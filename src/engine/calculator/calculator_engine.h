#pragma once
// The pocket calculator without its box: accumulator, pending operator,
// percent, memory and the tape, driven one key at a time. The box draws
// what this holds.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/extended_real.h"

inline constexpr int kTapeLines = 11;
// Digits and the point a typed number takes.
inline constexpr size_t kTypedLimit = 22;
// The display, and the room for a number on a tape line.
inline constexpr size_t kNumberPositions = 23;

struct TapeLine {
  char op = ' ';     // the operator, or "=" in front of a result
  std::string text;  // the number typed or the result
  friend bool operator==(const TapeLine&, const TapeLine&) = default;
};

struct Calculator {
  ExtendedReal accumulator;
  ExtendedReal operand;
  std::string typed;  // the typed number; after Return the result text
  char pending = '+';
  char last_operator = '+';  // what a repeated Return repeats
  std::string last_operand;
  bool percent = false;  // an operation met a typed number ending in "%"
  int memory_state = 0;  // 0 normal, 1 after M, 2 waiting for an operator
  std::string display;   // the accumulator's text as the display shows it
  std::array<TapeLine, kTapeLines> tape{};
  int tape_line = 0;  // the current tape line; the typed number stands on it
  bool memory_mark = false;      // " Memory " on the memory line
  std::string memory_operation;  // "(+) " and so on, after a memory operation
};

// A fresh calculator whose accumulator is the value of the start value.
Calculator open_calculator(std::string_view start_value);

// Handles one key of one character; letters count in upper case. memory is
// the run's memory. Returns true when an operation overflowed: it was left
// undone, and the caller beeps.
bool calculator_key(Calculator& c, ExtendedReal& memory, uint8_t key);

// Reads a number from the left: blanks, a sign, digits with at most one
// point, and an exponent such as "E+20" as the calculator writes it. A text
// that shows no number reads as 0, as does one below the normal numbers;
// one beyond the range as an infinity.
ExtendedReal calculator_number(std::string_view text);

// The calculator's text of a value: at most 15 significant digits, no
// leading blank, "0" before a point; beyond what 15 digits can show in
// fixed point an exponent form such as "1.5E+20" or "-2E-07".
std::string calculator_text(ExtendedReal value);

// A value text the number field takes over: fixed point with the column's
// decimals and a decimal comma. Nothing when the number has no fixed-point
// form.
std::optional<std::string> hand_over_text(std::string_view value_text, int decimals);
