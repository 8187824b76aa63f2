// NIC Paid by NIC letter and earnings band.
#include <gtest/gtest.h>

#include "calc_test_support.h"

namespace {

enum NicLetterNumber : std::int16_t { S = 0, A, B, C, D, E, F, G, J, L };

struct NicCase {
  const char* what;
  std::int16_t letter;
  MoneyTriple gross;
  Triple<double> nic;
};

// clang-format off
const NicCase kNicCases[] = {
    // Below 97 a week nothing is due, and no rebate is taken.
    {"A 96.99", A, {{96.99L, 5000, 60000}}, {{0, 0, 0}}},
    {"D 96.99", D, {{96.99L, 5000, 60000}}, {{0, 0, 0}}},
    {"S 96.99", S, grossFromWeekly(96.99L), {{0, 0, 0}}},
    // Exactly 97 takes the main band; the other thresholds lie below.
    {"A 97", A, grossFromWeekly(97), {{0, 0.0366666666667, 0.99}}},
    {"D 97", D, grossFromWeekly(97), {{-0.208, -0.8646666666667, -9.826}}},
    {"D 98, rebate above main", D, grossFromWeekly(98), {{-0.114, -0.4573333333333, -4.938}}},
    // Main band, every letter.
    {"A 400", A, grossFromWeekly(400), {{33.33, 144.4666666666667, 1734.15}}},
    {"B 400", B, grossFromWeekly(400), {{14.6955, 63.6966666666667, 764.6025}}},
    {"E 400", E, grossFromWeekly(400), {{14.6955, 63.6966666666667, 764.6025}}},
    {"G 400", G, grossFromWeekly(400), {{14.6955, 63.6966666666667, 764.6025}}},
    {"F 400", F, grossFromWeekly(400), {{28.274, 122.5573333333333, 1471.238}}},
    {"J 400", J, grossFromWeekly(400), {{3.03, 13.1333333333333, 157.65}}},
    {"L 400", L, grossFromWeekly(400), {{2.822, 12.2373333333333, 146.978}}},
    {"S 400", S, grossFromWeekly(400), {{2.822, 12.2373333333333, 146.978}}},
    // At the upper earnings limit both formulas agree; above it, 1 %.
    {"A 645", A, {{645, 2795, 33540}}, {{60.28, 261.25, 3135.55}}},
    {"A 1000", A, grossFromWeekly(1000), {{63.83, 276.6333333333333, 3320.15}}},
    {"D 1000", D, grossFromWeekly(1000), {{54.854, 237.7373333333333, 2853.398}}},
    // Letter C pays nothing at any level.
    {"C 98", C, grossFromWeekly(98), {{0, 0, 0}}},
    {"C 400", C, grossFromWeekly(400), {{0, 0, 0}}},
    {"C 1000", C, grossFromWeekly(1000), {{0, 0, 0}}},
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
