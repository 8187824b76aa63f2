#pragma once

#include <string>
#include <string_view>

#include "calc_test_support.h"
#include "console/dialogue.h"
#include "memory_streams.h"
#include "report/text_buffer.h"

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
inline constexpr std::string_view kInputEnded =
    "paycalc: input ended before the entry was complete\n";
}  // namespace texts

// What one run of the dialogue printed and returned.
struct Session {
  std::string out;
  std::string err;
  int status = -1;
};

// Runs the dialogue on `input`, handed to it in reads of at most `chunk`
// bytes.
inline Session runSession(std::string_view input, std::size_t chunk = SIZE_MAX) {
  StringSource in(input, chunk);
  StringSink out;
  StringSink err;
  Session session;
  session.status = runDialogue(in, out, err);
  session.out = std::move(out.text);
  session.err = std::move(err.text);
  return session;
}

// The table the report prints for these answers, to compose transcripts.
inline std::string tableFor(std::int16_t code, std::int16_t letter, std::int16_t nic,
                            const MoneyTriple& gross, const MoneyTriple& expenses = {}) {
  PayCalculation record = calculated(code, letter, nic, gross);
  TextBuffer out;
  record.printReport(out, expenses[Weekly], expenses[Monthly], expenses[Yearly]);
  return std::string(out.view());
}

// The prompts of one entry answered with weekly pay and no expenses.
inline std::string weeklyEntryPrompts() {
  return std::string(texts::kTaxCode) + std::string(texts::kTaxLetter) +
         std::string(texts::kNicLetter) + std::string(texts::kPayType) +
         std::string(texts::kWeeklyRate) + std::string(texts::kAddExpense);
}

// Joins the pieces of an expected transcript.
template <typename... Pieces>
std::string cat(const Pieces&... pieces) {
  std::string joined;
  (joined.append(std::string_view(pieces)), ...);
  return joined;
}
