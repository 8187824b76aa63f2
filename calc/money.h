#pragma once

#include <cfloat>
#include <concepts>
#include <cstdint>

// Every amount of money is held in the x87 80-bit extended format (a 64-bit
// significand, rounded to nearest at every step): the figures are defined
// by what that format's rounding gives, to the penny. Where the target's
// long double is that format, Money holds one and the hardware computes;
// everywhere else it holds an emulation of the same format, bit for bit.
// PAYCALC_MONEY_X87 or PAYCALC_MONEY_SOFT chooses; by default the target
// does.
#if defined(PAYCALC_MONEY_X87) && defined(PAYCALC_MONEY_SOFT)
#error "PAYCALC_MONEY_X87 and PAYCALC_MONEY_SOFT exclude each other"
#endif
#if !defined(PAYCALC_MONEY_X87) && !defined(PAYCALC_MONEY_SOFT)
#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64 && \
    LDBL_MAX_EXP == 16384
#define PAYCALC_MONEY_X87 1
#else
#define PAYCALC_MONEY_SOFT 1
#endif
#endif

#if defined(PAYCALC_MONEY_X87)
static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384,
              "the x87 representation needs long double to be the x87 format");
#include <cmath>
#else
#include "extended/soft_extended.h"
#endif

// The bits of an extended value: the sign and biased exponent, and the
// 64-bit significand with its explicit integer bit.
struct ExtendedImage {
  std::uint16_t signAndExponent = 0;
  std::uint64_t significand = 0;

  friend constexpr bool operator==(ExtendedImage, ExtendedImage) = default;
};

// An amount of money: a value of the x87 extended format, with the
// operations the rules use, each rounded to nearest as the x87 rounds.
class Money {
 public:
#if defined(PAYCALC_MONEY_X87)
  using Representation = long double;
#else
  using Representation = SoftExtended;
#endif

  constexpr Money() = default;
  // Every double and every integer of up to 64 bits is an extended value:
  // these are exact, and implicit as the language's own conversions are.
  constexpr Money(double value) : value_(value) {}
  template <std::integral T>
  constexpr Money(T value) : value_(static_cast<Representation>(value)) {}
  // A long double may be of another format, or too large for a double to
  // carry (1e4000L): it converts only on purpose, through from.
  Money(long double) = delete;

  // The value of the representation itself: the x87's long double, or the
  // emulation's.
  static constexpr Money from(Representation value) {
    return make(value);
  }

  static Money fromImage(ExtendedImage image);
  [[nodiscard]] ExtendedImage image() const;

  // These run for every figure and cell: inline.
#if defined(PAYCALC_MONEY_X87)
  [[nodiscard]] bool isNan() const {
    return std::isnan(value_);
  }
  [[nodiscard]] bool isInf() const {
    return std::isinf(value_);
  }
#else
  [[nodiscard]] constexpr bool isNan() const {
    return value_.isNan();
  }
  [[nodiscard]] constexpr bool isInf() const {
    return value_.isInf();
  }
#endif
  // The whole part, as a truncating cast gives it. The amount must not be
  // NaN and must lie in [-2^63, 2^63).
  [[nodiscard]] std::int64_t truncateTowardZero() const;
  // The nearest double.
  [[nodiscard]] constexpr double toDouble() const {
#if defined(PAYCALC_MONEY_X87)
    return static_cast<double>(value_);
#else
    return value_.toDouble();
#endif
  }

  constexpr Money operator-() const {
    return make(-value_);
  }
  friend constexpr Money operator+(Money a, Money b) {
    return make(a.value_ + b.value_);
  }
  friend constexpr Money operator-(Money a, Money b) {
    return make(a.value_ - b.value_);
  }
  friend constexpr Money operator*(Money a, Money b) {
    return make(a.value_ * b.value_);
  }
  friend constexpr Money operator/(Money a, Money b) {
    return make(a.value_ / b.value_);
  }
  constexpr Money& operator+=(Money b) {
    return *this = *this + b;
  }

  // IEEE comparisons: NaN is unordered, and the two zeros are equal.
  friend constexpr bool operator==(Money a, Money b) {
    return a.value_ == b.value_;
  }
  friend constexpr bool operator<(Money a, Money b) {
    return a.value_ < b.value_;
  }
  friend constexpr bool operator<=(Money a, Money b) {
    return a.value_ <= b.value_;
  }
  friend constexpr bool operator>(Money a, Money b) {
    return a.value_ > b.value_;
  }
  friend constexpr bool operator>=(Money a, Money b) {
    return a.value_ >= b.value_;
  }

 private:
  static constexpr Money make(Representation value) {
    Money money;
    money.value_ = value;
    return money;
  }

  Representation value_{};
};

// 2^63, the bound of the amounts whose truncation fits 64 bits.
inline constexpr Money kTwoTo63 = 9223372036854775808.0;

#if defined(PAYCALC_MONEY_X87)

// Truncates toward zero without a truncating conversion's cost: on the x87
// that switches the control word's rounding mode there and back, and the
// switches stall the pipeline. Rounding to nearest is the mode the unit
// stands in, so the value is converted that way (llrint, inlined where math
// errno is off) and a result that overshot the amount is stepped back by one
// toward zero, which is exact because the nearest integer lies within one
// half of the amount. Below 2^62 the nearest integer cannot overflow; above
// it amounts are whole or halves, and 2^63 - 1/2 would round to 2^63, past
// the range: 2^62 is taken off first, which is exact there, and added back
// as an integer.
inline std::int64_t Money::truncateTowardZero() const {
  constexpr long double kTwoTo62 = 4611686018427387904.0L;
  constexpr std::int64_t kTwoTo62Whole = std::int64_t{1} << 62;
  const auto nearBelow2To62 = [](long double small) {
    const std::int64_t nearest = std::llrint(small);
    const auto back = static_cast<long double>(nearest);
    if (small >= 0) return back > small ? nearest - 1 : nearest;
    return back < small ? nearest + 1 : nearest;
  };
  if (value_ >= kTwoTo62) return nearBelow2To62(value_ - kTwoTo62) + kTwoTo62Whole;
  if (value_ <= -kTwoTo62) return nearBelow2To62(value_ + kTwoTo62) - kTwoTo62Whole;
  return nearBelow2To62(value_);
}

#else

inline std::int64_t Money::truncateTowardZero() const {
  return value_.truncateTowardZero();
}

#endif
