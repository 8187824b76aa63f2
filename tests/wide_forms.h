#pragma once

#include <gtest/gtest.h>

#include "extended/internal/wide_arithmetic.h"

// The forms of the wide arithmetic this target compiles, for typed tests.
#if defined(__SIZEOF_INT128__)
using WideForms = ::testing::Types<wide::Native, wide::Portable>;
#else
using WideForms = ::testing::Types<wide::Portable>;
#endif
