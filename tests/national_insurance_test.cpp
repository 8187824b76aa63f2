// NIC Paid by NIC letter and earnings band.
#include <gtest/gtest.h>

#include "calc_test_support.h"

namespace {

struct NicCase {
  const char* what;
  std::int16_t letter;
  MoneyTriple gross;
  Triple<double> nic;
};

// clang-format off
const NicCase kNicCases[] = {
    // Below 97 a week nothing is due, and no rebate is taken.
    {"A 96.99", kNicLetterA, {{moneyOf("96.99"), 5000, 60000}}, {{0, 0, 0}}},
    {"D 96.99", kNicLetterD, {{moneyOf("96.99"), 5000, 60000}}, {{0, 0, 0}}},
    {"S 96.99", kNicLetterS, grossFromWeekly(moneyOf("96.99")), {{0, 0, 0}}},
    // Exactly 97 takes the main band; the other thresholds lie below.
    {"A 97", kNicLetterA, grossFromWeekly(97), {{0, 0.0366666666667, 0.99}}},
    {"D 97", kNicLetterD, grossFromWeekly(97), {{-0.208, -0.8646666666667, -9.826}}},
    // Just above the primary threshold: the main rate on 1 a week, less the
    // rebate on the 13 from the lower earnings limit, for the letters that
    // have one.
    {"A 98", kNicLetterA, grossFromWeekly(98), {{0.11, 0.5133333333333, 6.71}}},
    {"B 98", kNicLetterB, grossFromWeekly(98), {{0.0485, 0.2263333333333, 2.9585}}},
    {"D 98", kNicLetterD, grossFromWeekly(98), {{-0.114, -0.4573333333333, -4.938}}},
    {"F 98", kNicLetterF, grossFromWeekly(98), {{-0.114, -0.4573333333333, -4.938}}},
    {"J 98", kNicLetterJ, grossFromWeekly(98), {{0.01, 0.0466666666667, 0.61}}},
    {"L 98", kNicLetterL, grossFromWeekly(98), {{-0.198, -0.8493333333333, -10.062}}},
    {"S 98", kNicLetterS, grossFromWeekly(98), {{-0.198, -0.8493333333333, -10.062}}},
    // The main band, every letter.
    {"A 400", kNicLetterA, grossFromWeekly(400), {{33.33, 144.4666666666667, 1734.15}}},
    {"B 400", kNicLetterB, grossFromWeekly(400), {{14.6955, 63.6966666666667, 764.6025}}},
    {"C 400", kNicLetterC, grossFromWeekly(400), {{0, 0, 0}}},
    {"D 400", kNicLetterD, grossFromWeekly(400), {{28.274, 122.5573333333333, 1471.238}}},
    {"E 400", kNicLetterE, grossFromWeekly(400), {{14.6955, 63.6966666666667, 764.6025}}},
    {"F 400", kNicLetterF, grossFromWeekly(400), {{28.274, 122.5573333333333, 1471.238}}},
    {"G 400", kNicLetterG, grossFromWeekly(400), {{14.6955, 63.6966666666667, 764.6025}}},
    {"J 400", kNicLetterJ, grossFromWeekly(400), {{3.03, 13.1333333333333, 157.65}}},
    {"L 400", kNicLetterL, grossFromWeekly(400), {{2.822, 12.2373333333333, 146.978}}},
    {"S 400", kNicLetterS, grossFromWeekly(400), {{2.822, 12.2373333333333, 146.978}}},
    // At the upper earnings limit both formulas agree.
    {"A 645", kNicLetterA, {{645, 2795, 33540}}, {{60.28, 261.25, 3135.55}}},
    // Above it, every letter: the main rate up to the limit (548, 2375 and
    // 28505 above the threshold), the second rate beyond (355, 1538.33 and
    // 18460), less the rebate.
    {"A 1000", kNicLetterA, grossFromWeekly(1000), {{63.83, 276.6333333333333, 3320.15}}},
    {"B 1000", kNicLetterB, grossFromWeekly(1000), {{30.128, 130.5708333333333, 1567.0925}}},
    {"C 1000", kNicLetterC, grossFromWeekly(1000), {{0, 0, 0}}},
    {"D 1000", kNicLetterD, grossFromWeekly(1000), {{54.854, 237.7373333333333, 2853.398}}},
    {"E 1000", kNicLetterE, grossFromWeekly(1000), {{30.128, 130.5708333333333, 1567.0925}}},
    {"F 1000", kNicLetterF, grossFromWeekly(1000), {{54.854, 237.7373333333333, 2853.398}}},
    {"G 1000", kNicLetterG, grossFromWeekly(1000), {{30.128, 130.5708333333333, 1567.0925}}},
    {"J 1000", kNicLetterJ, grossFromWeekly(1000), {{9.03, 39.1333333333333, 469.65}}},
    {"L 1000", kNicLetterL, grossFromWeekly(1000), {{8.822, 38.2373333333333, 458.978}}},
    {"S 1000", kNicLetterS, grossFromWeekly(1000), {{8.822, 38.2373333333333, 458.978}}},
    // Letter C pays nothing at any level.
    {"C 98", kNicLetterC, grossFromWeekly(98), {{0, 0, 0}}},
};
// clang-format on

TEST(NationalInsurance, NicByLetterAndBand) {
  for (const NicCase& c : kNicCases) {
    const PayCalculation result = calculated(503, kTaxLetterL, c.letter, c.gross);
    EXPECT_EQ(result.nicLetter, c.letter) << c.what;
    for (Period p : kAllPeriods) {
      EXPECT_NEAR(result.nic[p].toDouble(), c.nic[p], 1e-9) << c.what << " column " << p;
    }
  }
}

}  // namespace
