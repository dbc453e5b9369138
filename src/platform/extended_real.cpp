/*
 * Computes extended-real arithmetic and decimal conversions with integers, so a result never
 * depends on the host's floating point. Arithmetic settles NaN, infinity and zero first, because
 * unpacking counts leading zeros and needs a non-zero significand. What remains becomes a 128-bit
 * significand plus a sticky flag for anything non-zero below it, and one shared step then rounds,
 * once, and packs the result. Conversions to and from decimal scale whole numbers of any size by
 * powers of two and ten, divide them exactly and round from the remainder.
 */
#include "platform/extended_real.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

__extension__ using Wide = unsigned __int128;

constexpr int kBias = 16383;
constexpr uint16_t kInfinityExponent = 0x7fff;
constexpr uint64_t kIntegerBit = uint64_t{1} << 63;
// The exponent of the lowest significand bit of a subnormal number.
constexpr int kSubnormalExponent = 1 - kBias - 63;

// The quiet NaN the x87 itself produces for an invalid operation: sign set and the top two
// significand bits set. NaN operands are replaced by it too, so their payload is not carried on.
ExtendedReal not_a_number() { return {true, kInfinityExponent, kIntegerBit | kIntegerBit >> 1}; }

// With the top exponent, a significand of just the integer bit is infinity; any other significand
// counts as NaN.
bool is_nan(ExtendedReal x) { return !x.is_finite() && x.significand() != kIntegerBit; }

// m must not be zero, as __builtin_clzll(0) is undefined.
int leading_zeros(Wide m) {
  const auto high = static_cast<uint64_t>(m >> 64);
  if (high != 0) return __builtin_clzll(high);
  return 64 + __builtin_clzll(static_cast<uint64_t>(m));
}

// A finite non-zero value as significand x 2^exponent, the significand's
// top bit set.
struct Unpacked {
  bool negative;
  int exponent;
  uint64_t significand;
};

Unpacked unpack(ExtendedReal x) {
  // A biased exponent of 0 has the same scale as 1, hence the fixed value. The smallest subnormal,
  // significand 1 at exponent -16445, becomes significand 2^63 at exponent -16508.
  int exponent = x.biased_exponent() == 0 ? kSubnormalExponent : x.biased_exponent() - kBias - 63;
  uint64_t significand = x.significand();
  const int shift = __builtin_clzll(significand);
  return {x.negative(), exponent - shift, significand << shift};
}

// The nearest extended real to (m + a little, if sticky) x 2^exponent, m
// not zero. Where sticky is set, m has at least 66 significant bits, so
// that the little stays below the rounding bit.
ExtendedReal rounded(bool negative, int exponent, Wide m, bool sticky) {
  const int shift = leading_zeros(m);
  m <<= shift;
  // Keeps m x 2^exponent unchanged. For m = 1 and exponent 0 the shift is 127, so the biased
  // exponent comes out as -127 + 64 + 63 + 16383 = 16383, that of 1.0.
  exponent -= shift;
  // m's top 64 bits are the significand.
  int biased = exponent + 64 + 63 + kBias;
  if (biased >= kInfinityExponent) return ExtendedReal::infinity(negative);
  if (biased <= 0) {  // subnormal: fewer bits, rounded once
    // One more than the distance below zero, because biased exponents 0 and 1 share a scale.
    const int right = 1 - biased;
    // Shifting a 128-bit value by 128 or more is undefined. A value this small is far below half
    // the smallest subnormal and rounds to a signed zero.
    if (right >= 128) {
      sticky = true;
      m = 0;
    } else {
      sticky |= (m & ((Wide{1} << right) - 1)) != 0;
      m >>= right;
    }
    biased = 0;
  }
  uint64_t significand = static_cast<uint64_t>(m >> 64);
  const auto rest = static_cast<uint64_t>(m);
  // rest is the fraction below the significand, with kIntegerBit as exactly one half. A half is a
  // true tie only without sticky, and then an odd significand goes up to the even one.
  const bool up = rest > kIntegerBit || (rest == kIntegerBit && (sticky || (significand & 1) != 0));
  // An all-ones significand wraps to 0 here, which stands for 2^64: the same value is 2^63 with
  // the exponent one higher.
  if (up && ++significand == 0) {
    significand = kIntegerBit;
    if (++biased == kInfinityExponent) return ExtendedReal::infinity(negative);
  }
  if (biased == 0 && (significand & kIntegerBit) != 0) biased = 1;  // rounded up to the smallest normal
  return {negative, static_cast<uint16_t>(biased), significand};
}

