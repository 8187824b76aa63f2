#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "extended/extended.h"

// The extended value nearest to a decimal, worked out the plain way, as a
// reference for the conversions under test on every target: the decimal as
// an exact fraction of big integers, divided out bit by bit to one bit more
// than the format keeps, and rounded once, to nearest, ties to even. Slow,
// and simple enough to check by eye.
//
// The token must be a decimal: an optional sign, digits with an optional
// point and further digits (or a point and digits), an optional exponent.
namespace reference {

// A natural number as 32-bit limbs, least significant first.
using Natural = std::vector<std::uint32_t>;

inline void trim(Natural& n) {
  while (!n.empty() && n.back() == 0) n.pop_back();
}
inline void multiplyAdd(Natural& n, std::uint32_t factor, std::uint32_t addend) {
  std::uint64_t carry = addend;
  for (std::uint32_t& limb : n) {
    carry += std::uint64_t{limb} * factor;
    limb = static_cast<std::uint32_t>(carry);
    carry >>= 32;
  }
  if (carry != 0) n.push_back(static_cast<std::uint32_t>(carry));
}
inline int bitLength(const Natural& n) {
  if (n.empty()) return 0;
  int bits = static_cast<int>(n.size() - 1) * 32;
  for (std::uint32_t top = n.back(); top != 0; top >>= 1) ++bits;
  return bits;
}
inline Natural shiftedLeft(const Natural& n, int bits) {
  Natural shifted(static_cast<std::size_t>(bits / 32), 0);
  std::uint64_t carry = 0;
  for (std::uint32_t limb : n) {
    carry |= std::uint64_t{limb} << (bits % 32);
    shifted.push_back(static_cast<std::uint32_t>(carry));
    carry >>= 32;
  }
  shifted.push_back(static_cast<std::uint32_t>(carry));
  trim(shifted);
  return shifted;
}
inline bool lessThan(const Natural& a, const Natural& b) {
  if (a.size() != b.size()) return a.size() < b.size();
  return std::lexicographical_compare(a.rbegin(), a.rend(), b.rbegin(), b.rend());
}
inline void subtract(Natural& a, const Natural& b) {  // a >= b
  std::int64_t borrow = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    std::int64_t limb = std::int64_t{a[i]} - borrow - (i < b.size() ? b[i] : 0);
    borrow = limb < 0 ? 1 : 0;
    a[i] = static_cast<std::uint32_t>(limb + (borrow << 32));
  }
  trim(a);
}

// floor(numerator * 2^shift / denominator) as a number of at most 66 bits,
// and whether anything remained; shift may be negative.
struct Quotient {
  std::uint64_t high = 0, low = 0;  // the quotient's bits above and below 64
  bool inexact = false;
};
inline Quotient divide(Natural numerator, Natural denominator, int shift) {
  if (shift >= 0)
    numerator = shiftedLeft(numerator, shift);
  else
    denominator = shiftedLeft(denominator, -shift);
  Quotient q;
  for (int bit = 65; bit >= 0; --bit) {
    const Natural part = shiftedLeft(denominator, bit);
    if (lessThan(numerator, part)) continue;
    subtract(numerator, part);
    (bit >= 64 ? q.high : q.low) |= std::uint64_t{1} << (bit % 64);
  }
  q.inexact = !numerator.empty();
  return q;
}

inline Extended extendedFromDecimal(std::string_view token) {
  const bool negative = !token.empty() && token[0] == '-';
  Natural digits;
  std::int64_t exponent = 0;  // of ten
  std::size_t at = token.empty() || (token[0] != '-' && token[0] != '+') ? 0 : 1;
  bool point = false;
  for (; at < token.size() && token[at] != 'e' && token[at] != 'E'; ++at) {
    if (token[at] == '.') {
      point = true;
      continue;
    }
    multiplyAdd(digits, 10, static_cast<std::uint32_t>(token[at] - '0'));
    if (point) --exponent;
  }
  if (at < token.size()) {  // the exponent, saturated far beyond any effect
    bool negativeExponent = false;
    std::int64_t written = 0;
    for (++at; at < token.size(); ++at) {
      if (token[at] == '-' || token[at] == '+')
        negativeExponent = token[at] == '-';
      else
        written = std::min<std::int64_t>(written * 10 + (token[at] - '0'), 100000);
    }
    exponent += negativeExponent ? -written : written;
  }
  trim(digits);
  const Extended zero = negative ? -Extended(0) : Extended(0);
  const Extended infinity = Extended(negative ? -HUGE_VAL : HUGE_VAL);
  if (digits.empty()) return zero;
  // Past these the value is infinite, or below half the least subnormal.
  const std::int64_t magnitude =
      static_cast<std::int64_t>(bitLength(digits)) + exponent * 3322 / 1000;
  if (magnitude > 16400) return infinity;
  if (magnitude < -16500) return zero;

  Natural numerator = digits;
  Natural denominator = {1};
  for (std::int64_t e = exponent; e > 0; --e) multiplyAdd(numerator, 10, 0);
  for (std::int64_t e = exponent; e < 0; ++e) multiplyAdd(denominator, 10, 0);
  // The binary exponent of the value's top bit, then 65 bits from it: the 64
  // the format keeps (fewer for a subnormal) and one to round with.
  int top = bitLength(numerator) - bitLength(denominator);
  if (lessThan(shiftedLeft(numerator, top < 0 ? -top : 0),
               shiftedLeft(denominator, top > 0 ? top : 0)))
    --top;
  const int lastKept = std::max(top - 63, -16445);  // the least subnormal's place
  const Quotient q = divide(numerator, denominator, 1 - lastKept);
  // Drop the round bit; round to nearest, ties to even.
  std::uint64_t kept = (q.high << 63) | (q.low >> 1);
  const bool round = (q.low & 1) != 0;
  int exponentOfKept = lastKept;
  if (round && (q.inexact || (kept & 1) != 0)) {
    if (++kept == 0) {  // carried out of 64 bits
      kept = std::uint64_t{1} << 63;
      ++exponentOfKept;
    }
  }
  if (kept == 0) return zero;
  // The top bit of `kept` is at 63 for a normal value; a subnormal's field
  // is 0 (or 1 when rounding reached the smallest normal).
  const int field = (kept >> 63) != 0 ? exponentOfKept + 63 + 16383 : 0;
  if (field >= 0x7FFF) return infinity;
  return Extended::fromImage(
      {static_cast<std::uint16_t>((negative ? 0x8000 : 0) | field), kept});
}

}  // namespace reference
