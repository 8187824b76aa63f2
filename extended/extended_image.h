#pragma once

#include <cstdint>

// The bits of an x87 extended value: the word of sign and biased exponent,
// and the 64-bit significand with its explicit integer bit.
struct ExtendedImage {
  // The word's sign bit and exponent field, the bias of the exponent, and the
  // significand's integer bit. The exponent field is 0 for zero and the
  // subnormals, and all ones for infinity and NaN.
  static constexpr std::uint16_t kSignBit = 0x8000;
  static constexpr std::uint16_t kExponentMask = 0x7FFF;
  static constexpr std::int32_t kBias = 16383;
  static constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

  std::uint16_t signAndExponent = 0;
  std::uint64_t significand = 0;

  friend constexpr bool operator==(ExtendedImage, ExtendedImage) = default;
};
