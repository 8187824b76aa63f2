// The results table: a header and one row per figure, in three columns.
#include <cstring>
#include <iterator>

#include "calc/letters.h"
#include "calc/pay_calculation.h"
#include "report/money_format.h"
#include "report/table_text.h"

namespace {

// Weekly and monthly cells are followed by two tabs, the yearly one by a space.
void appendCellEnd(TableText& out, int notLast) {
  if (notLast == 1) {
    out.append("\t\t");
  } else {
    out.append(' ');
  }
}

// "00" to "99", so that digits are written two at a time.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

char* writeTwoDigits(char* at, unsigned value) {
  std::memcpy(at, kDigitPairs + std::size_t{2} * value, 2);
  return at + 2;
}

// The most digits a 64-bit number has.
constexpr std::size_t kMostDigits = 20;

// Writes `value` in decimal at `at`, with no separators whatever the locale,
// and returns the end; may write up to kMostDigits characters beyond that end.
// The digits are formed backwards, two at a time, then moved as one block,
// which spares counting them first.
char* writeDecimal(char* at, std::uint64_t value) {
  char digits[2 * kMostDigits] = {};
  char* const end = digits + kMostDigits;
  char* first = end;
  for (; value >= 100; value /= 100)
    writeTwoDigits(first -= 2, static_cast<unsigned>(value % 100));
  if (value >= 10) {
    writeTwoDigits(first -= 2, static_cast<unsigned>(value));
  } else {
    *--first = static_cast<char>('0' + value);
  }
  std::memcpy(at, first, kMostDigits);
  return at + (end - first);
}

void appendInteger(TableText& out, std::uint64_t value) {
  char* at = out.reserve(2 * kMostDigits);
  if (at != nullptr) out.commit(writeDecimal(at, value));
}

}  // namespace

void PayCalculation::printReport(std::string& out, Money expensesWeekly,
                                 Money expensesMonthly, Money expensesYearly) {
  TableText text;
  text.append("\nTax Code \t   : ");
  appendInteger(text, static_cast<std::uint64_t>(taxCode));
  text.append(' ');
  text.append(taxLetterLabel(taxLetter));
  text.append("\nNIC Letter \t   : ");
  text.append(nicLetterLabel(nicLetter));
  text.append(" \n\n           \tWeekly  \tMonthly \tYearly");

  MoneyTriple taxablePounds;
  for (Period p : kAllPeriods) taxablePounds[p] = taxable[p];
  const MoneyTriple expenses = {{expensesWeekly, expensesMonthly, expensesYearly}};
  MoneyTriple savings;
  for (Period p : kAllPeriods) savings[p] = netPay[p] - expenses[p];

  struct Row {
    std::string_view label;
    const MoneyTriple& amounts;
    double addend;
  };
  const Row rows[] = {
      {" \nGross Pay\t", gross, kToNearestPenny},
      {" \nTax Relief\t", allowance, kCutToPenny},
      {" \nTaxable Pay\t", taxablePounds, kCutToPenny},
      {" \nTax Paid\t", tax, kToNearestPenny},
      {" \nNIC Paid\t", nic, kToNearestPenny},
      {" \nNet Pay \t", netPay, kNetPayAddend},
      {" \nExpenses \t", expenses, kCutToPenny},
      {" \nSavings \t", savings, kToNearestPenny},
  };
  // The last two rows, expenses and savings, only when the weekly expense
  // total is above 0; no other column decides.
  constexpr std::size_t kRowsWithoutExpenses = 6;
  const std::size_t shown = expensesWeekly > 0 ? std::size(rows) : kRowsWithoutExpenses;
  for (std::size_t i = 0; i < shown; ++i) {
    text.append(rows[i].label);
    appendCells(text, rows[i].amounts, rows[i].addend);
  }
  out += text.view();
}

void PayCalculation::appendCells(TableText& out, const MoneyTriple& amounts,
                                 double addend) {
  for (Period p : kAllPeriods) printCell(out, p == Yearly ? 0 : 1, amounts[p], addend);
}

void PayCalculation::printCell(TableText& out, int notLast, Money amount, double addend) {
  std::int64_t totalPence = 0;
  if (cellPence(amount, addend, totalPence)) {
    printAmount(out, notLast, totalPence);
    return;
  }
  out.append(unshownAmountText(amount));
  appendCellEnd(out, notLast);
}

void PayCalculation::printAmount(TableText& out, int notLast, std::int64_t totalPence) {
  // A sign, the pounds (written with up to kMostDigits characters to spare),
  // the point, the pence and two tabs.
  constexpr std::size_t kLongestCell = 1 + 2 * kMostDigits + 1 + 2 + 2;
  char* at = out.reserve(kLongestCell);
  if (at == nullptr) return;
  // Negative totals never reach INT64_MIN, so the magnitude always fits.
  const std::int64_t magnitude = totalPence < 0 ? -totalPence : totalPence;
  pounds = magnitude / 100;
  pence = static_cast<std::int32_t>(magnitude % 100);
  if (totalPence < 0) *at++ = '-';
  at = writeDecimal(at, static_cast<std::uint64_t>(pounds));
  *at++ = '.';
  at = writeTwoDigits(at, static_cast<unsigned>(pence));  // a 0 before pence below 10
  if (notLast == 1) {
    *at++ = '\t';
    *at++ = '\t';
  } else {
    *at++ = ' ';
  }
  out.commit(at);
}
