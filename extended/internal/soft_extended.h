#pragma once

#include <bit>
#include <cassert>
#include <compare>
#include <concepts>
#include <cstdint>
#include <type_traits>

#include "extended/extended_image.h"
#include "extended/internal/rounding.h"
#include "extended/internal/wide_arithmetic.h"

// The x87 80-bit extended format in software, for targets whose long double
// is something else: every operation gives the very bits the x87 gives with
// precision control at 64 bits, rounding to nearest even, and underflow
// masked (gradual underflow, subnormals rounded at their own precision).
//
// The value is held as the x87 image: a 64-bit significand with an explicit
// integer bit, and a word of sign and biased exponent (bias 16383; exponent 0
// for zero and subnormals, whose integer bit is 0; 0x7FFF for infinity and
// NaN). Only canonical images arise: no pseudo-denormals, unnormals or
// pseudo-infinities.
//
// NaN results are the x87's too, bits and sign (propagateNan).
//
// `Wide` is the form of 128-bit arithmetic underneath (wide::Native or
// wide::Portable); the program uses SoftExtended, on wide::Preferred.
template <typename Wide>
class BasicSoftExtended {
 public:
  // Positive zero.
  constexpr BasicSoftExtended() = default;

  // Every double and every integer of 64 bits or fewer is an extended value,
  // so these are exact and implicit, as the hardware's conversions are. A
  // signalling NaN comes out quiet, as the x87's load makes it.
  constexpr BasicSoftExtended(double value) : BasicSoftExtended(fromDouble(value)) {}
  template <std::integral T>
  constexpr BasicSoftExtended(T value) : BasicSoftExtended(fromInteger(value)) {}
  // A long double is another format on the targets this serves: it must be
  // converted on purpose, never silently.
  BasicSoftExtended(long double) = delete;

  // The value of an x87 image, which must be canonical.
  static constexpr BasicSoftExtended fromImage(ExtendedImage image) {
    assert(((image.signAndExponent & kExponentMask) == 0) ==
           ((image.significand & kIntegerBit) == 0));
    return withBits(image.signAndExponent, image.significand);
  }
  [[nodiscard]] constexpr ExtendedImage image() const {
    return {signAndExponent_, significand_};
  }

  [[nodiscard]] constexpr bool isNan() const {
    return exponentField() == kExponentMask && significand_ != kIntegerBit;
  }
  [[nodiscard]] constexpr bool isInf() const {
    return exponentField() == kExponentMask && significand_ == kIntegerBit;
  }

  // The whole part, as a truncating cast gives it. The value must not be NaN,
  // and must lie in [-2^63, 2^63).
  [[nodiscard]] constexpr std::int64_t truncateTowardZero() const {
    const int shift = kBias + 63 - exponentField();
    assert(!isNan() &&
           (shift > 0 || (shift == 0 && signBit() && significand_ == kIntegerBit)));
    if (shift >= 64) return 0;
    const std::uint64_t magnitude = significand_ >> shift;
    return static_cast<std::int64_t>(signBit() ? 0 - magnitude : magnitude);
  }

  // The nearest double, ties to even, with double's own overflow to infinity
  // and gradual underflow. A NaN keeps its sign and the top of its payload,
  // and comes out quiet, as the x87's store makes it.
  [[nodiscard]] constexpr double toDouble() const {
    if (exponentField() == kExponentMask) {
      const std::uint64_t sign = signBit() ? std::uint64_t{1} << 63 : 0;
      const std::uint64_t payload = isNan() ? kDoubleQuietBit | (significand_ >> 11) : 0;
      return std::bit_cast<double>(sign | kDoubleInfinity | (payload & kDoubleFraction));
    }
    if (isZero()) return signBit() ? -0.0 : 0.0;
    const Unpacked value = unpack();
    return rounding::nearestDouble<Wide>(value.negative, {value.significand, 0},
                                         value.exponent - kBias - 127, false);
  }

