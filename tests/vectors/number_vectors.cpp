// Prints the program's number conversions on the samples of
// number_samples.h, one line per input, the same lines in every build where
// the conversions are right: run it natively and in another build (the
// browser's, under node) and compare the two outputs byte for byte.
//
//   number_vectors > native.txt
//
// Lines: "double <bits> <shortest digits>e<exponent> <decimal text>
// <fixed with 0, 2, 3 and 17 decimals>" ("-" where fixed point has no form),
// "text <bits read> <text>", "extended <a> <b> <a+b> <a-b> <a*b> <a/b>
// <15 digits of a>" (the bits of the calculator's numbers), "calculator
// <display> <memory> <keys>". A last line counts the lines before it.
#include <cinttypes>
#include <cstdio>
#include <string>

#include "number_samples.h"
#include "engine/calculator/calculator_engine.h"
#include "platform/extended_real.h"
#include "platform/number_text.h"

namespace {

long lines = 0;

void line(const std::string& text) {
  std::fputs(text.c_str(), stdout);
  std::fputc('\n', stdout);
  ++lines;
}

std::string hex(double x) {
  char buf[20];
  std::snprintf(buf, sizeof buf, "%016" PRIx64, number_samples::bits_of(x));
  return buf;
}

std::string hex(ExtendedReal x) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%c%04x%016" PRIx64, x.negative() ? '-' : '+', x.biased_exponent(), x.significand());
  return buf;
}

// Any exponent, or one near 1, or a subnormal.
ExtendedReal extended_sample(number_samples::Random& r) {
  const bool negative = r.below(2) == 0;
  switch (r.below(3)) {
    case 0: return {negative, static_cast<uint16_t>(1 + r.below(0x7ffe)), r.next() | uint64_t{1} << 63};
    case 1: return {negative, static_cast<uint16_t>(16383 - 40 + r.below(80)), r.next() | uint64_t{1} << 63};
    default: return {negative, 0, r.next() >> 1};
  }
}

std::string decimal(ExtendedReal x) {
  if (!x.is_finite() || x.is_zero()) return "-";
  ExtendedDecimal d = extended_to_decimal(x, 15);
  return std::to_string(d.digits) + "e" + std::to_string(d.exponent);
}

// Numbers, operators, percent, memory, sign and Return at random.
std::string key_sequence(number_samples::Random& r) {
  static const char kKeys[] = "+-*/%#\rm";
  std::string keys;
  const int steps = 2 + static_cast<int>(r.below(12));
  for (int i = 0; i < steps; ++i) {
    const int digits = static_cast<int>(r.below(8));
    for (int k = 0; k < digits; ++k) keys.push_back(static_cast<char>('0' + r.below(10)));
    if (r.below(2) == 0) keys.push_back('.');
    for (int k = 0; k < static_cast<int>(r.below(4)); ++k) keys.push_back(static_cast<char>('0' + r.below(10)));
    keys.push_back(kKeys[r.below(sizeof kKeys - 1)]);
  }
  return keys;
}

}  // namespace

int main() {
  for (double x : number_samples::doubles()) {
    ShortestDecimal d = shortest_decimal(x);
    std::string out = "double " + hex(x) + " " + std::to_string(d.digits) + "e" + std::to_string(d.exponent) + " " +
                      decimal_text(x);
    for (int decimals : {0, 2, 3, 17}) out += " " + format_fixed(x, decimals).value_or("-");
    line(out);
  }
  for (const std::string& text : number_samples::number_texts()) line("text " + hex(read_number(text)) + " " + text);
  number_samples::Random r(8087);
  for (int i = 0; i < 20000; ++i) {
    const ExtendedReal a = extended_sample(r);
    const ExtendedReal b = extended_sample(r);
    line("extended " + hex(a) + " " + hex(b) + " " + hex(a + b) + " " + hex(a - b) + " " + hex(a * b) + " " + hex(a / b) +
         " " + decimal(a) + " " + hex(calculator_number(calculator_text(a))));
  }
  for (int i = 0; i < 3000; ++i) {
    std::string keys = key_sequence(r);
    Calculator c = open_calculator("0");
    ExtendedReal memory;
    for (char k : keys) calculator_key(c, memory, static_cast<uint8_t>(k));
    line("calculator " + c.display + " " + calculator_text(memory) + " " + std::to_string(i));
  }
  std::printf("%ld lines\n", lines);
  return 0;
}
