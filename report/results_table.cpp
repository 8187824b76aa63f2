// The results table: a header and one row per figure, in three columns.
#include <cassert>
#include <charconv>
#include <cstring>
#include <iterator>
#include <utility>

#include "calc/nic_letter.h"
#include "calc/pay_calculation.h"
#include "calc/tax_letter.h"
#include "report/money_format.h"
#include "report/text_buffer.h"

namespace {

constexpr std::string_view kTaxCodeLabel = "\nTax Code \t   : ";
constexpr std::string_view kNicLetterLabel = "\nNIC Letter \t   : ";
constexpr std::string_view kColumnHeadings =
    " \n\n           \tWeekly  \tMonthly \tYearly";

struct RowShape {
  std::string_view label;
  double addend;
};

// The rows in the order they print; the last two, expenses and savings, only
// when the weekly expense total is above 0.
constexpr RowShape kRows[] = {
    {" \nGross Pay\t", kToNearestPenny}, {" \nTax Relief\t", kCutToPenny},
    {" \nTaxable Pay\t", kCutToPenny},   {" \nTax Paid\t", kToNearestPenny},
    {" \nNIC Paid\t", kToNearestPenny},  {" \nNet Pay \t", kNetPayAddend},
    {" \nExpenses \t", kCutToPenny},     {" \nSavings \t", kToNearestPenny},
};
constexpr std::size_t kRowsWithoutExpenses = 6;
static_assert(std::size(kRows) == kRowsWithoutExpenses + 2);

// The most a table can take, from its shape: the header with the widest code
// and labels ("-32768", "No Tax"), then every row with its widest cells.
// printReport asks for this much room once and writes the table in place.
constexpr std::size_t kLongestCode = 6;
constexpr std::size_t kLongestLetterLabels = 6 + 1;
constexpr std::size_t kLongestTable = [] {
  std::size_t size = kTaxCodeLabel.size() + kLongestCode + 1 + kNicLetterLabel.size() +
                     kLongestLetterLabels + kColumnHeadings.size();
  for (const RowShape& row : kRows) size += row.label.size() + kPeriods * kLongestCell;
  return size;
}();
static_assert(kLongestTable <= kLongestReport);
static_assert(taxLetterLabel(kTaxLetterNoTax).size() +
                  nicLetterLabel(kNicLetterS).size() <=
              kLongestLetterLabels);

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
  if (totalPence < 0) *at++ = '-';
  at = std::to_chars(at, at + kMostPoundDigits, wholePounds).ptr;
  *at++ = '.';
  *at++ = static_cast<char>('0' + penceOver / 10);  // a 0 before pence below 10
  *at++ = static_cast<char>('0' + penceOver % 10);
  return putCellEnd(at, place);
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

char* putRow(PayCalculation& record, char* at, const MoneyTriple& amounts,
             double addend) {
  at = putCell(record, at, CellPlace::BeforeLast, amounts[Weekly], addend);
  at = putCell(record, at, CellPlace::BeforeLast, amounts[Monthly], addend);
  return putCell(record, at, CellPlace::Last, amounts[Yearly], addend);
}

}  // namespace

void PayCalculation::printReport(TextBuffer& out, Money expensesWeekly,
                                 Money expensesMonthly, Money expensesYearly) {
  MoneyTriple taxablePounds;
  for (Period p : kAllPeriods) taxablePounds[p] = static_cast<Money>(taxable[p]);
  const MoneyTriple expenses = {{expensesWeekly, expensesMonthly, expensesYearly}};
  MoneyTriple savings;
  for (Period p : kAllPeriods) savings[p] = netPay[p] - expenses[p];
  const MoneyTriple* const amounts[] = {&gross, &allowance, &taxablePounds, &tax,
                                        &nic,   &netPay,    &expenses,      &savings};
  static_assert(std::size(amounts) == std::size(kRows));

  char* const start = out.reserve(kLongestTable);
  char* at = put(start, kTaxCodeLabel);
  at = std::to_chars(at, at + kLongestCode, taxCode).ptr;
  *at++ = ' ';
  at = put(at, taxLetterLabel(taxLetter));
  at = put(at, kNicLetterLabel);
  at = put(at, nicLetterLabel(nicLetter));
  at = put(at, kColumnHeadings);
  // The rows named at compile time, so that each label is copied as the
  // constant it is.
  const auto printRows = [&]<std::size_t... kRow>(std::index_sequence<kRow...>) {
    ((at = putRow(*this, put(at, kRows[kRow].label), *amounts[kRow], kRows[kRow].addend)),
     ...);
  };
  printRows(std::make_index_sequence<kRowsWithoutExpenses>());
  // Only the weekly expense total decides whether the expense rows show.
  if (expensesWeekly > 0)
    printRows(std::index_sequence<kRowsWithoutExpenses, kRowsWithoutExpenses + 1>());
  assert(static_cast<std::size_t>(at - start) <= kLongestTable);
  out.commit(at);
}

// Of `notLast`, only 1 means a cell before the last: any other value is the
// last cell's.
void PayCalculation::printAmount(TextBuffer& out, int notLast, std::int64_t totalPence) {
  const CellPlace place = notLast == 1 ? CellPlace::BeforeLast : CellPlace::Last;
  out.commit(putAmount(*this, out.reserve(kLongestCell), place, totalPence));
}