  // The value in whole hundredths, rounded by its magnitude: (|x| + addend)
  // x 100, the sum and the product each rounded as operator+ and operator*
  // round them, cut toward zero, with x's sign; INT64_MIN, which no result
  // reaches, when that is NaN or its magnitude is not below 2^63. `addend`
  // is positive and normal. One step: the sum goes on unpacked into the
  // product and the product into the cut, where the two operations, the
  // comparisons and the truncation would pack and unpack in turn.
  [[nodiscard]] constexpr std::int64_t hundredths(BasicSoftExtended addend) const {
    const Unpacked added = addend.unpackNormal();
    const std::int32_t places = exponentField() - added.exponent;
    // Nearly every amount: normal, and above the addend by fewer than 64
    // places, so that the sum needs no comparison and no sticky bit.
    if (isNormal() && places > 0 && places < 64) [[likely]] {
      const Unpacked sum =
          addAligned({false, exponentField(), significand_},
                     {added.significand >> places, added.significand << (64 - places)});
      const std::int64_t whole = wholeOfHundredfold(sum);
      if (whole == INT64_MIN) return whole;
      return signBit() ? -whole : whole;
    }
    return hundredthsOfAnyOther(*this, addend);
  }

  constexpr BasicSoftExtended operator-() const {
    return withBits(static_cast<std::uint16_t>(signAndExponent_ ^ kSignBit),
                    significand_);
  }

  // Addition and subtraction are one routine, sum, of which the program has
  // one copy.
  friend constexpr BasicSoftExtended operator+(BasicSoftExtended a, BasicSoftExtended b) {
    return sum(a.significand_, a.signAndExponent_, b.significand_, b.signAndExponent_,
               false);
  }
  // Running totals are kept with it.
  constexpr BasicSoftExtended& operator+=(BasicSoftExtended b) {
    return *this = *this + b;
  }
  friend constexpr BasicSoftExtended operator-(BasicSoftExtended a, BasicSoftExtended b) {
    return sum(a.significand_, a.signAndExponent_, b.significand_, b.signAndExponent_,
               true);
  }
  friend constexpr BasicSoftExtended operator*(BasicSoftExtended a, BasicSoftExtended b) {
    if (a.isNormal() && b.isNormal()) [[likely]]
      return multiplyFinite(a.unpackNormal(), b.unpackNormal());
    // A zero factor too goes the special way: taken here, inline at every
    // product, it spared the emulated batch 43 instructions a recalculation
    // but made it some 13% longer in time.
    return multiplySpecial(a, b);
  }
  friend constexpr BasicSoftExtended operator/(BasicSoftExtended a, BasicSoftExtended b) {
    if (a.isNormal() && b.isNormal()) [[likely]]
      return divideFinite(a.unpackNormal(), b.unpackNormal());
    return divideSpecial(a, b);
  }

  // IEEE comparison: NaN is unordered with everything, itself included, and
  // the two zeros are equal.
  friend constexpr bool operator==(BasicSoftExtended a, BasicSoftExtended b) {
    if (a.isNan() || b.isNan()) return false;
    return (a.signAndExponent_ == b.signAndExponent_ &&
            a.significand_ == b.significand_) ||
           (a.isZero() && b.isZero());
  }
  friend constexpr std::partial_ordering operator<=>(BasicSoftExtended a,
                                                     BasicSoftExtended b) {
    if (a.isNan() || b.isNan()) return std::partial_ordering::unordered;
    if (a.isZero() && b.isZero()) return std::partial_ordering::equivalent;
    if (a.signBit() != b.signBit()) {
      return a.signBit() ? std::partial_ordering::less : std::partial_ordering::greater;
    }
    return a.signBit() ? magnitudeOrder(b, a) : magnitudeOrder(a, b);
  }

 private:
  static constexpr std::int32_t kBias = ExtendedImage::kBias;
  static constexpr std::int32_t kExponentMask = ExtendedImage::kExponentMask;
  static constexpr std::uint16_t kSignBit = ExtendedImage::kSignBit;
  static constexpr std::uint64_t kIntegerBit = ExtendedImage::kIntegerBit;
  static constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;
  // Half a unit in the last place, in the word below the significand.
  static constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
  static constexpr std::int32_t kDoubleBias = 1023;
  static constexpr std::uint64_t kDoubleFraction = (std::uint64_t{1} << 52) - 1;
  static constexpr std::uint64_t kDoubleInfinity = std::uint64_t{0x7FF} << 52;
  static constexpr std::uint64_t kDoubleQuietBit = std::uint64_t{1} << 51;

  // A finite nonzero value as sign, biased exponent and a significand with its
  // top bit set: subnormals are normalised, their exponent going below 1.
  struct Unpacked {
    bool negative = false;
    std::int32_t exponent = 0;
    std::uint64_t significand = 0;
  };

