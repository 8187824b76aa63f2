#include "calc/allowance_tables.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Row {
  int code;
  double weekly;
  double monthly;
};

// Rows that tell the rule apart from near misses: rounding up to the penny,
// a quotient already in whole pence, and the upper half built from the lower.
// clang-format off
constexpr Row kTellingRows[] = {
    {0, 0.00, 0.00},       {1, 0.37, 1.59},       {2, 0.56, 2.42},
    {3, 0.75, 3.25},       {4, 0.95, 4.09},       {403, 77.68, 336.59},
    {425, 81.91, 354.92},  {426, 82.10, 355.75},  {500, 96.33, 417.42},
    {501, 96.53, 418.26},  {503, 96.91, 419.92},  {1000, 192.49, 834.09},
};
// clang-format on

TEST(AllowanceTables, TellingRowsAreTheNearestDoubles) {
  for (const Row& row : kTellingRows) {
    const auto code = static_cast<std::size_t>(row.code);
    EXPECT_EQ(weeklyAllowanceTable[code], row.weekly) << "code " << row.code;
    EXPECT_EQ(monthlyAllowanceTable[code], row.monthly) << "code " << row.code;
  }
}

// A figure rounded to a double, as the tables hold it. Where double
// arithmetic runs on the x87 (i386), g++ 12 keeps a C++ expression's
// extended precision even through an assignment; a store to memory rounds.
double roundedToDouble(double x) {
  volatile double stored = x;
  return stored;
}

// Every entry is the double nearest some whole number of pence, and the upper
// half is the lower half plus 96.16 a week and 416.67 a month in pence.
TEST(AllowanceTables, UpperHalfAddsInWholePence) {
  for (std::size_t code = 501; code <= 1000; ++code) {
    const double weekly = weeklyAllowanceTable[code];
    const double lower = weeklyAllowanceTable[code - 500];
    EXPECT_EQ(weekly, roundedToDouble((std::round(lower * 100) + 9616) / 100)) << code;
    const double monthly = monthlyAllowanceTable[code];
    const double lowerMonthly = monthlyAllowanceTable[code - 500];
    EXPECT_EQ(monthly, roundedToDouble((std::round(lowerMonthly * 100) + 41667) / 100))
        << code;
  }
}

}  // namespace
