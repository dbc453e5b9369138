/*
 * Runs the pocket calculator one key at a time on the state in Calculator. calculator_key lets a
 * short-lived Step act on the key, then copies the typed number to the current tape line. Operands
 * travel as text: calculator_number turns typed into a value for the accumulator, and
 * calculator_text turns the accumulator back into the display. The memory value is passed in
 * separately, since it does not belong to the Calculator.
 */
#include "engine/calculator/calculator_engine.h"

#include <algorithm>

#include "platform/cp437.h"
#include "platform/number_text.h"

namespace {

// The number part of a text: its sign, its digits and the power of ten of
// the last digit.
struct NumberPart {
  bool negative = false;
  std::string digits;
  int64_t exponent = 0;
};

// An exponent beyond any number's reads as this, which is beyond them too.
constexpr int64_t kExponentLimit = 1000000000;

// Collects all digits without the point and lets the exponent account for it: "-12.50E3" gives
// digits "1250" and exponent -2 + 3 = 1. Text after the number is ignored; a sign or point without
// a digit gives nothing.
std::optional<NumberPart> number_part(std::string_view t) {
  size_t i = 0;
  while (i < t.size() && t[i] == ' ') ++i;
  NumberPart n;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) n.negative = t[i++] == '-';
  auto is_digit = [&](size_t k) { return k < t.size() && t[k] >= '0' && t[k] <= '9'; };
  while (is_digit(i)) n.digits.push_back(t[i++]);
  if (i < t.size() && t[i] == '.') {
    ++i;
    for (; is_digit(i); ++i) {
      n.digits.push_back(t[i]);
      --n.exponent;
    }
  }
  if (n.digits.empty()) return std::nullopt;
  // An exponent counts only with at least one digit.
  if (i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
    size_t k = i + 1;
    bool minus = false;
    if (k < t.size() && (t[k] == '-' || t[k] == '+')) minus = t[k++] == '-';
    int64_t e = 0;
    // Clamping in every round keeps e * 10 far inside 64 bits, however many digits the exponent
    // has.
    for (; is_digit(k); ++k) e = std::min(kExponentLimit, e * 10 + (t[k] - '0'));
    n.exponent += minus ? -e : e;
  }
  return n;
}

bool is_operator(int k) { return k == '+' || k == '-' || k == '*' || k == '/'; }

const ExtendedReal kHundred = ExtendedReal::whole(100);

struct Step {
  Calculator& c;
  ExtendedReal& memory;
  bool overflow = false;

  // An overflow leaves the old value, as the global error rule wants.
  void keep(ExtendedReal& target, ExtendedReal result) {
    if (result.is_finite()) {
      target = result;
    } else {
      overflow = true;
    }
  }

  void show() { c.display = calculator_text(c.accumulator); }

  // Applies the pending operator with operand x.
  void apply(ExtendedReal x) {
    // With percent set, percent_step has already worked out the result, so * and / are skipped,
    // while + and - just add or take away 0. Division by zero gives 0 and does not count as an
    // overflow.
    ExtendedReal& a = c.accumulator;
    switch (c.pending) {
      case '+': keep(a, a + x); break;
      case '-': keep(a, a - x); break;
      case '*':
        if (!c.percent) keep(a, a * x);
        break;
      case '/':
        if (!c.percent) keep(a, x.is_zero() ? ExtendedReal{} : a / x);
        break;
      // After Return the computation goes on from the text in typed, so a result such as 1/3
      // continues with the 15 digits shown, not with the accumulator's full precision.
      case '=': keep(a, calculator_number(c.typed)); break;
    }
  }

  void new_tape_line() {
    if (c.tape_line < kTapeLines - 1) {
      ++c.tape_line;
      return;
    }
    // On the last line the tape scrolls: the oldest line drops out and the freed one is blanked.
    for (int i = 0; i < kTapeLines - 1; ++i) c.tape[i] = c.tape[i + 1];
    c.tape[kTapeLines - 1] = {};
  }

  // A typed number ending in "%" has done its work: it counts as 0 and
  // keeps * and / from touching the accumulator.
  void settle_percent() {
    if (!c.typed.empty() && c.typed.back() == '%') {
      c.typed = "0";
      c.percent = true;
    }
  }

