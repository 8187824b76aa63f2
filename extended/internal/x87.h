#pragma once

#include <cfloat>

// PAYCALC_X87 is 1 where the target's long double is the x87's 80-bit
// extended format and the x87 unit computes it (x86-64, and i386 with the
// usual extended precision), else 0. It is the one answer to whether the
// hardware can hold the format: the format's switch, the tests that hold the
// emulation to the hardware and the benchmarks that time one against the
// other all ask it.
#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64 && \
    LDBL_MAX_EXP == 16384
#define PAYCALC_X87 1
#else
#define PAYCALC_X87 0
#endif
