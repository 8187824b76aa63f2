// Income tax by tax letter, 2006-07.
#include "calc/letters.h"
#include "calc/pay_calculation.h"

namespace {

// A figure for each column, as the double the tax tables give.
using Figures = double[kPeriods];

constexpr double kStartingRate = 0.1;
constexpr double kBasicRate = 0.22;
constexpr double kHigherRate = 0.4;

// Yearly gross pay below which no tax is due, whatever the letter.
constexpr double kNoTaxBelowYearlyGross = 5035;

// Upper end of the starting-rate band of yearly taxable pay.
constexpr double kStartingRateBandYearly = 2150;

constexpr Figures kBasicRateLimit = {641, 2775, 33300};
constexpr Figures kStartingRateSaving = {4.97, 21.51, 258};
constexpr Figures kTaxAtBasicRateLimit = {136.16, 589, 7068};

}  // namespace

void PayCalculation::computeTax(std::int16_t letter) {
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
