#pragma once

#include <cstddef>
#include <cstdint>

// How wide the results table grows, from its shape: whoever keeps room for
// a table needs this much and nothing of the record it prints.

// The most digits of whole pounds an amount can have: its pence fit 64 bits.
inline constexpr std::size_t kMostPoundDigits = 17;
static_assert(INT64_MAX / 100 < 100'000'000'000'000'000);  // 10^17
// The longest amount: a sign, the pounds, the point and two digits of pence.
// The words shown where an amount has no figure ("-overflow") are shorter.
inline constexpr std::size_t kLongestAmount = 1 + kMostPoundDigits + 1 + 2;
// The longest cell: the amount and what follows it, two tabs at most.
inline constexpr std::size_t kLongestCell = kLongestAmount + 2;

// The header at its widest: the tax code line with the widest code and
// letter ("-32768 No Tax"), the NIC letter line and the column headings.
inline constexpr std::size_t kLongestTableHeader = 87;
// The rows: six figures, then the expenses and the savings.
inline constexpr std::size_t kMostRows = 8;
// The longest row label (" \nTaxable Pay\t"), and a row's three cells.
inline constexpr std::size_t kLongestRowLabel = 14;
inline constexpr std::size_t kCellsInRow = 3;

// The most a table takes, every cell at its widest.
inline constexpr std::size_t kLongestReport =
    kLongestTableHeader + kMostRows * (kLongestRowLabel + kCellsInRow * kLongestCell);
