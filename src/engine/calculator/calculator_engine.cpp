/*
 * Runs a pocket calculator one key at a time, with a tape, a percent key and a memory.
 * calculator_key wraps the caller's Calculator and memory in a Step, Step::key chooses the action
 * from memory_state and the key, and the typed text is then copied to the current tape line.
 * Digits stay text until an operator, Return, percent or M reads them as the operand of the
 * pending operator, so operations run from left to right without precedence. Arithmetic results
 * pass through keep, which refuses those that are not finite.
 */
#include "engine/calculator/calculator_engine.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/cp437.h"
#include "platform/number_text.h"

namespace {

// The number part of a text in the form from_chars reads, and whether its
// exponent is negative (for a value beyond the range).
struct NumberPart {
  std::string text;
  bool negative_exponent = false;
};

// Rebuilds the text because from_chars takes neither leading blanks nor a plus sign. " +.5E3x"
// becomes "0.5e3"; whatever follows the number is ignored, so "10%" reads as 10. Without a digit
// before the exponent the result is nullopt, which read_as turns into 0.
std::optional<NumberPart> number_part(std::string_view t) {
  size_t i = 0;
  while (i < t.size() && t[i] == ' ') ++i;
  NumberPart n;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) {
    if (t[i] == '-') n.text.push_back('-');
    ++i;
  }
  auto is_digit = [&](size_t k) { return k < t.size() && t[k] >= '0' && t[k] <= '9'; };
  std::string int_digits, frac_digits;
  while (is_digit(i)) int_digits.push_back(t[i++]);
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (is_digit(i)) frac_digits.push_back(t[i++]);
  }
  if (int_digits.empty() && frac_digits.empty()) return std::nullopt;
  n.text += int_digits.empty() ? "0" : int_digits;
  if (!frac_digits.empty()) n.text += "." + frac_digits;
  // An exponent counts only with at least one digit.
  if (i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
    size_t k = i + 1;
    bool minus = false;
    if (k < t.size() && (t[k] == '-' || t[k] == '+')) minus = t[k++] == '-';
    if (is_digit(k)) {
      n.text += minus ? "e-" : "e";
      while (is_digit(k)) n.text.push_back(t[k++]);
      n.negative_exponent = minus;
    }
  }
  return n;
}

template <class T>
T read_as(std::string_view text) {
  auto n = number_part(text);
  if (!n) return 0;
  T value = 0;
  const char* first = n->text.data();
  const char* last = first + n->text.size();
  // from_chars leaves value unchanged when the number is out of range, so the result is set by
  // hand: 0 for a negative exponent, otherwise infinity with the sign of the text. Callers have to
  // test for infinity.
  if (std::from_chars(first, last, value).ec == std::errc::result_out_of_range) {
    if (n->negative_exponent) return 0;
    value = std::numeric_limits<T>::infinity();
    if (n->text[0] == '-') value = -value;
  }
  return value;
}

bool is_operator(int k) { return k == '+' || k == '-' || k == '*' || k == '/'; }

// Lives for a single key press and holds references, so changes land directly in the caller's
// calculator and memory, and overflow speaks of that one key.
struct Step {
  Calculator& c;
  long double& memory;
  bool overflow = false;

  // An overflow leaves the old value, as the global error rule wants.
  void keep(long double& target, long double result) {
    if (std::isfinite(result)) {
      target = result;
    } else {
      overflow = true;
    }
  }

  void show() { c.display = calculator_text(c.accumulator); }

  // Applies the pending operator with operand x.
  void apply(long double x) {
    long double& a = c.accumulator;
    // pending is the operator typed before the operand. "=" means a result was just shown, so the
    // typed number replaces the accumulator. Only * and / look at percent, because adding or
    // subtracting the settled 0 changes nothing.
    switch (c.pending) {
      case '+': keep(a, a + x); break;
      case '-': keep(a, a - x); break;
      case '*':
        if (!c.percent) keep(a, a * x);
        break;
      case '/':
        // Division by zero gives 0 and does not count as an overflow.
        if (!c.percent) keep(a, x == 0 ? 0 : a / x);
        break;
      case '=': keep(a, calculator_number(c.typed)); break;
    }
  }

