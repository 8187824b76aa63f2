/*
 * Parses a token to a decimal, converts that to the answer's type, and stores it only when finite.
 */
#include "console/answer_token.h"

#include <cmath>
#include <optional>

#include "extended/extended_from_decimal.h"

bool parseAmount(std::string_view token, Money& answer) {
  const std::optional<DecimalNumber> number = DecimalNumber::parse(token);
  if (!number) return false;
  const Money value = extendedFromDecimal(*number);
  if (value.isInf()) return false;
  answer = value;
  return true;
}

bool parseAmount(std::string_view token, double& answer) {
  const std::optional<DecimalNumber> number = DecimalNumber::parse(token);
  if (!number) return false;
  const double value = doubleFromDecimal(*number);
  // 1e400 exceeds double's range of about 1.8e308, converts to infinity and is refused; 1e-400 is
  // taken as zero.
  if (std::isinf(value)) return false;
  answer = value;
  return true;
}
