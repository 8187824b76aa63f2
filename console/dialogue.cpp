#include "console/dialogue.h"

#include <array>
#include <cassert>
#include <cstring>
#include <iterator>
#include <string_view>

#include "calc/allowance_tables.h"
#include "calc/nic_letter.h"
#include "calc/pay_calculation.h"
#include "calc/tax_letter.h"
#include "console/answer_reader.h"
#include "console/descriptor_stream.h"
#include "console/dialogue_state.h"
#include "console/message_line.h"
#include "console/pay_periods.h"
#include "console/pending_output.h"
#include "console/system_calls.h"
#include "extended/x87_control.h"

namespace {

// A question: its prompt, and how a message names it after "while asking".
struct Question {
  std::string_view prompt;
  std::string_view name;
};

constexpr Question kTaxCode = {"Tax Code\t: ", "for the tax code"};
constexpr std::string_view kTaxCodeRetry =
    "\nPlease enter a number between 1 and 1000 for the relevant Tax Code!! : ";
constexpr Question kTaxLetter = {"\nTax Letter (1)BR (2)D (3)DO (4)H (5)L (6)No Tax : ",
                                 "for the tax letter"};
constexpr std::string_view kTaxLetterRetry =
    "\nPlease enter a number between 1 and 6 for the relevant Tax Letter!!\n"
    "\nTax Letter (1)BR (2)D (3)DO (4)H (5)L (6)No Tax : ";
constexpr Question kNicLetter = {
    "\nNIC Letter (1)A (2)B (3)C (4)D (5)E (6)F (7)G (8)J (9)L (0)S : ",
    "for the NIC letter"};
// Letter S (0) is accepted although the message speaks of 1 to 9.
constexpr std::string_view kNicLetterRetry =
    "\nPlease enter a number between 1 and 9 for the relevant NIC Letter!!\n"
    "\n (1)A (2)B (3)C (4)D (5)E (6)F (7)G (8)J (9)L (0)S : ";
constexpr Question kPayType = {
    "\nPlease choose the type of calculation. (1)Hourly (2)Weekly (3)Monthly "
    "(4)Yearly : ",
    "for the type of calculation"};
constexpr Question kWeeklyRate = {"Weekly Rate  : ", "for the weekly rate"};
constexpr Question kMonthlyRate = {"Monthly Rate : ", "for the monthly rate"};
constexpr Question kYearlyRate = {"Yearly Rate  : ", "for the yearly rate"};
constexpr Question kHourlyRate = {"Hourly Rate : ", "for the hourly rate"};
constexpr Question kHours = {"Hours per Week : ", "for the hours per week"};
constexpr Question kAddExpense = {"\nDo you want to add an Expense? (1)Yes (0)No >>",
                                  "whether to add an expense"};
constexpr Question kExpenseAmount = {"Expense Amount : ", "for the expense amount"};
constexpr Question kOccurrence = {"Yearly Occurance : ", "for the yearly occurrence"};
constexpr Question kMenu = {
    "\n\n\n(1)Change Tax Code \n(2)Change Tax Letter \n(3)Change NIC \n"
    "(4)Change Pay Rate \n(5)Enter Expenses \n(6)New Entry\n(0)Quit \n? >>",
    "for the menu choice"};
constexpr std::string_view kNewEntry = "\n\n\n";
constexpr std::string_view kNumberExpected = "\nPlease enter a number!!\n";

// The dialogue's buffers, in the program's image: taken before anything is
// read, so that no answer or table ever waits on memory.
struct Buffers {
  std::array<char, AnswerReader::kBufferSize> input;
  std::array<char, PendingOutput::kCapacity> output;
};
Buffers buffers;
bool buffersInUse = false;

// How the dialogue comes to its end.
enum class Ending {
  Quit,           // the user chose to
  NoMoreAnswers,  // input ended or failed, or output was lost, while a question waited
};

class Dialogue {
 public:
  explicit Dialogue(SystemCalls& calls)
      : in_(kStandardInput, calls, failures_),
        out_(kStandardOutput, calls, failures_),
        err_(kStandardError, calls, messageFailures_),
        output_(out_, buffers.output),
        reader_(in_, output_, failures_, buffers.input) {}

  int run();

 private:
  // Each asks one question until it has its answer; false when no more
  // answers come first.
  using Ask = bool (Dialogue::*)();
  // The questions of an entry in the order they are asked; menu choices 1 to
  // 5 ask one of them again.
  static const Ask kQuestions[];

