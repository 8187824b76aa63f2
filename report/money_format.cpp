#include "report/money_format.h"

#include <cmath>

#include "calc/truncate.h"

std::optional<std::int64_t> cellPence(Money amount, double addend) {
  constexpr Money kPenceLimit = 9223372036854775808.0L;  // 2^63
  if (std::isnan(amount)) return std::nullopt;
  const bool negative = amount < 0;
  const Money scaled = ((negative ? -amount : amount) + Money{addend}) * 100;
  if (!(scaled < kPenceLimit)) return std::nullopt;
  const std::int64_t magnitude = truncateTowardZero(scaled);
  return negative ? -magnitude : magnitude;
}

std::string_view unshownAmountText(Money amount) {
  if (std::isnan(amount)) return "nan";
  if (std::isinf(amount)) return amount < 0 ? "-inf" : "inf";
  return amount < 0 ? "-overflow" : "overflow";
}
