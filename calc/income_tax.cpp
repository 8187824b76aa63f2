// Income tax by tax letter, 2006-07.
#include <cassert>
#include <cstdint>

#include "calc/ceil_div.h"
#include "calc/pay_calculation.h"
#include "calc/tax_letter.h"

namespace {

// A figure for each column, as the double the tax tables give.
using Figures = double[kPeriods];

constexpr double kStartingRate = 0.1;
constexpr double kBasicRate = 0.22;
constexpr double kHigherRate = 0.4;

// Yearly gross pay below which no tax is due, whatever the letter.
constexpr double kNoTaxBelowYearlyGross = 5035;

// Upper end of the starting-rate band of yearly taxable pay, in pounds.
constexpr double kStartingRateBandYearly = 2150;

// Upper end of the basic-rate band of taxable pay: the yearly 33300 spread
// over 52 weeks and 12 months, rounded up to the pound.
constexpr Figures kBasicRateLimit = {641, 2775, 33300};

// What the starting rate saves against the basic rate on a full starting
// band: 2150 x (22% - 10%) = 258 a year. The weekly and monthly figures are
// the band spread over the period and rounded up to the penny (41.35 and
// 179.17), times 12%, rounded up to the penny again; 258 / 52 would be 4.96.
constexpr Figures kStartingRateSaving = {4.97, 21.51, 258};

// Tax due on taxable pay at the basic-rate limit. The year's is
// 33300 x 22% - 258 and the month's a twelfth of it; the week's 136.16 follows
// from neither rule (641 x 22% - 4.97 is 136.05, 7068 / 52 is 135.92) and
// stands as given.
constexpr Figures kTaxAtBasicRateLimit = {136.16, 589, 7068};

// The derivations above, checked in whole pence.
constexpr std::int64_t pence(double pounds) {
  return static_cast<std::int64_t>(pounds * 100 + (pounds < 0 ? -0.5 : 0.5));
}
constexpr std::int64_t kRateGapPercent = 22 - 10;
constexpr std::int64_t savingOver(std::int64_t periodsPerYear) {
  const std::int64_t bandPence = ceilDiv(pence(kStartingRateBandYearly), periodsPerYear);
  return ceilDiv(bandPence * kRateGapPercent, 100);
}
static_assert(pence(kStartingRateSaving[Weekly]) == savingOver(52));
static_assert(pence(kStartingRateSaving[Monthly]) == savingOver(12));
static_assert(pence(kStartingRateSaving[Yearly]) == savingOver(1));
static_assert(kBasicRateLimit[Weekly] == ceilDiv(33300, 52));
static_assert(kBasicRateLimit[Monthly] * 12 == kBasicRateLimit[Yearly]);
static_assert(pence(kTaxAtBasicRateLimit[Yearly]) ==
              pence(kBasicRateLimit[Yearly]) * 22 / 100 -
                  pence(kStartingRateSaving[Yearly]));
static_assert(kTaxAtBasicRateLimit[Monthly] * 12 == kTaxAtBasicRateLimit[Yearly]);

// The loops over the columns are unrolled (GCC unroll), so that each
// column's double is a constant of the code, which the emulated extended
// format then widens once, at compile time, not at every operation (rolled,
// here and in the contributions, a recalculation of the emulated batch took
// 5,201 instructions against 5,004; the x87's 1,992 either way).

// Each band's rule writes the tax of the three columns straight into the
// record's `tax` (returned and assigned, each triple went through a
// temporary, and the emulated batch took some 8% longer, the x87's 1%).

// The tax of each column at one rate on all its taxable pay.
void atFlatRate(const Triple<std::int64_t>& taxable, double rate, MoneyTriple& tax) {
#pragma GCC unroll 3
  for (Period p : kAllPeriods) tax[p] = Money(taxable[p]) * rate;
}

// Up to the basic-rate limit: the basic rate, less what the starting rate
// saves on its band.
void atBasicRate(const Triple<std::int64_t>& taxable, MoneyTriple& tax) {
#pragma GCC unroll 3
  for (Period p : kAllPeriods)
    tax[p] = Money(taxable[p]) * kBasicRate - kStartingRateSaving[p];
}

// Above the basic-rate limit: the higher rate on the excess, and the tax due
// at the limit.
void atHigherRate(const Triple<std::int64_t>& taxable, MoneyTriple& tax) {
#pragma GCC unroll 3
  for (Period p : kAllPeriods) {
    tax[p] =
        (Money(taxable[p]) - kBasicRateLimit[p]) * kHigherRate + kTaxAtBasicRateLimit[p];
  }
}

// Letters H and L. A yearly figure within the starting-rate band takes the
// starting rate on all of it, whatever the weekly band. Otherwise the weekly
// taxable pay decides the band of every column: up to the basic-rate limit
// the basic rate less the starting-rate saving applies, also at 42 or less,
// since that is the tax the bands really give there.
void byBands(const Triple<std::int64_t>& taxable, MoneyTriple& tax) {
  if (Money(taxable[Yearly]) <= kStartingRateBandYearly) {
    atFlatRate(taxable, kStartingRate, tax);
  } else if (Money(taxable[Weekly]) > kBasicRateLimit[Weekly]) {
    atHigherRate(taxable, tax);
  } else {
    atBasicRate(taxable, tax);
  }
}

}  // namespace

void PayCalculation::computeTax(std::int16_t letter) {
  assert(letter >= kTaxLetterBR && letter <= kTaxLetterNoTax);
  tax = {};
  if (gross[Yearly] < kNoTaxBelowYearlyGross) return;
  if (letter == kTaxLetterNoTax || taxable[Yearly] <= 0) return;
  switch (letter) {
    case kTaxLetterBR:
      atFlatRate(taxable, kBasicRate, tax);
      break;
    case kTaxLetterD:
    case kTaxLetterDO:
      atFlatRate(taxable, kHigherRate, tax);
      break;
    default:  // H and L
      byBands(taxable, tax);
      break;
  }
}
