// The factors that spread pay over the periods.
#include "console/pay_periods.h"

#include <cstdint>
#include <cstring>

#include <gtest/gtest.h>

namespace {

// The bits of an extended value: the sign and exponent, and the 64-bit
// significand with its explicit integer bit.
struct Image {
  std::uint16_t signAndExponent;
  std::uint64_t significand;
  bool operator==(const Image&) const = default;
};

Image imageOf(Money value) {
  Image image{};
  std::memcpy(&image.significand, &value, sizeof image.significand);
  std::memcpy(&image.signAndExponent, reinterpret_cast<const char*>(&value) + 8,
              sizeof image.signAndExponent);
  return image;
}

// 1/12 and 1/52 are the extended values nearest them; the doubles nearest
// them would end in eleven zero bits (0xAAAAAAAAAAAAA800, 0x9D89D89D89D8A000).
TEST(PayPeriods, OneTwelfthAndOneFiftySecondAreExtended) {
  EXPECT_EQ(imageOf(kOneTwelfth), (Image{0x3FFB, 0xAAAAAAAAAAAAAAAB}));
  EXPECT_EQ(imageOf(kOneFiftySecond), (Image{0x3FF9, 0x9D89D89D89D89D8A}));
}

}  // namespace
