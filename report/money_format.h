#pragma once

#include <cstdint>
#include <string_view>

#include "calc/money.h"

// Rounding addends of the table's rows, as the doubles nearest to them.
inline constexpr double kToNearestPenny = 0.005;
inline constexpr double kCutToPenny = 0.0005;  // absorbs representation error
inline constexpr double kNetPayAddend = 0.0044;

// Finds the pence a cell shows for `amount`: amount + addend, times 100, cut
// toward zero. A negative amount is rounded by its magnitude and the sign put
// back. Returns false, leaving `totalPence` alone, when the amount is NaN or
// its pence do not fit 64 bits.
bool cellPence(Money amount, double addend, std::int64_t& totalPence);

// The text a cell shows when cellPence finds no pence for `amount`: "nan",
// "inf" and "-inf", or "overflow" and "-overflow" for a finite amount too
// large to show in pence.
std::string_view unshownAmountText(Money amount);