// Non-negative whole numbers of any size, 32 bits a limb, the lowest first.
class Natural {
 public:
  explicit Natural(uint64_t n = 0) {
    for (; n != 0; n >>= 32) limbs_.push_back(static_cast<uint32_t>(n));
  }

  bool is_zero() const { return limbs_.empty(); }
  int bits() const { return limbs_.empty() ? 0 : 32 * static_cast<int>(limbs_.size()) - __builtin_clz(limbs_.back()); }

  // factor must not be zero: the limbs would become zeros that nothing trims. The 64-bit sum
  // cannot overflow, since (2^32 - 1)^2 + (2^32 - 1) is below 2^64.
  void multiply_add(uint32_t factor, uint32_t addend) {
    uint64_t carry = addend;
    for (uint32_t& limb : limbs_) {
      const uint64_t v = uint64_t{limb} * factor + carry;
      limb = static_cast<uint32_t>(v);
      carry = v >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<uint32_t>(carry));
  }
  void multiply_by_power_of_ten(int64_t k) {
    // 10^9 is the largest power of ten that fits a 32-bit factor; k = 20 multiplies by it twice
    // and then by 100.
    for (; k >= 9; k -= 9) multiply_add(1000000000, 0);
    uint32_t rest = 1;
    for (; k > 0; --k) rest *= 10;
    multiply_add(rest, 0);
  }
  void shift_left(int n) {
    // Zero must stay without limbs; inserting low words into it would break the invariant.
    if (is_zero() || n == 0) return;
    const int words = n / 32, bits = n % 32;
    // A shift by whole words skips this, as limb >> 32 would be undefined.
    if (bits != 0) {
      uint32_t carry = 0;
      for (uint32_t& limb : limbs_) {
        const uint32_t next = limb >> (32 - bits);
        limb = limb << bits | carry;
        carry = next;
      }
      if (carry != 0) limbs_.push_back(carry);
    }
    limbs_.insert(limbs_.begin(), static_cast<size_t>(words), 0);
  }
  void shift_right_one() {
    // Going upwards, the next limb is still unshifted when its lowest bit is taken.
    for (size_t i = 0; i < limbs_.size(); ++i) {
      limbs_[i] >>= 1;
      if (i + 1 < limbs_.size()) limbs_[i] |= limbs_[i + 1] << 31;
    }
    trim();
  }
  friend bool operator<(const Natural& a, const Natural& b) {
    // More limbs means a larger number only because there are no leading zero limbs. Equal lengths
    // are compared from the highest limb down.
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size();
    return std::lexicographical_compare(a.limbs_.rbegin(), a.limbs_.rend(), b.limbs_.rbegin(), b.limbs_.rend());
  }
  // this -= b, b not larger.
  void subtract(const Natural& b) {
    int64_t borrow = 0;
    for (size_t i = 0; i < limbs_.size(); ++i) {
      int64_t v = int64_t{limbs_[i]} - borrow - (i < b.limbs_.size() ? int64_t{b.limbs_[i]} : 0);
      borrow = v < 0 ? 1 : 0;
      // A negative difference borrows 2^32 from the next limb: 0 - 1 is stored as 0xffffffff with
      // borrow 1.
      limbs_[i] = static_cast<uint32_t>(v + (borrow << 32));
    }
    trim();
  }
  // The lowest 128 bits after a shift right by `right`, and whether any
  // bit below them is set.
  Wide bits_from(int right, bool& lower_set) const {
    Wide m = 0;
    for (int i = 127; i >= 0; --i) m = m << 1 | static_cast<Wide>(bit(right + i));
    lower_set = false;
    for (int i = 0; i < right && !lower_set; ++i) lower_set = bit(i);
    return m;
  }

 private:
  bool bit(int n) const {
    const auto word = static_cast<size_t>(n / 32);
    return word < limbs_.size() && (limbs_[word] >> (n % 32) & 1) != 0;
  }
  void trim() {
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
  }
  std::vector<uint32_t> limbs_;
};

// floor(num / den) where that is below 2^quotient_bits; num keeps the remainder.
Wide divide(Natural& num, Natural den, int quotient_bits) {
  // Binary long division: den starts at its highest multiple and is halved at each step. 13 / 3
  // with 3 bits tries 12, 6 and 3, giving q = 100 in binary and leaving 1 in num. den is a copy,
  // so the caller's divisor survives for later comparison.
  den.shift_left(quotient_bits - 1);
  Wide q = 0;
  for (int i = quotient_bits - 1; i >= 0; --i) {
    q <<= 1;
    if (!(num < den)) {
      num.subtract(den);
      q |= 1;
    }
    den.shift_right_one();
  }
  return q;
}

}  // namespace

