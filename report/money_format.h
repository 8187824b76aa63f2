#pragma once

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "report/cell_figure.h"
#include "report/decimal_digits.h"
#include "report/table_size.h"

namespace money_format {

// The words, indexed by AmountWord.
inline constexpr std::array<std::string_view, 6> kWordTexts = {
    "", "nan", "inf", "-inf", "overflow", "-overflow"};

// The digits of pounds from 10^9 on, which few amounts reach: out of the way
// of the rest (inlined, a recalculation of the batch took 2,020 instructions
// against 1,992).
[[gnu::noinline]] inline char* putWide(char* at, std::uint64_t pounds) {
  return std::to_chars(at, at + kMostPoundDigits, pounds).ptr;
}

}  // namespace money_format

// Whole pence as the pounds and the pence over them.
struct PoundsAndPence {
  std::uint64_t pounds = 0;
  unsigned pence = 0;  // below 100
};

// `totalPence` split.
inline PoundsAndPence poundsAndPence(std::uint64_t totalPence) {
  return {totalPence / 100, static_cast<unsigned>(totalPence % 100)};
}

// The money format: whole pounds, a point and two digits of pence, with a
// "-" before a negative amount; no thousands separators, no field width, no
// currency sign. 20800 pounds are "20800.00", 7 pence "0.07".
//
// Writes `amount`, negated if `negative`, at `at`, and returns the end of
// what it wrote, at most kLongestAmount characters on.
inline char* putMoney(char* at, bool negative, PoundsAndPence amount) {
  *at = '-';
  at += negative ? 1 : 0;
  if (amount.pounds < 1'000'000'000) [[likely]] {
    at =
        decimal_digits::putWholeBelow10To9(at, static_cast<std::uint32_t>(amount.pounds));
  } else {
    at = money_format::putWide(at, amount.pounds);
  }
  *at++ = '.';
  return decimal_digits::putPair(at, amount.pence);  // a 0 before pence below 10
}

// The text of a word shown in place of an amount: "nan", "inf" and "-inf",
// or "overflow" and "-overflow" for a finite amount too large to show in
// pence. None is no word.
constexpr std::string_view amountWordText(AmountWord word) {
  return money_format::kWordTexts[static_cast<std::size_t>(word)];
}
