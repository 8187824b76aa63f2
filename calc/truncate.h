#pragma once

#include <cmath>
#include <cstdint>

#include "calc/money.h"

// 2^63, the bound of the amounts whose truncation fits 64 bits.
inline constexpr Money kTwoTo63 = 9223372036854775808.0L;

// Converts an amount to an integer, truncating toward zero, as a cast does,
// but without the cast's cost: on the x87 a truncating conversion switches the
// control word's rounding mode there and back, and those switches stall the
// pipeline. Rounding to nearest is the mode the unit stands in, so the value
// is converted that way (llrint, inlined where math errno is off) and a
// result that overshot the amount is stepped back by one toward zero, which
// is exact because the nearest integer lies within one half of the amount.
//
// The amount must have a truncation that fits 64 bits:
// -kTwoTo63 <= amount < kTwoTo63.
inline std::int64_t truncateTowardZero(Money amount) {
  // Below 2^62 the nearest integer can't overflow. Above it amounts are whole
  // or halves, and 2^63 - 1/2 would round to 2^63, past the range: 2^62 is
  // taken off first, which is exact there, and added back as an integer.
  constexpr Money kTwoTo62 = 4611686018427387904.0L;
  constexpr std::int64_t kTwoTo62Whole = std::int64_t{1} << 62;
  const auto nearBelow2To62 = [](Money small) {
    const std::int64_t nearest = std::llrint(small);
    const auto back = static_cast<Money>(nearest);
    if (small >= 0) return back > small ? nearest - 1 : nearest;
    return back < small ? nearest + 1 : nearest;
  };
  if (amount >= kTwoTo62) return nearBelow2To62(amount - kTwoTo62) + kTwoTo62Whole;
  if (amount <= -kTwoTo62) return nearBelow2To62(amount + kTwoTo62) - kTwoTo62Whole;
  return nearBelow2To62(amount);
}
