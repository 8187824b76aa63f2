// A cell's pence: each row's rounding addend on the edges of the penny, of
// 2^62 and 2^63 pence, and the amounts that show a word.
#include "report/cell_rounding.h"

#include <cstdint>
#include <limits>
#include <optional>

#include <gtest/gtest.h>

#include "calc_test_support.h"

namespace {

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

// The pence of a cell, nothing where it shows a word.
std::optional<std::int64_t> cellPence(Money amount, Money addend) {
  const CellFigure figure = cellFigure(amount, addend);
  if (figure.word != AmountWord::None) return std::nullopt;
  return figure.pence;
}

TEST(CellPence, EachRowsAddendOnTheEdges) {
  for (const PenceCase& c : kPenceCases) {
    const Money amount = moneyOf(c.amount);
    EXPECT_EQ(cellPence(amount, kToNearestPenny), c.nearest) << c.amount;
    EXPECT_EQ(cellPence(amount, kCutToPenny), c.cut) << c.amount;
    EXPECT_EQ(cellPence(amount, kNetPayAddend), c.netPay) << c.amount;
  }
  for (Money none : {Money(std::numeric_limits<double>::infinity()),
                     -Money(std::numeric_limits<double>::infinity()),
                     Money(std::numeric_limits<double>::quiet_NaN())})
    EXPECT_EQ(cellPence(none, kToNearestPenny), std::nullopt) << none;
}

}  // namespace
