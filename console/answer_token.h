#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "calc/money.h"
#include "extended/decimal_number.h"

// One answer is one token: a run of bytes that are not white space. These
// take a token whole or not at all: a number is never taken from part of it,
// and a token longer than kLongestNumber is none.

// Space, or tab, newline, vertical tab, form feed and carriage return: one
// comparison tells every byte above the space from them, as digits are, and
// a bit of a mask the rest. (Two ranges compared, a recalculation of the
// batch took 2,351 instructions against 1,992.)
constexpr bool isAnswerSpace(char c) {
  constexpr std::uint64_t kSpaces = std::uint64_t{1} << ' ' | std::uint64_t{1} << '\t' |
                                    std::uint64_t{1} << '\n' | std::uint64_t{1} << '\v' |
                                    std::uint64_t{1} << '\f' | std::uint64_t{1} << '\r';
  const auto byte = static_cast<unsigned char>(c);
  return byte <= ' ' && ((kSpaces >> byte) & 1) != 0;
}

// A whole number as written: an optional sign and one or more digits, no
// longer than kLongestNumber; a decimal number with neither a point nor an
// exponent. Its value, a magnitude of kWholeLimit or more held at
// kWholeLimit, or nothing when the token is not one. Inline: every menu
// answer is one.
inline constexpr std::int32_t kWholeLimit = 100'000'000;
inline std::optional<std::int32_t> parseWholeNumber(std::string_view token) {
  if (token.empty() || token.size() > kLongestNumber) return std::nullopt;
  const bool negative = token[0] == '-';
  std::size_t at = isDecimalSign(token[0]) ? 1 : 0;
  if (at == token.size()) return std::nullopt;
  // Once at the limit it could only grow, and it stops there.
  std::int32_t magnitude = 0;
  for (; at < token.size(); ++at) {
    if (!isDecimalDigit(token[at])) return std::nullopt;
    if (magnitude < kWholeLimit) magnitude = magnitude * 10 + (token[at] - '0');
  }
  if (magnitude > kWholeLimit) magnitude = kWholeLimit;
  return negative ? -magnitude : magnitude;
}

// A whole number: an optional sign and one or more ASCII digits, whose value
// fits the 16-bit answer. Returns false, leaving `answer` alone, otherwise.
// Inline: every menu answer is one.
inline bool parseWholeAnswer(std::string_view token, std::int16_t& answer) {
  const std::optional<std::int32_t> value = parseWholeNumber(token);
  if (!value || *value < INT16_MIN || *value > INT16_MAX) return false;
  answer = static_cast<std::int16_t>(*value);
  return true;
}

// An amount: a decimal number (DecimalNumber), converted to the nearest
// value of the answer's type, as the C library converts in the C locale.
// An amount that overflows the type is unusable; one that underflows is taken
// as converted. Nothing else is an amount: no hex, inf or nan, commas or
// currency signs.
bool parseAmount(std::string_view token, Money& answer);
bool parseAmount(std::string_view token, double& answer);
