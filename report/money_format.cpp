/*
 * Words an amount without pence, returning views of literals that outlive the call.
 */
#include "report/money_format.h"

#include <cmath>

std::string_view unshownAmountText(Money amount) {
  if (std::isnan(amount)) return "nan";
  if (std::isinf(amount)) return amount < 0 ? "-inf" : "inf";
  return amount < 0 ? "-overflow" : "overflow";
}
