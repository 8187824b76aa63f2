#include "console/dialogue.h"

#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

#include "calc/allowance_tables.h"
#include "calc/nic_letter.h"
#include "calc/pay_calculation.h"
#include "calc/tax_letter.h"
#include "console/answer_reader.h"
#include "console/byte_stream.h"
#include "console/dialogue_state.h"
#include "console/pay_periods.h"
#include "console/pending_output.h"

namespace {

constexpr std::string_view kTaxCodePrompt = "Tax Code\t: ";
constexpr std::string_view kTaxCodeRetry =
    "\nPlease enter a number between 1 and 1000 for the relevant Tax Code!! : ";
constexpr std::string_view kTaxLetterPrompt =
    "\nTax Letter (1)BR (2)D (3)DO (4)H (5)L (6)No Tax : ";
constexpr std::string_view kTaxLetterRetry =
    "\nPlease enter a number between 1 and 6 for the relevant Tax Letter!!\n"
    "\nTax Letter (1)BR (2)D (3)DO (4)H (5)L (6)No Tax : ";
constexpr std::string_view kNicLetterPrompt =
    "\nNIC Letter (1)A (2)B (3)C (4)D (5)E (6)F (7)G (8)J (9)L (0)S : ";
// Letter S (0) is accepted although the message speaks of 1 to 9.
constexpr std::string_view kNicLetterRetry =
    "\nPlease enter a number between 1 and 9 for the relevant NIC Letter!!\n"
    "\n (1)A (2)B (3)C (4)D (5)E (6)F (7)G (8)J (9)L (0)S : ";
constexpr std::string_view kPayTypePrompt =
    "\nPlease choose the type of calculation. (1)Hourly (2)Weekly (3)Monthly "
    "(4)Yearly : ";
constexpr std::string_view kWeeklyRatePrompt = "Weekly Rate  : ";
constexpr std::string_view kMonthlyRatePrompt = "Monthly Rate : ";
constexpr std::string_view kYearlyRatePrompt = "Yearly Rate  : ";
constexpr std::string_view kHourlyRatePrompt = "Hourly Rate : ";
constexpr std::string_view kHoursPrompt = "Hours per Week : ";
constexpr std::string_view kAddExpensePrompt =
    "\nDo you want to add an Expense? (1)Yes (0)No >>";
constexpr std::string_view kExpenseAmountPrompt = "Expense Amount : ";
constexpr std::string_view kOccurrencePrompt = "Yearly Occurance : ";
constexpr std::string_view kMenuPrompt =
    "\n\n\n(1)Change Tax Code \n(2)Change Tax Letter \n(3)Change NIC \n"
    "(4)Change Pay Rate \n(5)Enter Expenses \n(6)New Entry\n(0)Quit \n? >>";
constexpr std::string_view kNewEntry = "\n\n\n";
constexpr std::string_view kNumberExpected = "\nPlease enter a number!!\n";
constexpr std::string_view kInputEnded =
    "paycalc: input ended before the entry was complete\n";
constexpr std::string_view kWriteError = "write error: ";
constexpr std::string_view kReadError = "error reading standard input: ";

enum class Answer { Given, Unusable, Ended };

class Dialogue {
 public:
  Dialogue(ByteSource& in, ByteSink& out, ByteSink& err)
      : output_(out), reader_(in, output_), err_(err) {}

  int run();

 private:
  using Question = void (Dialogue::*)();
  // The questions of an entry in the order they are asked; menu choices 1 to
  // 5 ask one of them again.
  static const Question kQuestions[];

  void askTaxCode();
  void askTaxLetter();
  void askNicLetter();
  void askPayRate();
  void askExpenses();
  void calculateAndPrint();

  bool askInRange(std::string_view prompt, std::string_view retry, int low, int high,
                  std::int16_t& answer);
  template <typename T>
  bool askNumber(std::string_view prompt, T& answer);
  template <typename T>
  Answer read(T& answer);
  void write(std::string_view text);
  int end(bool midEntry);
  int fail(std::string_view what, int error, int status);

