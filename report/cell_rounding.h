#pragma once

#include <cstdint>

#include "calc/money.h"
#include "report/cell_figure.h"

// How an amount becomes what its cell shows (CellFigure): whole pence, or a
// word where there are none to show.

// Rounding addends of the table's rows: the doubles nearest to them, taken
// into the format unchanged (not the values of the format nearest to them).
// The cell shows (amount + addend) x 100 cut to whole pence, so:
// 0.005 rounds to the nearest penny, a half penny going up (as far as the
// binary value reaches the half);
inline constexpr Money kToNearestPenny = 0.005;
// 0.0005 cuts to the penny, its twentieth of a penny only absorbing the
// representation error of amounts held just below their decimal value;
inline constexpr Money kCutToPenny = 0.0005;
// 0.0044, the Net Pay row's, goes up to the next penny only from 0.56 of a
// penny beyond the whole pence: half pennies, and anything up to 0.56, go down.
inline constexpr Money kNetPayAddend = 0.0044;

// The word a cell shows for an amount without whole pence to show.
AmountWord unshownAmountWord(Money amount);

// What the cell of `amount` shows, rounded with its row's `addend`: amount +
// addend, times 100, cut toward zero, a negative amount rounded by its
// magnitude and the sign put back; a word for NaN and an amount whose pence
// do not fit 64 bits. Inline: it runs for every cell of every table.
inline CellFigure cellFigure(Money amount, Money addend) {
  const std::int64_t pence = amount.hundredths(addend);
  if (pence == INT64_MIN) [[unlikely]]
    return {INT64_MIN, unshownAmountWord(amount)};
  return {pence, AmountWord::None};
}

// What the cell of a whole number of pounds shows, worked out in integers:
// the pounds times 100, which is what cellFigure(pounds, kCutToPenny), the
// Taxable Pay row's rounding, gives for every whole number of pounds. The
// addend's twentieth of a penny never reaches a penny, and where the pence
// near 2^63 it is lost below the pounds' last place.
constexpr CellFigure wholePoundsFigure(std::int64_t pounds) {
  constexpr std::int64_t kMostPounds = INT64_MAX / 100;
  if (pounds > kMostPounds) return {INT64_MIN, AmountWord::Overflow};
  if (pounds < -kMostPounds) return {INT64_MIN, AmountWord::MinusOverflow};
  return {pounds * 100, AmountWord::None};
}
