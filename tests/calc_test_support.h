#pragma once

#include <cstdint>
#include <ostream>
#include <string_view>

#include <gtest/gtest.h>

#include "calc/money.h"
#include "calc/nic_letter.h"
#include "calc/pay_calculation.h"
#include "calc/tax_letter.h"
#include "money_print.h"
#include "reference_decimal.h"

// Prints a triple in a failing row, in the order of the columns.
template <typename T>
std::ostream& operator<<(std::ostream& out, const Triple<T>& figures) {
  return out << figures[Weekly] << " / " << figures[Monthly] << " / " << figures[Yearly];
}

// The amount a decimal stands for: the extended value nearest to it, by the
// tests' own reference. Twenty-one significant digits tell any two extended
// values apart, so an expected figure is written as a decimal a reader can
// check, and stands for exactly one value.
inline Money moneyOf(std::string_view decimal) {
  return reference::extendedFromDecimal(decimal);
}

// Three columns' amounts from their decimals: a calculation's gross pay as
// the dialogue would hand it over, weekly, monthly and yearly.
inline MoneyTriple amountsOf(std::string_view weekly, std::string_view monthly,
                             std::string_view yearly) {
  return {{moneyOf(weekly), moneyOf(monthly), moneyOf(yearly)}};
}

// A figure of each column as the decimal of its exact value.
using DecimalTriple = Triple<const char*>;

// Whether `figure` is exactly the value `decimal` stands for, to the bit.
inline ::testing::AssertionResult isExactly(Money figure, std::string_view decimal) {
  if (figure.image() == moneyOf(decimal).image()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << figure << " is not " << decimal;
}

// Runs the calculation pass on one set of answers.
inline PayCalculation calculated(std::int16_t taxCode, std::int16_t taxLetter,
                                 std::int16_t nicLetter, const MoneyTriple& gross) {
  PayCalculation calculation;
  calculation.calculate(taxCode, taxLetter, nicLetter, gross[Weekly], gross[Monthly],
                        gross[Yearly]);
  return calculation;
}
