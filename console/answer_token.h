#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "calc/money.h"

// One answer is one token: a run of bytes that are not white space. These
// take a token whole or not at all: a number is never taken from part of it.

// The longest token taken as an answer; a longer one is unusable. No real
// amount comes near it, and it bounds what an answer may hold in memory.
inline constexpr std::size_t kLongestAnswer = 4096;

// Space, or tab, newline, vertical tab, form feed and carriage return.
constexpr bool isAnswerSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// A whole number: an optional sign and one or more ASCII digits, whose value
// fits the 16-bit answer. Returns false, leaving `answer` alone, otherwise.
bool parseWholeAnswer(std::string_view token, std::int16_t& answer);

// An amount: an optional sign, digits with an optional point and further
// digits (or a point and digits), and an optional exponent (e or E, an
// optional sign, digits), converted to the nearest value of the answer's
// type as strtold and strtod convert in the C locale. An amount that
// overflows the type is unusable; one that underflows is taken as converted.
// Nothing else is an amount: no hex, inf or nan, commas or currency signs.
bool parseAmount(std::string_view token, Money& answer);
bool parseAmount(std::string_view token, double& answer);
