#pragma once

#include <cstdio>
#include <ostream>

#include "extended/extended.h"

// An amount in a failing test's message: near enough as a decimal, and
// exactly as its bits.
inline std::ostream& operator<<(std::ostream& out, Extended amount) {
  const ExtendedImage image = amount.image();
  char text[64];
  std::snprintf(text, sizeof text, "%.21g (%04X:%016llX)", amount.toDouble(),
                image.signAndExponent,
                static_cast<unsigned long long>(image.significand));
  return out << text;
}

inline std::ostream& operator<<(std::ostream& out, ExtendedImage image) {
  char text[32];
  std::snprintf(text, sizeof text, "%04X:%016llX", image.signAndExponent,
                static_cast<unsigned long long>(image.significand));
  return out << text;
}
