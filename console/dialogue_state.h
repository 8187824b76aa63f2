#pragma once

#include <cstdint>

#include "calc/period.h"

// How the pay is given; any other answer is taken as hourly.
enum PayType : std::int16_t {
  kPayHourly = 1,
  kPayWeekly = 2,
  kPayMonthly = 3,
  kPayYearly = 4,
};

// Running totals of the expenses of the current entry, per period.
using ExpenseTotals = MoneyTriple;

// The answers of the run. Everything starts at zero; a new entry overwrites
// the answers and clears only the expense totals.
struct DialogueState {
  std::int16_t taxCode = 0;
  std::int16_t taxLetter = 0;
  std::int16_t nicLetter = 0;
  std::int16_t payType = 0;
  double hourlyRate = 0;
  double hoursPerWeek = 0;
  MoneyTriple gross{};
  Money expenseAmount = 0;
  std::int16_t yearlyOccurrence = 0;
  std::int16_t addExpense = 0;
  ExpenseTotals expenses{};
  std::int16_t menuChoice = 0;
};
