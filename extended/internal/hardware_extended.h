#pragma once

#include "extended/internal/x87.h"

#if PAYCALC_X87

#include <cmath>
#include <compare>
#include <concepts>
#include <cstdint>
#include <cstring>

#include "extended/extended_image.h"

// The x87 80-bit extended format as the x87 unit computes it: a thin class
// over the long double of x86, with the emulation's interface. The unit
// rounds every result to nearest at 64 bits, as it stands on x86-64 and,
// usually, on i386.
class HardwareExtended {
 public:
  // Positive zero.
  constexpr HardwareExtended() = default;

  // Every double and every integer of 64 bits or fewer is an extended value:
  // these are exact, and implicit as the language's own conversions are.
  constexpr HardwareExtended(double value) : value_(value) {}
  template <std::integral T>
  constexpr HardwareExtended(T value) : value_(static_cast<long double>(value)) {}
  // Values come from doubles, integers, images and arithmetic only: a long
  // double is the compiler's reading of a literal, or too large for a double
  // to carry (1e4000L), and never converts silently.
  HardwareExtended(long double) = delete;

  // The image is the first ten bytes, little-endian: the significand, then
  // the sign and exponent; the rest is padding.
  static HardwareExtended fromImage(ExtendedImage image) {
    HardwareExtended value;
    std::memcpy(&value.value_, &image.significand, sizeof image.significand);
    std::memcpy(reinterpret_cast<char*>(&value.value_) + sizeof image.significand,
                &image.signAndExponent, sizeof image.signAndExponent);
    return value;
  }
  [[nodiscard]] ExtendedImage image() const {
    ExtendedImage image;
    std::memcpy(&image.significand, &value_, sizeof image.significand);
    std::memcpy(&image.signAndExponent,
                reinterpret_cast<const char*>(&value_) + sizeof image.significand,
                sizeof image.signAndExponent);
    return image;
  }

  [[nodiscard]] bool isNan() const { return std::isnan(value_); }
  [[nodiscard]] bool isInf() const { return std::isinf(value_); }

  // The whole part, as a truncating cast gives it. The value must not be NaN
  // and must lie in [-2^63, 2^63).
  [[nodiscard]] std::int64_t truncateTowardZero() const;
  // The nearest double.
  [[nodiscard]] constexpr double toDouble() const { return static_cast<double>(value_); }

  // The value in whole hundredths, rounded by its magnitude: (|value| +
  // addend) x 100, the sum and the product each rounded as + and * round
  // them, cut toward zero, with the value's sign; INT64_MIN, which no result
  // reaches, when that is NaN or its magnitude is not below 2^63. `addend` is
  // positive.
  [[nodiscard]] std::int64_t hundredths(HardwareExtended addend) const;

  constexpr HardwareExtended operator-() const { return make(-value_); }
  friend constexpr HardwareExtended operator+(HardwareExtended a, HardwareExtended b) {
    return make(a.value_ + b.value_);
  }
  // Running totals are kept with it.
  constexpr HardwareExtended& operator+=(HardwareExtended b) { return *this = *this + b; }
  friend constexpr HardwareExtended operator-(HardwareExtended a, HardwareExtended b) {
    return make(a.value_ - b.value_);
  }
  friend constexpr HardwareExtended operator*(HardwareExtended a, HardwareExtended b) {
    return make(a.value_ * b.value_);
  }
  friend constexpr HardwareExtended operator/(HardwareExtended a, HardwareExtended b) {
    return make(a.value_ / b.value_);
  }

  // IEEE comparisons: NaN is unordered, and the two zeros are equal. The four
  // orderings are written out, each one comparison of the unit.
  friend constexpr bool operator==(HardwareExtended a, HardwareExtended b) {
    return a.value_ == b.value_;
  }
  friend constexpr std::partial_ordering operator<=>(HardwareExtended a,
                                                     HardwareExtended b) {
    return a.value_ <=> b.value_;
  }
  friend constexpr bool operator<(HardwareExtended a, HardwareExtended b) {
    return a.value_ < b.value_;
  }
  friend constexpr bool operator<=(HardwareExtended a, HardwareExtended b) {
    return a.value_ <= b.value_;
  }
  friend constexpr bool operator>(HardwareExtended a, HardwareExtended b) {
    return a.value_ > b.value_;
  }
  friend constexpr bool operator>=(HardwareExtended a, HardwareExtended b) {
    return a.value_ >= b.value_;
  }

