#pragma once

#include <cstdint>

#include "calc/period.h"

// 1/12 and 1/52 as the extended values nearest to them; periods are converted
// by multiplying with these, never by dividing.
inline constexpr Money kOneTwelfth = Money(1) / 12;
inline constexpr Money kOneFiftySecond = Money(1) / 52;

// Gross pay for a week, a month and a year from the pay as it was given.
// Each multiplies left to right by 52, 12, 1/12 or 1/52, never dividing.
MoneyTriple grossFromWeekly(Money weekly);
MoneyTriple grossFromMonthly(Money monthly);
MoneyTriple grossFromYearly(Money yearly);
// The weekly pay is the two doubles multiplied in extended precision.
MoneyTriple grossFromHourly(double hourlyRate, double hoursPerWeek);

// What an expense of `amount`, falling `timesAYear` times a year, comes to in
// a week, a month and a year: n x amount x 1/52, n x amount x 1/12 and
// n x amount, left to right.
MoneyTriple spreadExpense(Money amount, std::int16_t timesAYear);
