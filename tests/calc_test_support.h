#pragma once

#include <cstdint>
#include <ostream>

#include "calc/money.h"
#include "calc/nic_letter.h"
#include "calc/pay_calculation.h"
#include "calc/tax_letter.h"
#include "console/pay_periods.h"

// Prints a triple in a failing row, in the order of the columns.
template <typename T>
std::ostream& operator<<(std::ostream& out, const Triple<T>& figures) {
  return out << figures[Weekly] << " / " << figures[Monthly] << " / " << figures[Yearly];
}

// Runs the calculation pass on one set of answers.
inline PayCalculation calculated(std::int16_t taxCode, std::int16_t taxLetter,
                                 std::int16_t nicLetter, const MoneyTriple& gross) {
  PayCalculation calculation;
  calculation.calculate(taxCode, taxLetter, nicLetter, gross[Weekly], gross[Monthly],
                        gross[Yearly]);
  return calculation;
}
