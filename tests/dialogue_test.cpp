// Whole sessions through the dialogue, compared byte for byte.
#include <algorithm>
#include <clocale>
#include <locale>
#include <vector>

#include <gtest/gtest.h>

#include "answer_oracle.h"
#include "dialogue_test_support.h"

namespace {

using namespace texts;

const std::string kRoadOfOneEntry =
    cat(kTaxCode, kTaxLetter, kNicLetter, kPayType, kHourlyRate, kHours, kAddExpense,
        kRoadOfOneEntryTable, kMenu);

// Tax code 1000, letters H and S, 400 a week (or 20800 a year).
const std::string_view k1000HS400Table =
    "\nTax Code \t   : 1000 H\nNIC Letter \t   : S \n\n"
    "           \tWeekly  \tMonthly \tYearly"
    " \nGross Pay\t400.00\t\t1733.33\t\t20800.00 "
    " \nTax Relief\t192.49\t\t834.09\t\t10005.00 "
    " \nTaxable Pay\t207.00\t\t899.00\t\t10795.00 "
    " \nTax Paid\t40.57\t\t176.27\t\t2116.90 "
    " \nNIC Paid\t2.82\t\t12.24\t\t146.98 "
    " \nNet Pay \t356.61\t\t1544.83\t\t18536.12 ";

// Tax code 1000, letters L and A, 400 a week.
const std::string_view k1000LA400Table =
    "\nTax Code \t   : 1000 L\nNIC Letter \t   : A \n\n"
    "           \tWeekly  \tMonthly \tYearly"
    " \nGross Pay\t400.00\t\t1733.33\t\t20800.00 "
    " \nTax Relief\t192.49\t\t834.09\t\t10005.00 "
    " \nTaxable Pay\t207.00\t\t899.00\t\t10795.00 "
    " \nTax Paid\t40.57\t\t176.27\t\t2116.90 "
    " \nNIC Paid\t33.33\t\t144.47\t\t1734.15 "
    " \nNet Pay \t326.10\t\t1412.60\t\t16948.95 ";

// Tax code 1000, letters H and A, 400 a week.
const std::string_view k1000HA400Table =
    "\nTax Code \t   : 1000 H\nNIC Letter \t   : A \n\n"
    "           \tWeekly  \tMonthly \tYearly"
    " \nGross Pay\t400.00\t\t1733.33\t\t20800.00 "
    " \nTax Relief\t192.49\t\t834.09\t\t10005.00 "
    " \nTaxable Pay\t207.00\t\t899.00\t\t10795.00 "
    " \nTax Paid\t40.57\t\t176.27\t\t2116.90 "
    " \nNIC Paid\t33.33\t\t144.47\t\t1734.15 "
    " \nNet Pay \t326.10\t\t1412.60\t\t16948.95 ";

// The same as k1000HS400Table, with an expense of 10 a week.
const std::string_view k1000HS400ExpenseTable =
    "\nTax Code \t   : 1000 H\nNIC Letter \t   : S \n\n"
    "           \tWeekly  \tMonthly \tYearly"
    " \nGross Pay\t400.00\t\t1733.33\t\t20800.00 "
    " \nTax Relief\t192.49\t\t834.09\t\t10005.00 "
    " \nTaxable Pay\t207.00\t\t899.00\t\t10795.00 "
    " \nTax Paid\t40.57\t\t176.27\t\t2116.90 "
    " \nNIC Paid\t2.82\t\t12.24\t\t146.98 "
    " \nNet Pay \t356.61\t\t1544.83\t\t18536.12 "
    " \nExpenses \t10.00\t\t43.33\t\t520.00 "
    " \nSavings \t346.61\t\t1501.49\t\t18016.12 ";

// The road of one entry, weekly, with an expense of 10 a week.
const std::string_view kRoadWithExpenseTable =
    "\nTax Code \t   : 503 L\nNIC Letter \t   : A \n\n"
    "           \tWeekly  \tMonthly \tYearly"
    " \nGross Pay\t400.00\t\t1733.33\t\t20800.00 "
    " \nTax Relief\t96.91\t\t419.92\t\t5035.00 "
    " \nTaxable Pay\t303.00\t\t1313.00\t\t15765.00 "
    " \nTax Paid\t61.69\t\t267.35\t\t3210.30 "
    " \nNIC Paid\t33.33\t\t144.47\t\t1734.15 "
    " \nNet Pay \t304.98\t\t1321.52\t\t15855.55 "
    " \nExpenses \t10.00\t\t43.33\t\t520.00 "
    " \nSavings \t294.98\t\t1278.18\t\t15335.55 ";

// Tax code 1, letters BR and A, 100 a week.
const std::string_view k1BRA100Table =
    "\nTax Code \t   : 1 BR\nNIC Letter \t   : A \n\n"
    "           \tWeekly  \tMonthly \tYearly"
    " \nGross Pay\t100.00\t\t433.33\t\t5200.00 "
    " \nTax Relief\t0.00\t\t0.00\t\t0.00 "
    " \nTaxable Pay\t100.00\t\t433.00\t\t5200.00 "
    " \nTax Paid\t22.00\t\t95.26\t\t1144.00 "
    " \nNIC Paid\t0.33\t\t1.47\t\t18.15 "
    " \nNet Pay \t77.67\t\t336.61\t\t4037.85 ";

TEST(Dialogue, RoadOfOneEntry) {
  const Session session = runSession("503\n5\n1\n1\n10\n40\n0\n0\n");
  EXPECT_EQ(session.out, kRoadOfOneEntry);
  EXPECT_EQ(session.status, 0);
  EXPECT_EQ(session.err, "");
}

TEST(Dialogue, AnswersMayShareALine) {
  EXPECT_EQ(runSession("503 5 1 1 10 40 0 0").out, kRoadOfOneEntry);
}

TEST(Dialogue, RangeChecksAskAgainEveryTime) {
  const Session session =
      runSession("0\n1001\n-5\n1000\n0\n7\n4\n10\n-1\n0\n2\n400\n0\n0\n");
  EXPECT_EQ(session.out, cat(kTaxCode, kTaxCodeRetry, kTaxCodeRetry, kTaxCodeRetry,
                             kTaxLetter, kTaxLetterRetry, kTaxLetterRetry, kNicLetter,
                             kNicLetterRetry, kNicLetterRetry, kPayType, kWeeklyRate,
                             kAddExpense, k1000HS400Table, kMenu));
  EXPECT_NE(session.out.find("1000 H\nNIC Letter \t   : S \n"), std::string::npos);
  // A number out of range leaves the answers after it on its line.
  EXPECT_EQ(runSession("0 1001 -5 1000 0 7 4 10 -1 0 2 400 0 0").out, session.out);
}

struct PayTypeCase {
  const char* answers;  // pay type and its rates
  std::string_view prompts;
  Cells gross;  // the Gross Pay row: weekly, monthly, yearly
};

// Each pay type fills all three columns. The amounts with three decimals lie
// on a half penny of another column, so the order of the extended products
// shows in its last digit: w x 52 x 1/12 is not w x (52 x 1/12), and
// m x 12 x 1/52 is neither m x 1/52 x 12 nor m x 12 / 52; 1/12 and 1/52 are
// the extended values nearest them, not doubles.
TEST(Dialogue, EachPayTypeGivesItsThreeColumns) {
  const std::string hourly = cat(kHourlyRate, kHours);
  // clang-format off
  const PayTypeCase cases[] = {
      // Hourly: the two doubles multiplied in extended precision, just below
      // 200.625 and 214 (as doubles 5.35 x 37.5 would be 200.625 exactly).
      {"1 10 40", hourly, {"400.00", "1733.33", "20800.00"}},
      {"1 5.35 37.5", hourly, {"200.62", "869.37", "10432.50"}},
      {"1 5.35 40", hourly, {"214.00", "927.33", "11128.00"}},
      {"1 6.15 37.5", hourly, {"230.63", "999.38", "11992.50"}},
      // Any pay type but 2, 3 and 4 is hourly.
      {"9 10 40", hourly, {"400.00", "1733.33", "20800.00"}},
      {"-3 10 40", hourly, {"400.00", "1733.33", "20800.00"}},
      // Weekly.
      {"2 400", kWeeklyRate, {"400.00", "1733.33", "20800.00"}},
      {"2 300.23", kWeeklyRate, {"300.23", "1301.00", "15611.96"}},
      {"2 472.815", kWeeklyRate, {"472.82", "2048.87", "24586.38"}},
      {"2 7.365", kWeeklyRate, {"7.37", "31.91", "382.98"}},
      // Held just below 25.185 in 64 bits, above it in 113.
      {"2 25.185", kWeeklyRate, {"25.18", "109.14", "1309.62"}},
      // Monthly.
      {"3 1733.33", kMonthlyRate, {"400.00", "1733.33", "20799.96"}},
      {"3 1024.075", kMonthlyRate, {"236.33", "1024.07", "12288.90"}},
      {"3 1024.205", kMonthlyRate, {"236.35", "1024.21", "12290.46"}},
      {"3 61.945", kMonthlyRate, {"14.29", "61.95", "743.34"}},
      // Yearly.
      {"4 20800", kYearlyRate, {"400.00", "1733.33", "20800.00"}},
      {"4 5201.30", kYearlyRate, {"100.03", "433.44", "5201.30"}},
      {"4 5200.26", kYearlyRate, {"100.00", "433.36", "5200.26"}},
      {"4 64.02", kYearlyRate, {"1.23", "5.34", "64.02"}},
  };
  // clang-format on
  for (const PayTypeCase& c : cases) {
    const Session session = runSession(cat("503 5 1 ", c.answers, " 0 0"));
    const std::vector<std::string> tables = tablesOf(session.out);
    ASSERT_EQ(tables.size(), 1u) << c.answers;
    EXPECT_EQ(session.out, cat(kTaxCode, kTaxLetter, kNicLetter, kPayType, c.prompts,
                               kAddExpense, tables.front(), kMenu))
        << c.answers;
    EXPECT_EQ(cellsOf(tables.front(), "Gross Pay"), c.gross) << c.answers;
  }
}

struct ExpenseCase {
  const char* what;
  const char* answers;  // the expense answers, up to the 0 that ends them
  Cells expenses;
  Cells savings;
};

// Each expense adds n x amount x 1/52 to the week, n x amount x 1/12 to the
// month and n x amount to the year, in that order: 26 x 20.419 / 52 and
// 26 x 1017.849 / 12 lie on the edge of a penny, where n x (amount x 1/52)
// would give 10.21 and 2205.33.
TEST(Dialogue, ExpensesAddUpUntilTheAnswerIsNotOne) {
  // clang-format off
  const ExpenseCase cases[] = {
      // 10 every week, 100 twice a year and 5 taken back once; then 2, which
      // is not 1, ends the expenses.
      {"three", "1 10 52 1 100 2 1 5 -1 2",
       {"13.75", "59.58", "715.00"}, {"291.23", "1261.93", "15140.55"}},
      {"week on a penny's edge", "1 20.419 26 0",
       {"10.20", "44.24", "530.89"}, {"294.77", "1277.28", "15324.66"}},
      {"month on a penny's edge", "1 1017.849 26 0",
       {"508.92", "2205.34", "26464.07"}, {"-203.94", "-883.82", "-10608.52"}},
      // The 16-bit edges of the occurrence.
      {"32767 times", "1 1 32767 0",
       {"630.13", "2730.58", "32767.00"}, {"-325.15", "-1409.07", "-16911.45"}},
      {"-32768 times", "1 -1 -32768 0",
       {"630.15", "2730.66", "32768.00"}, {"-325.17", "-1409.15", "-16912.45"}},
  };
  // clang-format on
  for (const ExpenseCase& c : cases) {
    const Session session = runSession(cat("503 5 1 2 400 ", c.answers, " 0"));
    const std::vector<std::string> tables = tablesOf(session.out);
    ASSERT_EQ(tables.size(), 1u) << c.what;
    EXPECT_TRUE(tables.front().starts_with(texts::kRoadOfOneEntryTable)) << c.what;
    EXPECT_EQ(cellsOf(tables.front(), "Expenses "), c.expenses) << c.what;
    EXPECT_EQ(cellsOf(tables.front(), "Savings "), c.savings) << c.what;
  }
  const std::string oneExpense = cat(kAddExpense, kExpenseAmount, kOccurrence);
  const Session three = runSession("503 5 1 2 400 1 10 52 1 100 2 1 5 -1 2 0");
  EXPECT_EQ(three.out,
            cat(kTaxCode, kTaxLetter, kNicLetter, kPayType, kWeeklyRate, oneExpense,
                oneExpense, oneExpense, kAddExpense, tablesOf(three.out).front(), kMenu));
}

// Net pay is gross pay less the sum of tax and NIC: at this weekly pay the
// difference lies on the edge of the Net Pay row's rounding, where
// (gross - tax) - nic would print 278.70.
TEST(Dialogue, NetPayTakesTaxAndNicOffTogether) {
  const std::vector<std::string> tables =
      tablesOf(runSession("503 1 1 2 400.04000000000000067 0 0").out);
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(cellsOf(tables.front(), "Net Pay "),
            (Cells{"278.71", "1207.76", "14491.26"}));
}

struct LimitCase {
  const char* what;
  std::string answers;  // to the menu
  const char* row;
  Cells cells;
};

// Figures where a double would have lost the amount, and the last pence a
// cell holds: 92233720368547758 pounds are 2^63 - 8 pence, and the rounding
// addend itself shows as a penny there, except in the Taxable Pay row.
TEST(Dialogue, FiguresAtTheEdgesOfTheArithmetic) {
  const LimitCase cases[] = {
      {"2^53 + 1 a week",
       "503 1 3 2 9007199254740993 0",
       "Gross Pay",
       {"9007199254740993.00", "39031196770544303.00", "overflow"}},
      {"2^53 + 1 a year",
       "503 1 3 4 9007199254740993 0",
       "Taxable Pay",
       {"173215370283480.00", "750599937895082.00", "9007199254740993.00"}},
      {"2^63 - 8 pence a year",
       "503 1 3 4 92233720368547758 0",
       "Gross Pay",
       {"1773725391702841.50", "7686143364045646.50", "92233720368547758.01"}},
      {"2^63 - 8 pence of taxable pay",
       "503 1 3 4 92233720368547758 0",
       "Taxable Pay",
       {"1773725391702841.00", "7686143364045646.00", "92233720368547758.00"}},
      {"beyond 2^63 pence",
       "503 1 3 4 92233720368547759 0",
       "Gross Pay",
       {"1773725391702841.52", "7686143364045646.58", "overflow"}},
  };
  for (const LimitCase& c : cases) {
    const std::vector<std::string> tables = tablesOf(runSession(c.answers + " 0").out);
    ASSERT_EQ(tables.size(), 1u) << c.what;
    EXPECT_EQ(cellsOf(tables.front(), c.row), c.cells) << c.what;
  }
}

struct TableCase {
  const char* answers;  // to the menu
  const char* table;
};

// Whole tables where one slip in the arithmetic shows: the bound of 64-bit
// whole pounds, and orders of operations whose roundings part only far out
// or on the edge of a penny.
TEST(Dialogue, WholeTablesAtTheEdgesOfTheRules) {
  // clang-format off
  const TableCase cases[] = {
    // 2^63 a year, letter BR: the yearly taxable pay saturates and shows no
    // figure, nor does any figure taken from it.
    {"503 1 1 4 9223372036854775808 0",
     "\nTax Code \t   : 503 BR\nNIC Letter \t   : A"
     " \n\n           \tWeekly  \tMonthly \tYearly"
     " \nGross Pay\toverflow\t\toverflow\t\toverflow "
     " \nTax Relief\t0.00\t\t0.00\t\t0.00 "
     " \nTaxable Pay\toverflow\t\toverflow\t\toverflow "
     " \nTax Paid\t39021958617462513.20\t\toverflow\t\toverflow "
     " \nNIC Paid\t1773725391702895.37\t\t7686143364045879.97\t\toverflow "
     " \nNet Pay \toverflow\t\toverflow\t\toverflow "},
    // 2^63 + 15 a year less an allowance of 15: a yearly difference of 2^63
    // exactly, which saturates too.
    {"1 5 1 4 9223372036854775823 0",
     "\nTax Code \t   : 1 L\nNIC Letter \t   : A"
     " \n\n           \tWeekly  \tMonthly \tYearly"
     " \nGross Pay\toverflow\t\toverflow\t\toverflow "
     " \nTax Relief\t0.37\t\t1.59\t\t15.00 "
     " \nTaxable Pay\toverflow\t\toverflow\t\toverflow "
     " \nTax Paid\t70949015668113543.70\t\toverflow\t\toverflow "
     " \nNIC Paid\t1773725391702895.37\t\t7686143364045879.98\t\toverflow "
     " \nNet Pay \toverflow\t\toverflow\t\toverflow "},
    // A flat rate (BR, D) formed in extended precision, not as a double.
    {"503 1 1 4 1e17 0",
     "\nTax Code \t   : 503 BR\nNIC Letter \t   : A"
     " \n\n           \tWeekly  \tMonthly \tYearly"
     " \nGross Pay\t1923076923076923.08\t\t8333333333333333.33\t\toverflow "
     " \nTax Relief\t0.00\t\t0.00\t\t0.00 "
     " \nTaxable Pay\t1923076923076923.00\t\t8333333333333333.00\t\toverflow "
     " \nTax Paid\t423076923076923.06\t\t1833333333333333.27\t\t22000000000000000.11 "
     " \nNIC Paid\t19230769230823.06\t\t83333333333566.64\t\t1000000000002800.17 "
     " \nNet Pay \t1480769230769176.95\t\t6416666666666433.43\t\t76999999999997199.72 "},
    {"503 2 1 4 1e17 0",
     "\nTax Code \t   : 503 D\nNIC Letter \t   : A"
     " \n\n           \tWeekly  \tMonthly \tYearly"
     " \nGross Pay\t1923076923076923.08\t\t8333333333333333.33\t\toverflow "
     " \nTax Relief\t0.00\t\t0.00\t\t0.00 "
     " \nTaxable Pay\t1923076923076923.00\t\t8333333333333333.00\t\toverflow "
     " \nTax Paid\t769230769230769.24\t\t3333333333333333.39\t\t40000000000000002.22 "
     " \nNIC Paid\t19230769230823.06\t\t83333333333566.64\t\t1000000000002800.17 "
     " \nNet Pay \t1134615384615330.77\t\t4916666666666433.31\t\t58999999999997197.61 "},
    // The higher rate on the excess, (T - 641) x 0.4, not T x 0.4 - 641 x 0.4.
    {"503 5 1 2 92434281842585383 0",
     "\nTax Code \t   : 503 L\nNIC Letter \t   : A"
     " \n\n           \tWeekly  \tMonthly \tYearly"
     " \nGross Pay\toverflow\t\toverflow\t\toverflow "
     " \nTax Relief\t96.91\t\t419.92\t\t5035.00 "
     " \nTaxable Pay\toverflow\t\toverflow\t\toverflow "
     " \nTax Paid\t36973712737033996.21\t\toverflow\t\toverflow "
     " \nNIC Paid\t924342818425907.68\t\t4005485546512266.65\t\t48065826558147200.31 "
     " \nNet Pay \t54536226287125479.11\t\toverflow\t\toverflow "},
    // NIC as rate x (gross - threshold), not rate x gross - rate x threshold:
    // the weekly rate sits on the edge of a penny of net pay.
    {"503 6 1 2 300.00629213483146079388674820621 0",
     "\nTax Code \t   : 503 No Tax\nNIC Letter \t   : A"
     " \n\n           \tWeekly  \tMonthly \tYearly"
     " \nGross Pay\t300.01\t\t1300.03\t\t15600.33 "
     " \nTax Relief\t96.91\t\t419.92\t\t5035.00 "
     " \nTaxable Pay\t203.00\t\t880.00\t\t10565.00 "
     " \nTax Paid\t0.00\t\t0.00\t\t0.00 "
     " \nNIC Paid\t22.33\t\t96.80\t\t1162.19 "
     " \nNet Pay \t277.68\t\t1203.22\t\t14438.14 "},
  };
  // clang-format on
  for (const TableCase& c : cases) {
    const Session session = runSession(cat(c.answers, " 0"));
    const std::vector<std::string> tables = tablesOf(session.out);
    ASSERT_EQ(tables.size(), 1u) << c.answers;
    EXPECT_EQ(tables.front(), c.table) << c.answers;
    EXPECT_EQ(session.status, 0) << c.answers;
  }
}

// An answer of 4096 bytes is read like any other; one of 4097 is not, and
// the question is asked again.
TEST(Dialogue, AnAnswerOf4096BytesIsTheLongest) {
  const std::string longest = std::string(4093, '0') + "400";
  ASSERT_EQ(longest.size(), 4096u);
  const std::string tooLong = "0" + longest;
  EXPECT_EQ(runSession(cat("503 5 1 2 ", longest, " 0 0")).out,
            cat(weeklyEntryPrompts(), kRoadOfOneEntryTable, kMenu));
  EXPECT_EQ(runSession(cat("503 5 1 2 ", tooLong, "\n400 0 0")).out,
            cat(kTaxCode, kTaxLetter, kNicLetter, kPayType, kWeeklyRate, kNumberExpected,
                kWeeklyRate, kAddExpense, kRoadOfOneEntryTable, kMenu));
}

TEST(Dialogue, MenuChangesOneAnswerAndKeepsTheRest) {
  const Session session = runSession(
      "503 5 1 2 400 0\n"
      "1 1000\n"       // tax code
      "2 4\n"          // tax letter
      "3 0\n"          // NIC letter
      "4 4 20800\n"    // pay
      "5 1 10 52 0\n"  // an expense
      "5 0\n"          // no further expense: the same table again
      "0\n");
  EXPECT_EQ(session.out, cat(weeklyEntryPrompts(), kRoadOfOneEntryTable, kMenu, kTaxCode,
                             k1000LA400Table, kMenu, kTaxLetter, k1000HA400Table, kMenu,
                             kNicLetter, k1000HS400Table, kMenu, kPayType, kYearlyRate,
                             k1000HS400Table, kMenu, kAddExpense, kExpenseAmount,
                             kOccurrence, kAddExpense, k1000HS400ExpenseTable, kMenu,
                             kAddExpense, k1000HS400ExpenseTable, kMenu));
  EXPECT_EQ(session.status, 0);
}

TEST(Dialogue, AnyOtherMenuNumberStartsANewEntryWithoutExpenses) {
  for (const char* choice : {"6", "7", "-1", "32767"}) {
    const Session session =
        runSession(cat("503 5 1 2 400 1 10 52 0\n", choice, "\n1 1 1 2 100 0 0\n"));
    EXPECT_EQ(session.out,
              cat(kTaxCode, kTaxLetter, kNicLetter, kPayType, kWeeklyRate, kAddExpense,
                  kExpenseAmount, kOccurrence, kAddExpense, kRoadWithExpenseTable, kMenu,
                  kNewEntry, weeklyEntryPrompts(), k1BRA100Table, kMenu))
        << "menu choice " << choice;
    EXPECT_EQ(session.status, 0);
  }
}

// An entry, then every menu change: each path the dialogue reads from.
const Script kEveryPath = {
    {"503", Question::TaxCode},
    {"5", Question::TaxLetter},
    {"1", Question::NicLetter},
    {"2", Question::PayType},
    {"400", Question::WeeklyRate},
    {"1", Question::AddExpense},
    {"25.5", Question::ExpenseAmount},
    {"12", Question::Occurrence},
    {"0", Question::AddExpense},
    {"1", Question::Menu},
    {"426", Question::TaxCode},
    {"2", Question::Menu},
    {"4", Question::TaxLetter},
    {"3", Question::Menu},
    {"0", Question::NicLetter},
    {"4", Question::Menu},
    {"1", Question::PayType},
    {"5.35", Question::HourlyRate},
    {"37.5", Question::Hours},
    {"4", Question::Menu},
    {"3", Question::PayType},
    {"2000", Question::MonthlyRate},
    {"4", Question::Menu},
    {"4", Question::PayType},
    {"20800", Question::YearlyRate},
    {"5", Question::Menu},
    {"1", Question::AddExpense},
    {"-3", Question::ExpenseAmount},
    {"2", Question::Occurrence},
    {"0", Question::AddExpense},
    {"6", Question::Menu},
    {"1", Question::TaxCode},
    {"6", Question::TaxLetter},
    {"3", Question::NicLetter},
    {"2", Question::PayType},
    {"100", Question::WeeklyRate},
    {"0", Question::AddExpense},
    {"0", Question::Menu},
};

// Tokens that no question, or no whole-number question, takes; each in a
// line of its own, or followed on its line by answers that go with it.
const char* const kUnusableAnswers[] = {
    "abc",   "1,000", "400,50", "2.5e3x", "0x10", "503.9", "5e2",           "12x",
    "40000", "£400",  "1e5000", "--5",    ".",    "inf",   "\357\273\2775", "x 7 7",
};

bool usableAt(const Step& step, const std::string& line) {
  const std::string token = line.substr(0, line.find(' '));
  return takesAmount(step.question) ? verdictByOracle<Money>(token).usable
                                    : verdictByOracle<std::int16_t>(token).usable;
}

// An unusable answer is discarded with the rest of its line and the same
// question asked again, whichever question it is and on every path; the
// answers after it are kept. The transcript is the plain one with the retry
// inserted where the question waited.
TEST(Dialogue, AnUnusableAnswerIsAskedAgainWhereItWasGiven) {
  const Session plain = runSession(inputOf(kEveryPath));
  ASSERT_EQ(plain.status, 0);
  for (std::size_t at = 0; at < kEveryPath.size(); ++at) {
    const Step& step = kEveryPath[at];
    const std::string waited = runSession(inputOf(kEveryPath, at)).out;
    const std::string expected =
        cat(waited, retryOf(step.question), plain.out.substr(waited.size()));
    for (const std::string unusable : kUnusableAnswers) {
      // A byte-order mark at the very start is skipped, so "5" would answer.
      if (usableAt(step, unusable) || (at == 0 && unusable.starts_with("\xEF"))) continue;
      const Session session =
          runSession(inputOf(kEveryPath, kEveryPath.size(), at, unusable));
      EXPECT_EQ(session.out, expected) << "'" << unusable << "' before answer " << at;
      EXPECT_EQ(session.status, 0);
      if (HasFailure()) return;
    }
  }
}

// The examples that once were read in part: now the question they answer is
// asked again, and the answers after them land where they belong.
TEST(Dialogue, APartlyNumericAnswerIsNotTakenInPart) {
  EXPECT_EQ(runSession("503 5 1 2\n1,000\n400\n0 0").out,
            cat(kTaxCode, kTaxLetter, kNicLetter, kPayType, kWeeklyRate, kNumberExpected,
                kWeeklyRate, kAddExpense, kRoadOfOneEntryTable, kMenu));
  EXPECT_EQ(runSession("503.9\n503\n5 1 2 400 0 0").out,
            cat(kTaxCode, kTaxCodeRetry, kTaxLetter, kNicLetter, kPayType, kWeeklyRate,
                kAddExpense, kRoadOfOneEntryTable, kMenu));
}

// A byte-order mark is skipped before the first answer, however the input is
// read; at the start of a later line it is junk like any other bytes.
TEST(Dialogue, AByteOrderMarkIsSkippedOnlyAtTheVeryStart) {
  for (std::size_t chunk : {std::size_t{SIZE_MAX}, std::size_t{1}, std::size_t{2}}) {
    EXPECT_EQ(runSession("\357\273\277503\n5\n1\n1\n10\n40\n0\n0\n", chunk).out,
              kRoadOfOneEntry)
        << "in reads of " << chunk;
  }
  EXPECT_EQ(runSession("503\n\357\273\2775\n5 1 1 10 40 0 0\n").out,
            cat(kTaxCode, kTaxLetter, kTaxLetterRetry, kNicLetter, kPayType, kHourlyRate,
                kHours, kAddExpense, kRoadOfOneEntryTable, kMenu));
  // Also right after a line discarded with an unusable answer.
  EXPECT_EQ(runSession("x\n\357\273\277503\n503 5 1 1 10 40 0 0\n").out,
            cat(kTaxCode, kTaxCodeRetry, kTaxCodeRetry, kTaxLetter, kNicLetter, kPayType,
                kHourlyRate, kHours, kAddExpense, kRoadOfOneEntryTable, kMenu));
}

// Whenever the dialogue may wait for input, the question it waits on is
// already written out: here input comes a byte at a time, so it may wait
// anywhere, halfway through an answer included.
TEST(Dialogue, EveryReadFindsItsQuestionWritten) {
  const std::string input = inputOf(kEveryPath);
  ScriptedCalls calls(input, 1);
  EXPECT_EQ(runDialogue(calls), 0);
  std::vector<std::string> waits;
  for (const Step& step : kEveryPath) {
    waits.emplace_back(promptOf(step.question));
    waits.push_back(retryOf(step.question));
  }
  for (std::size_t written : calls.writtenAtEachRead) {
    const std::string_view sofar = std::string_view(calls.output).substr(0, written);
    EXPECT_TRUE(std::any_of(waits.begin(), waits.end(),
                            [&](std::string_view wait) { return sofar.ends_with(wait); }))
        << "waited after: ..." << sofar.substr(sofar.size() < 60 ? 0 : sofar.size() - 60);
  }
}

// Answers already buffered are taken without a write each: a scripted
// session goes out in a few large blocks.
TEST(Dialogue, AScriptedSessionIsWrittenInLargeBlocks) {
  std::string input = "503 5 1 2 400 0\n";
  for (int i = 0; i < 1000; ++i) input += "4 2 " + std::to_string(300 + i) + "\n";
  input += "0\n";
  ScriptedCalls calls(input);
  EXPECT_EQ(runDialogue(calls), 0);
  EXPECT_GT(calls.output.size(), std::size_t{500000});
  EXPECT_LE(calls.writes, 20);
}

struct EndCase {
  const char* input;
  int status;
  std::string err;
};

// Input that ends at the menu, with no answer there refused, is as good as
// choosing to quit; anywhere else the run fails, naming the question that
// waited and the answer it refused, if it refused one since it was asked.
TEST(Dialogue, EndOfInputSaysWhatWasWaiting) {
  using Q = Question;
  const EndCase cases[] = {
      {"503 5 1 2 400 0", 0, ""},
      {"503 5 1 2 400 0\n", 0, ""},
      {"abc\n503 5 1 2 400 0", 0, ""},  // a mistake put right
      {"503 5 1 2 400 0\nx\n4 2 450 0", 0, ""},
      {"", 1, inputEndedAt(Q::TaxCode)},
      {"503", 1, inputEndedAt(Q::TaxLetter)},
      {"503 5 1 2", 1, inputEndedAt(Q::WeeklyRate)},
      {"503 5 1 2 400 1 10", 1, inputEndedAt(Q::Occurrence)},
      {"503 5 1 2 400 0 1", 1, inputEndedAt(Q::TaxCode)},  // a change cut short
      {"503 5 1 2 x", 1, inputEndedAt(Q::WeeklyRate, "\"x\"")},
      {"503 5 1 2 400 0 4 2 4e", 1, inputEndedAt(Q::WeeklyRate, "\"4e\"")},
      {"503 5 1 2 400 0\nzz", 1, inputEndedAt(Q::Menu, "\"zz\"")},
      {"503 5 1 2 400 0\nzz\n", 1, inputEndedAt(Q::Menu, "\"zz\"")},
      {"1001", 1, inputEndedAt(Q::TaxCode, "\"1001\"")},
      {"0 1001\n", 1, inputEndedAt(Q::TaxCode, "\"1001\"")},
      {"503 7", 1, inputEndedAt(Q::TaxLetter, "\"7\"")},
  };
  for (const EndCase& c : cases) {
    const Session session = runSession(c.input);
    EXPECT_EQ(session.status, c.status) << '"' << c.input << '"';
    EXPECT_EQ(session.err, c.err) << '"' << c.input << '"';
  }
}

// An unusable answer is answered at once, its message and prompt written
// whether or not the rest of its line ever comes; the rest of the line is
// still discarded, so an unended last line leaves the question waiting.
TEST(Dialogue, ARefusedLastAnswerIsAnsweredAndFails) {
  const Session atMenu = runSession("503 5 1 2 400 0 4 2 450 x 2 500 0");
  EXPECT_EQ(atMenu.out, cat(weeklyEntryPrompts(), kRoadOfOneEntryTable, kMenu, kPayType,
                            kWeeklyRate, kWeekly450Table, kMenu, kNumberExpected, kMenu));
  EXPECT_EQ(atMenu.status, 1);
  EXPECT_EQ(atMenu.err, inputEndedAt(Question::Menu, "\"x\""));

  const Session atRate = runSession("503 5 1 2 1,000 0 0");
  EXPECT_EQ(atRate.out, cat(kTaxCode, kTaxLetter, kNicLetter, kPayType, kWeeklyRate,
                            kNumberExpected, kWeeklyRate));
  EXPECT_EQ(atRate.status, 1);
  EXPECT_EQ(atRate.err, inputEndedAt(Question::WeeklyRate, "\"1,000\""));

  const Session atTaxCode = runSession("1001");
  EXPECT_EQ(atTaxCode.out, cat(kTaxCode, kTaxCodeRetry));
}

// The refused answer is quoted with its bytes that are not printable ASCII
// escaped, and cut to its first 32 bytes with its size.
TEST(Dialogue, TheRefusedAnswerIsQuotedSafely) {
  struct Case {
    std::string answer;
    const char* quoted;
  };
  const Case cases[] = {
      {"\u00A3400", R"("\xc2\xa3400")"},  // a pound sign in UTF-8
      {"say\"\\\x01\x7F", R"("say\"\\\x01\x7f")"},
      {std::string(4097, '7'), "\"77777777777777777777777777777777\"... (4097 bytes)"},
      {std::string(33, 'x'), "\"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\"... (33 bytes)"},
      {std::string(32, 'x'), "\"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(runSession(cat("503 5 1 2 ", c.answer)).err,
              inputEndedAt(Question::WeeklyRate, c.quoted));
  }
}

// A numpunct that groups thousands and writes a decimal comma.
struct GroupingPunct : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

// Neither the program's C++ locale nor its C locale changes an answer or a
// figure; the C locale is tried with a decimal comma where one is installed.
TEST(Dialogue, TheLocaleChangesNothing) {
  const char* input = "503 5 1 1 5.35 37.5 1 1234.5 2 0 2 4 12345678.9 0";
  const std::string plain = runSession(input).out;
  const std::locale previous =
      std::locale::global(std::locale(std::locale::classic(), new GroupingPunct));
  const std::string previousC = std::setlocale(LC_ALL, nullptr);
  for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "C.UTF-8"}) {
    if (std::setlocale(LC_ALL, name) == nullptr) continue;
    EXPECT_EQ(runSession(input).out, plain) << name;
  }
  EXPECT_EQ(runSession(input).out, plain);
  std::setlocale(LC_ALL, previousC.c_str());
  std::locale::global(previous);
}

}  // namespace
