#pragma once

#include <bit>
#include <cstdint>

#include "extended/extended_image.h"
#include "extended/internal/wide_arithmetic.h"

// Rounding to nearest, ties to even, once, from an exact value: to the
// extended format's 64 bits, which the emulation's every operation and the
// decimal conversion round to, and to a double's 53, which the emulation's
// conversion to double and the decimal conversion to double round to. A value
// comes as a magnitude of 128 bits and a flag that says whether nonzero bits
// were dropped below it.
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

// To 64 bits.

// The image of sign, exponent field and significand.
constexpr ExtendedImage extendedImage(bool negative, std::int32_t exponent,
                                      std::uint64_t significand) {
  const auto sign = static_cast<std::int32_t>(negative ? ExtendedImage::kSignBit : 0);
  return {static_cast<std::uint16_t>(sign | exponent), significand};
}
constexpr ExtendedImage extendedInfinity(bool negative) {
  return extendedImage(negative, ExtendedImage::kExponentMask,
                       ExtendedImage::kIntegerBit);
}

// Overflow, and the subnormal range: there the last place is the format's
// smallest, and the significand is shifted down to it before the rounding.
// A subnormal that rounds up into the integer bit is the smallest normal,
// whose exponent field is that bit.
template <typename Wide>
[[gnu::noinline]] constexpr ExtendedImage roundAndPackOutside(bool negative,
                                                              std::int32_t exponent,
                                                              wide::U128 significand) {
  if (exponent >= ExtendedImage::kExponentMask) return extendedInfinity(negative);
  const wide::U128 shifted = Wide::shiftRightSticky(significand, 1 - exponent);
  const std::uint64_t kept = shifted.high + increment(shifted.high, shifted.low);
  return extendedImage(negative, static_cast<std::int32_t>(kept >> 63), kept);
}

// The value (significand / 2^127) * 2^(exponent - bias), rounded once: the
// significand has its top bit set, bit 0 may be a sticky bit, and `inexact`
// says that nonzero bits lie below it. Every operation of the emulation ends
// here: inline.
template <typename Wide>
[[gnu::always_inline]] constexpr ExtendedImage roundAndPack(bool negative,
                                                            std::int32_t exponent,
                                                            wide::U128 significand,
                                                            bool inexact) {
  // Below bit 0, nonzero bits round as a sticky bit does.
  significand.low |= inexact ? 1U : 0U;
  if (exponent < 1 || exponent >= ExtendedImage::kExponentMask) [[unlikely]]
    return roundAndPackOutside<Wide>(negative, exponent, significand);
  std::uint64_t kept = significand.high + increment(significand.high, significand.low);
  // Rounding up carried out of all 64 bits.
  if (kept == 0) [[unlikely]] {
    if (++exponent == ExtendedImage::kExponentMask) return extendedInfinity(negative);
    kept = ExtendedImage::kIntegerBit;
  }
  return extendedImage(negative, exponent, kept);
}

// The extended value nearest to magnitude * 2^exponent, negated if
// `negative`. `inexact` says that nonzero bits were dropped below the
// magnitude's last place, which then has at least 65 significant bits, the
// round bit among them: the result is then what rounding the exact value once
// gives. |exponent| must stay below 2^30.
template <typename Wide>
constexpr ExtendedImage nearestExtended(bool negative, wide::U128 magnitude,
                                        std::int32_t exponent, bool inexact) {
  if (magnitude == wide::U128{}) return extendedImage(negative, 0, 0);
  const int shift = wide::countLeadingZeros(magnitude);
  return roundAndPack<Wide>(negative, exponent + ExtendedImage::kBias + 127 - shift,
                            Wide::shiftLeft(magnitude, shift), inexact);
}

// To 53 bits.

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
