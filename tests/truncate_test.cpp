// The conversions to whole pence and pounds against the plain truncating
// cast they stand in for, on every class of amount that matters.
#include "calc/truncate.h"

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "report/money_format.h"

namespace {

// The cast the fast conversion replaces, defined only inside the range.
std::int64_t castTowardZero(Money amount) {
  return static_cast<std::int64_t>(amount);
}

// The cell's pence as the plain cast gives them, on the same range test.
std::optional<std::int64_t> castCellPence(Money amount, double addend) {
  if (std::isnan(amount)) return std::nullopt;
  const bool negative = amount < 0;
  const Money scaled = ((negative ? -amount : amount) + Money{addend}) * 100;
  if (!(scaled < kTwoTo63)) return std::nullopt;
  const std::int64_t magnitude = castTowardZero(scaled);
  return negative ? -magnitude : magnitude;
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

TEST(CellPence, EqualsTheCastForEveryRowsAddend) {
  std::vector<Money> amounts = edgeAmounts();
  for (Money extra :
       {std::numeric_limits<Money>::infinity(), -std::numeric_limits<Money>::infinity(),
        std::numeric_limits<Money>::quiet_NaN(), 1e300L, -1e300L, 9.3e16L})
    amounts.push_back(extra);
  const std::vector<Money> random = randomAmounts();
  amounts.insert(amounts.end(), random.begin(), random.end());
  for (double addend : {kToNearestPenny, kCutToPenny, kNetPayAddend}) {
    for (Money amount : amounts) {
      ASSERT_EQ(cellPence(amount, addend), castCellPence(amount, addend))
          << amount << " with " << addend;
    }
  }
}

}  // namespace
