#pragma once

#include "calc/money.h"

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
