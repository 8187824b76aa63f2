#pragma once

#include <cstdint>
#include <limits>

// Every amount of money is held in the x87 extended format: the figures are
// defined by what that format's rounding gives, to the penny.
using Money = long double;
static_assert(std::numeric_limits<Money>::digits == 64,
              "money needs the 80-bit extended format (64-bit significand)");

// The three columns every figure has, in the order every rule visits them.
enum Period : int { Weekly = 0, Monthly = 1, Yearly = 2 };
inline constexpr int kPeriods = 3;
inline constexpr Period kAllPeriods[kPeriods] = {Weekly, Monthly, Yearly};

// A figure for each period, indexed by Period.
template <typename T>
struct Triple {
  T values[kPeriods];

  constexpr T& operator[](Period p) { return values[p]; }
  constexpr const T& operator[](Period p) const { return values[p]; }
};

using MoneyTriple = Triple<Money>;

// 1/12 and 1/52 as the extended values nearest to them; periods are converted
// by multiplying with these, never by dividing.
inline constexpr Money kOneTwelfth = 1.0L / 12;
inline constexpr Money kOneFiftySecond = 1.0L / 52;
