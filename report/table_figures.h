#pragma once

#include "calc/money.h"
#include "calc/pay_calculation.h"
#include "calc/period.h"
#include "report/cell_rounding.h"

// The first of the table's two steps: every figure it prints, worked out as
// whole pence with its row's rounding. The second writes the text from these
// integers alone.
using RowFigures = Triple<CellFigure>;

struct TableFigures {
  RowFigures gross;
  RowFigures allowance;
  RowFigures taxable;
  RowFigures tax;
  RowFigures nic;
  RowFigures netPay;
  // Only the weekly expense total decides whether the expense rows show;
  // their figures are worked out only then.
  bool showsExpenses = false;
  RowFigures expenses;
  RowFigures savings;  // net pay less the expenses
};

// The figures of `record`'s table with the three expense totals.
TableFigures tableFigures(const PayCalculation& record, const MoneyTriple& expenses);
