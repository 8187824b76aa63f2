#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// The longest token taken as a number, in bytes; a longer one is none. It
// bounds the exact conversion's storage, and so what an answer may hold.
inline constexpr std::size_t kLongestNumber = 4096;

// A whole number as written: an optional sign and one or more digits, no
// longer than kLongestNumber; a decimal number with neither a point nor an
// exponent. Its value, a magnitude beyond kWholeLimit held there, or nothing
// when the token is not one.
inline constexpr std::int32_t kWholeLimit = 1'000'000'000;
std::optional<std::int32_t> parseWholeNumber(std::string_view token);

// A decimal number as written: an optional sign, digits with an optional
// point and further digits (or a point and digits), then an optional
// exponent (e or E, an optional sign, digits); nothing else, no longer than
// kLongestNumber. It is checked and taken apart in one pass: its sign, its
// significant digits (from the first nonzero one to the last, the point
// passed over) and the power of ten that scales them. An exponent of any
// length is taken: it saturates far past what can matter. The number refers
// to the token's bytes, which must outlive it.
class DecimalNumber {
 public:
  // The token's number, or nothing when the token is not one.
  static std::optional<DecimalNumber> parse(std::string_view token);

  [[nodiscard]] bool negative() const { return negative_; }
  // The number of significant digits, 0 for zero.
  [[nodiscard]] std::size_t size() const { return size_; }
  // The i-th significant digit, 0 to 9.
  [[nodiscard]] std::uint64_t digit(std::size_t i) const {
    return static_cast<std::uint64_t>(digits_[i < pointAt_ ? i : i + 1] - '0');
  }
  // The value is the digits, as a whole number, times 10^scale; 0 for zero.
  [[nodiscard]] std::int32_t scale() const { return scale_; }
  // The digits the value has before the point: it lies below 10^order, and
  // from 10^(order - 1) on unless it is zero.
  [[nodiscard]] std::int32_t order() const {
    return static_cast<std::int32_t>(size_) + scale_;
  }

  // The same value as one word: the digits as written from the first
  // significant one, trailing zeros included, as a whole number, times
  // 10^wordScale. There when those digits are at most kWordDigits, which a
  // 64-bit word holds; an ordinary amount is one, taken without a second pass
  // over its digits.
  static constexpr std::size_t kWordDigits = 19;
  [[nodiscard]] bool fitsWord() const { return fitsWord_; }
  [[nodiscard]] std::uint64_t word() const { return word_; }
  [[nodiscard]] std::int32_t wordScale() const { return wordScale_; }

 private:
  DecimalNumber() = default;

  // The first significant digit; the point, where it lies among the
  // significant digits, comes before the pointAt_-th of them.
  const char* digits_ = nullptr;
  std::size_t size_ = 0;
  std::size_t pointAt_ = SIZE_MAX;
  std::int32_t scale_ = 0;
  std::uint64_t word_ = 0;
  std::int32_t wordScale_ = 0;
  bool fitsWord_ = false;
  bool negative_ = false;
};
