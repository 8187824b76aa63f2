#pragma once

#include "extended/decimal_number.h"
#include "extended/extended.h"
#include "extended/soft_extended.h"

// The value of a decimal number in the x87 extended format, and as a double:
// the nearest value of each, ties to even, rounded once from the exact
// value, as the C library's conversions give them in the C locale (the
// extended one on x86): subnormals at their own precision, a value too small for the
// smallest subnormal to zero of its sign, and from the format's overflow
// threshold on to infinity. The double is rounded from the exact value, not
// from the extended one, which would round twice.
//
// No heap is used, and little stack: the big numbers of a long decimal are
// held in static storage, which makes the conversion single-threaded, as the
// program is. Numbers of up to 19 significant digits and at most 26 decimal
// places take a short path, which needs no big number.
Extended extendedFromDecimal(const DecimalNumber& decimal);
double doubleFromDecimal(const DecimalNumber& decimal);

// The same conversions to the emulation over a chosen form of the wide
// arithmetic, so that the tests can hold the portable form to the native one
// and the hardware's to the emulation's. They exist for wide::Portable and,
// where that exists, wide::Native.
template <typename Wide>
BasicSoftExtended<Wide> extendedFromDecimalWith(const DecimalNumber& decimal);
template <typename Wide>
double doubleFromDecimalWith(const DecimalNumber& decimal);
