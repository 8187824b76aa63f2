// National Insurance contributions by NIC letter, 2006-07.
#include <cassert>

#include "calc/nic_letter.h"
#include "calc/pay_calculation.h"

namespace {

using Figures = double[kPeriods];

// The earnings limits in pounds, a week, a month and a year. The lower and
// upper limits are their weekly figures times 52, and times 52 / 12 for the
// month, exactly; the primary threshold is not (97 x 52 is 5044 and
// 97 x 52 / 12 is 420.33), so its three figures stand as given.
constexpr Figures kLowerEarningsLimit = {84, 364, 4368};
constexpr Figures kPrimaryThreshold = {97, 420, 5035};
constexpr Figures kUpperEarningsLimit = {645, 2795, 33540};

constexpr bool spreadFromWeekly(const Figures& limit) {
  return limit[Yearly] == limit[Weekly] * 52 && limit[Monthly] * 12 == limit[Yearly];
}
static_assert(spreadFromWeekly(kLowerEarningsLimit));
static_assert(spreadFromWeekly(kUpperEarningsLimit));
static_assert(!spreadFromWeekly(kPrimaryThreshold));

}  // namespace

void PayCalculation::computeNic(std::int16_t letter) {
  assert(isNicLetter(letter));
  nicLetter = letter;
  nic = {};
  // The weekly gross alone decides the band for all three columns.
  const Money weekly = gross[Weekly];
  if (weekly < kPrimaryThreshold[Weekly]) return;

  const NicRates& rates = kNicLetters[static_cast<std::size_t>(letter)].rates;
  // Rates are widened first so that every product is formed in extended
  // precision, as every intermediate figure is.
  const Money main = rates.main;
  const Money above = rates.above;
  const Money rebate = rates.rebate;
  // Each loop unrolled, as income tax's are, so that each column's limits are
  // constants where they are widened.
  if (weekly < kUpperEarningsLimit[Weekly]) {
#pragma GCC unroll 3
    for (Period p : kAllPeriods) nic[p] = main * (gross[p] - kPrimaryThreshold[p]);
  } else {
#pragma GCC unroll 3
    for (Period p : kAllPeriods)
      nic[p] = main * (kUpperEarningsLimit[p] - kPrimaryThreshold[p]);
#pragma GCC unroll 3
    for (Period p : kAllPeriods)
      nic[p] = nic[p] + above * (gross[p] - kUpperEarningsLimit[p]);
  }
  // A letter without a rebate has nothing to subtract, and a figure less
  // nothing is the figure itself, to the bit: left out, as for A, the letter
  // of most employees (done anyway, the emulated batch of recalculations
  // took some 7% longer).
  if (rates.rebate == 0) return;
#pragma GCC unroll 3
  for (Period p : kAllPeriods)
    nic[p] = nic[p] - rebate * (kPrimaryThreshold[p] - kLowerEarningsLimit[p]);
}