  bool askTaxCode();
  bool askTaxLetter();
  bool askNicLetter();
  bool askPayRate();
  bool askExpenses();
  void calculateAndPrint();

  bool askInRange(const Question& question, std::string_view retry, int low, int high,
                  std::int16_t& answer);
  template <typename T>
  bool askNumber(const Question& question, T& answer);
  void startAsking(const Question& question);
  bool refuse(std::string_view retry, bool discardLine);
  int end(Ending ending);
  int endAtQuestion();
  int fail(std::string_view what, int error, int status);

  // What failed of standard input and output. A message on standard error
  // that cannot be written has nowhere to be reported: its sink notes into a
  // record of its own, which nothing reads.
  FailureRecord failures_;
  FailureRecord messageFailures_;
  DescriptorSource in_;
  DescriptorSink out_;
  DescriptorSink err_;
  PendingOutput output_;
  AnswerReader reader_;
  DialogueState state_;
  PayCalculation calculation_;
  // The question waiting for an answer, and the answer it last refused, if
  // it has refused one since it was asked.
  const Question* asking_ = nullptr;
  bool refused_ = false;
  AnswerExcerpt refusedAnswer_;
};

const Dialogue::Ask Dialogue::kQuestions[] = {
    &Dialogue::askTaxCode, &Dialogue::askTaxLetter, &Dialogue::askNicLetter,
    &Dialogue::askPayRate, &Dialogue::askExpenses};

int Dialogue::run() {
  constexpr int kQuestionCount = static_cast<int>(std::size(kQuestions));
  for (;;) {
    state_.expenses = {};
    for (Ask ask : kQuestions)
      if (!(this->*ask)()) return end(Ending::NoMoreAnswers);
    for (;;) {
      calculateAndPrint();
      if (!askNumber(kMenu, state_.menuChoice)) return end(Ending::NoMoreAnswers);
      const int choice = state_.menuChoice;
      if (choice == 0) return end(Ending::Quit);
      if (choice < 1 || choice > kQuestionCount) break;  // any other number: new entry
      if (!(this->*kQuestions[choice - 1])()) return end(Ending::NoMoreAnswers);
    }
    output_.append(kNewEntry);
  }
}

bool Dialogue::askTaxCode() {
  return askInRange(kTaxCode, kTaxCodeRetry, 1, kMaxTaxCode, state_.taxCode);
}

bool Dialogue::askTaxLetter() {
  return askInRange(kTaxLetter, kTaxLetterRetry, kTaxLetterBR, kTaxLetterNoTax,
                    state_.taxLetter);
}

bool Dialogue::askNicLetter() {
  return askInRange(kNicLetter, kNicLetterRetry, kNicLetterS, kNicLetterL,
                    state_.nicLetter);
}

// The gross pay changes only once every rate it needs is given.
bool Dialogue::askPayRate() {
  if (!askNumber(kPayType, state_.payType)) return false;
  MoneyTriple& gross = state_.gross;
  Money rate = 0;
  switch (state_.payType) {
    case kPayWeekly:
      if (!askNumber(kWeeklyRate, rate)) return false;
      gross = grossFromWeekly(rate);
      return true;
    case kPayMonthly:
      if (!askNumber(kMonthlyRate, rate)) return false;
      gross = grossFromMonthly(rate);
      return true;
    case kPayYearly:
      if (!askNumber(kYearlyRate, rate)) return false;
      gross = grossFromYearly(rate);
      return true;
    default:  // hourly, and any pay type not listed
      if (!askNumber(kHourlyRate, state_.hourlyRate) ||
          !askNumber(kHours, state_.hoursPerWeek))
        return false;
      gross = grossFromHourly(state_.hourlyRate, state_.hoursPerWeek);
      return true;
  }
}

bool Dialogue::askExpenses() {
  for (;;) {
    if (!askNumber(kAddExpense, state_.addExpense)) return false;
    if (state_.addExpense != 1) return true;
    if (!askNumber(kExpenseAmount, state_.expenseAmount) ||
        !askNumber(kOccurrence, state_.yearlyOccurrence))
      return false;
    const MoneyTriple expense =
        spreadExpense(state_.expenseAmount, state_.yearlyOccurrence);
    for (Period p : kAllPeriods) state_.expenses[p] += expense[p];
  }
}

void Dialogue::calculateAndPrint() {
  const MoneyTriple& gross = state_.gross;
  calculation_.calculate(state_.taxCode, state_.taxLetter, state_.nicLetter,
                         gross[Weekly], gross[Monthly], gross[Yearly]);
  const ExpenseTotals& expenses = state_.expenses;
  calculation_.printReport(output_.makeRoomForTable(), expenses[Weekly],
                           expenses[Monthly], expenses[Yearly]);
  output_.sendIfLarge();
}

// Asks until a whole number from `low` to `high` is given; any other answer,
// usable or not, brings `retry`.
bool Dialogue::askInRange(const Question& question, std::string_view retry, int low,
                          int high, std::int16_t& answer) {
  startAsking(question);
  for (;;) {
    std::int16_t value = 0;
    const Reading reading = reader_.read(value);
    if (reading == Reading::Ended) return false;
    if (reading == Reading::Given && value >= low && value <= high) {
      answer = value;
      return true;
    }
    if (!refuse(retry, reading == Reading::Unusable)) return false;
  }
}

// Asks until a number is given, saying a number is expected after each
// unusable answer.
template <typename T>
bool Dialogue::askNumber(const Question& question, T& answer) {
  startAsking(question);
  for (;;) {
    switch (reader_.read(answer)) {
      case Reading::Given:
        return true;
      case Reading::Ended:
        return false;
      case Reading::Unusable:
        output_.append(kNumberExpected);
        if (!refuse(question.prompt, true)) return false;
        break;
    }
  }
}

void Dialogue::startAsking(const Question& question) {
  asking_ = &question;
  refused_ = false;
  reader_.rememberPrompt(question.prompt);
  output_.append(question.prompt);
}

// Says at once that the answer just read is refused and asks again with
// `retry`. An unusable answer is discarded with the rest of its line, as it
// arrives, so that every retry consumes input; a number out of range leaves
// the answers after it on its line. False when no more answers come before
// the line's end.
bool Dialogue::refuse(std::string_view retry, bool discardLine) {
  refused_ = true;
  refusedAnswer_ = reader_.lastAnswer();
  output_.append(retry);
  return !discardLine || reader_.discardLine();
}

// The one way out: sends what is pending, closes standard output (only then
// is all of it known to be kept), and turns the record of failures into the
// exit status and its message. The first failure is the cause. A failed
// read is always first, since nothing is read once output is lost; output
// lost after it comes second (the end of the prompt's line cannot be
// written to a terminal that has hung up). Then lost output; then, when no
// more answers came, whether the dialogue was waiting at the menu with
// nothing refused, which is as good as choosing to quit.
int Dialogue::end(Ending ending) {
  // No prompt is left open at a terminal, whether input ended or failed: the
  // message, or the shell's prompt, starts a line of its own.
  if (ending == Ending::NoMoreAnswers && output_.isTerminal()) output_.append("\n");
  output_.send();
  out_.close();
  if (failures_.readFailed()) {
    return fail("error reading standard input: ", failures_.readError(),
                kReadErrorStatus);
  }
  if (failures_.outputLost())
    return fail("write error: ", failures_.writeError(), kWriteErrorStatus);
  if (ending == Ending::Quit || (asking_ == &kMenu && !refused_)) return kQuitStatus;
  return endAtQuestion();
}

// One line on the error output: the question input ended at and, if it had
// refused an answer since it was asked, that answer.
int Dialogue::endAtQuestion() {
  MessageLine line;
  line.append("paycalc: input ended while asking ").append(asking_->name);
  if (refused_) line.append(", after the refused answer ").appendQuoted(refusedAnswer_);
  err_.write(line.finish());
  return kInputEndedStatus;
}

// One line on the error output: what failed and the system's reason.
int Dialogue::fail(std::string_view what, int error, int status) {
  MessageLine line;
  line.append("paycalc: ").append(what).append(std::strerror(error));
  err_.write(line.finish());
  return status;
}

}  // namespace

int runDialogue(SystemCalls& calls) {
  assert(!buffersInUse && "one dialogue at a time");
  buffersInUse = true;
  useX87ExtendedPrecision();  // whatever precision the process started with
  Dialogue dialogue(calls);
  const int status = dialogue.run();
  buffersInUse = false;
  return status;
}
