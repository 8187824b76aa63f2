#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "calc_test_support.h"
#include "console/dialogue.h"
#include "scripted_calls.h"

// The program's own texts, copied here so that a changed byte shows.
namespace texts {
inline constexpr std::string_view kTaxCode = "Tax Code\t: ";
inline constexpr std::string_view kTaxCodeRetry =
    "\nPlease enter a number between 1 and 1000 for the relevant Tax Code!! : ";
inline constexpr std::string_view kTaxLetter =
    "\nTax Letter (1)BR (2)D (3)DO (4)H (5)L (6)No Tax : ";
inline constexpr std::string_view kTaxLetterRetry =
    "\nPlease enter a number between 1 and 6 for the relevant Tax Letter!!\n\n"
    "Tax Letter (1)BR (2)D (3)DO (4)H (5)L (6)No Tax : ";
inline constexpr std::string_view kNicLetter =
    "\nNIC Letter (1)A (2)B (3)C (4)D (5)E (6)F (7)G (8)J (9)L (0)S : ";
inline constexpr std::string_view kNicLetterRetry =
    "\nPlease enter a number between 1 and 9 for the relevant NIC Letter!!\n\n"
    " (1)A (2)B (3)C (4)D (5)E (6)F (7)G (8)J (9)L (0)S : ";
inline constexpr std::string_view kPayType =
    "\nPlease choose the type of calculation. (1)Hourly (2)Weekly (3)Monthly "
    "(4)Yearly : ";
inline constexpr std::string_view kWeeklyRate = "Weekly Rate  : ";
inline constexpr std::string_view kMonthlyRate = "Monthly Rate : ";
inline constexpr std::string_view kYearlyRate = "Yearly Rate  : ";
inline constexpr std::string_view kHourlyRate = "Hourly Rate : ";
inline constexpr std::string_view kHours = "Hours per Week : ";
inline constexpr std::string_view kAddExpense =
    "\nDo you want to add an Expense? (1)Yes (0)No >>";
inline constexpr std::string_view kExpenseAmount = "Expense Amount : ";
inline constexpr std::string_view kOccurrence = "Yearly Occurance : ";
inline constexpr std::string_view kMenu =
    "\n\n\n(1)Change Tax Code \n(2)Change Tax Letter \n(3)Change NIC \n"
    "(4)Change Pay Rate \n(5)Enter Expenses \n(6)New Entry\n(0)Quit \n? >>";
inline constexpr std::string_view kNewEntry = "\n\n\n";
inline constexpr std::string_view kNumberExpected = "\nPlease enter a number!!\n";

// The table of the road of one entry: tax code 503, letter L, NIC letter A,
// 10 an hour for 40 hours a week, no expenses.
inline constexpr std::string_view kRoadOfOneEntryTable =
    "\nTax Code \t   : 503 L\nNIC Letter \t   : A \n\n           \tWeekly  "
    "\tMonthly \tYearly \nGross Pay\t400.00\t\t1733.33\t\t20800.00  \nTax "
    "Relief\t96.91\t\t419.92\t\t5035.00  \nTaxable "
    "Pay\t303.00\t\t1313.00\t\t15765.00  \nTax "
    "Paid\t61.69\t\t267.35\t\t3210.30  \nNIC "
    "Paid\t33.33\t\t144.47\t\t1734.15  \nNet Pay "
    "\t304.98\t\t1321.52\t\t15855.55 ";

// The same entry at 450 a week.
inline constexpr std::string_view kWeekly450Table =
    "\nTax Code \t   : 503 L\nNIC Letter \t   : A \n\n"
    "           \tWeekly  \tMonthly \tYearly"
    " \nGross Pay\t450.00\t\t1950.00\t\t23400.00 "
    " \nTax Relief\t96.91\t\t419.92\t\t5035.00 "
    " \nTaxable Pay\t353.00\t\t1530.00\t\t18365.00 "
    " \nTax Paid\t72.69\t\t315.09\t\t3782.30 "
    " \nNIC Paid\t38.83\t\t168.30\t\t2020.15 "
    " \nNet Pay \t338.48\t\t1466.61\t\t17597.55 ";
}  // namespace texts

// The questions the dialogue asks, the menu among them.
enum class Question {
  TaxCode,
  TaxLetter,
  NicLetter,
  PayType,
  WeeklyRate,
  MonthlyRate,
  YearlyRate,
  HourlyRate,
  Hours,
  AddExpense,
  ExpenseAmount,
  Occurrence,
  Menu,
};

// The prompt a question is asked with.
inline std::string_view promptOf(Question question) {
  using namespace texts;
  constexpr std::array<std::string_view, 13> kPrompts = {
      kTaxCode,       kTaxLetter,  kNicLetter,  kPayType, kWeeklyRate,
      kMonthlyRate,   kYearlyRate, kHourlyRate, kHours,   kAddExpense,
      kExpenseAmount, kOccurrence, kMenu};
  return kPrompts[static_cast<std::size_t>(question)];
}

