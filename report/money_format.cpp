#include "report/money_format.h"

#include <cmath>

bool cellPence(Money amount, double addend, std::int64_t& totalPence) {
  constexpr Money kPenceLimit = 9223372036854775808.0L;  // 2^63
  if (std::isnan(amount)) return false;
  const bool negative = amount < 0;
  const Money scaled = ((negative ? -amount : amount) + Money{addend}) * 100;
  if (!(scaled < kPenceLimit)) return false;
  const auto magnitude = static_cast<std::int64_t>(scaled);
  totalPence = negative ? -magnitude : magnitude;
  return true;
}

std::string_view unshownAmountText(Money amount) {
  if (std::isnan(amount)) return "nan";
  if (std::isinf(amount)) return amount < 0 ? "-inf" : "inf";
  return amount < 0 ? "-overflow" : "overflow";
}
