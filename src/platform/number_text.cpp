#include "platform/number_text.h"

#include <array>
#include <cmath>
#include <cstring>

// The two conversions that need proven algorithms come from header-only
// libraries, so that the browser build runs the same code as the terminal
// build: parsing from fast_float, the shortest digits from fmt's Dragonbox.
#include <fast_float/fast_float.h>
#define FMT_HEADER_ONLY
#include <fmt/format.h>

namespace {

constexpr int kMostIntegerDigits = 18;

template <class T, size_t N>
constexpr std::array<T, N> powers_of_ten() {
  std::array<T, N> p{};
  T v = 1;
  for (T& x : p) {
    x = v;
    v *= 10;
  }
  return p;
}
constexpr auto kPowersOfTen = powers_of_ten<uint64_t, 20>();
// 10^0 to 10^22: every one exact as a double.
constexpr auto kExactPowersOfTen = powers_of_ten<double, 23>();
// Below 2^53 every whole double is its own shortest decimal, and exact.
constexpr double kExactWholeLimit = 9007199254740992.0;
constexpr uint64_t kExactWholeDigits = uint64_t{1} << 53;

int digit_count(uint64_t n) {
  int count = 1;
  while (count < 20 && n >= kPowersOfTen[static_cast<size_t>(count)]) ++count;
  return count;
}

// Writes the count lowest digits of n, the last at end - 1.
void write_digits(uint64_t n, int count, char* end) {
  for (int i = 0; i < count; ++i) {
    *--end = static_cast<char>('0' + n % 10);
    n /= 10;
  }
}

}  // namespace

