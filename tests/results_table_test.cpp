// The money format and the results table, byte for byte.
#include <cstring>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "calc_test_support.h"
#include "report/money_format.h"
#include "report/text_buffer.h"

namespace {

constexpr Money kInfinity = std::numeric_limits<Money>::infinity();

struct CellCase {
  Money amount;
  double addend;
  const char* printed;
};

// clang-format off
const CellCase kCellCases[] = {
    // A half penny goes up with 0.005, as far as the binary value goes.
    {2.996L, kToNearestPenny, "3.00"},
    {2.994L, kToNearestPenny, "2.99"},
    {grossFromHourly(5.35, 40)[Weekly], kToNearestPenny, "214.00"},
    {grossFromHourly(5.35, 40)[Yearly], kToNearestPenny, "11128.00"},
    {grossFromHourly(5.35, 37.5)[Weekly], kToNearestPenny, "200.62"},
    {grossFromHourly(6.15, 37.5)[Weekly], kToNearestPenny, "230.63"},
    {grossFromWeekly(300.23L)[Monthly], kToNearestPenny, "1301.00"},
    {30000000.25L, kToNearestPenny, "30000000.25"},
    {0.07L, kToNearestPenny, "0.07"},
    {20800, kToNearestPenny, "20800.00"},
    // Net pay goes up only from 0.0056 beyond its pence.
    {304.985L, kNetPayAddend, "304.98"},
    {304.996L, kNetPayAddend, "305.00"},
    {304.9956L, kNetPayAddend, "305.00"},
    {304.9955L, kNetPayAddend, "304.99"},
    {0.0044L, kNetPayAddend, "0.00"},
    // 0.0005 cuts to the penny, absorbing only representation error.
    {Money{96.91}, kCutToPenny, "96.91"},
    {17.999L, kCutToPenny, "17.99"},
    // Negative amounts: the magnitude rounded with the row's addend.
    {-0.114L, kToNearestPenny, "-0.11"},
    {-0.208L, kToNearestPenny, "-0.21"},
    {-411.8166666L, kToNearestPenny, "-411.82"},
    {-17, kCutToPenny, "-17.00"},
    {-0.004L, kToNearestPenny, "0.00"},
    {-0.0L, kToNearestPenny, "0.00"},
    // Large amounts keep every penny of the 64-bit total.
    {5000000000, kToNearestPenny, "5000000000.00"},
    {grossFromWeekly(5000000000)[Monthly], kToNearestPenny, "21666666666.67"},
    {260000000000, kToNearestPenny, "260000000000.00"},
    {-2147483648.5L, kToNearestPenny, "-2147483648.50"},
    // Beyond the 64-bit range of pence, and values that are no amount.
    {9.3e16L, kToNearestPenny, "overflow"},
    {-1e300L, kToNearestPenny, "-overflow"},
    {kInfinity, kToNearestPenny, "inf"},
    {-kInfinity, kToNearestPenny, "-inf"},
    {std::numeric_limits<Money>::quiet_NaN(), kToNearestPenny, "nan"},
};
// clang-format on

TEST(MoneyFormat, CellsRoundWithTheirRowsAddend) {
  PayCalculation record;
  for (const CellCase& c : kCellCases) {
    char cell[kLongestCell];
    char* end = record.printCell(cell, 0, c.amount, c.addend);
    EXPECT_EQ(std::string(cell, end), std::string(c.printed) + " ")
        << "amount " << c.amount;
  }
}

TEST(MoneyFormat, PrintAmountFillsTheScratchAndSeparates) {
  PayCalculation record;
  char cells[3 * kLongestCell];
  char* at = record.printAmount(cells, 1, 2080007);
  EXPECT_EQ(record.pounds, 20800);
  EXPECT_EQ(record.pence, 7);
  at = record.printAmount(at, 0, 5);
  at = record.printAmount(at, 2, -1999);  // anything but 1 acts as the last cell
  EXPECT_EQ(std::string(cells, at), "20800.07\t\t0.05 -19.99 ");
}

constexpr const char* kRoadOfOneEntryTable =
    "\nTax Code \t   : 503 L\nNIC Letter \t   : A \n\n           \tWeekly  "
    "\tMonthly \tYearly \nGross Pay\t400.00\t\t1733.33\t\t20800.00  \nTax "
    "Relief\t96.91\t\t419.92\t\t5035.00  \nTaxable "
    "Pay\t303.00\t\t1313.00\t\t15765.00  \nTax "
    "Paid\t61.69\t\t267.35\t\t3210.30  \nNIC "
    "Paid\t33.33\t\t144.47\t\t1734.15  \nNet Pay "
    "\t304.98\t\t1321.52\t\t15855.55 ";

std::string reportOf(PayCalculation record, Money weekly, Money monthly, Money yearly) {
  TextBuffer out;
  out.append("before ");
  record.printReport(out, weekly, monthly, yearly);
  EXPECT_TRUE(out.view().starts_with("before ")) << "the table is appended";
  return std::string(out.view().substr(7));
}

TEST(ResultsTable, RoadOfOneEntry) {
  const PayCalculation record = calculated(503, kTaxLetterL, 1, grossFromWeekly(400));
  EXPECT_EQ(reportOf(record, 0, 0, 0), kRoadOfOneEntryTable);
}

TEST(ResultsTable, ExpenseRowsFollowOnlyAPositiveWeeklyTotal) {
  const PayCalculation record = calculated(503, kTaxLetterL, 1, grossFromWeekly(400));
  // Savings below zero print signed; expenses are cut to the penny.
  EXPECT_EQ(reportOf(record, 20, 86.666666L, 1040),
            std::string(kRoadOfOneEntryTable) +
                " \nExpenses \t20.00\t\t86.66\t\t1040.00  \nSavings "
                "\t284.98\t\t1234.85\t\t14815.55 ");
  EXPECT_EQ(reportOf(record, 400, 2000, 16000),
            std::string(kRoadOfOneEntryTable) +
                " \nExpenses \t400.00\t\t2000.00\t\t16000.00  \nSavings "
                "\t-95.02\t\t-678.48\t\t-144.45 ");
  EXPECT_EQ(reportOf(record, 0, 50, 50), kRoadOfOneEntryTable);
  EXPECT_EQ(reportOf(record, -1, 50, 50), kRoadOfOneEntryTable);
}

// Every cell at its widest: a sign and 17 digits of pounds, in all eight rows.
TEST(ResultsTable, TheWidestTableIsPrintedWhole) {
  PayCalculation record;
  record.taxCode = 1000;
  record.taxLetter = kTaxLetterNoTax;
  record.nicLetter = 0;
  const Money widest = -92000000000000000.0L;  // -9.2e16 pounds, near 2^63 pence
  for (Period p : kAllPeriods) {
    record.gross[p] = record.allowance[p] = record.tax[p] = record.nic[p] = widest;
    record.netPay[p] = widest / 2;
    record.taxable[p] = INT32_MIN;
  }
  const std::string table = reportOf(record, -widest / 2, -widest / 2, -widest / 2);
  // At this size the rounding addend itself shows as a penny.
  const std::string cell = "-92000000000000000.01";
  EXPECT_TRUE(
      table.ends_with(" \nSavings \t" + cell + "\t\t" + cell + "\t\t" + cell + " "))
      << table;
  EXPECT_NE(table.find(" \nTaxable Pay\t-2147483648.00\t\t"), std::string::npos);
  EXPECT_EQ(table.size(), 700u);  // the header (85) and eight rows, nothing cut
}

// Taxable pay beyond 32 bits is exact, and so is the tax computed from it.
TEST(ResultsTable, ThreeThousandMillionAYear) {
  const std::string table =
      reportOf(calculated(503, kTaxLetterL, kNicLetterA, grossFromYearly(3e9L)), 0, 0, 0);
  EXPECT_NE(table.find(" \nTaxable Pay\t57692210.00\t\t249999580.00\t\t2999994965.00  "),
            std::string::npos)
      << table;
  EXPECT_NE(table.find(" \nTax Paid\t23076763.76\t\t99999311.00\t\t1199991734.00  "),
            std::string::npos)
      << table;
}

// Figures from a taxable pay beyond 64 bits are never shown as numbers.
TEST(ResultsTable, NoFigureFromASaturatedTaxablePay) {
  for (std::int16_t letter = kTaxLetterBR; letter <= kTaxLetterL; ++letter) {
    const std::string table =
        reportOf(calculated(503, letter, kNicLetterA, grossFromWeekly(1e4000L)), 0, 0, 0);
    for (const char* row : {" \nTaxable Pay\t", " \nTax Paid\t", " \nNet Pay \t"}) {
      const std::size_t at = table.find(row);
      ASSERT_NE(at, std::string::npos);
      const std::string cell = table.substr(at + std::strlen(row), 4);
      EXPECT_TRUE(cell == "over" || cell == "inf\t" || cell == "nan\t")
          << "letter " << letter << table;
    }
  }
}

TEST(ResultsTable, LabelsEveryLetter) {
  const char* const taxLabels[] = {"BR", "D", "DO", "H", "L", "No Tax"};
  const char* const nicLabels[] = {"S", "A", "B", "C", "D", "E", "F", "G", "J", "L"};
  for (std::int16_t tax = 1; tax <= 6; ++tax) {
    for (std::int16_t nic = 0; nic <= 9; ++nic) {
      const PayCalculation record = calculated(7, tax, nic, grossFromWeekly(50));
      const std::string expected = std::string("\nTax Code \t   : 7 ") +
                                   taxLabels[tax - 1] +
                                   "\nNIC Letter \t   : " + nicLabels[nic] + " \n\n";
      EXPECT_EQ(reportOf(record, 0, 0, 0).substr(0, expected.size()), expected);
    }
  }
}

}  // namespace