  // Canonical images order as their exponent and significand do.
  static constexpr std::strong_ordering magnitudeOrder(BasicSoftExtended a,
                                                       BasicSoftExtended b) {
    if (a.exponentField() != b.exponentField())
      return a.exponentField() <=> b.exponentField();
    return a.significand_ <=> b.significand_;
  }
  [[nodiscard]] constexpr bool signBit() const {
    return (signAndExponent_ & kSignBit) != 0;
  }
  [[nodiscard]] constexpr std::int32_t exponentField() const {
    return signAndExponent_ & kExponentMask;
  }
  [[nodiscard]] constexpr bool isZero() const {
    return exponentField() == 0 && significand_ == 0;
  }
  // Normal and finite: the values the fast paths take.
  [[nodiscard]] constexpr bool isNormal() const {
    return static_cast<std::uint32_t>(exponentField() - 1) < 0x7FFEU;
  }
  [[nodiscard]] constexpr Unpacked unpackNormal() const {
    return {signBit(), exponentField(), significand_};
  }
  [[nodiscard]] constexpr Unpacked unpack() const {
    if (exponentField() != 0) return unpackNormal();
    const int shift = std::countl_zero(significand_);
    return {signBit(), 1 - shift, significand_ << shift};
  }

  static constexpr BasicSoftExtended withBits(std::uint16_t signAndExponent,
                                              std::uint64_t significand) {
    BasicSoftExtended value;
    value.signAndExponent_ = signAndExponent;
    value.significand_ = significand;
    return value;
  }
  static constexpr BasicSoftExtended pack(bool negative, std::int32_t exponent,
                                          std::uint64_t significand) {
    const auto sign = static_cast<std::int32_t>(negative ? kSignBit : 0);
    return withBits(static_cast<std::uint16_t>(sign | exponent), significand);
  }
  static constexpr BasicSoftExtended zero(bool negative) { return pack(negative, 0, 0); }
  static constexpr BasicSoftExtended infinity(bool negative) {
    return pack(negative, kExponentMask, kIntegerBit);
  }
  // The NaN results, as the x87 gives them (checked on the hardware, operand
  // order and instruction form alike). An invalid operation on numbers (an
  // infinity less itself, zero times infinity, 0/0, infinity over infinity)
  // gives the default NaN, "real indefinite": negative, quiet, no payload.
  static constexpr BasicSoftExtended defaultNan() {
    return pack(true, kExponentMask, kIntegerBit | kQuietBit);
  }
  // An operation with a NaN operand gives that NaN, quietened, its sign its
  // own. Of two NaNs it takes the one with the larger significand, so a quiet
  // one before a signalling one, whose quiet bit is clear; of two with the
  // same significand, the positive one.
  static constexpr BasicSoftExtended propagateNan(BasicSoftExtended a,
                                                  BasicSoftExtended b) {
    BasicSoftExtended nan = a.isNan() ? a : b;
    if (a.isNan() && b.isNan() &&
        (b.significand_ > a.significand_ ||
         (b.significand_ == a.significand_ && a.signBit())))
      nan = b;
    return withBits(nan.signAndExponent_, nan.significand_ | kQuietBit);
  }

  static constexpr BasicSoftExtended fromMagnitude(bool negative,
                                                   std::uint64_t magnitude) {
    if (magnitude == 0) return {};
    const int shift = std::countl_zero(magnitude);
    return pack(negative, kBias + 63 - shift, magnitude << shift);
  }
  template <std::integral T>
  static constexpr BasicSoftExtended fromInteger(T value) {
    static_assert(sizeof(T) <= sizeof(std::uint64_t), "wider integers are not exact");
    if constexpr (std::is_signed_v<T>) {
      const auto magnitude = static_cast<std::uint64_t>(std::int64_t{value});
      return value < 0 ? fromMagnitude(true, 0 - magnitude)
                       : fromMagnitude(false, magnitude);
    } else {
      return fromMagnitude(false, value);
    }
  }
  static constexpr BasicSoftExtended fromDouble(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const auto exponent = static_cast<std::int32_t>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & kDoubleFraction;
    if (exponent == 0x7FF) {
      const std::uint64_t quiet = fraction != 0 ? kQuietBit : 0;
      return pack(negative, kExponentMask, kIntegerBit | quiet | (fraction << 11));
    }
    if (exponent != 0) {
      return pack(negative, exponent - kDoubleBias + kBias,
                  kIntegerBit | (fraction << 11));
    }
    // A double subnormal, fraction * 2^-1074, is a normal extended value.
    if (fraction == 0) return zero(negative);
    const int shift = std::countl_zero(fraction);
    return pack(negative, kBias + 63 - 1074 - shift, fraction << shift);
  }

