// The results table: a header and one row per figure, in three columns.
#include <algorithm>
#include <cassert>
#include <charconv>
#include <cstring>
#include <iterator>
#include <span>

#include "calc/nic_letter.h"
#include "calc/pay_calculation.h"
#include "calc/tax_letter.h"
#include "report/cell_rounding.h"
#include "report/money_format.h"
#include "report/table_size.h"
#include "report/text_buffer.h"

namespace {

constexpr std::string_view kTaxCodeLabel = "\nTax Code \t   : ";
constexpr std::string_view kNicLetterLabel = "\nNIC Letter \t   : ";
constexpr std::string_view kColumnHeadings =
    " \n\n           \tWeekly  \tMonthly \tYearly";

// The amounts of the rows that are no money figure of the record: taxable
// pay, which the record holds in whole pounds, and the expense totals with
// the savings they leave of net pay, which only the table shows.
struct WorkedOutAmounts {
  MoneyTriple taxablePounds;
  MoneyTriple expenses;
  MoneyTriple savings;
};

// A row: its label, the addend its cells round with, and its amounts, a
// money figure of the record or one the table works out.
class Row {
 public:
  constexpr Row(std::string_view text, double rounding,
                MoneyTriple PayCalculation::*recorded)
      : label(text), addend(rounding), recorded_(recorded) {}
  constexpr Row(std::string_view text, double rounding,
                MoneyTriple WorkedOutAmounts::*workedOut)
      : label(text), addend(rounding), workedOut_(workedOut) {}

  [[nodiscard]] const MoneyTriple& amounts(const PayCalculation& record,
                                           const WorkedOutAmounts& workedOut) const {
    return recorded_ != nullptr ? record.*recorded_ : workedOut.*workedOut_;
  }

  std::string_view label;
  double addend;

