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
  DecimalTriple spread;
};

// n x amount x 1/52, n x amount x 1/12 and n x amount, each product rounded
// in turn: 26 x 20.419 / 52 is 10.2095 and lands just below it.
// clang-format off
const ExpenseCase kExpenseCases[] = {
    {"10", 52, {{"10", "43.3333333333333333356", "520"}}},
    {"20.419", 26,
     {{"10.2094999999999999996", "44.2411666666666666646", "530.893999999999999961"}}},
    {"1017.849", 26,
     {{"508.924500000000000016", "2205.33950000000000014", "26464.0739999999999998"}}},
    {"5", -1, {{"-0.0961538461538461538441", "-0.416666666666666666685", "-5"}}},
    {"1", 32767, {{"630.134615384615384637", "2730.58333333333333348", "32767"}}},
};
// clang-format on

TEST(PayPeriods, AnExpenseSpreadOverThePeriods) {
  for (const ExpenseCase& c : kExpenseCases) {
    const MoneyTriple spread = spreadExpense(moneyOf(c.amount), c.timesAYear);
    for (Period p : kAllPeriods) {
      EXPECT_TRUE(isExactly(spread[p], c.spread[p]))
          << c.amount << " x " << c.timesAYear << " column " << p;
    }
  }
}

}  // namespace