  void new_tape_line() {
    if (c.tape_line < kTapeLines - 1) {
      ++c.tape_line;
      return;
    }
    // The tape is full: the oldest line drops out, the others move up and tape_line stays on the
    // last one.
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

  void operator_step(char k) {
    settle_percent();
    // With nothing typed the accumulator stays as it is and the new operator takes the place of
    // the pending one. From 0 with + pending, 2 + 3 * 4 Return gives 2, then 5, then 20.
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

  void result_step() {
    settle_percent();
    if (c.pending == '=') {  // Return again repeats the last operation
      // 5 + 3 Return shows 8 and keeps "3" and +; the next Return adds 3 again and shows 11.
      c.typed = c.last_operand;
      c.pending = c.last_operator;
    }
    c.operand = calculator_number(c.typed);
    if (is_operator(c.pending)) apply(c.operand);
    c.last_operator = c.pending;
    // Must be saved before typed is overwritten with the display below, or a repeat would use the
    // result as its operand.
    c.last_operand = c.typed;
    c.pending = '=';
    show();
    // The result becomes typed text so that a following operator carries on from it; the
    // accumulator is then read back from this text.
    c.typed = c.display;
    new_tape_line();
    c.tape[c.tape_line].op = '=';
  }

  void percent_step() {
    long double p = calculator_number(c.typed);
    // An empty or zero entry ends here, which also keeps the division below from dividing by 0.
    if (c.pending == '=' || p == 0) return;
    if (c.typed.size() >= kNumberPositions) return;  // the "%" must stay inside the frame
    long double& a = c.accumulator;
    // The percentage is worked out at once. With 200 in the accumulator and 10 typed, + gives 220,
    // - gives 180, * gives 20 and / gives 2000. The "%" added to typed tells the next operator or
    // Return that this operand is used up.
    switch (c.pending) {
      case '+': keep(a, a + a / 100 * p); break;
      case '-': keep(a, a - a / 100 * p); break;
      case '*': keep(a, a / 100 * p); break;
      case '/': keep(a, a / p * 100); break;
    }
    show();
    c.typed.push_back('%');
  }

  // Leaves the memory and its mark alone; those are cleared by C pressed after M.
  void all_clear() {
    c.typed.clear();
    c.pending = '+';
    c.percent = false;
    c.tape = {};
    c.tape_line = 0;
    c.accumulator = 0;
    c.operand = 0;
    show();
  }

  void memory_key() {
    // A percentage is already in the accumulator; applying * or / with the
    // operand 0 that it stands for would wipe it out.
    bool percent_typed = !c.typed.empty() && c.typed.back() == '%';
    c.operand = percent_typed ? 0 : calculator_number(c.typed);
    // Finishes the pending operation first, so that the memory operation works with the result and
    // not with the number typed last.
    if (!percent_typed) apply(c.operand);
    show();
    c.memory_mark = true;
    c.memory_state = 1;
  }

  void memory_operation(char k) {
    // Other keys are ignored and memory_state stays 1, so the calculator waits until a valid key
    // comes.
    if (!is_operator(k) && k != 'R' && k != 'C') return;
    c.memory_operation = std::string("(") + k + ") ";
    long double a = c.accumulator;
    switch (k) {
      case '+': keep(memory, memory + a); break;
      case '-': keep(memory, memory - a); break;
      case '*': keep(memory, memory * a); break;
      case '/':
        if (!c.percent) keep(memory, a == 0 ? 0 : memory / a);
        break;
      case 'R':
        c.accumulator = memory;
        show();
        break;
      case 'C':
        memory = 0;
        c.memory_mark = false;
        c.memory_operation.clear();
        break;
    }
    // A typed number was already used up by memory_key. It is dropped, and state 2 demands an
    // operator before further digits, since the pending one has been applied.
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
      // Until an operator arrives, other keys do nothing, C and Return included. The operator goes
      // on the tape line already opened and nothing is calculated.
      if (!is_operator(k)) return;
      c.pending = static_cast<char>(k);
      c.tape[c.tape_line].op = c.pending;
      c.memory_state = 0;
      return;
    }
    if (k >= '0' && k <= '9') {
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

long double calculator_number(std::string_view text) { return read_as<long double>(text); }

std::string calculator_text(long double value) {
  // Covers negative zero as well, which would otherwise get as far as the formatting.
  if (value == 0 || !std::isfinite(value)) return "0";
  char buf[64];
  // 14 places after the point make 15 significant digits.
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
  std::string_view sci(buf, static_cast<size_t>(res.ptr - buf));
  size_t e = sci.find('e');
  std::string digits;
  for (char ch : sci.substr(0, e))
    if (ch != '.') digits.push_back(ch);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string_view exp_text = sci.substr(e + 1);
  if (!exp_text.empty() && exp_text[0] == '+') exp_text.remove_prefix(1);
  int exponent = 0;
  std::from_chars(exp_text.data(), exp_text.data() + exp_text.size(), exponent);

  std::string out = value < 0 ? "-" : "";
  int n = static_cast<int>(digits.size());
  // Fixed point as long as the text stays within the typed number's room.
  if (exponent >= 0 && exponent <= 14) {
    // 1200 has the digits "12" and exponent 3, so two zeros are added; 12.5 has "125" and exponent
    // 1, so the point goes after the second digit.
    if (n <= exponent + 1) {
      out += digits + std::string(static_cast<size_t>(exponent + 1 - n), '0');
    } else {
      out += digits.substr(0, static_cast<size_t>(exponent + 1)) + "." + digits.substr(static_cast<size_t>(exponent + 1));
    }
  } else if (exponent < 0 && exponent >= -5) {
    // 0.00123 has exponent -3: two zeros follow the point, then "123".
    out += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
  } else {
    // 1.5e20 becomes "1.5E+20" and 1e-6 becomes "1E-06", a form number_part can read again.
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
  if (!std::isfinite(c.accumulator)) c.accumulator = 0;
  c.display = calculator_text(c.accumulator);
  return c;
}

bool calculator_key(Calculator& c, long double& memory, uint8_t key) {
  Step step{c, memory};
  // Folding to upper case lets e, c, m and r work like their capitals.
  step.key(cp437_upper(key));
  // Copied after the key has acted: if the key opened a new line, the text goes there and the line
  // above keeps its number.
  c.tape[c.tape_line].text = c.typed;
  return step.overflow;
}

std::optional<std::string> hand_over_text(std::string_view value_text, int decimals) {
  // Read as double, not as the calculator's long double. When format_fixed returns nothing, that
  // is passed on; otherwise the point becomes a decimal comma.
  auto text = format_fixed(read_as<double>(value_text), decimals);
  if (!text) return std::nullopt;
  if (size_t point = text->find('.'); point != std::string::npos) (*text)[point] = ',';
  return text;
}
