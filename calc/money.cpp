#include "calc/money.h"

#include <cstring>

#if defined(PAYCALC_MONEY_X87)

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

#else

Money Money::fromImage(ExtendedImage image) {
  return make(SoftExtended::fromImage(image.signAndExponent, image.significand));
}

ExtendedImage Money::image() const {
  return {value_.signAndExponent(), value_.significand()};
}

#endif
