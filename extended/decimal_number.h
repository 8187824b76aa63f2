#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// The longest token taken as a number, in bytes; a longer one is none. It
// bounds the exact conversion's storage, and so what an answer may hold.
inline constexpr std::size_t kLongestNumber = 4096;

// The characters of a number: ASCII digits, and the signs before it and
// before its exponent.
constexpr bool isDecimalDigit(char c) {
  return c >= '0' && c <= '9';
}
constexpr bool isDecimalSign(char c) {
  return c == '+' || c == '-';
}

// A decimal's significant digits, from the first nonzero one to the last,
// the point passed over: as a whole number, times 10^scale. None for zero.
class SignificantDigits {
 public:
  // The number of significant digits, 0 for zero.
  [[nodiscard]] std::size_t size() const { return size_; }
  // The i-th significant digit, 0 to 9.
  [[nodiscard]] std::uint64_t digit(std::size_t i) const {
    return static_cast<std::uint64_t>(digits_[i < pointAt_ ? i : i + 1] - '0');
  }
  // The power of ten that scales them; 0 for zero.
  [[nodiscard]] std::int32_t scale() const { return scale_; }
  // The digits the value has before the point: it lies below 10^order, and
  // from 10^(order - 1) on unless it is zero.
  [[nodiscard]] std::int32_t order() const {
    return static_cast<std::int32_t>(size_) + scale_;
  }

 private:
  friend class DecimalNumber;

  // The first significant digit; the point, where it lies among them, comes
  // before the pointAt_-th.
  const char* digits_ = nullptr;
  std::size_t size_ = 0;
  std::size_t pointAt_ = SIZE_MAX;
  std::int32_t scale_ = 0;
};

// A decimal number as written: an optional sign, digits with an optional
// point and further digits (or a point and digits), then an optional
// exponent (e or E, an optional sign, digits); nothing else, no longer than
// kLongestNumber. It is checked and taken apart in one pass: into its sign,
// its digits and its exponent, and, for a decimal of a few digits, as an
// ordinary amount is, the value of those digits. An exponent of any length is
// taken: it saturates far past what can matter. The number refers to the
// token's bytes, which must outlive it.
class DecimalNumber {
 public:
  // The token's number, or nothing when the token is not one. Inline: every
  // amount answer is one, and its parts then stay in registers.
  static std::optional<DecimalNumber> parse(std::string_view token);

  [[nodiscard]] bool negative() const { return negative_; }

  // Up to kWordDigits digits written, leading and trailing zeros included,
  // are exact in a word: the number is then word() * 10^wordScale().
  static constexpr std::size_t kWordDigits = 19;
  [[nodiscard]] bool fitsWord() const { return fitsWord_; }
  [[nodiscard]] std::uint64_t word() const { return word_; }
  [[nodiscard]] std::int32_t wordScale() const {
    return exponent_ - static_cast<std::int32_t>(fractionEnd_ - fraction_);
  }

  // The significant digits, found when asked.
  [[nodiscard]] SignificantDigits significantDigits() const;

 private:
  // An exponent saturates here: a decimal of kLongestNumber digits has long
  // been infinite or zero by then, and the sums on it stay far from overflow.
  static constexpr std::int32_t kExponentLimit = 1'000'000;

  // The end of the digits from `at` on, and `value` with them written after
  // it, modulo 2^64.
  struct Digits {
    const char* end;
    std::uint64_t value;
  };
  static Digits takeDigits(const char* at, const char* end, std::uint64_t value) {
    for (; at != end && isDecimalDigit(*at); ++at)
      value = value * 10 + static_cast<std::uint64_t>(*at - '0');
    return {at, value};
  }

  DecimalNumber() = default;

  // The digits before the point run from whole_ to point_, those after it
  // from fraction_ to fractionEnd_ (fraction_ is point_ when there is none).
  const char* whole_ = nullptr;
  const char* point_ = nullptr;
  const char* fraction_ = nullptr;
  const char* fractionEnd_ = nullptr;
  std::uint64_t word_ = 0;
  std::int32_t exponent_ = 0;
  bool fitsWord_ = false;
  bool negative_ = false;
};

inline std::optional<DecimalNumber> DecimalNumber::parse(std::string_view token) {
  if (token.size() > kLongestNumber) return std::nullopt;
  const char* at = token.data();
  const char* const end = at + token.size();
  DecimalNumber number;
  if (at != end && isDecimalSign(*at)) number.negative_ = *at++ == '-';
  number.whole_ = at;
  Digits digits = takeDigits(at, end, 0);
  number.point_ = number.fraction_ = at = digits.end;
  if (at != end && *at == '.') {
    number.fraction_ = at + 1;
    digits = takeDigits(number.fraction_, end, digits.value);
    at = digits.end;
  }
  number.fractionEnd_ = at;
  const auto written = static_cast<std::size_t>((number.point_ - number.whole_) +
                                                (number.fractionEnd_ - number.fraction_));
  if (written == 0) return std::nullopt;
  number.word_ = digits.value;
  number.fitsWord_ = written <= kWordDigits;

  if (at != end && (*at == 'e' || *at == 'E')) {
    const bool negativeExponent = ++at != end && *at == '-';
    if (at != end && isDecimalSign(*at)) ++at;
    const char* const exponentDigits = at;
    std::int32_t exponent = 0;
    for (; at != end && isDecimalDigit(*at); ++at)
      exponent = std::min(exponent * 10 + (*at - '0'), kExponentLimit);
    if (at == exponentDigits) return std::nullopt;
    number.exponent_ = negativeExponent ? -exponent : exponent;
  }
  if (at != end) return std::nullopt;
  return number;
}
