/*
 * Trims a parsed decimal's outer zeros, counting the trailing ones into the scale; the digits stay
 * in the token.
 */
#include "extended/decimal_number.h"

SignificantDigits DecimalNumber::significantDigits() const {
  SignificantDigits significant;
  // Zeros are passed over at either end, across the point if need be.
  const char* first = whole_;
  while (first != point_ && *first == '0') ++first;
  if (first == point_) {
    first = fraction_;
    while (first != fractionEnd_ && *first == '0') ++first;
    if (first == fractionEnd_) return significant;  // zero
  }
  const char* last = fractionEnd_;
  while (last != fraction_ && last[-1] == '0') --last;
  if (last == fraction_) {
    // A nonzero digit must stand before the point here, so the loop needs no bound: 1200.0 gives
    // 12 and scale 2.
    last = point_;
    while (last[-1] == '0') --last;
    significant.scale_ = exponent_ + static_cast<std::int32_t>(point_ - last);
  } else {
    significant.scale_ = exponent_ - static_cast<std::int32_t>(last - fraction_);
  }
  significant.digits_ = first;
  if (first < point_ && last > point_) {
    // The point lies inside the span and is not counted: 12.5 has size 3 and pointAt 2.
    significant.size_ = static_cast<std::size_t>(last - first) - 1;
    significant.pointAt_ = static_cast<std::size_t>(point_ - first);
  } else {
    significant.size_ = static_cast<std::size_t>(last - first);
  }
  return significant;
}
