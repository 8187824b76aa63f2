#pragma once

#include <cstddef>
#include <string_view>

#include "extended/soft_extended.h"

// The longest decimal extendedFromDecimal takes, in bytes.
inline constexpr std::size_t kLongestDecimal = 4096;

// The extended value nearest to a decimal, ties to even, rounded once from
// the exact value, as the C library's strtold converts on x86-64: subnormals
// at their own precision, a value too small for the smallest subnormal to
// zero of its sign, and from the x87's overflow threshold on to infinity.
//
// The token must be a decimal already checked: an optional sign, digits with
// an optional point and further digits (or a point and digits), then an
// optional exponent (e or E, an optional sign, digits), kLongestDecimal bytes
// at most. An exponent of any length is taken: past what can matter, it
// saturates.
//
// No heap is used, and little stack: the big numbers of a long decimal are
// held in static storage, which makes the conversion single-threaded, as the
// program is. Amounts of up to 19 significant digits and at most 26 decimal
// places take a short path, which needs no big number.
SoftExtended extendedFromDecimal(std::string_view token);

// The same conversion over a chosen form of the wide arithmetic, so that the
// tests can hold the portable form to the native one. It exists for
// wide::Portable and, where that exists, wide::Native.
template <typename Wide>
BasicSoftExtended<Wide> extendedFromDecimalWith(std::string_view token);
