#pragma once

#include "calc/money.h"

// Gross pay for a week, a month and a year from the pay as it was given.
// Each multiplies left to right by 52, 12, 1/12 or 1/52, never dividing.
MoneyTriple grossFromWeekly(Money weekly);
MoneyTriple grossFromMonthly(Money monthly);
MoneyTriple grossFromYearly(Money yearly);
// The weekly pay is the two doubles multiplied in extended precision.
MoneyTriple grossFromHourly(double hourlyRate, double hoursPerWeek);
