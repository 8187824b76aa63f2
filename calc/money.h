#pragma once

#include "extended/extended.h"

// Every amount of money is a value of the x87 80-bit extended format (a
// 64-bit significand, rounded to nearest at every step): the figures are
// defined by what that format's rounding gives, to the penny. Where the
// target's long double is that format the hardware computes them; everywhere
// else the emulation does, bit for bit.
using Money = Extended;

// 2^63, the bound of the amounts whose truncation fits 64 bits.
inline constexpr Money kTwoTo63 = 9223372036854775808.0;