 private:
  MoneyTriple PayCalculation::*recorded_ = nullptr;
  MoneyTriple WorkedOutAmounts::*workedOut_ = nullptr;
};

// The rows in the order they print; the last two, expenses and savings, only
// when the weekly expense total is above 0.
constexpr Row kRows[] = {
    {" \nGross Pay\t", kToNearestPenny, &PayCalculation::gross},
    {" \nTax Relief\t", kCutToPenny, &PayCalculation::allowance},
    {" \nTaxable Pay\t", kCutToPenny, &WorkedOutAmounts::taxablePounds},
    {" \nTax Paid\t", kToNearestPenny, &PayCalculation::tax},
    {" \nNIC Paid\t", kToNearestPenny, &PayCalculation::nic},
    {" \nNet Pay \t", kNetPayAddend, &PayCalculation::netPay},
    {" \nExpenses \t", kCutToPenny, &WorkedOutAmounts::expenses},
    {" \nSavings \t", kToNearestPenny, &WorkedOutAmounts::savings},
};
constexpr std::size_t kRowsWithoutExpenses = 6;

// The table's shape as report/table_size.h gives it, which whoever keeps
// room for a table goes by: the header at its widest ("-32768", "No Tax",
// "S"), the rows, their longest label, a cell for each period.
constexpr std::size_t kLongestCode = 6;
constexpr std::size_t kLongestLetterLabels = 6 + 1;
static_assert(taxLetterLabel(kTaxLetterNoTax).size() +
                  nicLetterLabel(kNicLetterS).size() ==
              kLongestLetterLabels);
static_assert(kTaxCodeLabel.size() + kLongestCode + 1 + kNicLetterLabel.size() +
                  kLongestLetterLabels + kColumnHeadings.size() ==
              kLongestTableHeader);
static_assert(std::size(kRows) == kMostRows);
static_assert([] {
  std::size_t longest = 0;
  for (const Row& row : kRows) longest = std::max(longest, row.label.size());
  return longest;
}() == kLongestRowLabel);
static_assert(kCellsInRow == kPeriods);

char* put(char* at, std::string_view text) {
  std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

// Where a cell stands in its row, which decides what follows it: two tabs
// after the weekly and monthly cells, a space after the yearly one.
enum class CellPlace { BeforeLast, Last };

char* putCellEnd(char* at, CellPlace place) {
  if (place == CellPlace::BeforeLast) {
    *at++ = '\t';
    *at++ = '\t';
  } else {
    *at++ = ' ';
  }
  return at;
}

// Writes one cell of `totalPence` at `at`, and the separator, keeping its
// whole pounds and pence in the record's scratch; returns the end of what it
// wrote, at most kLongestCell characters on.
char* putAmount(PayCalculation& record, char* at, CellPlace place,
                std::int64_t totalPence) {
  // cellPence never gives INT64_MIN, whose magnitude would not fit.
  assert(totalPence != INT64_MIN);
  // The digits are written from locals: a store through a char pointer may
  // alias the record, and would make every member be read again.
  const auto magnitude =
      static_cast<std::uint64_t>(totalPence < 0 ? -totalPence : totalPence);
  const std::uint64_t wholePounds = magnitude / 100;
  const auto penceOver = static_cast<unsigned>(magnitude % 100);
  record.pounds = static_cast<std::int64_t>(wholePounds);
  record.pence = static_cast<std::int32_t>(penceOver);
  return putCellEnd(putMoney(at, totalPence < 0, wholePounds, penceOver), place);
}

// The cell of `amount` rounded with its row's `addend`; NaN and amounts whose
// pence do not fit 64 bits print as a short text instead ("nan", "inf",
// "overflow", ...).
char* putCell(PayCalculation& record, char* at, CellPlace place, Money amount,
              double addend) {
  if (const std::optional<std::int64_t> totalPence = cellPence(amount, addend))
    return putAmount(record, at, place, *totalPence);
  return putCellEnd(put(at, unshownAmountText(amount)), place);
}

// Inlined into the loop over the rows: called, it made a recalculation of
// the batch take 4,180 instructions on the x87 rather than 3,941.
[[gnu::always_inline]] inline char* putRow(PayCalculation& record, char* at,
                                           const Row& row,
                                           const WorkedOutAmounts& workedOut) {
  const MoneyTriple& amounts = row.amounts(record, workedOut);
  at = put(at, row.label);
  at = putCell(record, at, CellPlace::BeforeLast, amounts[Weekly], row.addend);
  at = putCell(record, at, CellPlace::BeforeLast, amounts[Monthly], row.addend);
  return putCell(record, at, CellPlace::Last, amounts[Yearly], row.addend);
}

}  // namespace

void PayCalculation::printReport(TextBuffer& out, Money expensesWeekly,
                                 Money expensesMonthly, Money expensesYearly) {
  WorkedOutAmounts workedOut;
  for (Period p : kAllPeriods)
    workedOut.taxablePounds[p] = static_cast<Money>(taxable[p]);
  // Only the weekly expense total decides whether the expense rows show.
  const bool showsExpenses = expensesWeekly > 0;
  if (showsExpenses) {
    workedOut.expenses = {{expensesWeekly, expensesMonthly, expensesYearly}};
    for (Period p : kAllPeriods) workedOut.savings[p] = netPay[p] - workedOut.expenses[p];
  }

  char* const start = out.reserve(kLongestReport);
  char* at = put(start, kTaxCodeLabel);
  at = std::to_chars(at, at + kLongestCode, taxCode).ptr;
  *at++ = ' ';
  at = put(at, taxLetterLabel(taxLetter));
  at = put(at, kNicLetterLabel);
  at = put(at, nicLetterLabel(nicLetter));
  at = put(at, kColumnHeadings);
  const std::span<const Row> rows =
      std::span(kRows).first(showsExpenses ? std::size(kRows) : kRowsWithoutExpenses);
  for (const Row& row : rows) at = putRow(*this, at, row, workedOut);
  assert(static_cast<std::size_t>(at - start) <= kLongestReport);
  out.commit(at);
}

// Of `notLast`, only 1 means a cell before the last: any other value is the
// last cell's.
void PayCalculation::printAmount(TextBuffer& out, int notLast, std::int64_t totalPence) {
  const CellPlace place = notLast == 1 ? CellPlace::BeforeLast : CellPlace::Last;
  out.commit(putAmount(*this, out.reserve(kLongestCell), place, totalPence));
}
