#pragma once

#include <cstdint>

// a / b rounded up, for the non-negative whole pence and pounds that the
// period figures are spread out in (b > 0).
constexpr std::int64_t ceilDiv(std::int64_t a, std::int64_t b) {
  return (a + b - 1) / b;
}
