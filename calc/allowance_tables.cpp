#include "calc/allowance_tables.h"

#include <cstdint>

#include "calc/ceil_div.h"

namespace {

// Codes above this one carry the allowance of code n - 500 plus a fixed sum.
constexpr int kLowerHalfLastCode = 500;

// The pence of an allowance spread over `periodsPerYear`: (10n + 9) pounds a
// year divided out and rounded up to the next whole penny.
constexpr std::int64_t lowerHalfPence(int code, std::int64_t periodsPerYear) {
  return ceilDiv((10 * std::int64_t{code} + 9) * 100, periodsPerYear);
}

// What code n + 500 adds to code n: the 5000 pounds a year that 500 more
// code points stand for, spread over the period and rounded up to the penny
// on its own (96.16 a week, 416.67 a month), not as part of the whole sum.
constexpr std::int64_t upperHalfExtraPence(std::int64_t periodsPerYear) {
  return ceilDiv(10 * std::int64_t{kLowerHalfLastCode} * 100, periodsPerYear);
}
static_assert(upperHalfExtraPence(52) == 9616 && upperHalfExtraPence(12) == 41667);

// Builds a table in whole pence and only then turns each entry into the
// double nearest to it; adding the doubles would be off in the last place.
constexpr AllowanceTable buildTable(std::int64_t periodsPerYear) {
  std::array<std::int64_t, kMaxTaxCode + 1> pence{};
  for (int code = 1; code <= kLowerHalfLastCode; ++code)
    pence[static_cast<std::size_t>(code)] = lowerHalfPence(code, periodsPerYear);
  for (int code = kLowerHalfLastCode + 1; code <= kMaxTaxCode; ++code) {
    const auto lowerHalfCode = static_cast<std::size_t>(code - kLowerHalfLastCode);
    pence[static_cast<std::size_t>(code)] =
        pence[lowerHalfCode] + upperHalfExtraPence(periodsPerYear);
  }

  AllowanceTable table{};
  for (std::size_t i = 0; i < table.size(); ++i)
    table[i] = static_cast<double>(pence[i]) / 100.0;  // correctly rounded
  return table;
}

}  // namespace

constexpr AllowanceTable weeklyAllowanceTable = buildTable(52);
constexpr AllowanceTable monthlyAllowanceTable = buildTable(12);
