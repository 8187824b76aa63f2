/*
 * Names why an amount has no pence; any finite one, even zero, counts as overflow.
 */
#include "report/cell_rounding.h"

AmountWord unshownAmountWord(Money amount) {
  if (amount.isNan()) return AmountWord::Nan;
  if (amount.isInf())
    return amount < 0 ? AmountWord::MinusInfinity : AmountWord::Infinity;
  return amount < 0 ? AmountWord::MinusOverflow : AmountWord::Overflow;
}
