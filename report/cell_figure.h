#pragma once

#include <cstdint>

// What a cell shows in place of an amount that has no whole pence to show:
// NaN, an infinity, or a finite amount whose pence do not fit 64 bits.
enum class AmountWord : std::uint8_t {
  None,  // the amount has its pence
  Nan,
  Infinity,
  MinusInfinity,
  Overflow,
  MinusOverflow,
};

// What a cell shows: its whole pence (signed), or the word in their place
// with INT64_MIN for pence, which no figure has.
struct CellFigure {
  std::int64_t pence;
  AmountWord word;

  friend constexpr bool operator==(CellFigure, CellFigure) = default;
};