  // Applies the operator pressed earlier; k itself only becomes pending. So keys work from left to
  // right: 2 + 3 * 4 Return makes 5 at the "*" and 20 at Return. With nothing typed, only the
  // pending operator changes.
  void operator_step(char k) {
    settle_percent();
    if (!c.typed.empty()) {
      c.operand = calculator_number(c.typed);
      apply(c.operand);
    }
    new_tape_line();
    c.tape[c.tape_line].op = k;
    c.typed.clear();
    c.pending = k;
    c.percent = false;
    show();
  }

  // percent is left set here: after 200 * 10 % Return, a second Return repeats "*" with operand
  // "0", and only the flag keeps the 20 from becoming 0.
  void result_step() {
    settle_percent();
    // After 5 + 3 Return the display shows 8; the next Return brings back "3" and "+" and gives
    // 11.
    if (c.pending == '=') {  // Return again repeats the last operation
      c.typed = c.last_operand;
      c.pending = c.last_operator;
    }
    c.operand = calculator_number(c.typed);
    if (is_operator(c.pending)) apply(c.operand);
    c.last_operator = c.pending;
    c.last_operand = c.typed;
    c.pending = '=';
    show();
    c.typed = c.display;
    new_tape_line();
    c.tape[c.tape_line].op = '=';
  }

  // Works on the accumulator at once: with 200 in it and 10 typed, + gives 220, - gives 180, *
  // gives 20 and / gives 2000. The "%" added to typed tells the next operator or Return that the
  // work is done. A zero is turned away first, which also protects the division by p.
  void percent_step() {
    ExtendedReal p = calculator_number(c.typed);
    if (c.pending == '=' || p.is_zero()) return;
    if (c.typed.size() >= kNumberPositions) return;  // the "%" must stay inside the frame
    ExtendedReal& a = c.accumulator;
    switch (c.pending) {
      case '+': keep(a, a + a / kHundred * p); break;
      case '-': keep(a, a - a / kHundred * p); break;
      case '*': keep(a, a / kHundred * p); break;
      case '/': keep(a, a / p * kHundred); break;
    }
    show();
    c.typed.push_back('%');
  }

  // Leaves the memory, its mark and the last operation alone. Pending "+" on an accumulator of 0
  // makes the next number count as itself.
  void all_clear() {
    c.typed.clear();
    c.pending = '+';
    c.percent = false;
    c.tape = {};
    c.tape_line = 0;
    c.accumulator = {};
    c.operand = {};
    show();
  }

  // Finishes the pending operation first, so that the accumulator holds the value the next key
  // combines with the memory.
  void memory_key() {
    // A percentage is already in the accumulator; applying * or / with the
    // operand 0 that it stands for would wipe it out.
    bool percent_typed = !c.typed.empty() && c.typed.back() == '%';
    c.operand = percent_typed ? ExtendedReal{} : calculator_number(c.typed);
    if (!percent_typed) apply(c.operand);
    show();
    c.memory_mark = true;
    c.memory_state = 1;
  }

  void memory_operation(char k) {
    if (!is_operator(k) && k != 'R' && k != 'C') return;
    c.memory_operation = std::string("(") + k + ") ";
    ExtendedReal a = c.accumulator;
    switch (k) {
      case '+': keep(memory, memory + a); break;
      case '-': keep(memory, memory - a); break;
      case '*': keep(memory, memory * a); break;
      case '/':
        if (!c.percent) keep(memory, a.is_zero() ? ExtendedReal{} : memory / a);
        break;
      case 'R':
        c.accumulator = memory;
        show();
        break;
      case 'C':
        memory = {};
        c.memory_mark = false;
        c.memory_operation.clear();
        break;
    }
    // If a number was typed, M has already used it up, so a new operator must come before the next
    // number. Otherwise normal input resumes at once.
    if (c.typed.empty()) {
      c.memory_state = 0;
      return;
    }
    c.typed.clear();
    new_tape_line();
    c.memory_state = 2;
  }

