#pragma once

#include <cstdint>

// The bits of an x87 extended value: the word of sign and biased exponent,
// and the 64-bit significand with its explicit integer bit.
struct ExtendedImage {
  std::uint16_t signAndExponent = 0;
  std::uint64_t significand = 0;

  friend constexpr bool operator==(ExtendedImage, ExtendedImage) = default;
};
