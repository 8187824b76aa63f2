// The money format and the results table, byte for byte.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialogue_test_support.h"
#include "report/cell_rounding.h"
#include "report/text_buffer.h"

namespace {

constexpr Money kInfinity = Money(std::numeric_limits<double>::infinity());

// The rows of the table, in the order they print.
enum class Row { GrossPay, TaxRelief, TaxPaid, NicPaid, NetPay, Expenses, Savings };

struct RowCase {
  Row row;
  Money amount;
  const char* printed;
};

// The weekly cell of `row` when a record holds `amount` in that row and
// nothing elsewhere. Savings are net pay less expenses: the expenses are a
// hair above 0, which shows the rows and leaves the amount as it is.
std::string printedIn(Row row, Money amount) {
  struct Place {
    const char* label;
    MoneyTriple PayCalculation::*field;  // none for the expenses
  };
  constexpr Place kPlaces[] = {
      {"Gross Pay", &PayCalculation::gross}, {"Tax Relief", &PayCalculation::allowance},
      {"Tax Paid", &PayCalculation::tax},    {"NIC Paid", &PayCalculation::nic},
      {"Net Pay ", &PayCalculation::netPay}, {"Expenses ", nullptr},
      {"Savings ", &PayCalculation::netPay},
  };
  const Place& place = kPlaces[static_cast<std::size_t>(row)];
  const MoneyTriple amounts = {{amount, amount, amount}};
  PayCalculation record;
  record.taxCode = 503;
  record.taxLetter = kTaxLetterL;
  if (place.field != nullptr) record.*place.field = amounts;
  MoneyTriple expenses{};
  if (row == Row::Expenses) expenses = amounts;
  if (row == Row::Savings) expenses = {{moneyOf("1e-30"), 0, 0}};
  std::array<char, 4096> storage{};
  TextBuffer out(storage);
  record.printReport(out, expenses[Weekly], expenses[Monthly], expenses[Yearly]);
  const Cells cells = cellsOf(out.view(), place.label);
  return cells[0] == cells[1] && cells[1] == cells[2] ? cells[0] : "columns differ";
}

// Each row rounds with its own addend: to the nearest penny (0.005), cut to
// the penny (0.0005), or net pay's 0.0044, which goes up only from 0.56 of a
// penny beyond the whole pence.
// clang-format off
const RowCase kRowCases[] = {
    // A half penny goes up with 0.005, as far as the binary value goes.
    {Row::GrossPay, moneyOf("2.996"), "3.00"},
    {Row::GrossPay, moneyOf("2.994"), "2.99"},
    {Row::GrossPay, moneyOf("30000000.25"), "30000000.25"},
    {Row::GrossPay, moneyOf("0.07"), "0.07"},
    {Row::GrossPay, 20800, "20800.00"},
    {Row::TaxPaid, moneyOf("2.996"), "3.00"},
    {Row::NicPaid, moneyOf("2.996"), "3.00"},
    {Row::Savings, moneyOf("2.996"), "3.00"},
    {Row::Savings, moneyOf("2.994"), "2.99"},
    // Net pay goes up only from 0.0056 beyond its pence.
    {Row::NetPay, moneyOf("304.985"), "304.98"},
    {Row::NetPay, moneyOf("304.996"), "305.00"},
    {Row::NetPay, moneyOf("304.9956"), "305.00"},
    {Row::NetPay, moneyOf("304.9955"), "304.99"},
    {Row::NetPay, moneyOf("0.0044"), "0.00"},
    // Allowance and expenses are cut to the penny, 0.0005 absorbing only
    // the representation error of amounts held just below their decimal.
    {Row::TaxRelief, Money{96.91}, "96.91"},
    {Row::TaxRelief, moneyOf("17.999"), "17.99"},
    {Row::Expenses, moneyOf("17.999"), "17.99"},
    {Row::Expenses, moneyOf("86.666666"), "86.66"},
    // Negative amounts: the magnitude rounded with the row's addend.
    {Row::NicPaid, moneyOf("-0.114"), "-0.11"},
    {Row::NicPaid, moneyOf("-0.208"), "-0.21"},
    {Row::Savings, moneyOf("-411.8166666"), "-411.82"},
    {Row::GrossPay, moneyOf("-0.004"), "0.00"},
    {Row::GrossPay, moneyOf("-0"), "0.00"},
    // Large amounts keep every penny of the 64-bit total.
    {Row::GrossPay, 5000000000, "5000000000.00"},
    {Row::GrossPay, 260000000000, "260000000000.00"},
    {Row::GrossPay, moneyOf("-2147483648.5"), "-2147483648.50"},
    // Beyond the 64-bit range of pence, and values that are no amount.
    {Row::GrossPay, moneyOf("9.3e16"), "overflow"},
    {Row::GrossPay, moneyOf("-1e300"), "-overflow"},
    {Row::GrossPay, kInfinity, "inf"},
    {Row::GrossPay, -kInfinity, "-inf"},
    {Row::GrossPay, Money(std::numeric_limits<double>::quiet_NaN()), "nan"},
};
// clang-format on

TEST(ResultsTable, EachRowRoundsWithItsOwnAddend) {
  for (const RowCase& c : kRowCases) {
    EXPECT_EQ(printedIn(c.row, c.amount), c.printed)
        << "row " << static_cast<int>(c.row) << ", amount " << c.amount;
  }
}

// Taxable pay is whole pounds: always .00, even where a penny's addend
// would show (92233720368547758 pounds are 2^63 - 8 pence).
TEST(ResultsTable, TaxablePayIsWholePounds) {
  struct Case {
    std::int64_t pounds;
    const char* printed;
  };
  const Case cases[] = {
      {303, "303.00"},
      {-17, "-17.00"},
      {9007199254740993, "9007199254740993.00"},
      {92233720368547758, "92233720368547758.00"},
      {INT64_MAX, "overflow"},
      {INT64_MIN, "-overflow"},
  };
  for (const Case& c : cases) {
    PayCalculation record;
    record.taxable = {{c.pounds, c.pounds, c.pounds}};
    std::array<char, 4096> storage{};
    TextBuffer out(storage);
    record.printReport(out, 0, 0, 0);
    EXPECT_EQ(cellsOf(out.view(), "Taxable Pay"),
              (Cells{c.printed, c.printed, c.printed}))
        << c.pounds;
  }
}

// Whole pounds at every count of digits, either side of the 32-bit pence
// the cells are split in (21474836.47 pounds) and of 10^8 pounds, and beyond
// 64-bit pence: each cell as printf writes the pounds.
TEST(ResultsTable, WholePoundsOfEveryWidth) {
  std::vector<std::int64_t> pounds = {
      0, 21474836, 21474837, 42949672, 42949673, 92233720368547758, 92233720368547759};
  for (std::int64_t power = 1; power <= 100'000'000'000'000'000; power *= 10) {
    for (const std::int64_t near : {power - 1, power, power + 1}) pounds.push_back(near);
  }
  for (std::size_t i = 0, n = pounds.size(); i < n; ++i) pounds.push_back(-pounds[i]);
  for (const std::int64_t whole : pounds) {
    PayCalculation record;
    record.taxable = {{whole, whole, whole}};
    std::array<char, 4096> storage{};
    TextBuffer out(storage);
    record.printReport(out, 0, 0, 0);
    char expected[32];
    const bool fits = whole >= -92233720368547758 && whole <= 92233720368547758;
    if (fits) {
      std::snprintf(expected, sizeof expected, "%lld.00", static_cast<long long>(whole));
    } else {
      std::snprintf(expected, sizeof expected, "%s",
                    whole < 0 ? "-overflow" : "overflow");
    }
    EXPECT_EQ(cellsOf(out.view(), "Taxable Pay"), (Cells{expected, expected, expected}))
        << whole;
  }
}

// Taxable pay's cells are worked out in integers: they must be what the
// general rounding of the whole pounds as an amount, with the row's addend,
// gives, on every magnitude of pounds and by the ends of the 64-bit range.
TEST(CellRounding, WholePoundsAsTheGeneralRoundingGives) {
  std::mt19937_64 random(15765);
  std::vector<std::int64_t> pounds = {
      0, 1, INT64_MAX, INT64_MIN, INT64_MAX / 100, INT64_MAX / 100 + 1};
  for (int i = 0; i < 100'000; ++i) {
    pounds.push_back(static_cast<std::int64_t>(random() >> (random() % 64)));
  }
  for (std::size_t i = 0, n = pounds.size(); i < n; ++i) {
    if (pounds[i] != INT64_MIN) pounds.push_back(-pounds[i]);
  }
  for (const std::int64_t whole : pounds) {
    ASSERT_EQ(wholePoundsFigure(whole), cellFigure(Money(whole), kCutToPenny)) << whole;
  }
}

// printAmount's cells against printf, on pence of every width: the signs,
// the zero before pence below 10, and both separators.
TEST(MoneyFormat, PrintAmountAsPrintfWritesIt) {
  std::mt19937_64 random(2080007);
  std::vector<std::int64_t> pence = {0, 7, 99, 100, INT32_MAX, INT64_MAX, INT64_MIN + 1};
  for (int i = 0; i < 20'000; ++i) {
    pence.push_back(static_cast<std::int64_t>(random() >> (random() % 64)));
  }
  for (std::size_t i = 0, n = pence.size(); i < n; ++i) pence.push_back(-pence[i]);
  pence.push_back(INT64_MIN);
  for (const std::int64_t total : pence) {
    PayCalculation record;
    std::array<char, 64> storage{};
    TextBuffer out(storage);
    record.printAmount(out, 1, total);
    record.printAmount(out, 0, total);
    const unsigned long long magnitude = total < 0
                                             ? 0 - static_cast<unsigned long long>(total)
                                             : static_cast<unsigned long long>(total);
    char cell[32];
    std::snprintf(cell, sizeof cell, "%s%llu.%02llu", total < 0 ? "-" : "",
                  magnitude / 100, magnitude % 100);
    EXPECT_EQ(out.view(), std::string(cell) + "\t\t" + cell + " ") << total;
    EXPECT_EQ(record.pounds, static_cast<std::int64_t>(magnitude / 100)) << total;
    EXPECT_EQ(record.pence, static_cast<std::int32_t>(magnitude % 100)) << total;
  }
}

TEST(MoneyFormat, PrintAmountFillsTheScratchAndSeparates) {
  PayCalculation record;
  std::array<char, 4096> storage{};
  TextBuffer out(storage);
  record.printAmount(out, 1, 2080007);
  EXPECT_EQ(record.pounds, 20800);
  EXPECT_EQ(record.pence, 7);
  record.printAmount(out, 0, 5);
  record.printAmount(out, 2, -1999);  // anything but 1 acts as the last cell
  EXPECT_EQ(out.view(), "20800.07\t\t0.05 -19.99 ");
  EXPECT_EQ(record.pounds, 19);
  EXPECT_EQ(record.pence, 99);
}

using texts::kRoadOfOneEntryTable;

std::string reportOf(PayCalculation record, Money weekly, Money monthly, Money yearly) {
  std::array<char, 4096> storage{};
  TextBuffer out(storage);
  out.append("before ");
  record.printReport(out, weekly, monthly, yearly);
  EXPECT_TRUE(out.view().starts_with("before ")) << "the table is appended";
  return std::string(out.view().substr(7));
}

TEST(ResultsTable, RoadOfOneEntry) {
  const PayCalculation record = calculated(
      503, kTaxLetterL, 1, amountsOf("400", "1733.33333333333333337", "20800"));
  EXPECT_EQ(reportOf(record, 0, 0, 0), kRoadOfOneEntryTable);
}

TEST(ResultsTable, ExpenseRowsFollowOnlyAPositiveWeeklyTotal) {
  const PayCalculation record = calculated(
      503, kTaxLetterL, 1, amountsOf("400", "1733.33333333333333337", "20800"));
  // Savings below zero print signed; expenses are cut to the penny.
  EXPECT_EQ(reportOf(record, 20, moneyOf("86.666666"), 1040),
            cat(kRoadOfOneEntryTable,
                " \nExpenses \t20.00\t\t86.66\t\t1040.00  \nSavings "
                "\t284.98\t\t1234.85\t\t14815.55 "));
  EXPECT_EQ(reportOf(record, 400, 2000, 16000),
            cat(kRoadOfOneEntryTable,
                " \nExpenses \t400.00\t\t2000.00\t\t16000.00  \nSavings "
                "\t-95.02\t\t-678.48\t\t-144.45 "));
  EXPECT_EQ(reportOf(record, 0, 50, 50), kRoadOfOneEntryTable);
  EXPECT_EQ(reportOf(record, -1, 50, 50), kRoadOfOneEntryTable);
}

// Every cell at its widest: a sign and 17 digits of pounds, in all eight rows.
TEST(ResultsTable, TheWidestTableIsPrintedWhole) {
  PayCalculation record;
  record.taxCode = 1000;
  record.taxLetter = kTaxLetterNoTax;
  record.nicLetter = 0;
  const Money widest = moneyOf("-92000000000000000");  // -9.2e16 pounds, near 2^63 pence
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
      reportOf(calculated(503, kTaxLetterL, kNicLetterA,
                          amountsOf("57692307.6923076923085", "250000000", "3000000000")),
               0, 0, 0);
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
        reportOf(calculated(503, letter, kNicLetterA,
                            amountsOf("1e4000", "4.33333333333333333338e4000",
                                      "5.20000000000000000006e4001")),
                 0, 0, 0);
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
      const PayCalculation record =
          calculated(7, tax, nic, amountsOf("50", "216.666666666666666671", "2600"));
      const std::string expected = std::string("\nTax Code \t   : 7 ") +
                                   taxLabels[tax - 1] +
                                   "\nNIC Letter \t   : " + nicLabels[nic] + " \n\n";
      EXPECT_EQ(reportOf(record, 0, 0, 0).substr(0, expected.size()), expected);
    }
  }
}

}  // namespace