  void key(uint8_t k) {
    if (c.memory_state == 1) {
      memory_operation(static_cast<char>(k));
      return;
    }
    if (c.memory_state == 2) {
      // The operator is only noted, not applied, because memory_key has already carried out the
      // previous one. Every other key is ignored until then, "C" included.
      if (!is_operator(k)) return;
      c.pending = static_cast<char>(k);
      c.tape[c.tape_line].op = c.pending;
      c.memory_state = 0;
      return;
    }
    if (k >= '0' && k <= '9') {
      // The limit of 22 leaves the last of the 23 positions for a "%".
      if (c.typed.size() < kTypedLimit) c.typed.push_back(static_cast<char>(k));
    } else if (k == ',' || k == '.') {
      if (c.typed.size() < kTypedLimit && c.typed.find('.') == std::string::npos) c.typed.push_back('.');
    } else if (is_operator(k)) {
      operator_step(static_cast<char>(k));
    } else if (k == 13) {
      result_step();
    } else if (k == '%') {
      percent_step();
    } else if (k == '#') {
      c.accumulator = -c.accumulator;
      show();
      // After Return the result text carries the computation on: it must
      // follow the sign the display now shows.
      if (c.pending == '=') c.typed = c.display;
    } else if (k == 8) {
      if (!c.typed.empty()) c.typed.pop_back();
    } else if (k == 'E') {
      c.typed.clear();
    } else if (k == 'C') {
      all_clear();
    } else if (k == 'M') {
      memory_key();
    }
  }
};

}  // namespace

ExtendedReal calculator_number(std::string_view text) {
  auto n = number_part(text);
  if (!n) return {};
  ExtendedReal value = extended_from_decimal(n->negative, n->digits, n->exponent);
  // Below the normal numbers it reads as 0.
  if (value.is_subnormal() || (value.is_zero() && n->digits.find_first_not_of('0') != std::string::npos)) return {};
  return value;
}

std::string calculator_text(ExtendedReal value) {
  if (value.is_zero() || !value.is_finite()) return "0";
  const ExtendedDecimal d = extended_to_decimal(value, 15);
  std::string digits = std::to_string(d.digits);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  // The power of ten of the first digit: 1234.5 has the 15 digits 123450000000000 and d.exponent
  // -11, so this is 3. Dropping trailing zeros does not change it.
  const int exponent = d.exponent + 14;

  std::string out = value.negative() ? "-" : "";
  int n = static_cast<int>(digits.size());
  // Fixed point as long as the text stays within the typed number's room.
  if (exponent >= 0 && exponent <= 14) {
    if (n <= exponent + 1) {
      // 1200 has digits "12" and exponent 3, so two zeros are put back.
      out += digits + std::string(static_cast<size_t>(exponent + 1 - n), '0');
    } else {
      out += digits.substr(0, static_cast<size_t>(exponent + 1)) + "." + digits.substr(static_cast<size_t>(exponent + 1));
    }
  } else if (exponent < 0 && exponent >= -5) {
    // 0.00012 has exponent -4 and gets three zeros after the point. At -5 a negative number with
    // 15 digits takes 22 characters, just kTypedLimit.
    out += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
  } else {
    out += digits.substr(0, 1);
    if (n > 1) out += "." + digits.substr(1);
    int magnitude = exponent < 0 ? -exponent : exponent;
    out += exponent < 0 ? "E-" : "E+";
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
  }
  return out;
}

Calculator open_calculator(std::string_view start_value) {
  Calculator c;
  c.accumulator = calculator_number(start_value);
  if (!c.accumulator.is_finite()) c.accumulator = {};
  c.display = calculator_text(c.accumulator);
  return c;
}

bool calculator_key(Calculator& c, ExtendedReal& memory, uint8_t key) {
  Step step{c, memory};
  step.key(cp437_upper(key));
  // Must follow the step, which may have moved to a new line: after Return the result lands beside
  // the "=", and after an operator the new line starts empty.
  c.tape[c.tape_line].text = c.typed;
  return step.overflow;
}

std::optional<std::string> hand_over_text(std::string_view value_text, int decimals) {
  auto n = number_part(value_text);
  // Rebuilt without blanks or point: "1.5E+20" becomes "15e19". A text without a number is handed
  // over as 0.
  const double value =
      n ? read_scientific((n->negative ? "-" : "") + n->digits + "e" + std::to_string(n->exponent)) : 0.0;
  auto text = format_fixed(value, decimals);
  if (!text) return std::nullopt;
  if (size_t point = text->find('.'); point != std::string::npos) (*text)[point] = ',';
  return text;
}
