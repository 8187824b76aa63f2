#pragma once

#include "extended/decimal_number.h"
#include "extended/internal/soft_extended.h"

// The conversions of extended_from_decimal.h to the emulation over a chosen
// form of the wide arithmetic, so that the tests can hold the portable form
// to the native one and the hardware's to the emulation's, and the
// benchmarks can time the emulation's. They exist for wide::Portable and,
// where that exists, wide::Native.
template <typename Wide>
BasicSoftExtended<Wide> extendedFromDecimalWith(const DecimalNumber& decimal);
template <typename Wide>
double doubleFromDecimalWith(const DecimalNumber& decimal);
