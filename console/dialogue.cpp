#include "console/dialogue.h"

#include <iostream>
#include <string_view>

#include "calc/allowance_tables.h"
#include "calc/letters.h"
#include "calc/pay_calculation.h"
#include "console/answer_reader.h"
#include "console/dialogue_state.h"
#include "console/pay_periods.h"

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

enum class Answer { Given, Unusable, Ended };

class Dialogue {
 public:
  // Answers are read from the input's buffer directly, the same way
  // whatever locale the caller set on the stream.
  Dialogue(std::istream& in, std::ostream& out, std::ostream& err)
      : reader_(*in.rdbuf()), out_(out), err_(err) {}

  int run();

 private:
  using Question = void (Dialogue::*)();
  // The five questions of an entry in the order they are asked; menu
  // choices 1 to 5 ask one of them again.
  static const Question kQuestions[5];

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
  void sendPending();
  int quit();
  int inputEndedMidEntry();

  AnswerReader reader_;
  std::ostream& out_;
  std::ostream& err_;
  // Output not yet handed to `out_`: it goes on in one piece when the
  // dialogue would wait for input, when it grows large, and at the end.
  std::string pending_;
  DialogueState state_;
  PayCalculation calculation_;
  bool inputEnded_ = false;
};

const Dialogue::Question Dialogue::kQuestions[5] = {
    &Dialogue::askTaxCode, &Dialogue::askTaxLetter, &Dialogue::askNicLetter,
    &Dialogue::askPayRate, &Dialogue::askExpenses};

int Dialogue::run() {
  for (;;) {
    state_.expenses = {};
    for (Question ask : kQuestions) {
      (this->*ask)();
      if (inputEnded_) return inputEndedMidEntry();
    }
    for (;;) {
      calculateAndPrint();
      // End of input at the menu is as good as choosing to quit.
      if (!askNumber(kMenuPrompt, state_.menuChoice)) return quit();
      const int choice = state_.menuChoice;
      if (choice == 0) return quit();
      if (choice < 1 || choice > 5) break;  // any other number: new entry
      (this->*kQuestions[choice - 1])();
      if (inputEnded_) return inputEndedMidEntry();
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
  askInRange(kNicLetterPrompt, kNicLetterRetry, kNicLetterS, kLastNicLetter,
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
  calculation_.printReport(pending_, expenses[Weekly], expenses[Monthly],
                           expenses[Yearly]);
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

// The one read of the dialogue. An unusable answer (not a number, or out of
// the type's range) leaves `answer` as it was and discards the rest of its
// line, so every retry consumes input; end of input ends the dialogue.
template <typename T>
Answer Dialogue::read(T& answer) {
  // The prompt must be on screen before the program waits for an answer;
  // answers already buffered, as from a script, need no flush each.
  if (!reader_.answerBuffered()) {
    sendPending();
    out_.flush();
  }
  const Extraction got = reader_.read(answer);
  if (got.usable) return Answer::Given;
  if (!got.reachedEnd && reader_.discardLine()) return Answer::Unusable;
  inputEnded_ = true;
  return Answer::Ended;
}

void Dialogue::write(std::string_view text) {
  constexpr std::size_t kPendingLimit = std::size_t{64} * 1024;
  pending_ += text;
  if (pending_.size() >= kPendingLimit) sendPending();
}

void Dialogue::sendPending() {
  out_.write(pending_.data(), static_cast<std::streamsize>(pending_.size()));
  pending_.clear();
}

int Dialogue::quit() {
  sendPending();
  out_.flush();
  return 0;
}

int Dialogue::inputEndedMidEntry() {
  sendPending();
  out_.flush();
  err_ << kInputEnded << std::flush;
  return 1;
}

}  // namespace

int runDialogue(std::istream& in, std::ostream& out, std::ostream& err) {
  Dialogue dialogue(in, out, err);
  return dialogue.run();
}

int runDialogue(std::istream& in, std::ostream& out) {
  return runDialogue(in, out, std::cerr);
}
