// The factors that spread pay over the periods, and an expense spread over
// them, against the bits worked out for them.
#include "console/pay_periods.h"

#include <cstdint>

#include <gtest/gtest.h>

#include "calc_test_support.h"

namespace {

// 1/12 and 1/52 are the extended values nearest them; the doubles nearest
// them would end in eleven zero bits (0xAAAAAAAAAAAAA800, 0x9D89D89D89D8A000).
TEST(PayPeriods, OneTwelfthAndOneFiftySecondAreExtended) {
  EXPECT_EQ(kOneTwelfth.image(), (ExtendedImage{0x3FFB, 0xAAAAAAAAAAAAAAAB}));
  EXPECT_EQ(kOneFiftySecond.image(), (ExtendedImage{0x3FF9, 0x9D89D89D89D89D8A}));
}

struct ExpenseCase {
  const char* amount;
  std::int16_t timesAYear;
  ExtendedImage weekly, monthly, yearly;
};

// n x amount x 1/52, n x amount x 1/12 and n x amount, each product rounded
// in turn: 26 x 20.419 / 52 is 10.2095 and lands just below it.
// clang-format off
const ExpenseCase kExpenseCases[] = {
    {"10", 52, {0x4002, 0xA000000000000000}, {0x4004, 0xAD55555555555556},
     {0x4008, 0x8200000000000000}},
    {"20.419", 26, {0x4002, 0xA35A1CAC083126E9}, {0x4004, 0xB0F6F46508DFEA27},
     {0x4008, 0x84B9374BC6A7EF9D}},
    {"1017.849", 26, {0x4007, 0xFE765604189374BD}, {0x400A, 0x89D56E978D4FDF3C},
     {0x400D, 0xCEC025E353F7CED9}},
    {"5", -1, {0xBFFB, 0xC4EC4EC4EC4EC4EC}, {0xBFFD, 0xD555555555555556},
     {0xC001, 0xA000000000000000}},
    {"1", 32767, {0x4008, 0x9D889D89D89D89D9}, {0x400A, 0xAAA9555555555556},
     {0x400D, 0xFFFE000000000000}},
};
// clang-format on

TEST(PayPeriods, AnExpenseSpreadOverThePeriods) {
  for (const ExpenseCase& c : kExpenseCases) {
    const MoneyTriple spread = spreadExpense(moneyOf(c.amount), c.timesAYear);
    EXPECT_EQ(spread[Weekly].image(), c.weekly) << c.amount << " x " << c.timesAYear;
    EXPECT_EQ(spread[Monthly].image(), c.monthly) << c.amount << " x " << c.timesAYear;
    EXPECT_EQ(spread[Yearly].image(), c.yearly) << c.amount << " x " << c.timesAYear;
  }
}

}  // namespace
