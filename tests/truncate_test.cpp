// The conversion to whole pence and pounds: against the plain truncating
// cast it stands in for, and the cells' pence on their edges.
#include "calc/truncate.h"

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "console/answer_token.h"
#include "report/money_format.h"

namespace {

constexpr Money kTwoTo63 = 9223372036854775808.0L;

// The cast the fast conversion replaces, defined only inside the range.
std::int64_t castTowardZero(Money amount) {
  return static_cast<std::int64_t>(amount);
}

// Amounts around every edge: whole numbers and halves, a unit in the last
// place either side, powers of two up to the limit, tiny and subnormal ones.
std::vector<Money> edgeAmounts() {
  std::vector<Money> amounts = {0.0L,
                                -0.0L,
                                std::numeric_limits<Money>::denorm_min(),
                                std::numeric_limits<Money>::min(),
                                1e-4000L,
                                0.5L,
                                1.5L,
                                2.5L,
                                2147483647.5L,
                                2147483648.0L,
                                4611686018427387903.5L,
                                4611686018427387904.0L,
                                9223372036854775807.5L,
                                9223372036854775807.0L};
  for (int exponent = 0; exponent < 63; ++exponent)
    amounts.push_back(std::ldexp(1.0L, exponent));
  // Exact half pennies in pounds, and each row's addend's own edges.
  for (Money pounds : {0.0L, 1.0L, 304.0L, 2147483648.0L, 92233720368547758.0L}) {
    for (Money part : {0.005L, 0.0044L, 0.0056L, 0.0005L, 0.995L, 0.9995L})
      amounts.push_back(pounds + part);
  }
  const std::size_t count = amounts.size();
  for (std::size_t i = 0; i < count; ++i) {
    const Money amount = amounts[i];
    amounts.push_back(std::nextafter(amount, 0.0L));
    amounts.push_back(std::nextafter(amount, kTwoTo63));
  }
  for (std::size_t i = 0, n = amounts.size(); i < n; ++i) amounts.push_back(-amounts[i]);
  return amounts;
}

// Random amounts over every magnitude, and random pence of ordinary size.
std::vector<Money> randomAmounts() {
  std::mt19937_64 random(2006);
  std::uniform_int_distribution<int> exponent(-80, 70);
  std::uniform_real_distribution<double> fraction(-1.0, 1.0);
  std::uniform_int_distribution<std::int64_t> pence(-10'000'000'00, 10'000'000'00);
  std::vector<Money> amounts;
  for (int i = 0; i < 200000; ++i) {
    amounts.push_back(std::ldexp(Money{fraction(random)}, exponent(random)));
    amounts.push_back(static_cast<Money>(pence(random)) / 100);
  }
  return amounts;
}

TEST(TruncateTowardZero, EqualsTheCastInsideTheRange) {
  for (const std::vector<Money>& amounts : {edgeAmounts(), randomAmounts()}) {
    for (Money amount : amounts) {
      if (!(amount >= -kTwoTo63 && amount < kTwoTo63)) continue;
      ASSERT_EQ(truncateTowardZero(amount), castTowardZero(amount)) << amount;
    }
  }
}

struct PenceCase {
  const char* amount;
  // The pence with each row's addend: to the nearest penny (0.005), cut to
  // the penny (0.0005) and net pay's (0.0044); nothing beyond 64 bits.
  std::optional<std::int64_t> nearest, cut, netPay;
};

// clang-format off
const PenceCase kPenceCases[] = {
    {"0", 0, 0, 0},
    {"-0", 0, 0, 0},
    {"1e-4000", 0, 0, 0},
    {"0.005", 1, 0, 0},
    {"0.0044", 0, 0, 0},
    {"0.0056", 1, 0, 1},
    {"0.0005", 0, 0, 0},
    {"0.9995", 100, 100, 100},
    {"304.985", 30499, 30498, 30498},
    {"-304.985", -30499, -30498, -30498},
    {"304.9956", 30500, 30499, 30500},
    {"-0.004", 0, 0, 0},
    {"2147483647.995", 214748364800, 214748364799, 214748364799},
    {"4611686018427387.9", 461168601842738790, 461168601842738790, 461168601842738790},
    // Around 2^62 pence, where the conversion takes 2^62 off first.
    {"46116860184273879.035", 4611686018427387904, 4611686018427387903, 4611686018427387904},
    // Up to 2^63 - 1 pence and beyond.
    {"92233720368547757.5", 9223372036854775751, 9223372036854775750, 9223372036854775751},
    {"92233720368547758", 9223372036854775801, 9223372036854775800, 9223372036854775801},
    {"-92233720368547758", -9223372036854775801, -9223372036854775800, -9223372036854775801},
    {"92233720368547758.07", std::nullopt, INT64_MAX, std::nullopt},
    {"1e300", std::nullopt, std::nullopt, std::nullopt},
    {"-1e300", std::nullopt, std::nullopt, std::nullopt},
};
// clang-format on

TEST(CellPence, EachRowsAddendOnTheEdges) {
  for (const PenceCase& c : kPenceCases) {
    Money amount = 0;
    ASSERT_TRUE(parseAmount(c.amount, amount)) << c.amount;
    EXPECT_EQ(cellPence(amount, kToNearestPenny), c.nearest) << c.amount;
    EXPECT_EQ(cellPence(amount, kCutToPenny), c.cut) << c.amount;
    EXPECT_EQ(cellPence(amount, kNetPayAddend), c.netPay) << c.amount;
  }
  for (Money none :
       {std::numeric_limits<Money>::infinity(), -std::numeric_limits<Money>::infinity(),
        std::numeric_limits<Money>::quiet_NaN()})
    EXPECT_EQ(cellPence(none, kToNearestPenny), std::nullopt) << none;
}

}  // namespace