// The line on standard error when input ends while `question` waits, and
// after it refused `refused` (quoted as the message quotes it), if given.
inline std::string inputEndedAt(Question question, std::string_view refused = "") {
  constexpr std::array<std::string_view, 13> kNames = {
      "for the tax code",       "for the tax letter",
      "for the NIC letter",     "for the type of calculation",
      "for the weekly rate",    "for the monthly rate",
      "for the yearly rate",    "for the hourly rate",
      "for the hours per week", "whether to add an expense",
      "for the expense amount", "for the yearly occurrence",
      "for the menu choice"};
  std::string line = "paycalc: input ended while asking ";
  line += kNames[static_cast<std::size_t>(question)];
  if (!refused.empty()) line.append(", after the refused answer ").append(refused);
  return line + "\n";
}

// What the dialogue writes after an answer it cannot take: the range-checked
// questions their own message, the others that a number is expected and the
// prompt again.
inline std::string retryOf(Question question) {
  switch (question) {
    case Question::TaxCode:
      return std::string(texts::kTaxCodeRetry);
    case Question::TaxLetter:
      return std::string(texts::kTaxLetterRetry);
    case Question::NicLetter:
      return std::string(texts::kNicLetterRetry);
    default:
      return std::string(texts::kNumberExpected) + std::string(promptOf(question));
  }
}

// Whether a question takes a decimal amount rather than a whole number.
inline bool takesAmount(Question question) {
  switch (question) {
    case Question::WeeklyRate:
    case Question::MonthlyRate:
    case Question::YearlyRate:
    case Question::HourlyRate:
    case Question::Hours:
    case Question::ExpenseAmount:
      return true;
    default:
      return false;
  }
}

// One answer of a script and the question it answers.
struct Step {
  const char* answer;
  Question question;
};
using Script = std::vector<Step>;

// The script's answers a line each, up to answer `end`, with `extra` as a
// line of its own before answer `at`.
inline std::string inputOf(const Script& script, std::size_t end,
                           std::size_t at = SIZE_MAX, std::string_view extra = "") {
  std::string input;
  for (std::size_t i = 0; i < end; ++i) {
    if (i == at) input.append(extra).append("\n");
    input.append(script[i].answer).append("\n");
  }
  return input;
}
inline std::string inputOf(const Script& script) {
  return inputOf(script, script.size());
}

// What one run of the dialogue printed and returned.
struct Session {
  std::string out;
  std::string err;
  int status = -1;
};

// Runs the dialogue on `input`, handed to it in reads of at most `chunk`
// bytes.
inline Session runSession(std::string_view input, std::size_t chunk = SIZE_MAX) {
  ScriptedCalls calls(input, chunk);
  Session session;
  session.status = runDialogue(calls);
  session.out = std::move(calls.output);
  session.err = std::move(calls.errors);
  return session;
}

// Every results table a session printed, without the dialogue around it.
inline std::vector<std::string> tablesOf(const std::string& out) {
  static constexpr std::string_view kTableStart = "\nTax Code \t   : ";
  std::vector<std::string> tables;
  for (std::size_t at = out.find(kTableStart); at != std::string::npos;
       at = out.find(kTableStart, at + 1))
    tables.push_back(out.substr(at, out.find(texts::kMenu, at) - at));
  return tables;
}

// The three cells of the row `label` ("Gross Pay", "Net Pay ") of a table,
// empty if the table has no such row.
using Cells = std::array<std::string, 3>;
inline Cells cellsOf(std::string_view table, std::string_view label) {
  const std::string start = " \n" + std::string(label) + "\t";
  const std::size_t at = table.find(start);
  if (at == std::string_view::npos) return {};
  std::string_view row = table.substr(at + start.size());
  row = row.substr(0, row.find(" \n"));
  if (row.ends_with(' ')) row.remove_suffix(1);
  Cells cells;
  for (std::size_t i = 0; i < 2; ++i) {
    const std::size_t end = row.find("\t\t");
    cells[i] = std::string(row.substr(0, end));
    row.remove_prefix(end == std::string_view::npos ? row.size() : end + 2);
  }
  cells[2] = std::string(row);
  return cells;
}

// Joins the pieces of an expected transcript.
template <typename... Pieces>
std::string cat(const Pieces&... pieces) {
  std::string joined;
  (joined.append(std::string_view(pieces)), ...);
  return joined;
}

// The prompts of one entry answered with weekly pay and no expenses.
inline std::string weeklyEntryPrompts() {
  using namespace texts;
  return cat(kTaxCode, kTaxLetter, kNicLetter, kPayType, kWeeklyRate, kAddExpense);
}