ExtendedReal ExtendedReal::whole(int64_t n) {
  if (n == 0) return {};
  // Negated as unsigned, since -n would overflow for the smallest int64_t; its magnitude comes out
  // as 2^63.
  const uint64_t magnitude = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
  return rounded(n < 0, 0, magnitude, false);
}

ExtendedReal ExtendedReal::operator-() const {
  ExtendedReal out = *this;
  out.sign_exponent_ ^= 0x8000;
  return out;
}

ExtendedReal operator+(ExtendedReal a, ExtendedReal b) {
  if (is_nan(a) || is_nan(b)) return not_a_number();
  if (!a.is_finite() || !b.is_finite()) {
    if (!a.is_finite() && !b.is_finite() && a.negative() != b.negative()) return not_a_number();
    return a.is_finite() ? b : a;
  }
  // Only two negative zeros add up to -0.
  if (a.is_zero() && b.is_zero()) return a.negative() && b.negative() ? a : ExtendedReal{};
  if (a.is_zero()) return b;
  if (b.is_zero()) return a;
  Unpacked x = unpack(a), y = unpack(b);
  // Both significands have their top bit set, so after this y can be the larger magnitude only
  // when the exponents are equal.
  if (x.exponent < y.exponent) std::swap(x, y);
  const int distance = x.exponent - y.exponent;
  // Both significands with 63 bits of room below, y's aligned to x's.
  const Wide big = Wide{x.significand} << 63;
  Wide small = Wide{y.significand} << 63;
  bool sticky = false;
  if (distance >= 128) {
    sticky = true;
    small = 0;
  } else if (distance > 0) {
    // The low 63 bits of small are zero, so bits are lost only from a distance of 64 on.
    sticky = (small & ((Wide{1} << distance) - 1)) != 0;
    small >>= distance;
  }
  const int exponent = x.exponent - 63;
  if (x.negative == y.negative) return rounded(x.negative, exponent, big + small, sticky);
  if (big == small) return {};  // only when nothing was shifted out
  // The lost bits make the true difference slightly less than big - small. Taking one more off
  // leaves a positive fraction above the integer, which is what sticky means to rounded().
  if (big > small) return rounded(x.negative, exponent, big - small - (sticky ? 1 : 0), sticky);
  // Reached only at distance 0, so nothing was lost.
  return rounded(y.negative, exponent, small - big, false);
}

ExtendedReal operator*(ExtendedReal a, ExtendedReal b) {
  const bool negative = a.negative() != b.negative();
  if (is_nan(a) || is_nan(b)) return not_a_number();
  if (!a.is_finite() || !b.is_finite()) {
    if (a.is_zero() || b.is_zero()) return not_a_number();
    return ExtendedReal::infinity(negative);
  }
  if (a.is_zero() || b.is_zero()) return {negative, 0, 0};
  const Unpacked x = unpack(a), y = unpack(b);
  // The product of two 64-bit significands fits 128 bits exactly, so there is no sticky part.
  return rounded(negative, x.exponent + y.exponent, Wide{x.significand} * y.significand, false);
}

ExtendedReal operator/(ExtendedReal a, ExtendedReal b) {
  const bool negative = a.negative() != b.negative();
  if (is_nan(a) || is_nan(b)) return not_a_number();
  if (!a.is_finite()) return b.is_finite() ? ExtendedReal::infinity(negative) : not_a_number();
  if (!b.is_finite()) return {negative, 0, 0};
  if (b.is_zero()) return a.is_zero() ? not_a_number() : ExtendedReal::infinity(negative);
  if (a.is_zero()) return {negative, 0, 0};
  const Unpacked x = unpack(a), y = unpack(b);
  // Two 64-bit quotient digits, the first with its top bit set.
  const int shift = x.significand < y.significand ? 64 : 63;
  const Wide numerator = Wide{x.significand} << shift;
  const auto high = static_cast<uint64_t>(numerator / y.significand);
  const Wide remainder = numerator % y.significand;
  // The remainder is below the 64-bit divisor, so this shift loses nothing and the second digit
  // also fits 64 bits.
  const Wide low_numerator = remainder << 64;
  const auto low = static_cast<uint64_t>(low_numerator / y.significand);
  const bool sticky = low_numerator % y.significand != 0;
  return rounded(negative, x.exponent - y.exponent - shift - 64, Wide{high} << 64 | low, sticky);
}

