#pragma once

#include <cstdint>

#include "calc/period.h"

class TextBuffer;

// One calculation of take-home pay: the gross pay and the codes it was given,
// and every figure derived from them, for a week, a month and a year.
// The record is a plain value, recalculated in place.
class PayCalculation {
 public:
  // Fills every figure from the answers. The tax code is 1 to 1000, the tax
  // letter 1 to 6 and the NIC letter 0 to 9; the three gross figures need not
  // stand in any ratio to each other. They are taken by reference, so that
  // each goes from where the dialogue holds it straight into the record (by
  // value, the emulated batch of recalculations took some 2% longer, the
  // x87's 1%).
  void calculate(std::int16_t taxCode, std::int16_t taxLetter, std::int16_t nicLetter,
                 const Money& grossWeekly, const Money& grossMonthly,
                 const Money& grossYearly);

  // The printing operations are defined with the results table, in report/.

  // Appends the calculated record to `out` as the results table; the
  // Expenses and Savings rows appear only when the weekly expense total is
  // above 0. `out` must have room for the widest table, kLongestReport
  // characters (report/table_size.h).
  void printReport(TextBuffer& out, Money expensesWeekly, Money expensesMonthly,
                   Money expensesYearly) const;

  // Appends one cell holding `totalPence` (signed) in the money format to
  // `out`, then the cell separator: two tabs if `notLast` is 1, else one
  // space. Leaves the cell's whole pounds and pence in `pounds` and `pence`.
  // `out` must have room for kLongestCell characters (report/table_size.h).
  void printAmount(TextBuffer& out, int notLast, std::int64_t totalPence);

  MoneyTriple gross{};
  MoneyTriple tax{};
  MoneyTriple allowance{};
  MoneyTriple nic{};
  MoneyTriple netPay{};
  // Whole pounds, 64 bits wide so that every figure that fits a cell is the
  // exact one.
  Triple<std::int64_t> taxable{};
  // Scratch of printAmount: the whole pounds and pence of the cell in hand.
  // Pounds is 64 bits wide so that no cell is ever cut short.
  std::int64_t pounds = 0;
  std::int32_t pence = 0;
  std::int16_t nicLetter = 0;
  std::int16_t taxCode = 0;
  std::int16_t taxLetter = 0;

 private:
  void setAllowance(std::int16_t code, std::int16_t letter);
  void computeTaxablePay();
  void computeTax(std::int16_t letter);
  void computeNic(std::int16_t letter);
  void computeNetPay();
};