  PendingOutput output_;
  AnswerReader reader_;
  ByteSink& err_;
  DialogueState state_;
  PayCalculation calculation_;
  bool inputEnded_ = false;
};

const Dialogue::Question Dialogue::kQuestions[] = {
    &Dialogue::askTaxCode, &Dialogue::askTaxLetter, &Dialogue::askNicLetter,
    &Dialogue::askPayRate, &Dialogue::askExpenses};

int Dialogue::run() {
  constexpr int kQuestionCount = static_cast<int>(std::size(kQuestions));
  for (;;) {
    state_.expenses = {};
    for (Question ask : kQuestions) {
      (this->*ask)();
      if (inputEnded_) return end(true);
    }
    for (;;) {
      calculateAndPrint();
      // End of input at the menu is as good as choosing to quit.
      if (!askNumber(kMenuPrompt, state_.menuChoice)) return end(false);
      const int choice = state_.menuChoice;
      if (choice == 0) return end(false);
      if (choice < 1 || choice > kQuestionCount) break;  // any other number: new entry
      (this->*kQuestions[choice - 1])();
      if (inputEnded_) return end(true);
    }
    write(kNewEntry);
  }
}

void Dialogue::askTaxCode() {
  askInRange(kTaxCodePrompt, kTaxCodeRetry, 1, kMaxTaxCode, state_.taxCode);
}

void Dialogue::askTaxLetter() {
  askInRange(kTaxLetterPrompt, kTaxLetterRetry, kTaxLetterBR, kTaxLetterNoTax,
             state_.taxLetter);
}

void Dialogue::askNicLetter() {
  askInRange(kNicLetterPrompt, kNicLetterRetry, kNicLetterS, kNicLetterL,
             state_.nicLetter);
}

void Dialogue::askPayRate() {
  if (!askNumber(kPayTypePrompt, state_.payType)) return;
  MoneyTriple& gross = state_.gross;
  Money rate = 0;
  switch (state_.payType) {
    case kPayWeekly:
      if (askNumber(kWeeklyRatePrompt, rate)) gross = grossFromWeekly(rate);
      break;
    case kPayMonthly:
      if (askNumber(kMonthlyRatePrompt, rate)) gross = grossFromMonthly(rate);
      break;
    case kPayYearly:
      if (askNumber(kYearlyRatePrompt, rate)) gross = grossFromYearly(rate);
      break;
    default:  // hourly, and any pay type not listed
      if (askNumber(kHourlyRatePrompt, state_.hourlyRate) &&
          askNumber(kHoursPrompt, state_.hoursPerWeek))
        gross = grossFromHourly(state_.hourlyRate, state_.hoursPerWeek);
      break;
  }
}

void Dialogue::askExpenses() {
  for (;;) {
    if (!askNumber(kAddExpensePrompt, state_.addExpense)) return;
    if (state_.addExpense != 1) return;
    if (!askNumber(kExpenseAmountPrompt, state_.expenseAmount)) return;
    if (!askNumber(kOccurrencePrompt, state_.yearlyOccurrence)) return;
    const Money times = state_.yearlyOccurrence;
    ExpenseTotals& totals = state_.expenses;
    totals[Weekly] += times * state_.expenseAmount * kOneFiftySecond;
    totals[Monthly] += times * state_.expenseAmount * kOneTwelfth;
    totals[Yearly] += times * state_.expenseAmount;
  }
}

void Dialogue::calculateAndPrint() {
  const MoneyTriple& gross = state_.gross;
  calculation_.calculate(state_.taxCode, state_.taxLetter, state_.nicLetter,
                         gross[Weekly], gross[Monthly], gross[Yearly]);
  const ExpenseTotals& expenses = state_.expenses;
  calculation_.printReport(output_.text(), expenses[Weekly], expenses[Monthly],
                           expenses[Yearly]);
  output_.sendIfLarge();
}

// Asks until a whole number from `low` to `high` is given; any other answer,
// usable or not, brings `retry`. Returns false when input ends.
bool Dialogue::askInRange(std::string_view prompt, std::string_view retry, int low,
                          int high, std::int16_t& answer) {
  write(prompt);
  for (;;) {
    std::int16_t value = 0;
    const Answer given = read(value);
    if (given == Answer::Ended) return false;
    if (given == Answer::Given && value >= low && value <= high) {
      answer = value;
      return true;
    }
    write(retry);
  }
}

// Asks until a number is given, saying a number is expected after each
// unusable answer. Returns false when input ends.
template <typename T>
bool Dialogue::askNumber(std::string_view prompt, T& answer) {
  write(prompt);
  for (;;) {
    switch (read(answer)) {
      case Answer::Given:
        return true;
      case Answer::Ended:
        return false;
      case Answer::Unusable:
        write(kNumberExpected);
        write(prompt);
        break;
    }
  }
}

// The one read of the dialogue. An unusable answer leaves `answer` as it was
// and is discarded with the rest of its line, so every retry consumes input;
// the end of input, a failed read or lost output end the dialogue.
template <typename T>
Answer Dialogue::read(T& answer) {
  switch (reader_.read(answer)) {
    case Reading::Given:
      return Answer::Given;
    case Reading::Unusable:
      if (reader_.discardLine()) return Answer::Unusable;
      break;
    case Reading::Ended:
      break;
  }
  inputEnded_ = true;
  return Answer::Ended;
}

void Dialogue::write(std::string_view text) {
  output_.append(text);
  output_.sendIfLarge();
}

// Sends what is pending and gives the exit status: a lost output or a failed
// read first, then whether the entry was complete when input ended.
int Dialogue::end(bool midEntry) {
  if (!output_.send()) return fail(kWriteError, output_.error(), kWriteErrorStatus);
  if (reader_.error() != 0) return fail(kReadError, reader_.error(), kReadErrorStatus);
  if (!midEntry) return kQuitStatus;
  err_.write(kInputEnded);
  return kInputEndedStatus;
}

// One line on the error output: what failed and the system's reason.
int Dialogue::fail(std::string_view what, int error, int status) {
  std::string line = "paycalc: ";
  line.append(what).append(std::strerror(error)).append("\n");
  err_.write(line);
  return status;
}

}  // namespace

int runDialogue(ByteSource& in, ByteSink& out, ByteSink& err) {
  Dialogue dialogue(in, out, err);
  return dialogue.run();
}
