#pragma once

#include <cstdint>
#include <ostream>
#include <string_view>

#include "calc/money.h"
#include "calc/nic_letter.h"
#include "calc/pay_calculation.h"
#include "calc/tax_letter.h"
#include "console/answer_token.h"
#include "console/pay_periods.h"
#include "money_print.h"

// Prints a triple in a failing row, in the order of the columns.
template <typename T>
std::ostream& operator<<(std::ostream& out, const Triple<T>& figures) {
  return out << figures[Weekly] << " / " << figures[Monthly] << " / " << figures[Yearly];
}

// The amount a decimal stands for, as an answer typed at an amount question
// takes it: the extended value nearest to it.
inline Money moneyOf(std::string_view decimal) {
  Money amount = 0;
  if (!parseAmount(decimal, amount)) return Money{0} / Money{0};  // NaN: no amount
  return amount;
}

// Runs the calculation pass on one set of answers.
inline PayCalculation calculated(std::int16_t taxCode, std::int16_t taxLetter,
                                 std::int16_t nicLetter, const MoneyTriple& gross) {
  PayCalculation calculation;
  calculation.calculate(taxCode, taxLetter, nicLetter, gross[Weekly], gross[Monthly],
                        gross[Yearly]);
  return calculation;
}
