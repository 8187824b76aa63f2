#include "calc/money.h"

#include <cstring>

#if defined(PAYCALC_MONEY_X87)

// The x87 image is the first ten bytes, little-endian: the significand, then
// the sign and exponent; the rest is padding.
Money Money::fromImage(ExtendedImage image) {
  long double value = 0;
  std::memcpy(&value, &image.significand, 8);
  std::memcpy(reinterpret_cast<char*>(&value) + 8, &image.signAndExponent, 2);
  return from(value);
}

ExtendedImage Money::image() const {
  ExtendedImage image;
  std::memcpy(&image.significand, &value_, 8);
  std::memcpy(&image.signAndExponent, reinterpret_cast<const char*>(&value_) + 8, 2);
  return image;
}

#else

Money Money::fromImage(ExtendedImage image) {
  return make(SoftExtended::fromImage(image.signAndExponent, image.significand));
}

ExtendedImage Money::image() const {
  return {value_.signAndExponent(), value_.significand()};
}

#endif
