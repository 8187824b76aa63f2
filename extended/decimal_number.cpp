#include "extended/decimal_number.h"

#include <algorithm>

namespace {

// An exponent saturates here: a decimal of kLongestNumber digits has long
// been infinite or zero by then, and the sums on it stay far from overflow.
constexpr std::int32_t kExponentLimit = 1'000'000;

constexpr bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
constexpr bool isSign(char c) {
  return c == '+' || c == '-';
}

// The end of the digits from `at` on, and `value` with them written after
// it, modulo 2^64.
struct Digits {
  const char* end;
  std::uint64_t value;
};
Digits takeDigits(const char* at, const char* end, std::uint64_t value) {
  for (; at != end && isDigit(*at); ++at)
    value = value * 10 + static_cast<std::uint64_t>(*at - '0');
  return {at, value};
}

}  // namespace

std::optional<std::int32_t> parseWholeNumber(std::string_view token) {
  if (token.empty() || token.size() > kLongestNumber) return std::nullopt;
  const bool negative = token[0] == '-';
  std::size_t at = isSign(token[0]) ? 1 : 0;
  if (at == token.size()) return std::nullopt;
  std::int64_t magnitude = 0;
  for (; at < token.size(); ++at) {
    if (!isDigit(token[at])) return std::nullopt;
    magnitude = std::min<std::int64_t>(magnitude * 10 + (token[at] - '0'), kWholeLimit);
  }
  const auto value = static_cast<std::int32_t>(magnitude);
  return negative ? -value : value;
}

std::optional<DecimalNumber> DecimalNumber::parse(std::string_view token) {
  if (token.size() > kLongestNumber) return std::nullopt;
  const char* at = token.data();
  const char* const end = at + token.size();
  DecimalNumber number;
  if (at != end && isSign(*at)) number.negative_ = *at++ == '-';
  const char* const whole = at;
  Digits digits = takeDigits(whole, end, 0);
  const char* const point = at = digits.end;
  const char* fraction = point;
  if (at != end && *at == '.') {
    fraction = point + 1;
    digits = takeDigits(fraction, end, digits.value);
    at = digits.end;
  }
  const char* const fractionEnd = at;
  if (whole == point && fraction == fractionEnd) return std::nullopt;

  std::int32_t exponent = 0;
  if (at != end && (*at == 'e' || *at == 'E')) {
    const bool negativeExponent = ++at != end && *at == '-';
    if (at != end && isSign(*at)) ++at;
    const char* const exponentDigits = at;
    for (; at != end && isDigit(*at); ++at)
      exponent = std::min(exponent * 10 + (*at - '0'), kExponentLimit);
    if (at == exponentDigits) return std::nullopt;
    if (negativeExponent) exponent = -exponent;
  }
  if (at != end) return std::nullopt;

  // The significant digits: zeros passed over at either end, across the
  // point if need be.
  const char* first = whole;
  while (first != point && *first == '0') ++first;
  if (first == point) {
    first = fraction;
    while (first != fractionEnd && *first == '0') ++first;
    if (first == fractionEnd) return number;  // zero
  }
  const char* last = fractionEnd;
  while (last != fraction && last[-1] == '0') --last;
  if (last == fraction) {
    last = point;
    while (last[-1] == '0') --last;
    number.scale_ = exponent + static_cast<std::int32_t>(point - last);
  } else {
    number.scale_ = exponent - static_cast<std::int32_t>(last - fraction);
  }
  number.digits_ = first;
  if (first < point && last > point) {
    number.size_ = static_cast<std::size_t>(last - first) - 1;
    number.pointAt_ = static_cast<std::size_t>(point - first);
  } else {
    number.size_ = static_cast<std::size_t>(last - first);
  }
  // The digits as written from the first significant one on are exact in 64
  // bits when there are at most 19.
  const std::size_t fromFirst = static_cast<std::size_t>(fractionEnd - first) -
                                (first < point && point < fraction ? 1 : 0);
  if (fromFirst <= kWordDigits) {
    number.fitsWord_ = true;
    number.word_ = digits.value;
    number.wordScale_ = exponent - static_cast<std::int32_t>(fractionEnd - fraction);
  }
  return number;
}