  // The value (significand / 2^127) * 2^(exponent - bias), rounded once
  // (rounding::roundAndPack).
  [[gnu::always_inline]] static constexpr BasicSoftExtended roundAndPack(
      bool negative, std::int32_t exponent, wide::U128 significand, bool inexact) {
    const ExtendedImage image =
        rounding::roundAndPack<Wide>(negative, exponent, significand, inexact);
    return withBits(image.signAndExponent, image.significand);
  }

  // The larger magnitude first, so that a difference is never negative. The
  // order of two amounts is a coin toss to the branch predictor: the two are
  // selected, not swapped on a branch.
  [[gnu::always_inline]] static constexpr BasicSoftExtended addFinite(Unpacked a,
                                                                      Unpacked b) {
    const bool swap = a.exponent < b.exponent ||
                      (a.exponent == b.exponent && a.significand < b.significand);
    const Unpacked larger = swap ? b : a;
    const Unpacked smaller = swap ? a : b;
    const std::int32_t places = larger.exponent - smaller.exponent;
    const wide::U128 aligned = align(smaller.significand, places);
    if (a.negative == b.negative) return addMagnitudes(larger, aligned);
    return subtractMagnitudes(larger, aligned, places);
  }
  // A significand `places` places down, in 128 bits: exact below 64 places,
  // where the sums of amounts are; from there on a sticky bit stands for
  // what falls off.
  static constexpr wide::U128 align(std::uint64_t significand, std::int32_t places) {
    if (places >= 64) [[unlikely]]
      return Wide::shiftRightSticky({significand, 0}, places);
    // The low word in two steps, so that no shift is by 64 places.
    return {significand >> places, (significand << 1) << (63 - places)};
  }
  // A carry out of the top moves the sum one place down, again without a
  // branch. A carry needs an alignment of under 64 places, which leaves the
  // low word's last bit clear: nothing falls off.
  [[gnu::always_inline]] static constexpr BasicSoftExtended addMagnitudes(
      Unpacked a, wide::U128 aligned) {
    const std::uint64_t sum = a.significand + aligned.high;
    const std::uint64_t carry = sum < a.significand ? 1 : 0;
    const wide::U128 significand{(carry << 63) | (sum >> carry),
                                 ((sum & carry) << 63) | (aligned.low >> carry)};
    return roundAndPack(a.negative, a.exponent + static_cast<std::int32_t>(carry),
                        significand, false);
  }
  [[gnu::always_inline]] static constexpr BasicSoftExtended subtractMagnitudes(
      Unpacked a, wide::U128 aligned, std::int32_t places) {
    const wide::U128 difference = Wide::subtract({a.significand, 0}, aligned);
    // Two places or more apart, the difference is more than half the larger
    // value: it goes up by one place at most, computed, not counted (counted,
    // the emulated batch took some 4% longer).
    if (places > 1) [[likely]] {
      const std::uint64_t up = ~difference.high >> 63;
      const wide::U128 normalised{(difference.high << up) | ((difference.low >> 63) & up),
                                  difference.low << up};
      return roundAndPack(a.negative, a.exponent - static_cast<std::int32_t>(up),
                          normalised, false);
    }
    // Exact cancellation gives +0 when rounding to nearest.
    if (difference == wide::U128{}) return {};
    const int shift = wide::countLeadingZeros(difference);
    return roundAndPack(a.negative, a.exponent - shift,
                        Wide::shiftLeft(difference, shift), false);
  }
  // a + b, or a - b when `subtract`. Subtraction is addition of the
  // negation, signs of zero included; but a NaN is not negated: the x87 gives
  // it back with its own sign.
  // Out of line, one copy for both: with addition inlined at each of the
  // rules' sums and subtraction out of line, the emulated batch took some 6%
  // longer. It takes the two values as their fields: a value passed whole is
  // read as two words, the second with the padding beside the exponent, which
  // was stored apart from it, so that the read waits until the stores are
  // done (passed whole, the batch took some 8% longer).
  [[gnu::noinline]] static constexpr BasicSoftExtended sum(std::uint64_t aSignificand,
                                                           std::uint16_t aSignAndExponent,
                                                           std::uint64_t bSignificand,
                                                           std::uint16_t bSignAndExponent,
                                                           bool subtract) {
    const BasicSoftExtended a = withBits(aSignAndExponent, aSignificand);
    const BasicSoftExtended b = withBits(bSignAndExponent, bSignificand);
    if (a.isNormal() && b.isNormal()) [[likely]] {
      Unpacked addend = b.unpackNormal();
      addend.negative = addend.negative != subtract;
      return addFinite(a.unpackNormal(), addend);
    }
    // A figure plus or less nothing, as a tax plus a contribution of nothing:
    // the figure itself, without the special cases' call.
    if (b.isZero() && a.isNormal()) return a;
    return addSpecial(a, subtract && !b.isNan() ? -b : b);
  }
  [[gnu::noinline]] static constexpr BasicSoftExtended addSpecial(BasicSoftExtended a,
                                                                  BasicSoftExtended b) {
    if (a.isNan() || b.isNan()) return propagateNan(a, b);
    if (a.isInf()) return b.isInf() && a.signBit() != b.signBit() ? defaultNan() : a;
    if (b.isInf()) return b;
    if (a.isZero()) return b.isZero() ? zero(a.signBit() && b.signBit()) : b;
    if (b.isZero()) return a;
    return addFinite(a.unpack(), b.unpack());
  }

