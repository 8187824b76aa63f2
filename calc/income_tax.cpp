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

}  // namespace

void PayCalculation::computeTax(std::int16_t letter) {
  assert(letter >= kTaxLetterBR && letter <= kTaxLetterNoTax);
  const auto taxableAt = [this](Period p) { return static_cast<Money>(taxable[p]); };
  const auto taxAtFlatRate = [&](double rate) {
    for (Period p : kAllPeriods) tax[p] = taxableAt(p) * rate;
  };
  const auto taxAtBasicRate = [&] {
    for (Period p : kAllPeriods)
      tax[p] = taxableAt(p) * kBasicRate - kStartingRateSaving[p];
  };
  const auto taxAtHigherRate = [&] {
    for (Period p : kAllPeriods) {
      tax[p] =
          (taxableAt(p) - kBasicRateLimit[p]) * kHigherRate + kTaxAtBasicRateLimit[p];
    }
  };

  tax = {};
  if (gross[Yearly] < kNoTaxBelowYearlyGross) return;

  switch (letter) {
    case kTaxLetterBR:
      taxAtFlatRate(kBasicRate);
      break;
    case kTaxLetterD:
    case kTaxLetterDO:
      taxAtFlatRate(kHigherRate);
      break;
    case kTaxLetterH:
    case kTaxLetterL:
      // The weekly taxable pay decides the band of every column. Up to the
      // basic-rate limit the basic rate less the starting-rate saving applies,
      // also at 42 or less when the yearly figure lies above the starting-rate
      // band, since that is the tax the bands really give there. A yearly
      // figure within the starting-rate band then replaces either result.
      if (taxableAt(Weekly) > kBasicRateLimit[Weekly]) {
        taxAtHigherRate();
      } else {
        taxAtBasicRate();
      }
      if (taxableAt(Yearly) <= kStartingRateBandYearly) taxAtFlatRate(kStartingRate);
      break;
    default:  // No Tax
      break;
  }

  if (letter == kTaxLetterNoTax || taxable[Yearly] <= 0) tax = {};
}
