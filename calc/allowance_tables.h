#pragma once

#include <array>

// Highest tax code; the tables are indexed by tax code 0 to kMaxTaxCode.
inline constexpr int kMaxTaxCode = 1000;

using AllowanceTable = std::array<double, kMaxTaxCode + 1>;

// Weekly and monthly tax-free allowance for each tax code, each entry a whole
// number of pence held as the double nearest to it.
extern const AllowanceTable weeklyAllowanceTable;
extern const AllowanceTable monthlyAllowanceTable;
