// Tax Paid by tax letter and band.
#include <gtest/gtest.h>

#include "calc_test_support.h"

namespace {

struct TaxCase {
  const char* what;
  std::int16_t code;
  std::int16_t letter;
  MoneyTriple gross;
  Triple<std::int64_t> taxable;  // pins the case to the band it is about
  Triple<double> tax;
};

// clang-format off
const TaxCase kTaxCases[] = {
    // No tax below a yearly gross of 5035, whatever the letter.
    {"BR 5034.99", 503, kTaxLetterBR, grossFromYearly(moneyOf("5034.99")), {{96, 419, 5034}},
     {{0, 0, 0}}},
    {"BR 5035", 503, kTaxLetterBR, grossFromYearly(5035), {{96, 419, 5035}},
     {{21.12, 92.18, 1107.70}}},
    {"D 5034.99", 503, kTaxLetterD, grossFromYearly(moneyOf("5034.99")), {{96, 419, 5034}},
     {{0, 0, 0}}},
    // D and DO: higher rate on everything.
    {"D", 503, kTaxLetterD, grossFromWeekly(303), {{303, 1313, 15756}},
     {{121.20, 525.20, 6302.40}}},
    {"DO", 503, kTaxLetterDO, grossFromWeekly(400), {{400, 1733, 20800}},
     {{160, 693.20, 8320}}},
    // H and L: the weekly taxable pay decides the band of every column.
    {"L basic", 503, kTaxLetterL, grossFromWeekly(400), {{303, 1313, 15765}},
     {{61.69, 267.35, 3210.30}}},
    {"L weekly 641 stays basic", 503, kTaxLetterL, grossFromWeekly(moneyOf("737.91")),
     {{641, 2777, 33336}}, {{136.05, 589.43, 7075.92}}},
    {"L weekly 642 is higher", 503, kTaxLetterL, grossFromWeekly(moneyOf("738.91")),
     {{642, 2782, 33388}}, {{136.56, 591.80, 7103.20}}},
    {"H higher", 503, kTaxLetterH, grossFromWeekly(800), {{703, 3046, 36565}},
     {{160.96, 697.40, 8374.00}}},
    {"L starting", 503, kTaxLetterL, grossFromWeekly(107), {{10, 43, 529}},
     {{1.00, 4.30, 52.90}}},
    {"L yearly 2150 is still starting", 503, kTaxLetterL, grossFromYearly(7185),
     {{41, 178, 2150}}, {{4.10, 17.80, 215.00}}},
    // Unrelated gross figures: the starting-rate test replaces the others.
    {"starting replaces basic", 503, kTaxLetterL, {{400, moneyOf("1733.3333333"), moneyOf("7035.5")}},
     {{303, 1313, 2000}}, {{30.30, 131.30, 200.00}}},
    {"starting replaces higher", 503, kTaxLetterH, {{800, 3466, moneyOf("7035.5")}},
     {{703, 3046, 2000}}, {{70.30, 304.60, 200.00}}},
    // Weekly taxable 42 or less with yearly above 2150: basic rate.
    {"L weekly 42, yearly 2235", 280, kTaxLetterL, grossFromYearly(5040),
     {{42, 185, 2235}}, {{4.27, 19.19, 233.70}}},
    {"L weekly 41, yearly 2180", 285, kTaxLetterL, grossFromWeekly(moneyOf("96.83")),
     {{41, 181, 2180}}, {{4.05, 18.31, 221.60}}},
    // Cleared for No Tax, and when yearly taxable pay is 0 or below.
    {"No Tax", 503, kTaxLetterNoTax, grossFromWeekly(800), {{703, 3046, 36565}},
     {{0, 0, 0}}},
    {"yearly taxable 0", 503, kTaxLetterH, {{400, 1733, 5035}}, {{303, 1313, 0}},
     {{0, 0, 0}}},
    // A pound of yearly taxable pay is still taxed.
    {"yearly taxable 1", 503, kTaxLetterL, grossFromYearly(5036), {{0, 0, 1}},
     {{0, 0, 0.10}}},
};
// clang-format on

TEST(IncomeTax, TaxByLetterAndBand) {
  for (const TaxCase& c : kTaxCases) {
    const PayCalculation result = calculated(c.code, c.letter, kNicLetterC, c.gross);
    for (Period p : kAllPeriods) {
      ASSERT_EQ(result.taxable[p], c.taxable[p]) << c.what << " column " << p;
      EXPECT_NEAR(result.tax[p].toDouble(), c.tax[p], 1e-9) << c.what << " column " << p;
    }
  }
}

}  // namespace
