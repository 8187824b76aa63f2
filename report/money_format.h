#pragma once

#include <charconv>
#include <cstdint>

#include "report/table_size.h"

// The money format: whole pounds, a point and two digits of pence, with a
// "-" before a negative amount; no thousands separators, no field width, no
// currency sign. 20800 pounds are "20800.00", 7 pence "0.07".
//
// Writes the amount of `pounds` and `pence` (below 100) at `at`, negated if
// `negative`, and returns the end of what it wrote, at most kLongestAmount
// characters on.
inline char* putMoney(char* at, bool negative, std::uint64_t pounds, unsigned pence) {
  if (negative) *at++ = '-';
  at = std::to_chars(at, at + kMostPoundDigits, pounds).ptr;
  *at++ = '.';
  *at++ = static_cast<char>('0' + pence / 10);  // a 0 before pence below 10
  *at++ = static_cast<char>('0' + pence % 10);
  return at;
}