NumberRead read_number_prefix(std::string_view text) {
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  const char* p = begin;
  while (p < end && *p == ' ') ++p;
  // The parser takes a "-" itself but no "+".
  const char* number = p;
  bool plus = p < end && *p == '+';
  if (p < end && (*p == '-' || *p == '+')) ++p;
  if (plus) number = p;
  bool point = false;
  int digit_count = 0;
  int decimals = 0;
  uint64_t whole = 0;  // the digits without the point, while at most 19
  for (; p < end; ++p) {
    if (*p >= '0' && *p <= '9') {
      if (++digit_count <= 19) whole = whole * 10 + static_cast<uint64_t>(*p - '0');
      decimals += point;
    } else if (*p == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  NumberRead read{0.0, static_cast<size_t>(p - begin)};
  if (digit_count == 0) return read;
  // The digits and the power of ten both exact as doubles: one division,
  // rounded as the parser rounds, is the nearest double. The constants and
  // cell values of formulas are nearly all such numbers.
  if (digit_count <= 19 && whole <= kExactWholeDigits && decimals < static_cast<int>(kExactPowersOfTen.size())) {
    read.value = static_cast<double>(whole) / kExactPowersOfTen[static_cast<size_t>(decimals)];
    if (*number == '-') read.value = -read.value;
    return read;
  }
  // Beyond any double it reads as an infinity, so that it shows as a number
  // too long to show; below the smallest as zero.
  fast_float::from_chars(number, p, read.value, fast_float::chars_format::fixed);
  return read;
}

double read_number(std::string_view text) { return read_number_prefix(text).value; }

double read_scientific(std::string_view text) {
  double value = 0.0;
  fast_float::from_chars(text.data(), text.data() + text.size(), value, fast_float::chars_format::general);
  return value;
}

ShortestDecimal shortest_decimal(double value) {
  auto d = fmt::detail::dragonbox::to_decimal(value);
  return {d.significand, d.exponent};
}

namespace {

// The digits of a magnitude at so many decimals, rounded half away from
// zero, taken from the magnitude itself: its shortest decimal lies within
// half a unit of its last place of it, the scaling adds at most another
// half, so unless the scaled value lies that close to a half both round
// alike. Nothing where they might not, or where the scaled value is large.
std::optional<uint64_t> rounded_directly(double magnitude, int decimals) {
  if (decimals < 0 || decimals >= static_cast<int>(kExactPowersOfTen.size())) return std::nullopt;
  const double scaled = magnitude * kExactPowersOfTen[static_cast<size_t>(decimals)];
  if (!(scaled < 0x1p40)) return std::nullopt;  // a unit of the last place at most 2^-12
  // Not negative and below 2^40: the conversion cuts to the floor, with no
  // call into the maths library.
  const double whole = static_cast<double>(static_cast<uint64_t>(scaled));
  const double fraction = scaled - whole;       // exact below 2^52
  if (std::fabs(fraction - 0.5) <= 0x1p-10) return std::nullopt;
  return static_cast<uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
}

}  // namespace

std::optional<FixedNumber> FixedNumber::of(double value, int decimals) {
  if (!std::isfinite(value)) return std::nullopt;
  FixedNumber n;
  n.negative_ = std::signbit(value);
  n.decimals_ = decimals;
  const double magnitude = std::fabs(value);
  ShortestDecimal shortest;
  if (magnitude < kExactWholeLimit && magnitude == std::trunc(magnitude)) {
    shortest.digits = static_cast<uint64_t>(magnitude);
  } else if (std::optional<uint64_t> rounded = rounded_directly(magnitude, decimals)) {
    shortest = {*rounded, -decimals};
  } else {
    shortest = shortest_decimal(magnitude);
  }
  n.digits_ = shortest.digits;
  n.exponent_ = shortest.exponent;
  n.digit_count_ = digit_count(n.digits_);
  if (n.exponent_ < -decimals) {
    // Drop the digits beyond the last decimal; the first one dropped rounds.
    const int dropped = -decimals - n.exponent_;
    n.exponent_ = -decimals;
    if (dropped > n.digit_count_) {
      n.digits_ = 0;
    } else {
      const uint64_t unit = kPowersOfTen[static_cast<size_t>(dropped)];
      const bool round_up = n.digits_ % unit >= unit / 2;
      n.digits_ = n.digits_ / unit + (round_up ? 1 : 0);
    }
    n.digit_count_ = digit_count(n.digits_);
  }
  if (n.digits_ == 0) {
    n.negative_ = false;
    n.exponent_ = 0;
  }
  if (n.digit_count_ + n.exponent_ > kMostIntegerDigits) return std::nullopt;
  return n;
}

size_t FixedNumber::size() const {
  const int integer_digits = std::max(1, digit_count_ + exponent_);
  return static_cast<size_t>((negative_ ? 1 : 0) + integer_digits + (decimals_ > 0 ? 1 + decimals_ : 0));
}

void FixedNumber::write(char* out) const {
  if (negative_) *out++ = '-';
  if (exponent_ == -decimals_) {
    // The digits end at the last decimal, as rounding leaves them: written
    // from there leftwards, the point behind the integer digits, at least
    // one of those.
    char* p = out + std::max(1, digit_count_ - decimals_) + (decimals_ > 0 ? 1 + decimals_ : 0);
    uint64_t n = digits_;
    for (int i = 0; i < decimals_; ++i, n /= 10) *--p = static_cast<char>('0' + n % 10);
    if (decimals_ > 0) *--p = '.';
    do {
      *--p = static_cast<char>('0' + n % 10);
      n /= 10;
    } while (p > out);
    return;
  }
  // The digits once, highest first; then place by place from the highest
  // shown down to the last decimal: the place p shows a digit of digits_
  // from exponent_ on, 0 elsewhere.
  char shown[20];
  write_digits(digits_, digit_count_, shown + digit_count_);
  const int top = std::max(0, digit_count_ + exponent_ - 1);
  for (int place = top; place >= -decimals_; --place) {
    if (place == -1) *out++ = '.';
    const int index = place - exponent_;  // of the digit in digits_, 0 the lowest
    *out++ = index >= 0 && index < digit_count_ ? shown[digit_count_ - 1 - index] : '0';
  }
}

std::string FixedNumber::text() const {
  std::string out(size(), '0');
  write(out.data());
  return out;
}

double FixedNumber::value() const {
  // Both the digits and the power of ten exact as doubles: one operation
  // rounds once, as reading the text does.
  double magnitude;
  if (digits_ <= kExactWholeDigits && std::abs(exponent_) < static_cast<int>(kExactPowersOfTen.size())) {
    const double power = kExactPowersOfTen[static_cast<size_t>(std::abs(exponent_))];
    magnitude = exponent_ < 0 ? static_cast<double>(digits_) / power : static_cast<double>(digits_) * power;
  } else {
    return read_number(text());
  }
  return negative_ ? -magnitude : magnitude;
}

std::optional<std::string> format_fixed(double value, int decimals) {
  auto n = FixedNumber::of(value, decimals);
  if (!n) return std::nullopt;
  return n->text();
}

namespace {

// A whole double of 2^53 and beyond, digit by digit: its significand
// shifted into 32-bit limbs, then divided by 10^9 until nothing is left.
std::string whole_number_digits(double magnitude) {
  int exponent = 0;
  const double fraction = std::frexp(magnitude, &exponent);
  const auto significand = static_cast<uint64_t>(std::ldexp(fraction, 53));
  const int shift = exponent - 53;
  std::array<uint32_t, 34> limbs{};  // 2^1024 needs 33
  for (int j = 0; j < 53; ++j)
    if (significand >> j & 1) limbs[static_cast<size_t>((shift + j) / 32)] |= 1u << (shift + j) % 32;
  int used = (shift + 52) / 32 + 1;
  std::string reversed;
  while (used > 0) {
    uint64_t remainder = 0;
    for (int i = used - 1; i >= 0; --i) {
      const uint64_t part = remainder << 32 | limbs[static_cast<size_t>(i)];
      limbs[static_cast<size_t>(i)] = static_cast<uint32_t>(part / 1000000000);
      remainder = part % 1000000000;
    }
    while (used > 0 && limbs[static_cast<size_t>(used - 1)] == 0) --used;
    for (int i = 0; i < 9; ++i) {
      reversed.push_back(static_cast<char>('0' + remainder % 10));
      remainder /= 10;
    }
  }
  while (reversed.size() > 1 && reversed.back() == '0') reversed.pop_back();
  return std::string(reversed.rbegin(), reversed.rend());
}

}  // namespace

std::string decimal_text(double value) {
  if (!std::isfinite(value)) return {};
  std::string out = std::signbit(value) ? "-" : "";
  const double magnitude = std::fabs(value);
  if (magnitude >= kExactWholeLimit) return out + whole_number_digits(magnitude);
  const ShortestDecimal d = shortest_decimal(magnitude);
  char digits[20];
  const int count = digit_count(d.digits);
  write_digits(d.digits, count, digits + count);
  const int integer_digits = count + d.exponent;
  if (d.exponent >= 0) {
    out.append(digits, static_cast<size_t>(count)).append(static_cast<size_t>(d.exponent), '0');
  } else if (integer_digits > 0) {
    out.append(digits, static_cast<size_t>(integer_digits)).append(1, '.');
    out.append(digits + integer_digits, static_cast<size_t>(count - integer_digits));
  } else {
    out.append("0.").append(static_cast<size_t>(-integer_digits), '0').append(digits, static_cast<size_t>(count));
  }
  return out;
}
