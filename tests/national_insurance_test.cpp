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
    {"A 96.99", kNicLetterA, {{96.99L, 5000, 60000}}, {{0, 0, 0}}},
    {"D 96.99", kNicLetterD, {{96.99L, 5000, 60000}}, {{0, 0, 0}}},
    {"S 96.99", kNicLetterS, grossFromWeekly(96.99L), {{0, 0, 0}}},
    // Exactly 97 takes the main band; the other thresholds lie below.
    {"A 97", kNicLetterA, grossFromWeekly(97), {{0, 0.0366666666667, 0.99}}},
    {"D 97", kNicLetterD, grossFromWeekly(97), {{-0.208, -0.8646666666667, -9.826}}},
    {"D 98, rebate above main", kNicLetterD, grossFromWeekly(98), {{-0.114, -0.4573333333333, -4.938}}},
    // Main band, every letter.
    {"A 400", kNicLetterA, grossFromWeekly(400), {{33.33, 144.4666666666667, 1734.15}}},
    {"B 400", kNicLetterB, grossFromWeekly(400), {{14.6955, 63.6966666666667, 764.6025}}},
    {"E 400", kNicLetterE, grossFromWeekly(400), {{14.6955, 63.6966666666667, 764.6025}}},
    {"G 400", kNicLetterG, grossFromWeekly(400), {{14.6955, 63.6966666666667, 764.6025}}},
    {"F 400", kNicLetterF, grossFromWeekly(400), {{28.274, 122.5573333333333, 1471.238}}},
    {"J 400", kNicLetterJ, grossFromWeekly(400), {{3.03, 13.1333333333333, 157.65}}},
    {"L 400", kNicLetterL, grossFromWeekly(400), {{2.822, 12.2373333333333, 146.978}}},
    {"S 400", kNicLetterS, grossFromWeekly(400), {{2.822, 12.2373333333333, 146.978}}},
    // At the upper earnings limit both formulas agree; above it, 1 %.
    {"A 645", kNicLetterA, {{645, 2795, 33540}}, {{60.28, 261.25, 3135.55}}},
    {"A 1000", kNicLetterA, grossFromWeekly(1000), {{63.83, 276.6333333333333, 3320.15}}},
    {"D 1000", kNicLetterD, grossFromWeekly(1000), {{54.854, 237.7373333333333, 2853.398}}},
    // Letter C pays nothing at any level.
    {"C 98", kNicLetterC, grossFromWeekly(98), {{0, 0, 0}}},
    {"C 400", kNicLetterC, grossFromWeekly(400), {{0, 0, 0}}},
    {"C 1000", kNicLetterC, grossFromWeekly(1000), {{0, 0, 0}}},
};
// clang-format on

TEST(NationalInsurance, NicByLetterAndBand) {
  for (const NicCase& c : kNicCases) {
    const PayCalculation result = calculated(503, kTaxLetterL, c.letter, c.gross);
    EXPECT_EQ(result.nicLetter, c.letter) << c.what;
    for (Period p : kAllPeriods) {
      EXPECT_NEAR(static_cast<double>(result.nic[p]), c.nic[p], 1e-9)
          << c.what << " column " << p;
    }
  }
}

}  // namespace
