// Whole sessions through the dialogue, compared byte for byte.
#include <locale>

#include <gtest/gtest.h>

#include "dialogue_test_support.h"

namespace {

using namespace texts;

constexpr const char* kRoadOfOneEntry =
    "Tax Code\t: \nTax Letter (1)BR (2)D (3)DO (4)H (5)L (6)No Tax : \nNIC "
    "Letter (1)A (2)B (3)C (4)D (5)E (6)F (7)G (8)J (9)L (0)S : \nPlease choose "
    "the type of calculation. (1)Hourly (2)Weekly (3)Monthly (4)Yearly : Hourly "
    "Rate : Hours per Week : \nDo you want to add an Expense? (1)Yes (0)No >>"
    "\nTax Code \t   : 503 L\nNIC Letter \t   : A \n\n           \tWeekly  "
    "\tMonthly \tYearly \nGross Pay\t400.00\t\t1733.33\t\t20800.00  \nTax "
    "Relief\t96.91\t\t419.92\t\t5035.00  \nTaxable "
    "Pay\t303.00\t\t1313.00\t\t15765.00  \nTax Paid\t61.69\t\t267.35\t\t3210.30"
    "  \nNIC Paid\t33.33\t\t144.47\t\t1734.15  \nNet Pay "
    "\t304.98\t\t1321.52\t\t15855.55 \n\n\n(1)Change Tax Code \n(2)Change Tax "
    "Letter \n(3)Change NIC \n(4)Change Pay Rate \n(5)Enter Expenses \n(6)New "
    "Entry\n(0)Quit \n? >>";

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
  EXPECT_EQ(session.out,
            cat(kTaxCode, kTaxCodeRetry, kTaxCodeRetry, kTaxCodeRetry, kTaxLetter,
                kTaxLetterRetry, kTaxLetterRetry, kNicLetter, kNicLetterRetry,
                kNicLetterRetry, kPayType, kWeeklyRate, kAddExpense,
                tableFor(1000, kTaxLetterH, 0, grossFromWeekly(400)), kMenu));
  EXPECT_NE(session.out.find("1000 H\nNIC Letter \t   : S \n"), std::string::npos);
}

struct PayTypeCase {
  const char* answers;  // pay type and its rates
  std::string_view prompts;
  MoneyTriple gross;
};

TEST(Dialogue, EachPayType) {
  const std::string hourly = cat(kHourlyRate, kHours);
  const PayTypeCase cases[] = {
      {"1 5.35 37.5", hourly, grossFromHourly(5.35, 37.5)},
      {"2 400", kWeeklyRate, grossFromWeekly(400)},
      {"3 1733.33", kMonthlyRate, grossFromMonthly(1733.33L)},
      {"4 20800", kYearlyRate, grossFromYearly(20800)},
      {"9 10 40", hourly, grossFromHourly(10, 40)},
      {"-3 10 40", hourly, grossFromHourly(10, 40)},
  };
  for (const PayTypeCase& c : cases) {
    const Session session = runSession(cat("503 5 1 ", c.answers, " 0 0"));
    EXPECT_EQ(session.out,
              cat(kTaxCode, kTaxLetter, kNicLetter, kPayType, c.prompts, kAddExpense,
                  tableFor(503, kTaxLetterL, 1, c.gross), kMenu))
        << c.answers;
  }
  // Yearly 20800 prints the weekly and monthly figures of weekly 400.
  EXPECT_NE(runSession("503 5 1 4 20800 0 0").out.find("400.00\t\t1733.33\t\t20800.00"),
            std::string::npos);
}

