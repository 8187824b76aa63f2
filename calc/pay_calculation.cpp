#include "calc/pay_calculation.h"

#include <cmath>

#include "calc/allowance_tables.h"
#include "calc/letters.h"

namespace {

// Truncates toward zero to whole pounds. Amounts beyond 32 bits saturate and
// NaN counts as nothing, so no input can make the conversion undefined.
std::int32_t wholePounds(Money amount) {
  constexpr Money kAboveMax = 2147483648.0L;   // 2^31
  constexpr Money kBelowMin = -2147483649.0L;  // -2^31 - 1
  if (std::isnan(amount)) return 0;
  if (amount >= kAboveMax) return INT32_MAX;
  if (amount <= kBelowMin) return INT32_MIN;
  return static_cast<std::int32_t>(amount);
}

}  // namespace

void PayCalculation::calculate(std::int16_t code, std::int16_t letter,
                               std::int16_t nicLetterNumber, Money grossWeekly,
                               Money grossMonthly, Money grossYearly) {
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

void PayCalculation::computeTaxablePay() {
  for (Period p : kAllPeriods) taxable[p] = wholePounds(gross[p] - allowance[p]);
  // Only the weekly figure decides, after truncation: a weekly difference
  // between -1 and 0 leaves the other columns as they are, even negative.
  if (taxable[Weekly] < 0) taxable = {};
}

void PayCalculation::computeNetPay() {
  for (Period p : kAllPeriods) netPay[p] = gross[p] - (tax[p] + nic[p]);
}
