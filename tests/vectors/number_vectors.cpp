// Prints the program's number conversions on the samples of
// number_samples.h, one line per input, the same lines in every build where
// the conversions are right: run it natively and in another build (the
// browser's, under node) and compare the two outputs byte for byte.
//
//   number_vectors > native.txt
//
// Lines: "double <bits> <shortest digits>e<exponent> <decimal text>
// <fixed with 0, 2, 3 and 17 decimals>" ("-" where fixed point has no form),
// then "text <bits read> <text>". A last line counts the lines before it.
#include <cinttypes>
#include <cstdio>
#include <string>

#include "number_samples.h"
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
  std::printf("%ld lines\n", lines);
  return 0;
}
