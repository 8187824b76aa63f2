// The results table: a header and one row per figure, in three columns.
#include <ostream>

#include "calc/letters.h"
#include "calc/pay_calculation.h"
#include "report/money_format.h"

namespace {

// Weekly and monthly cells are followed by two tabs, the yearly one by a space.
void appendCellEnd(std::string& out, int notLast) {
  out += notLast == 1 ? "\t\t" : " ";
}

}  // namespace

void PayCalculation::printReport(std::ostream& out, Money expensesWeekly,
                                 Money expensesMonthly, Money expensesYearly) {
  std::string text;
  text.reserve(512);
  text += "\nTax Code \t   : ";
  appendInteger(text, taxCode);
  text += ' ';
  text += taxLetterLabel(taxLetter);
  text += "\nNIC Letter \t   : ";
  text += nicLetterLabel(nicLetter);
  text += " \n\n           \tWeekly  \tMonthly \tYearly";

  MoneyTriple taxablePounds;
  for (Period p : kAllPeriods) taxablePounds[p] = taxable[p];
  appendRow(text, " \nGross Pay\t", gross, kToNearestPenny);
  appendRow(text, " \nTax Relief\t", allowance, kCutToPenny);
  appendRow(text, " \nTaxable Pay\t", taxablePounds, kCutToPenny);
  appendRow(text, " \nTax Paid\t", tax, kToNearestPenny);
  appendRow(text, " \nNIC Paid\t", nic, kToNearestPenny);
  appendRow(text, " \nNet Pay \t", netPay, kNetPayAddend);

  // Only the weekly total decides whether the expense rows are shown.
  if (expensesWeekly > 0) {
    const MoneyTriple expenses = {{expensesWeekly, expensesMonthly, expensesYearly}};
    MoneyTriple savings;
    for (Period p : kAllPeriods) savings[p] = netPay[p] - expenses[p];
    appendRow(text, " \nExpenses \t", expenses, kCutToPenny);
    appendRow(text, " \nSavings \t", savings, kToNearestPenny);
  }
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

void PayCalculation::appendRow(std::string& out, const char* label,
                               const MoneyTriple& amounts, double addend) {
  out += label;
  for (Period p : kAllPeriods) printCell(out, p == Yearly ? 0 : 1, amounts[p], addend);
}

void PayCalculation::printCell(std::string& out, int notLast, Money amount,
                               double addend) {
  std::int64_t totalPence = 0;
  if (cellPence(amount, addend, totalPence)) {
    printAmount(out, notLast, totalPence);
    return;
  }
  out += unshownAmountText(amount);
  appendCellEnd(out, notLast);
}

void PayCalculation::printAmount(std::string& out, int notLast, std::int64_t totalPence) {
  // Negative totals never reach INT64_MIN, so the magnitude always fits.
  const std::int64_t magnitude = totalPence < 0 ? -totalPence : totalPence;
  pounds = magnitude / 100;
  pence = static_cast<std::int32_t>(magnitude % 100);
  if (totalPence < 0) out += '-';
  appendInteger(out, pounds);
  out += pence < 10 ? ".0" : ".";
  appendInteger(out, pence);
  appendCellEnd(out, notLast);
}