bool operator==(ExtendedReal a, ExtendedReal b) {
  if (is_nan(a) || is_nan(b)) return false;
  if (a.is_zero() && b.is_zero()) return true;
  return a.sign_exponent_ == b.sign_exponent_ && a.significand_ == b.significand_;
}

ExtendedReal extended_from_decimal(bool negative, std::string_view digits, int64_t exponent) {
  // The search gives npos for empty or all-zero digits; min turns that into the whole length, and
  // the emptied view then yields a signed zero below.
  const size_t first = std::min(digits.find_first_not_of('0'), digits.size());
  digits.remove_prefix(first);
  const size_t last = digits.find_last_not_of('0');
  if (last == std::string_view::npos) return {negative, 0, 0};
  // Trailing zeros move into the exponent: "1200" with exponent 0 becomes "12" with exponent 2.
  exponent += static_cast<int64_t>(digits.size() - last - 1);
  digits = digits.substr(0, last + 1);
  // The value lies in [10^(magnitude - 1), 10^magnitude): far beyond the
  // range it needs no arithmetic.
  const int64_t magnitude = static_cast<int64_t>(digits.size()) + exponent;
  if (magnitude > 4934) return ExtendedReal::infinity(negative);
  if (magnitude < -4955) return {negative, 0, 0};

  Natural n;
  for (char c : digits) n.multiply_add(10, static_cast<uint32_t>(c - '0'));
  if (exponent >= 0) {
    n.multiply_by_power_of_ten(exponent);
    // Keeps the top 128 bits; sticky can be set only when more were there, so rounded() gets the
    // width it needs.
    const int right = std::max(0, n.bits() - 128);
    bool sticky = false;
    const Wide m = n.bits_from(right, sticky);
    return rounded(negative, right, m, sticky);
  }
  // n / 10^-exponent with a quotient of 127 or 128 bits.
  Natural den(1);
  den.multiply_by_power_of_ten(-exponent);
  // For "1" with exponent -1, den is 10 with 4 bits and shift is 127 + 4 - 1 = 130, so q is
  // floor(2^130 / 10), scaled back by 2^-130.
  const int shift = 127 + den.bits() - n.bits();
  if (shift >= 0) {
    n.shift_left(shift);
  } else {
    den.shift_left(-shift);
  }
  const Wide q = divide(n, den, 128);
  return rounded(negative, -shift, q, !n.is_zero());
}

// value must be finite and not zero, as unpack() requires. With 19 digits lowest is 10^18, and ten
// times that still fits 64 bits.
ExtendedDecimal extended_to_decimal(ExtendedReal value, int significant) {
  const Unpacked x = unpack(value);
  uint64_t lowest = 1;  // 10^(significant - 1)
  for (int i = 1; i < significant; ++i) lowest *= 10;
  // The value lies in [2^(e+63), 2^(e+64)): a first guess of its decimal magnitude.
  int magnitude = static_cast<int>(std::floor((x.exponent + 63) * 0.30102999566398120));
  for (;;) {
    const int scale = significant - 1 - magnitude;  // of 10 applied to the value
    // Rebuilt on each pass, because divide() uses up num. num / den is the value times 10^scale.
    Natural num(x.significand), den(1);
    if (x.exponent >= 0) {
      num.shift_left(x.exponent);
    } else {
      den.shift_left(-x.exponent);
    }
    if (scale >= 0) {
      num.multiply_by_power_of_ten(scale);
    } else {
      den.multiply_by_power_of_ten(-scale);
    }
    // 72 bits leave room for a guess one too low, where q can approach 10^20.
    const Wide q = divide(num, den, 72);
    if (q < lowest) {
      --magnitude;
      continue;
    }
    // For 10 at 3 digits the guess is 0 and q is 1000, one digit too many; magnitude 1 then gives
    // 100 x 10^-1.
    if (q >= Wide{lowest} * 10) {
      ++magnitude;
      continue;
    }
    auto digits = static_cast<uint64_t>(q);
    // num holds the remainder: up when above half, at half to even.
    num.shift_left(1);
    if (den < num || (!(num < den) && (digits & 1) != 0)) ++digits;
    // Rounding up can add a digit: 9.996 at 3 digits goes from 999 to 1000, returned as 100 x
    // 10^-1.
    if (digits == lowest * 10) {
      digits = lowest;
      ++magnitude;
    }
    return {digits, magnitude - (significant - 1)};
  }
}