  // hundredths for zero, subnormals, NaN, infinities, amounts at or below
  // the addend's exponent and those 64 places or more above it: out of the
  // way of the rest (inlined, a recalculation of the emulated batch took
  // 5,255 instructions against 5,201).
  // (Taken by value, so that the value never has to be stored for it.)
  [[gnu::noinline]] static constexpr std::int64_t hundredthsOfAnyOther(
      BasicSoftExtended x, BasicSoftExtended addend) {
    if (x.exponentField() == kExponentMask) return INT64_MIN;  // NaN, infinity
    const Unpacked added = addend.unpackNormal();
    if (x.isZero()) return wholeOfHundredfold(added);
    Unpacked magnitude = x.unpack();
    magnitude.negative = false;
    const bool swap = magnitude.exponent < added.exponent ||
                      (magnitude.exponent == added.exponent &&
                       magnitude.significand < added.significand);
    const Unpacked larger = swap ? added : magnitude;
    const Unpacked smaller = swap ? magnitude : added;
    const std::int64_t whole = wholeOfHundredfold(addAligned(
        larger, align(smaller.significand, larger.exponent - smaller.exponent)));
    if (whole == INT64_MIN) return whole;
    return x.signBit() ? -whole : whole;
  }
  // The sum of a positive value and a smaller one aligned to it, rounded as
  // addMagnitudes rounds it, but left unpacked. It may reach the exponent of
  // infinity, which wholeOfHundredfold then finds too large.
  // A carry out of the top moves the sum one place down; it needs an
  // alignment of under 64 places, which leaves the low word's last bit
  // clear. Amounts far above the addend seldom carry: branched on, not
  // computed, as addMagnitudes computes it for sums whose carry is a coin
  // toss (computed, a recalculation of the emulated batch took 5,478
  // instructions against 5,201).
  static constexpr Unpacked addAligned(Unpacked larger, wide::U128 aligned) {
    const std::uint64_t sum = larger.significand + aligned.high;
    if (sum < larger.significand) [[unlikely]] {
      return roundUnpacked(larger.exponent + 1, kIntegerBit | (sum >> 1),
                           (sum << 63) | (aligned.low >> 1));
    }
    return roundUnpacked(larger.exponent, sum, aligned.low);
  }
  // `high`, with `low` the bits below it, rounded to nearest, ties to even.
  static constexpr Unpacked roundUnpacked(std::int32_t exponent, std::uint64_t high,
                                          std::uint64_t low) {
    const std::uint64_t kept = high + rounding::increment(high, low);
    // Rounding up carried out of all 64 bits.
    if (kept == 0) [[unlikely]]
      return {false, exponent + 1, kIntegerBit};
    return {false, exponent, kept};
  }
  // The whole part of a positive value times 100, the product rounded to 64
  // bits; INT64_MIN from 2^63 on. 100 is taken as 100 x 2^57, whose top bit
  // is set, so that the product has 127 or 128 bits and is normalised as
  // multiplyFinite normalises, by at most one place and without a branch.
  static constexpr std::int64_t wholeOfHundredfold(Unpacked value) {
    constexpr std::uint64_t kHundredAtTop = std::uint64_t{100} << 57;
    const wide::U128 product = Wide::multiply(value.significand, kHundredAtTop);
    const std::uint64_t up = ~product.high >> 63;
    const Unpacked rounded = roundUnpacked(
        value.exponent + 7 - static_cast<std::int32_t>(up),
        (product.high << up) | ((product.low >> 63) & up), product.low << up);
    // The rounded value is its significand times 2^(exponent - bias - 63).
    const std::int32_t shift = kBias + 63 - rounded.exponent;
    if (shift <= 0) return INT64_MIN;
    if (shift >= 64) return 0;
    return static_cast<std::int64_t>(rounded.significand >> shift);
  }

