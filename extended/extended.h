#pragma once

#include "extended/internal/x87.h"

// The format's one switch. Extended is the x87 80-bit extended format: the
// x87's own long double where the unit computes it (HardwareExtended), else
// the emulation of it, bit for bit (SoftExtended). The build may ask for
// either: PAYCALC_EXTENDED_SOFT for the emulation on x86 too,
// PAYCALC_EXTENDED_X87 to insist on the hardware.
#if defined(PAYCALC_EXTENDED_X87) && defined(PAYCALC_EXTENDED_SOFT)
#error "PAYCALC_EXTENDED_X87 and PAYCALC_EXTENDED_SOFT exclude each other"
#endif
#if defined(PAYCALC_EXTENDED_X87) && !PAYCALC_X87
#error "PAYCALC_EXTENDED_X87 needs a target whose long double is the x87 format"
#endif

// The figures are the format's rounding at every step: a compiler told that
// no value is infinite or NaN, or free to regroup arithmetic, prints others.
// The build puts -fno-fast-math after the flags it is given; where such
// flags still hold, the build stops here.
#if defined(__FAST_MATH__) || (defined(__FINITE_MATH_ONLY__) && __FINITE_MATH_ONLY__)
#error \
    "the figures need exact floating-point arithmetic: build without -ffast-math, -Ofast or -ffinite-math-only, or put -fno-fast-math after them"
#endif

#if PAYCALC_X87 && !defined(PAYCALC_EXTENDED_SOFT)
#include "extended/internal/hardware_extended.h"
using Extended = HardwareExtended;
#else
#include "extended/internal/soft_extended.h"
using Extended = SoftExtended;
#endif
