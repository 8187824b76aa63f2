#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "calc/money.h"

// How an amount becomes the whole pence of its cell.

// Rounding addends of the table's rows, as the doubles nearest to them. The
// cell shows (amount + addend) x 100 cut to whole pence, so:
// 0.005 rounds to the nearest penny, a half penny going up (as far as the
// binary value reaches the half);
inline constexpr double kToNearestPenny = 0.005;
// 0.0005 cuts to the penny, its twentieth of a penny only absorbing the
// representation error of amounts held just below their decimal value;
inline constexpr double kCutToPenny = 0.0005;
// 0.0044, the Net Pay row's, goes up to the next penny only from 0.56 of a
// penny beyond the whole pence: half pennies, and anything up to 0.56, go down.
inline constexpr double kNetPayAddend = 0.0044;

// The pence a cell shows for `amount`: amount + addend, times 100, cut
// toward zero. A negative amount is rounded by its magnitude and the sign put
// back. Nothing when the amount is NaN or its pence do not fit 64 bits.
// Inline: it runs for every cell of every table.
inline std::optional<std::int64_t> cellPence(Money amount, double addend) {
  const bool negative = amount < 0;
  const Money scaled = ((negative ? -amount : amount) + Money{addend}) * 100;
  if (!(scaled < kTwoTo63)) return std::nullopt;  // NaN too
  const std::int64_t magnitude = scaled.truncateTowardZero();
  return negative ? -magnitude : magnitude;
}

// The text a cell shows when cellPence finds no pence for `amount`: "nan",
// "inf" and "-inf", or "overflow" and "-overflow" for a finite amount too
// large to show in pence.
std::string_view unshownAmountText(Money amount);
