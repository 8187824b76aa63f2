#include "report/cell_rounding.h"

std::string_view unshownAmountText(Money amount) {
  if (amount.isNan()) return "nan";
  if (amount.isInf()) return amount < 0 ? "-inf" : "inf";
  return amount < 0 ? "-overflow" : "overflow";
}
