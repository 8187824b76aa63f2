#pragma once

// Bit images of extended values, from the software format and, on x86, from
// the x87's own long double, and random operands over every class of value,
// for the tests that hold the one to the other.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <ostream>
#include <random>

#include "extended/internal/soft_extended.h"
#include "extended/internal/x87.h"
#include "money_print.h"

using Image = ExtendedImage;

template <typename Wide>
Image imageOf(BasicSoftExtended<Wide> value) {
  return value.image();
}
template <typename Extended>
Extended fromImage(Image image) {
  return Extended::fromImage(image);
}

inline constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;
inline constexpr std::int32_t kBias = 16383;
inline constexpr Image kPositiveZero{0x0000, 0};
inline constexpr Image kNegativeZero{0x8000, 0};
inline constexpr Image kInfinity{0x7FFF, kTopBit};
inline constexpr Image kNegativeInfinity{0xFFFF, kTopBit};
inline constexpr Image kQuietNan{0x7FFF, 0xC000'0000'0000'0000};
// The x87's default NaN, "real indefinite", which invalid operations give.
inline constexpr Image kDefaultNan{0xFFFF, 0xC000'0000'0000'0000};
inline constexpr Image kSignallingNan{0x7FFF, 0x8000'0000'0000'0001};
inline constexpr Image kLargest{0x7FFE, ~std::uint64_t{0}};
inline constexpr Image kSmallestNormal{0x0001, kTopBit};
inline constexpr Image kLargestSubnormal{0x0000, kTopBit - 1};
inline constexpr Image kSmallestSubnormal{0x0000, 1};

// 2^exponent, for exponents of normal values.
constexpr Image powerOfTwo(std::int32_t exponent) {
  return {static_cast<std::uint16_t>(exponent + kBias), kTopBit};
}

#if PAYCALC_X87
// The x87 image is the first ten bytes, little-endian: the significand, then
// the sign and exponent; the rest is padding.
inline Image imageOf(long double value) {
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &value, sizeof value);
  Image image;
  std::memcpy(&image.significand, bytes, 8);
  std::memcpy(&image.signAndExponent, bytes + 8, 2);
  return image;
}
inline long double hardwareValue(Image image) {
  unsigned char bytes[sizeof(long double)] = {};
  std::memcpy(bytes, &image.significand, 8);
  std::memcpy(bytes + 8, &image.signAndExponent, 2);
  long double value = 0;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}
#endif

// Random canonical images, seeded, over the classes that matter: uniform
// over all images, normal values of chosen exponents, subnormals, the
// special values, and significands with long runs of ones or zeros, which
// is where carries and ties hide.
class RandomImages {
 public:
  explicit RandomImages(std::uint64_t seed) : random_(seed) {}

  std::uint64_t bits() { return random_(); }
  bool coin() { return (random_() & 1) != 0; }
  std::int32_t between(std::int32_t low, std::int32_t high) {
    return std::uniform_int_distribution<std::int32_t>(low, high)(random_);
  }

  // Random, or with structure: runs, sparse or dense bits.
  std::uint64_t significandBits() {
    const int shift = between(0, 63);
    switch (between(0, 5)) {
      case 0:
        return ~std::uint64_t{0} << shift;
      case 1:
        return ~std::uint64_t{0} >> shift;
      case 2:
        return bits() & bits() & bits();
      case 3:
        return bits() | bits() | bits();
      default:
        return bits();
    }
  }

  Image withExponent(std::int32_t field) {
    const std::uint64_t sign = coin() ? 0x8000 : 0;
    const std::uint64_t significand = significandBits();
    return {static_cast<std::uint16_t>(sign | static_cast<std::uint64_t>(field)),
            field == 0 ? significand & ~kTopBit : significand | kTopBit};
  }
  // Uniform over canonical images: infinities and NaN are rare here.
  Image canonical() { return withExponent(between(0, 0x7FFF)); }
  Image normal(std::int32_t lowField, std::int32_t highField) {
    return withExponent(between(lowField, highField));
  }
  Image subnormal() { return withExponent(0); }
  Image special() {
    constexpr Image kSpecials[] = {kPositiveZero,      kNegativeZero,   kInfinity,
                                   kNegativeInfinity,  kQuietNan,       kSignallingNan,
                                   kLargest,           kSmallestNormal, kLargestSubnormal,
                                   kSmallestSubnormal, powerOfTwo(0),   powerOfTwo(-1)};
    Image image =
        kSpecials[between(0, static_cast<std::int32_t>(std::size(kSpecials)) - 1)];
    if (coin()) image.signAndExponent ^= 0x8000;
    return image;
  }
  // A mix of every class.
  Image any() {
    switch (between(0, 7)) {
      case 0:
        return special();
      case 1:
        return subnormal();
      case 2:
        return normal(1, 70);
      case 3:
        return normal(0x7FFE - 70, 0x7FFE);
      case 4:
        return normal(kBias - 70, kBias + 70);
      default:
        return canonical();
    }
  }
  // A value whose exponent is within `spread` of the other's, clamped to the
  // finite range.
  Image near(Image other, std::int32_t spread) {
    const std::int32_t field =
        (other.signAndExponent & 0x7FFF) + between(-spread, spread);
    return withExponent(std::clamp(field, 0, 0x7FFE));
  }

 private:
  std::mt19937_64 random_;
};
