#pragma once

#include "extended/decimal_number.h"
#include "extended/extended.h"

// The value of a decimal number in the x87 extended format, and as a double:
// the nearest value of each, ties to even, rounded once from the exact
// value, as the C library's conversions give them in the C locale (the
// extended one on x86): subnormals at their own precision, a value too small for the
// smallest subnormal to zero of its sign, and from the format's overflow
// threshold on to infinity. The double is rounded from the exact value, not
// from the extended one, which would round twice.
//
// An extended value of up to 19 digits and a power of ten of at most 27
// either way, as an amount is, takes one multiplication or division of the
// format itself (the x87's own, where it computes); any other decimal, and
// every double, the exact way through big numbers. No heap is used, and
// little stack: the big numbers are held in static storage, which makes the
// conversion single-threaded, as the program is.
Extended extendedFromDecimal(const DecimalNumber& decimal);
double doubleFromDecimal(const DecimalNumber& decimal);
