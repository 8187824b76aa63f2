#include "calc/allowance_tables.h"

#include <gtest/gtest.h>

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
    // The upper half summed in whole pence: the lower entry's double plus
    // 96.16 or 416.67 would miss the nearest double by a unit in the last
    // place, monthly at 502, weekly at 507 and both at 520.
    {502, 96.72, 419.09},  {507, 97.68, 423.26},  {520, 100.18, 434.09},
};
// clang-format on

TEST(AllowanceTables, TellingRowsAreTheNearestDoubles) {
  for (const Row& row : kTellingRows) {
    const auto code = static_cast<std::size_t>(row.code);
    EXPECT_EQ(weeklyAllowanceTable[code], row.weekly) << "code " << row.code;
    EXPECT_EQ(monthlyAllowanceTable[code], row.monthly) << "code " << row.code;
  }
}

}  // namespace
