// Money: its values and bits, and its conversion to whole pounds against the
// plain truncating cast it stands in for.
#include "calc/money.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "extended_test_support.h"
#include "money_print.h"

namespace {

// Values from doubles and integers are exact, and the special values are
// what they are, in either representation.
TEST(Money, ValuesAndTheirBits) {
  struct Case {
    Money value;
    ExtendedImage image;
  };
  const Case cases[] = {
      {0, {0x0000, 0}},
      {-0.0, {0x8000, 0}},
      {1, {0x3FFF, 0x8000000000000000}},
      {0.1, {0x3FFB, 0xCCCCCCCCCCCCD000}},  // the double, not the nearest extended
      {INT64_MIN, {0xC03E, 0x8000000000000000}},
      {INT64_MAX, {0x403D, 0xFFFFFFFFFFFFFFFE}},
      {std::numeric_limits<double>::denorm_min(), {0x3BCD, 0x8000000000000000}},
      {HUGE_VAL, {0x7FFF, 0x8000000000000000}},
      {Money(1) / 3, {0x3FFD, 0xAAAAAAAAAAAAAAAB}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.value.image(), c.image) << c.value;
    EXPECT_EQ(Money::fromImage(c.image).image(), c.image) << c.value;
  }
  EXPECT_TRUE((Money(0) / 0).isNan());
  EXPECT_TRUE(Money(-HUGE_VAL).isInf());
  EXPECT_FALSE(Money(DBL_MAX).isInf());
  // Beyond double's range: twice the largest double.
  EXPECT_FALSE((Money(DBL_MAX) * 2).isInf());
  EXPECT_EQ((Money(DBL_MAX) * 2).image(), (ExtendedImage{0x43FF, 0xFFFFFFFFFFFFF800}));
}

struct TruncationCase {
  ExtendedImage amount;
  std::int64_t whole;
};

// Truncation toward zero at the edges of the 64-bit range and of the
// conversion's steps, as literals.
TEST(Money, TruncatesTowardZero) {
  const TruncationCase cases[] = {
      {{0x3FFE, 0xFFFFFFFFFFFFFFFF}, 0},                    // just below 1
      {{0xBFFE, 0xFFFFFFFFFFFFFFFF}, 0},                    // just above -1
      {{0x4000, 0xC000000000000000}, 3},                    // 3
      {{0x4000, 0xA000000000000000}, 2},                    // 2.5
      {{0xC000, 0xA000000000000000}, -2},                   // -2.5
      {{0x403C, 0xFFFFFFFFFFFFFFFF}, 4611686018427387903},  // 2^62 - 1/4
      {{0x403D, 0x8000000000000000}, 4611686018427387904},  // 2^62
      {{0x403D, 0xFFFFFFFFFFFFFFFF}, INT64_MAX},            // 2^63 - 1/2
      {{0xC03E, 0x8000000000000000}, INT64_MIN},            // -2^63
      {{0x0000, 0x0000000000000001}, 0},                    // the least subnormal
  };
  for (const TruncationCase& c : cases)
    EXPECT_EQ(Money::fromImage(c.amount).truncateTowardZero(), c.whole) << c.whole;
}

#if PAYCALC_X87

// The x87's own long double, to hold Money to: the cast it stands in for,
// on the same bits.
Money sameBits(long double value) {
  return Money::fromImage(imageOf(value));
}

// Amounts around every edge: whole numbers and halves, a unit in the last
// place either side, powers of two up to the limit, tiny and subnormal ones.
std::vector<long double> edgeAmounts() {
  std::vector<long double> amounts = {0.0L,
                                      -0.0L,
                                      std::numeric_limits<long double>::denorm_min(),
                                      std::numeric_limits<long double>::min(),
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
  for (long double pounds : {0.0L, 1.0L, 304.0L, 2147483648.0L, 92233720368547758.0L}) {
    for (long double part : {0.005L, 0.0044L, 0.0056L, 0.0005L, 0.995L, 0.9995L})
      amounts.push_back(pounds + part);
  }
  const std::size_t count = amounts.size();
  for (std::size_t i = 0; i < count; ++i) {
    const long double amount = amounts[i];
    amounts.push_back(std::nextafter(amount, 0.0L));
    amounts.push_back(std::nextafter(amount, 1e30L));
  }
  for (std::size_t i = 0, n = amounts.size(); i < n; ++i) amounts.push_back(-amounts[i]);
  return amounts;
}

// Random amounts over every magnitude, and random pence of ordinary size.
std::vector<long double> randomAmounts() {
  std::mt19937_64 random(2006);
  std::uniform_int_distribution<int> exponent(-80, 70);
  std::uniform_real_distribution<double> fraction(-1.0, 1.0);
  std::uniform_int_distribution<std::int64_t> pence(-10'000'000'00, 10'000'000'00);
  std::vector<long double> amounts;
  for (int i = 0; i < 200000; ++i) {
    amounts.push_back(
        std::ldexp(static_cast<long double>(fraction(random)), exponent(random)));
    amounts.push_back(static_cast<long double>(pence(random)) / 100);
  }
  return amounts;
}

TEST(Money, TruncatesAsTheCastDoes) {
  constexpr long double kLimit = 9223372036854775808.0L;  // 2^63
  for (const std::vector<long double>& amounts : {edgeAmounts(), randomAmounts()}) {
    for (long double amount : amounts) {
      if (!(amount >= -kLimit && amount < kLimit)) continue;
      ASSERT_EQ(sameBits(amount).truncateTowardZero(), static_cast<std::int64_t>(amount))
          << sameBits(amount);
    }
  }
}

#endif

}  // namespace
