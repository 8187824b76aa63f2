// National Insurance contributions by NIC letter, 2006-07.
#include <array>

#include "calc/letters.h"
#include "calc/pay_calculation.h"

namespace {

using Figures = double[kPeriods];

constexpr Figures kLowerEarningsLimit = {84, 364, 4368};
constexpr Figures kPrimaryThreshold = {97, 420, 5035};
constexpr Figures kUpperEarningsLimit = {645, 2795, 33540};

struct NicRates {
  double main;    // from the primary threshold up to the upper limit
  double above;   // above the upper earnings limit
  double rebate;  // contracted-out, on the band from LEL to PT, subtracted
};

// Rows in the order of the letter numbers 1 to 9, then 0 (S).
constexpr std::array<NicRates, 10> nicRateTable = {{
    {0.11, 0.01, 0},       // A
    {0.0485, 0.01, 0},     // B
    {0, 0, 0},             // C
    {0.094, 0.01, 0.016},  // D
    {0.0485, 0.01, 0},     // E
    {0.094, 0.01, 0.016},  // F
    {0.0485, 0.01, 0},     // G
    {0.01, 0.01, 0},       // J
    {0.01, 0.01, 0.016},   // L
    {0.01, 0.01, 0.016},   // S
}};

const NicRates& ratesOf(std::int16_t letter) {
  const std::size_t row = letter == kNicLetterS ? nicRateTable.size() - 1
                                                : static_cast<std::size_t>(letter - 1);
  return nicRateTable[row];
}

}  // namespace

void PayCalculation::computeNic(std::int16_t letter) {
  nicLetter = letter;
  nic = {};
  // The weekly gross alone decides the band for all three columns.
  const Money weekly = gross[Weekly];
  if (weekly < kPrimaryThreshold[Weekly]) return;

  const NicRates& rates = ratesOf(letter);
  // Rates are widened first so that every product is formed in extended
  // precision, as every intermediate figure is.
  const Money main = rates.main;
  const Money above = rates.above;
  const Money rebate = rates.rebate;
  if (weekly < kUpperEarningsLimit[Weekly]) {
    for (Period p : kAllPeriods) nic[p] = main * (gross[p] - kPrimaryThreshold[p]);
  } else {
    for (Period p : kAllPeriods)
      nic[p] = main * (kUpperEarningsLimit[p] - kPrimaryThreshold[p]);
    for (Period p : kAllPeriods)
      nic[p] = nic[p] + above * (gross[p] - kUpperEarningsLimit[p]);
  }
  for (Period p : kAllPeriods)
    nic[p] = nic[p] - rebate * (kPrimaryThreshold[p] - kLowerEarningsLimit[p]);
}
