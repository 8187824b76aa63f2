#include "calc/pay_calculation.h"

#include <cassert>

#include "calc/allowance_tables.h"
#include "calc/tax_letter.h"

namespace {

// Truncates toward zero to whole pounds. Beyond the 64-bit range the figure
// saturates, and every cell computed from it then shows "overflow"; NaN
// counts as nothing. No input can make the conversion undefined.
std::int64_t wholePounds(Money amount) {
  if (amount.isNan()) return 0;
  if (amount >= kTwoTo63) return INT64_MAX;
  if (amount < -kTwoTo63) return INT64_MIN;
  return amount.truncateTowardZero();
}

}  // namespace

void PayCalculation::calculate(std::int16_t code, std::int16_t letter,
                               std::int16_t nicLetterNumber, const Money& grossWeekly,
                               const Money& grossMonthly, const Money& grossYearly) {
  gross[Weekly] = grossWeekly;
  gross[Monthly] = grossMonthly;
  gross[Yearly] = grossYearly;
  setAllowance(code, letter);
  computeTaxablePay();
  computeTax(letter);
  computeNic(nicLetterNumber);
  computeNetPay();
}

void PayCalculation::setAllowance(std::int16_t code, std::int16_t letter) {
  assert(code >= 1 && code <= kMaxTaxCode);
  taxCode = code;
  taxLetter = letter;
  if (letter < kTaxLetterH) {  // BR, D and DO give no allowance
    allowance = {};
    return;
  }
  const auto index = static_cast<std::size_t>(code);
  allowance[Weekly] = weeklyAllowanceTable[index];
  allowance[Monthly] = monthlyAllowanceTable[index];
  // The year uses plus 5 where the tables are built from plus 9.
  allowance[Yearly] = 10 * code + 5;
}

// The loops of taxable pay and net pay are unrolled as the rules' others
// are, though they widen no constants (rolled, the emulated batch took some 6%
// longer).
void PayCalculation::computeTaxablePay() {
#pragma GCC unroll 3
  for (Period p : kAllPeriods) taxable[p] = wholePounds(gross[p] - allowance[p]);
  // Only the weekly figure decides, after truncation: a weekly difference
  // between -1 and 0 leaves the other columns as they are, even negative.
  if (taxable[Weekly] < 0) taxable = {};
}

void PayCalculation::computeNetPay() {
#pragma GCC unroll 3
  for (Period p : kAllPeriods) netPay[p] = gross[p] - (tax[p] + nic[p]);
}
