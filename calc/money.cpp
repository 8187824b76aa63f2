#include "calc/money.h"

#include <cmath>
#include <cstring>

#if defined(PAYCALC_MONEY_X87)

namespace {

// Truncates toward zero to an integer without a truncating conversion's
// cost: on the x87 that switches the control word's rounding mode there and
// back, and the switches stall the pipeline. Rounding to nearest is the mode
// the unit stands in, so the value is converted that way (llrint, inlined
// where math errno is off) and a result that overshot the amount is stepped
// back by one toward zero, which is exact because the nearest integer lies
// within one half of the amount. Below 2^62 the nearest integer cannot
// overflow; above it amounts are whole or halves, and 2^63 - 1/2 would round
// to 2^63, past the range: 2^62 is taken off first, which is exact there,
// and added back as an integer.
std::int64_t nearBelow2To62(long double small) {
  const std::int64_t nearest = std::llrint(small);
  const auto back = static_cast<long double>(nearest);
  if (small >= 0) return back > small ? nearest - 1 : nearest;
  return back < small ? nearest + 1 : nearest;
}

}  // namespace

std::int64_t Money::truncateTowardZero() const {
  constexpr long double kTwoTo62 = 4611686018427387904.0L;
  constexpr std::int64_t kTwoTo62Whole = std::int64_t{1} << 62;
  if (value_ >= kTwoTo62) return nearBelow2To62(value_ - kTwoTo62) + kTwoTo62Whole;
  if (value_ <= -kTwoTo62) return nearBelow2To62(value_ + kTwoTo62) - kTwoTo62Whole;
  return nearBelow2To62(value_);
}

// The x87 image is the first ten bytes, little-endian: the significand, then
// the sign and exponent; the rest is padding.
Money Money::fromImage(ExtendedImage image) {
  unsigned char bytes[sizeof(long double)] = {};
  std::memcpy(bytes, &image.significand, 8);
  std::memcpy(bytes + 8, &image.signAndExponent, 2);
  long double value = 0;
  std::memcpy(&value, bytes, sizeof value);
  return from(value);
}

ExtendedImage Money::image() const {
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &value_, sizeof value_);
  ExtendedImage image;
  std::memcpy(&image.significand, bytes, 8);
  std::memcpy(&image.signAndExponent, bytes + 8, 2);
  return image;
}

bool Money::isNan() const {
  return std::isnan(value_);
}
bool Money::isInf() const {
  return std::isinf(value_);
}
bool Money::signBit() const {
  return std::signbit(value_);
}

#else

std::int64_t Money::truncateTowardZero() const {
  return value_.truncateTowardZero();
}

Money Money::fromImage(ExtendedImage image) {
  return make(SoftExtended::fromImage(image.signAndExponent, image.significand));
}

ExtendedImage Money::image() const {
  return {value_.signAndExponent(), value_.significand()};
}

bool Money::isNan() const {
  return value_.isNan();
}
bool Money::isInf() const {
  return value_.isInf();
}
bool Money::signBit() const {
  return value_.signBit();
}

#endif
