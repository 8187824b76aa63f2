#pragma once

#include <bit>
#include <cstdint>

#include "extended/internal/wide_arithmetic.h"

namespace rounding {

// 1 when a kept significand `high`, with `low` the bits below it, rounds up
// to nearest, ties to even; else 0. That is the carry out of
// low + 2^63 - 1 + (high's last bit): computed, not branched on, since a
// rounding direction is as good as random.
constexpr std::uint64_t increment(std::uint64_t high, std::uint64_t low) {
  constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
  const std::uint64_t bias = kHalf - 1 + (high & 1);
  return low + bias < low ? 1 : 0;
}

// The double nearest to magnitude * 2^exponent, negated if `negative`, ties
// to even, with double's own overflow to infinity and gradual underflow
// (subnormals rounded at their own last place). `inexact` says that nonzero
// bits were dropped below the magnitude's last place, which then has more
// than 54 significant bits: the result is then what rounding the exact value
// once gives. |exponent| must stay below 2^30.
template <typename Wide>
constexpr double nearestDouble(bool negative, wide::U128 magnitude, std::int32_t exponent,
                               bool inexact) {
  constexpr std::int32_t kBias = 1023;
  constexpr std::int32_t kInfinityField = 0x7FF;
  const std::uint64_t sign = negative ? std::uint64_t{1} << 63 : 0;
  if (magnitude == wide::U128{}) return std::bit_cast<double>(sign);
  const int lead = wide::countLeadingZeros(magnitude);
  // The double's biased exponent, should the top bit stay where it is.
  std::int32_t field = exponent + 127 - lead + kBias;
  if (field >= kInfinityField) {
    return std::bit_cast<double>(sign | std::uint64_t{kInfinityField} << 52);
  }
  // The 53 bits kept are the top of the high word; the 11 below them and the
  // low word, which only counts as nonzero or not, decide the rounding. A
  // subnormal keeps fewer, down to the smallest subnormal's place.
  const wide::U128 top = Wide::shiftLeft(magnitude, lead);
  int shift = 11;
  if (field < 1) {
    shift += 1 - field;
    field = 1;
  }
  const wide::U128 parts =
      Wide::shiftRightSticky({top.high, top.low != 0 || inexact ? 1U : 0U}, shift);
  const std::uint64_t kept = parts.high + increment(parts.high, parts.low);
  // The integer bit adds one to the exponent field, and so does a rounding
  // carry out of the fraction: overflow lands exactly on infinity's bits, and
  // a subnormal that rounds up to the smallest normal on its exponent.
  const auto below = static_cast<std::uint64_t>(field - 1);
  return std::bit_cast<double>(sign | ((below << 52) + kept));
}

}  // namespace rounding