TEST(Dialogue, ExpensesAddUpUntilTheAnswerIsNotOne) {
  // 10 every week, 100 twice a year and 5 taken back once (occurrence -1);
  // then 2, which is not 1, ends the expenses.
  const Session session = runSession("503 5 1 2 400 1 10 52 1 100 2 1 5 -1 2 0");
  MoneyTriple totals{};
  for (const auto& [times, amount] : {std::pair<int, Money>{52, 10}, {2, 100}, {-1, 5}}) {
    totals[Weekly] += Money(times) * amount * kOneFiftySecond;
    totals[Monthly] += Money(times) * amount * kOneTwelfth;
    totals[Yearly] += Money(times) * amount;
  }
  const std::string oneExpense = cat(kAddExpense, kExpenseAmount, kOccurrence);
  EXPECT_EQ(session.out,
            cat(kTaxCode, kTaxLetter, kNicLetter, kPayType, kWeeklyRate, oneExpense,
                oneExpense, oneExpense, kAddExpense,
                tableFor(503, kTaxLetterL, 1, grossFromWeekly(400), totals), kMenu));
  EXPECT_NE(session.out.find(" \nExpenses \t"), std::string::npos);
}

TEST(Dialogue, MenuChangesOneAnswerAndKeepsTheRest) {
  const MoneyTriple weekly400 = grossFromWeekly(400);
  const MoneyTriple expense52 = {
      {Money(52) * 10 * kOneFiftySecond, Money(52) * 10 * kOneTwelfth, Money(52) * 10}};
  const Session session = runSession(
      "503 5 1 2 400 0\n"
      "1 1000\n"       // tax code
      "2 4\n"          // tax letter
      "3 0\n"          // NIC letter
      "4 4 20800\n"    // pay
      "5 1 10 52 0\n"  // an expense
      "5 0\n"          // no further expense: the same table again
      "0\n");
  EXPECT_EQ(
      session.out,
      cat(weeklyEntryPrompts(), tableFor(503, kTaxLetterL, 1, weekly400), kMenu, kTaxCode,
          tableFor(1000, kTaxLetterL, 1, weekly400), kMenu, kTaxLetter,
          tableFor(1000, kTaxLetterH, 1, weekly400), kMenu, kNicLetter,
          tableFor(1000, kTaxLetterH, 0, weekly400), kMenu, kPayType, kYearlyRate,
          tableFor(1000, kTaxLetterH, 0, grossFromYearly(20800)), kMenu, kAddExpense,
          kExpenseAmount, kOccurrence, kAddExpense,
          tableFor(1000, kTaxLetterH, 0, grossFromYearly(20800), expense52), kMenu,
          kAddExpense, tableFor(1000, kTaxLetterH, 0, grossFromYearly(20800), expense52),
          kMenu));
  EXPECT_EQ(session.status, 0);
}

TEST(Dialogue, AnyOtherMenuNumberStartsANewEntryWithoutExpenses) {
  for (const char* choice : {"6", "7", "-1", "32767"}) {
    const Session session =
        runSession(cat("503 5 1 2 400 1 10 52 0\n", choice, "\n1 1 1 2 100 0 0\n"));
    const MoneyTriple expense = {
        {Money(52) * 10 * kOneFiftySecond, Money(52) * 10 * kOneTwelfth, Money(52) * 10}};
    EXPECT_EQ(session.out,
              cat(kTaxCode, kTaxLetter, kNicLetter, kPayType, kWeeklyRate, kAddExpense,
                  kExpenseAmount, kOccurrence, kAddExpense,
                  tableFor(503, kTaxLetterL, 1, grossFromWeekly(400), expense), kMenu,
                  kNewEntry, weeklyEntryPrompts(),
                  tableFor(1, kTaxLetterBR, 1, grossFromWeekly(100)), kMenu))
        << "menu choice " << choice;
    EXPECT_EQ(session.status, 0);
  }
}

// An unusable answer is discarded with the rest of its line and the same
// question asked again; the range-checked questions answer with their own
// message, the others say that a number is expected.
struct UnusableCase {
  const char* what;
  const char* input;
  std::string expected;
};

