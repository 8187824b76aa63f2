#include "report/table_figures.h"

namespace {

RowFigures rowFigures(const MoneyTriple& amounts, Money addend) {
  return {{cellFigure(amounts[Weekly], addend), cellFigure(amounts[Monthly], addend),
           cellFigure(amounts[Yearly], addend)}};
}

}  // namespace

// Each figure with its row's rounding: money to the nearest penny, the
// allowance and the expenses cut to the penny, net pay with its own addend,
// and taxable pay, whole pounds, exact. Every call inlined, each addend a
// constant of its cells (called row by row, a recalculation of the batch
// took 2,100 instructions against 1,992, and 5,402 against 5,201 emulated).
[[gnu::flatten]] TableFigures tableFigures(const PayCalculation& record,
                                           const MoneyTriple& expenses) {
  TableFigures figures;
  figures.gross = rowFigures(record.gross, kToNearestPenny);
  figures.allowance = rowFigures(record.allowance, kCutToPenny);
  for (Period p : kAllPeriods) figures.taxable[p] = wholePoundsFigure(record.taxable[p]);
  figures.tax = rowFigures(record.tax, kToNearestPenny);
  figures.nic = rowFigures(record.nic, kToNearestPenny);
  figures.netPay = rowFigures(record.netPay, kNetPayAddend);
  figures.showsExpenses = expenses[Weekly] > 0;
  if (figures.showsExpenses) {
    figures.expenses = rowFigures(expenses, kCutToPenny);
    MoneyTriple savings;
    for (Period p : kAllPeriods) savings[p] = record.netPay[p] - expenses[p];
    figures.savings = rowFigures(savings, kToNearestPenny);
  }
  return figures;
}
