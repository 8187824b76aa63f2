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

// One answer of a script, and what the dialogue writes when the answer is
// unusable: the range-checked questions their own message, the others that a
// number is expected and the prompt again.
struct Step {
  const char* answer;
  std::string retry;
  bool amount = false;  // an amount question, not a whole-number one
};
using Script = std::vector<Step>;

const std::string kRetryTaxCode(kTaxCodeRetry);
const std::string kRetryTaxLetter(kTaxLetterRetry);
const std::string kRetryNicLetter(kNicLetterRetry);
const std::string kRetryPayType = cat(kNumberExpected, kPayType);
const std::string kRetryAddExpense = cat(kNumberExpected, kAddExpense);
const std::string kRetryMenu = cat(kNumberExpected, kMenu);

// An entry, then every menu change: each path the dialogue reads from.
const Script kEveryPath = {
    {"503", kRetryTaxCode},
    {"5", kRetryTaxLetter},
    {"1", kRetryNicLetter},
    {"2", kRetryPayType},
    {"400", cat(kNumberExpected, kWeeklyRate), true},
    {"1", kRetryAddExpense},
    {"25.5", cat(kNumberExpected, kExpenseAmount), true},
    {"12", cat(kNumberExpected, kOccurrence)},
    {"0", kRetryAddExpense},
    {"1", kRetryMenu},
    {"426", kRetryTaxCode},
    {"2", kRetryMenu},
    {"4", kRetryTaxLetter},
    {"3", kRetryMenu},
    {"0", kRetryNicLetter},
    {"4", kRetryMenu},
    {"1", kRetryPayType},
    {"5.35", cat(kNumberExpected, kHourlyRate), true},
    {"37.5", cat(kNumberExpected, kHours), true},
    {"4", kRetryMenu},
    {"3", kRetryPayType},
    {"2000", cat(kNumberExpected, kMonthlyRate), true},
    {"4", kRetryMenu},
    {"4", kRetryPayType},
    {"20800", cat(kNumberExpected, kYearlyRate), true},
    {"5", kRetryMenu},
    {"1", kRetryAddExpense},
    {"-3", cat(kNumberExpected, kExpenseAmount), true},
    {"2", cat(kNumberExpected, kOccurrence)},
    {"0", kRetryAddExpense},
    {"6", kRetryMenu},
    {"1", kRetryTaxCode},
    {"6", kRetryTaxLetter},
    {"3", kRetryNicLetter},
    {"2", kRetryPayType},
    {"100", cat(kNumberExpected, kWeeklyRate), true},
    {"0", kRetryAddExpense},
    {"0", kRetryMenu},
};

// The script's answers a line each, up to answer `end`, with `extra` as a
// line of its own before answer `at`.
std::string inputOf(const Script& script, std::size_t end, std::size_t at = SIZE_MAX,
                    std::string_view extra = "") {
  std::string input;
  for (std::size_t i = 0; i < end; ++i) {
    if (i == at) input += cat(extra, "\n");
    input += cat(script[i].answer, "\n");
  }
  return input;
}

// Tokens that no question, or no whole-number question, takes; each in a
// line of its own, or followed on its line by answers that go with it.
const char* const kUnusableAnswers[] = {
    "abc",   "1,000", "400,50", "2.5e3x", "0x10", "503.9", "5e2",           "12x",
    "40000", "£400",  "1e5000", "--5",    ".",    "inf",   "\357\273\2775", "x 7 7",
};

bool usableAt(const Step& step, const std::string& line) {
  const std::string token = line.substr(0, line.find(' '));
  return step.amount ? verdictByOracle<Money>(token).usable
                     : verdictByOracle<std::int16_t>(token).usable;
}

// An unusable answer is discarded with the rest of its line and the same
// question asked again, whichever question it is and on every path; the
// answers after it are kept. The transcript is the plain one with the retry
// inserted where the question waited.
TEST(Dialogue, AnUnusableAnswerIsAskedAgainWhereItWasGiven) {
  const Session plain = runSession(inputOf(kEveryPath, kEveryPath.size()));
  ASSERT_EQ(plain.status, 0);
  for (std::size_t at = 0; at < kEveryPath.size(); ++at) {
    const Step& step = kEveryPath[at];
    const std::string waited = runSession(inputOf(kEveryPath, at)).out;
    const std::string expected = cat(waited, step.retry, plain.out.substr(waited.size()));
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
  const std::string table = tableFor(503, kTaxLetterL, kNicLetterA, grossFromWeekly(400));
  EXPECT_EQ(runSession("503 5 1 2\n1,000\n400\n0 0").out,
            cat(kTaxCode, kTaxLetter, kNicLetter, kPayType, kWeeklyRate, kNumberExpected,
                kWeeklyRate, kAddExpense, table, kMenu));
  EXPECT_EQ(runSession("503.9\n503\n5 1 2 400 0 0").out,
            cat(kTaxCode, kTaxCodeRetry, kTaxLetter, kNicLetter, kPayType, kWeeklyRate,
                kAddExpense, table, kMenu));
}

TEST(Dialogue, AByteOrderMarkBeforeTheFirstAnswerIsSkipped) {
  const std::string input = "503\n5\n1\n1\n10\n40\n0\n0\n";
  EXPECT_EQ(runSession("\xEF\xBB\xBF" + input).out, runSession(input).out);
  EXPECT_EQ(runSession("\xEF\xBB\xBF" + input, 1).out, runSession(input).out);
}

// Whenever the dialogue may wait for input, the question it waits on is
// already written out: here input comes a byte at a time, so it may wait
// anywhere, halfway through an answer included.
TEST(Dialogue, EveryReadFindsItsQuestionWritten) {
  const std::string input = inputOf(kEveryPath, kEveryPath.size());
  StringSink out;
  std::vector<std::size_t> writtenAtEachRead;
  struct Watched final : ByteSource {
    StringSource source;
    const StringSink& out;
    std::vector<std::size_t>& written;
    Watched(std::string_view text, const StringSink& sink, std::vector<std::size_t>& log)
        : source(text, 1), out(sink), written(log) {}
    ReadResult read(char* into, std::size_t size) override {
      written.push_back(out.text.size());
      return source.read(into, size);
    }
  } in(input, out, writtenAtEachRead);
  StringSink err;
  EXPECT_EQ(runDialogue(in, out, err), 0);
  std::vector<std::string_view> waits = {kMenu, kNumberExpected};
  for (const Step& step : kEveryPath) waits.push_back(step.retry);
  for (std::string_view prompt :
       {kTaxCode, kTaxLetter, kNicLetter, kPayType, kWeeklyRate, kMonthlyRate,
        kYearlyRate, kHourlyRate, kHours, kAddExpense, kExpenseAmount, kOccurrence})
    waits.push_back(prompt);
  for (std::size_t written : writtenAtEachRead) {
    const std::string_view sofar = std::string_view(out.text).substr(0, written);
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
  struct Counted final : ByteSink {
    int writes = 0;
    std::size_t bytes = 0;
    int write(std::string_view text) override {
      ++writes;
      bytes += text.size();
      return 0;
    }
  } out;
  input += "0\n";
  StringSource in(input);
  StringSink err;
  EXPECT_EQ(runDialogue(in, out, err), 0);
  EXPECT_GT(out.bytes, std::size_t{500000});
  EXPECT_LE(out.writes, 20);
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
