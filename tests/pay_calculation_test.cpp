// Allowance, taxable pay and net pay of the calculation pass.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "calc_test_support.h"

namespace {

struct TaxableCase {
  const char* what;
  std::int16_t code;
  std::int16_t letter;
  MoneyTriple gross;
  Triple<double> allowance;
  Triple<std::int64_t> taxable;
};

constexpr Money kNaN = Money(std::numeric_limits<double>::quiet_NaN());
constexpr Money kInfinity = Money(std::numeric_limits<double>::infinity());

// clang-format off
const TaxableCase kTaxableCases[] = {
    // Letters BR, D and DO give no allowance: gross pay cut to whole pounds.
    {"BR", 503, kTaxLetterBR,
     amountsOf("400.99", "1737.62333333333333341", "20851.4800000000000004"), {{0, 0, 0}},
     {{400, 1737, 20851}}},
    {"DO", 1, kTaxLetterDO,
     amountsOf("400.99", "1737.62333333333333341", "20851.4800000000000004"), {{0, 0, 0}},
     {{400, 1737, 20851}}},
    // H, L and No Tax take the tables; the year is 10 x code + 5.
    {"No Tax", 503, kTaxLetterNoTax,
     amountsOf("400", "1733.33333333333333337", "20800"), {{96.91, 419.92, 5035}},
     {{303, 1313, 15765}}},
    {"H top code", 1000, kTaxLetterH, amountsOf("400", "1733.33333333333333337", "20800"),
     {{192.49, 834.09, 10005}}, {{207, 899, 10795}}},
    {"L 426", 426, kTaxLetterL,
     amountsOf("400", "1733.33333333333333337", "20800"), {{82.10, 355.75, 4265}},
     {{317, 1377, 16535}}},
    {"L 403, plus 5 a year", 403, kTaxLetterL,
     amountsOf("400", "1733.33333333333333337", "20800"),
     {{77.68, 336.59, 4035}}, {{322, 1396, 16765}}},
    // Only the weekly figure, after truncation, clears the columns.
    {"weekly -6.91 clears", 503, kTaxLetterH, amountsOf("90", "390", "4680"),
     {{96.91, 419.92, 5035}}, {{0, 0, 0}}},
    {"weekly 0 keeps yearly", 503, kTaxLetterL,
     amountsOf("96.95", "420.116666666666666669", "5041.39999999999999991"),
     {{96.91, 419.92, 5035}}, {{0, 0, 6}}},
    {"weekly -0.41 cuts to 0", 503, kTaxLetterL,
     amountsOf("96.50", "418.166666666666666685", "5018"),
     {{96.91, 419.92, 5035}}, {{0, -1, -17}}},
    {"table entry above 96.53", 501, kTaxLetterL,
     amountsOf("97.53", "422.630000000000000004", "5071.56000000000000005"),
     {{96.53, 418.26, 5015}}, {{0, 4, 56}}},
    {"table entry below 96.91", 503, kTaxLetterL,
     amountsOf("97.91", "424.276666666666666700", "5091.32000000000000028"),
     {{96.91, 419.92, 5035}}, {{1, 4, 56}}},
    // Whole pounds are exact to 64 bits and saturate beyond; NaN counts as
    // nothing.
    {"beyond 32 bits", 1, kTaxLetterBR, {{1, moneyOf("3e9"), moneyOf("-3e9")}}, {{0, 0, 0}},
     {{1, 3000000000, -3000000000}}},
    // 2^63 - 1/2 rounds to 2^63, but truncates into the range.
    {"just inside 64 bits", 1, kTaxLetterBR,
     {{1, moneyOf("9223372036854775807.5"), moneyOf("-9223372036854775808.0")}}, {{0, 0, 0}},
     {{1, INT64_MAX, INT64_MIN}}},
    {"saturates", 1, kTaxLetterBR, {{1, moneyOf("1e19"), moneyOf("-1e19")}}, {{0, 0, 0}},
     {{1, INT64_MAX, INT64_MIN}}},
    {"infinite and NaN", 1, kTaxLetterBR, {{1, kInfinity, kNaN}}, {{0, 0, 0}},
     {{1, INT64_MAX, 0}}},
    {"weekly minus infinity clears", 1, kTaxLetterBR, {{-kInfinity, 5, 5}},
     {{0, 0, 0}}, {{0, 0, 0}}},
};
// clang-format on

TEST(PayCalculation, AllowanceAndTaxablePay) {
  for (const TaxableCase& c : kTaxableCases) {
    const PayCalculation result = calculated(c.code, c.letter, kNicLetterC, c.gross);
    for (Period p : kAllPeriods) {
      EXPECT_EQ(result.allowance[p], Money{c.allowance[p]}) << c.what << " column " << p;
      EXPECT_EQ(result.taxable[p], c.taxable[p]) << c.what << " column " << p;
    }
  }
}

TEST(PayCalculation, RecordsTheCodesAndLetters) {
  const PayCalculation result = calculated(
      503, kTaxLetterL, 0, amountsOf("400", "1733.33333333333333337", "20800"));
  EXPECT_EQ(result.taxCode, 503);
  EXPECT_EQ(result.taxLetter, kTaxLetterL);
  EXPECT_EQ(result.nicLetter, 0);
}

TEST(PayCalculation, NetPayIsGrossLessTaxAndNic) {
  // With neither tax nor NIC net pay is gross pay, to the last bit.
  // 5.35 x 37.5 an hour, the doubles multiplied in extended precision.
  const MoneyTriple gross = amountsOf("200.624999999999986677", "869.374999999999942268",
                                      "10432.4999999999993072");
  const PayCalculation untaxed = calculated(503, kTaxLetterNoTax, kNicLetterC, gross);
  for (Period p : kAllPeriods) EXPECT_EQ(untaxed.netPay[p], gross[p]) << p;
  // The road of one entry: 400 less 61.69 and 33.33 a week.
  const PayCalculation taxed = calculated(
      503, kTaxLetterL, kNicLetterA, amountsOf("400", "1733.33333333333333337", "20800"));
  const DecimalTriple netPay = {
      {"304.979999999999999261", "1321.51666666666666605", "15855.5499999999999741"}};
  for (Period p : kAllPeriods) EXPECT_TRUE(isExactly(taxed.netPay[p], netPay[p])) << p;
}

// A pass writes every figure: nothing of an earlier calculation shows through.
TEST(PayCalculation, RecalculatingInPlaceLeavesNothingBehind) {
  PayCalculation reused =
      calculated(1000, kTaxLetterH, kNicLetterA,
                 amountsOf("5000", "21666.6666666666666679", "260000"));
  reused.calculate(503, kTaxLetterBR, kNicLetterC, 50, 200, 2600);
  const PayCalculation fresh =
      calculated(503, kTaxLetterBR, kNicLetterC, {{50, 200, 2600}});
  for (Period p : kAllPeriods) {
    EXPECT_EQ(reused.allowance[p], fresh.allowance[p]);
    EXPECT_EQ(reused.taxable[p], fresh.taxable[p]);
    EXPECT_EQ(reused.tax[p], fresh.tax[p]);
    EXPECT_EQ(reused.nic[p], fresh.nic[p]);
    EXPECT_EQ(reused.netPay[p], fresh.netPay[p]);
  }
}

}  // namespace
