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

#if PAYCALC_X87 && !defined(PAYCALC_EXTENDED_SOFT)
#include "extended/internal/hardware_extended.h"
using Extended = HardwareExtended;
#else
#include "extended/internal/soft_extended.h"
using Extended = SoftExtended;
#endif