 private:
  static constexpr HardwareExtended make(long double value) {
    HardwareExtended result;
    result.value_ = value;
    return result;
  }

  long double value_ = 0;
};

// Truncates toward zero without a truncating conversion's cost: on the x87
// that switches the control word's rounding mode there and back, and the
// switches stall the pipeline. Rounding to nearest is the mode the unit
// stands in, so the value is converted that way (llrint, inlined where math
// errno is off) and a result that overshot the amount is stepped back by one
// toward zero, which is exact because the nearest integer lies within one
// half of the amount. Below 2^62 the nearest integer cannot overflow; above
// it amounts are whole or halves, and 2^63 - 1/2 would round to 2^63, past
// the range: 2^62 is taken off first, which is exact there, and added back
// as an integer. This runs for every cell: inline.
namespace hardware_extended {

constexpr double kTwoTo62 = 4611686018427387904.0;
constexpr std::int64_t kTwoTo62Whole = std::int64_t{1} << 62;

inline std::int64_t nearBelow2To62(long double small) {
  const std::int64_t nearest = std::llrint(small);
  const auto back = static_cast<long double>(nearest);
  if (small >= 0) return back > small ? nearest - 1 : nearest;
  return back < small ? nearest + 1 : nearest;
}

// The whole part of a hundredfold from 2^62 on, or NaN: out of the way of
// the amounts below (inlined, a recalculation of the batch took 2,020
// instructions against 1,992).
[[gnu::noinline]] inline std::int64_t wholeOfLargeHundredfold(long double hundredfold) {
  constexpr double kTwoTo63 = 9223372036854775808.0;
  if (!(hundredfold < kTwoTo63)) return INT64_MIN;  // NaN too
  return nearBelow2To62(hundredfold - kTwoTo62) + kTwoTo62Whole;
}

}  // namespace hardware_extended

inline std::int64_t HardwareExtended::truncateTowardZero() const {
  using namespace hardware_extended;
  if (value_ >= kTwoTo62) return nearBelow2To62(value_ - kTwoTo62) + kTwoTo62Whole;
  if (value_ <= -kTwoTo62) return nearBelow2To62(value_ + kTwoTo62) - kTwoTo62Whole;
  return nearBelow2To62(value_);
}

// The unit rounds the sum and the product, and the product, never negative,
// is cut as truncateTowardZero cuts it, with its one test of the range.
// (Cut from the product's bits instead, as the emulation cuts, the batch of
// recalculations took 4% fewer instructions but 1.20 times the time: the
// unit's 80-bit store does not pass on to the loads of its two parts.)
inline std::int64_t HardwareExtended::hundredths(HardwareExtended addend) const {
  using namespace hardware_extended;
  const long double hundredfold = (std::fabs(value_) + addend.value_) * 100;
  const bool negative = value_ < 0;
  if (!(hundredfold < kTwoTo62)) [[unlikely]] {
    const std::int64_t whole = wholeOfLargeHundredfold(hundredfold);
    return negative && whole != INT64_MIN ? -whole : whole;
  }
  const std::int64_t nearest = std::llrint(hundredfold);
  const std::int64_t whole =
      static_cast<long double>(nearest) > hundredfold ? nearest - 1 : nearest;
  // Below 2^62 the whole part is never negative: said, so that a caller's
  // test for INT64_MIN is dropped here (not said, a recalculation of the
  // batch took 2,047 instructions against 1,992).
  if (whole < 0) __builtin_unreachable();
  return negative ? -whole : whole;
}

#endif  // PAYCALC_X87