  // Two significands of 64 bits make one of 127 or 128, which goes one place
  // up: computed, not branched on.
  [[gnu::always_inline]] static constexpr BasicSoftExtended multiplyFinite(Unpacked a,
                                                                           Unpacked b) {
    const bool negative = a.negative != b.negative;
    const wide::U128 product = Wide::multiply(a.significand, b.significand);
    const std::uint64_t up = ~product.high >> 63;
    const wide::U128 normalised{(product.high << up) | ((product.low >> 63) & up),
                                product.low << up};
    const std::int32_t exponent =
        a.exponent + b.exponent - kBias + 1 - static_cast<std::int32_t>(up);
    return roundAndPack(negative, exponent, normalised, false);
  }
  [[gnu::noinline]] static constexpr BasicSoftExtended multiplySpecial(
      BasicSoftExtended a, BasicSoftExtended b) {
    if (a.isNan() || b.isNan()) return propagateNan(a, b);
    const bool negative = a.signBit() != b.signBit();
    if (a.isInf() || b.isInf())
      return a.isZero() || b.isZero() ? defaultNan() : infinity(negative);
    if (a.isZero() || b.isZero()) return zero(negative);
    return multiplyFinite(a.unpack(), b.unpack());
  }

  // The dividend is set one place down when its significand is the larger, so
  // that the quotient has its top bit set and fits 64 bits; the remainder,
  // against half the divisor, gives the round bit and whether more lies below.
  [[gnu::always_inline]] static constexpr BasicSoftExtended divideFinite(Unpacked a,
                                                                         Unpacked b) {
    const bool negative = a.negative != b.negative;
    const bool smaller = a.significand < b.significand;
    const wide::U128 dividend = smaller
                                    ? wide::U128{a.significand, 0}
                                    : wide::U128{a.significand >> 1, a.significand << 63};
    const wide::QuotientRemainder division =
        Wide::divide(dividend.high, dividend.low, b.significand);
    const std::uint64_t rest = b.significand - division.remainder;
    const bool half = division.remainder >= rest;
    const bool inexact = division.remainder != 0 && division.remainder != rest;
    const std::int32_t exponent = a.exponent - b.exponent + kBias - (smaller ? 1 : 0);
    return roundAndPack(negative, exponent, {division.quotient, half ? kHalf : 0},
                        inexact);
  }
  [[gnu::noinline]] static constexpr BasicSoftExtended divideSpecial(
      BasicSoftExtended a, BasicSoftExtended b) {
    if (a.isNan() || b.isNan()) return propagateNan(a, b);
    const bool negative = a.signBit() != b.signBit();
    if (a.isInf()) return b.isInf() ? defaultNan() : infinity(negative);
    if (b.isInf()) return zero(negative);
    if (b.isZero()) return a.isZero() ? defaultNan() : infinity(negative);
    if (a.isZero()) return zero(negative);
    return divideFinite(a.unpack(), b.unpack());
  }

  std::uint64_t significand_ = 0;
  std::uint16_t signAndExponent_ = 0;
};

using SoftExtended = BasicSoftExtended<wide::Preferred>;

// The conversion of period figures folds at compile time: 1/12 is
// 0.0833... = 1.0101...b x 2^-4, rounded up in its last place.
static_assert((SoftExtended(1) / SoftExtended(12)).image() ==
              ExtendedImage{0x3FFB, 0xAAAA'AAAA'AAAA'AAAB});