TEST(Dialogue, UnusableAnswersAreAskedAgain) {
  const std::string table = tableFor(503, kTaxLetterL, 1, grossFromWeekly(400));
  const std::string tail = cat(table, kMenu);
  const UnusableCase cases[] = {
      {"junk tax code", "abc def\n503 5 1 2 400 0 0",
       cat(kTaxCode, kTaxCodeRetry, kTaxLetter, kNicLetter, kPayType, kWeeklyRate,
           kAddExpense, tail)},
      {"tax code beyond 16 bits", "40000\n503 5 1 2 400 0 0",
       cat(kTaxCode, kTaxCodeRetry, kTaxLetter, kNicLetter, kPayType, kWeeklyRate,
           kAddExpense, tail)},
      {"junk letters", "503\nL\n5\nA\n1\n2 400 0 0",
       cat(kTaxCode, kTaxLetter, kTaxLetterRetry, kNicLetter, kNicLetterRetry, kPayType,
           kWeeklyRate, kAddExpense, tail)},
      {"junk pay type", "503 5 1\nweekly\n2 400 0 0",
       cat(kTaxCode, kTaxLetter, kNicLetter, kPayType, kNumberExpected, kPayType,
           kWeeklyRate, kAddExpense, tail)},
      {"rate beyond long double", "503 5 1 2\n1e5000\n400 0 0",
       cat(kTaxCode, kTaxLetter, kNicLetter, kPayType, kWeeklyRate, kNumberExpected,
           kWeeklyRate, kAddExpense, tail)},
      {"junk rate keeps the pay type", "503 5 1 2\n£400\n400 0 0",
       cat(kTaxCode, kTaxLetter, kNicLetter, kPayType, kWeeklyRate, kNumberExpected,
           kWeeklyRate, kAddExpense, tail)},
      {"junk expense answer", "503 5 1 2 400\nno\n0 0",
       cat(kTaxCode, kTaxLetter, kNicLetter, kPayType, kWeeklyRate, kAddExpense,
           kNumberExpected, kAddExpense, tail)},
      {"occurrence beyond 16 bits", "503 5 1 2 400 1 10\n99999\n0\n0 0",
       cat(kTaxCode, kTaxLetter, kNicLetter, kPayType, kWeeklyRate, kAddExpense,
           kExpenseAmount, kOccurrence, kNumberExpected, kOccurrence, kAddExpense, tail)},
      {"junk and too large at the menu", "503 5 1 2 400 0\nquit\n99999\n0",
       cat(weeklyEntryPrompts(), table, kMenu, kNumberExpected, kMenu, kNumberExpected,
           kMenu)},
  };
  for (const UnusableCase& c : cases) {
    const Session session = runSession(c.input);
    EXPECT_EQ(session.out, c.expected) << c.what;
    EXPECT_EQ(session.status, 0) << c.what;
  }
}

TEST(Dialogue, EndOfInputAtTheMenuQuits) {
  for (const char* input :
       {"503 5 1 2 400 0", "503 5 1 2 400 0\n", "503 5 1 2 400 0\nzz"}) {
    const Session session = runSession(input);
    EXPECT_EQ(session.status, 0) << input;
    EXPECT_EQ(session.err, "") << input;
    EXPECT_TRUE(session.out.ends_with(kMenu)) << input;
  }
}

TEST(Dialogue, EndOfInputBeforeTheEntryIsCompleteFails) {
  for (const char* input : {"", "503", "503 5 1 2", "503 5 1 2 400 1 10", "503 5 1 2 x",
                            "503 5 1 2 400 0 1", "503 5 1 2 400 0 4 2 4e"}) {
    const Session session = runSession(input);
    EXPECT_EQ(session.status, 1) << '"' << input << '"';
    EXPECT_EQ(session.err, kInputEnded) << '"' << input << '"';
  }
  EXPECT_EQ(runSession("503 5").out, cat(kTaxCode, kTaxLetter, kNicLetter));
}

// A numpunct that groups thousands and writes a decimal comma.
struct GroupingPunct : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

TEST(Dialogue, TheCallersLocaleChangesNothing) {
  const std::locale grouping(std::locale::classic(), new GroupingPunct);
  const char* input = "503 5 1 1 5.35 37.5 1 1234.5 2 0 2 4 12345678.9 0";
  std::istringstream in(input);
  in.imbue(grouping);
  std::ostringstream out;
  out.imbue(grouping);
  std::ostringstream err;
  EXPECT_EQ(runDialogue(in, out, err), 0);
  EXPECT_EQ(out.str(), runSession(input).out);
  EXPECT_EQ(in.getloc(), grouping);  // handed back as it came
}

}  // namespace
