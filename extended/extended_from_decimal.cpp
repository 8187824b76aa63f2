#include "extended/extended_from_decimal.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstdint>
#include <limits>
#include <span>

// A decimal is its significant digits D, as a whole number, times 10^P. Its
// value is D * 5^P * 2^P: the power of two is only an exponent, so the
// arithmetic is with powers of five. For P >= 0 the product D * 5^P is exact
// and its top 128 bits, with a sticky bit for the rest, are rounded once. For
// P < 0 the quotient D * 2^s / 5^-P is taken with s set for 66 or 67 bits, and
// a nonzero remainder becomes the sticky bit. Either way the one rounding is
// SoftExtended::nearest's.

namespace {

using wide::U128;

template <std::uint64_t kBase, std::size_t kCount>
constexpr std::array<std::uint64_t, kCount> powersOf() {
  std::array<std::uint64_t, kCount> powers{};
  std::uint64_t power = 1;
  for (std::uint64_t& entry : powers) {
    entry = power;
    power *= kBase;
  }
  return powers;
}

// The powers of five and ten that fit 64 bits.
constexpr std::int32_t kLargestFivePower = 27;
constexpr std::size_t kLargestTenPower = 19;
constexpr auto kPowersOfFive = powersOf<5, kLargestFivePower + 1>();
constexpr auto kPowersOfTen = powersOf<10, kLargestTenPower + 1>();

// Orders of magnitude that need no arithmetic: a value of 10^4933 or more is
// past the largest finite value (1.19e4932), and one below 10^-4951 is below
// half the smallest subnormal (3.65e-4951), so it rounds to zero.
constexpr std::int32_t kOverflowOrder = 4933;
constexpr std::int32_t kUnderflowOrder = -4951;

// An exponent saturates here: a decimal of kLongestDecimal digits has long
// been infinite or zero by then, and the sums on it stay far from overflow.
constexpr std::int32_t kExponentLimit = 1'000'000;

// The short path's bounds: the digits fit 64 bits, the product with 5^P fits
// 128, and 5^-P < 2^62 leaves a quotient of at least 66 bits.
constexpr std::size_t kShortDigits = 19;
constexpr std::int32_t kShortLargestScale = kLargestFivePower;
constexpr std::int32_t kShortSmallestScale = -26;
static_assert(kPowersOfFive[-kShortSmallestScale] < std::uint64_t{1} << 62);

// The big numbers' limbs. The largest divisor is 5^k for k below
// kLongestDecimal - kUnderflowOrder, of at most k * 2.322 bits (log2 5 is
// 2.3219...); the dividend is 66 bits longer, and the division shifts both by
// up to 63 bits and adds a spare limb on top.
constexpr std::int32_t kLargestDivisorPower =
    static_cast<std::int32_t>(kLongestDecimal) - kUnderflowOrder;
constexpr std::size_t kDivisorBits = kLargestDivisorPower * 2322 / 1000 + 1;
constexpr std::size_t kLimbs = (kDivisorBits + 66 + 63) / 64 + 2;
// A product D * 5^P stays below 10^kOverflowOrder, of 3.322 bits a digit.
static_assert(kOverflowOrder * 3322 / 1000 / 64 + 1 <= kLimbs);

constexpr bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
constexpr std::uint64_t digitValue(char c) {
  return static_cast<std::uint64_t>(c - '0');
}

// Moves `at` past the digits there and returns them.
std::string_view takeDigits(std::string_view text, std::size_t& at) {
  const std::size_t first = at;
  while (at < text.size() && isDigit(text[at])) ++at;
  return text.substr(first, at - first);
}

// A token taken apart: its significant digits, from the first nonzero one to
// the last, the point passed over, and the power of ten that scales them.
class Decimal {
 public:
  explicit Decimal(std::string_view token) {
    std::size_t at = 0;
    if (token[at] == '+' || token[at] == '-') negative_ = token[at++] == '-';
    whole_ = takeDigits(token, at);
    if (at < token.size() && token[at] == '.') fraction_ = takeDigits(token, ++at);
    std::int32_t exponent = 0;
    if (at < token.size()) {
      const bool negativeExponent = token[++at] == '-';
      if (token[at] == '+' || token[at] == '-') ++at;
      for (const char c : takeDigits(token, at)) {
        exponent =
            std::min(exponent * 10 + static_cast<std::int32_t>(c - '0'), kExponentLimit);
      }
      if (negativeExponent) exponent = -exponent;
    }
    assert(at == token.size() && !(whole_.empty() && fraction_.empty()));
    const std::size_t total = whole_.size() + fraction_.size();
    while (begin_ < total && charAt(begin_) == '0') ++begin_;
    end_ = total;
    while (end_ > begin_ && charAt(end_ - 1) == '0') --end_;
    scale_ = exponent - static_cast<std::int32_t>(fraction_.size()) +
             static_cast<std::int32_t>(total - end_);
  }

  [[nodiscard]] bool negative() const { return negative_; }
  // The number of significant digits, 0 for zero.
  [[nodiscard]] std::size_t size() const { return end_ - begin_; }
  [[nodiscard]] std::uint64_t digit(std::size_t i) const {
    return digitValue(charAt(begin_ + i));
  }
  // The value is the digits, as a whole number, times 10^scale.
  [[nodiscard]] std::int32_t scale() const { return scale_; }
  // The digits as a whole number, when there are at most kShortDigits.
  [[nodiscard]] std::uint64_t shortDigits() const {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < size(); ++i) value = value * 10 + digit(i);
    return value;
  }

 private:
  // The i-th digit of the whole part and the fraction put together.
  [[nodiscard]] char charAt(std::size_t i) const {
    return i < whole_.size() ? whole_[i] : fraction_[i - whole_.size()];
  }

  std::string_view whole_;
  std::string_view fraction_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  std::int32_t scale_ = 0;
  bool negative_ = false;
};

// Room for a big number's limbs. A conversion's two numbers take over 5 KiB
// between them: they live in the program's image, as the dialogue's buffers
// do, so that a long decimal does not deepen the stack by that much. The
// program is single-threaded and a conversion ends before the next begins,
// so one pair serves them all; each keeps the limbs the last one left.
using Limbs = std::array<std::uint64_t, kLimbs>;
Limbs numberLimbs;
Limbs divisorLimbs;

// An unsigned whole number of 64-bit limbs, least significant first, of a
// fixed capacity and no leading zero limb, in storage of its own.
template <typename Wide>
class BigNumber {
 public:
  // Zero. Only the first size_ limbs are the number's; with assertions on,
  // the rest hold a pattern rather than an earlier number's limbs, so that a
  // read past them goes wrong on every conversion, not only after one that
  // happened to leave the wrong limb there.
  explicit BigNumber(Limbs& storage) : limbs_(storage) {
#if !defined(NDEBUG)
    constexpr std::uint64_t kUnwritten = 0xA5A5'A5A5'A5A5'A5A5;
    limbs_.fill(kUnwritten);
#endif
  }

  [[nodiscard]] std::span<const std::uint64_t> limbs() const {
    return {limbs_.data(), size_};
  }
  [[nodiscard]] std::uint64_t top() const { return limbs_[size_ - 1]; }
  [[nodiscard]] std::int32_t bitLength() const {
    if (size_ == 0) return 0;
    return static_cast<std::int32_t>(size_ * 64) - std::countl_zero(top());
  }
  // The number, which must be below 2^128.
  [[nodiscard]] U128 low128() const {
    assert(size_ <= 2);
    return {size_ > 1 ? limbs_[1] : 0, size_ > 0 ? limbs_[0] : 0};
  }

  // The limbs with a zero one put on top, for a long division to work in; it
  // leaves a remainder there that need not be trimmed.
  std::span<std::uint64_t> limbsWithSpare() {
    assert(size_ < kLimbs);
    limbs_[size_] = 0;
    return {limbs_.data(), size_ + 1};
  }

  // this = this * factor + addend.
  void multiplyAdd(std::uint64_t factor, std::uint64_t addend) {
    std::uint64_t carry = addend;
    for (std::size_t i = 0; i < size_; ++i) {
      const U128 product = Wide::add(Wide::multiply(limbs_[i], factor), {0, carry});
      limbs_[i] = product.low;
      carry = product.high;
    }
    if (carry != 0) append(carry);
  }

  void multiplyByPowerOfFive(std::int32_t power) {
    for (; power >= kLargestFivePower; power -= kLargestFivePower) {
      multiplyAdd(kPowersOfFive[kLargestFivePower], 0);
    }
    if (power > 0) multiplyAdd(kPowersOfFive[static_cast<std::size_t>(power)], 0);
  }

  void shiftLeft(std::int32_t bits) {
    if (size_ == 0 || bits == 0) return;
    const auto limbShift = static_cast<std::size_t>(bits / 64);
    const int bitShift = bits % 64;
    const std::uint64_t spill = bitShift == 0 ? 0 : top() >> (64 - bitShift);
    assert(size_ + limbShift + 1 <= kLimbs);
    // From the top down, so that no limb is overwritten before it is read.
    for (std::size_t i = size_; i-- > 0;) {
      const std::uint64_t below =
          bitShift != 0 && i > 0 ? limbs_[i - 1] >> (64 - bitShift) : 0;
      limbs_[i + limbShift] = (limbs_[i] << bitShift) | below;
    }
    std::fill_n(limbs_.begin(), limbShift, 0);
    size_ += limbShift;
    if (spill != 0) append(spill);
  }

  // Shifts right; returns whether any bit that fell off was set.
  bool shiftRight(std::int32_t bits) {
    const auto limbShift = static_cast<std::size_t>(bits / 64);
    const int bitShift = bits % 64;
    if (limbShift >= size_) {
      const bool lost = size_ != 0;
      size_ = 0;
      return lost;
    }
    bool lost = bitShift != 0 && (limbs_[limbShift] << (64 - bitShift)) != 0;
    for (std::size_t i = 0; i < limbShift; ++i) lost = lost || limbs_[i] != 0;
    for (std::size_t i = 0; i + limbShift < size_; ++i) {
      const std::size_t from = i + limbShift;
      const std::uint64_t above =
          bitShift != 0 && from + 1 < size_ ? limbs_[from + 1] << (64 - bitShift) : 0;
      limbs_[i] = (limbs_[from] >> bitShift) | above;
    }
    size_ -= limbShift;
    while (size_ > 0 && limbs_[size_ - 1] == 0) --size_;
    return lost;
  }

 private:
  void append(std::uint64_t limb) {
    assert(size_ < kLimbs);
    limbs_[size_++] = limb;
  }

  Limbs& limbs_;
  std::size_t size_ = 0;
};

// One quotient digit of Knuth's long division: an estimate from the top two
// limbs of the dividend over the divisor's top limb, refined with the next
// limb of each; it is then exact or, rarely, one too large.
template <typename Wide>
std::uint64_t estimateDigit(std::uint64_t top, std::uint64_t next, std::uint64_t third,
                            std::uint64_t divisorTop, std::uint64_t divisorNext) {
  std::uint64_t estimate = ~std::uint64_t{0};
  std::uint64_t rest = 0;
  if (top >= divisorTop) {
    // The digit is at most 2^64 - 1, which leaves a rest of next + divisorTop;
    // past 2^64 no refinement applies.
    rest = next + divisorTop;
    if (rest < next) return estimate;
  } else {
    const wide::QuotientRemainder division = Wide::divide(top, next, divisorTop);
    estimate = division.quotient;
    rest = division.remainder;
  }
  while (Wide::less({rest, third}, Wide::multiply(estimate, divisorNext))) {
    --estimate;
    const std::uint64_t before = rest;
    rest += divisorTop;
    if (rest < before) break;
  }
  return estimate;
}

// window -= digit * divisor, over the window's n + 1 limbs; returns whether
// that went below zero.
template <typename Wide>
bool subtractMultiple(std::span<std::uint64_t> window,
                      std::span<const std::uint64_t> divisor, std::uint64_t digit) {
  std::uint64_t carry = 0;
  bool borrow = false;
  const auto subtract = [&borrow](std::uint64_t& limb, std::uint64_t amount) {
    const std::uint64_t partial = limb - amount;
    const bool under = limb < amount || partial < (borrow ? 1U : 0U);
    limb = partial - (borrow ? 1U : 0U);
    borrow = under;
  };
  for (std::size_t i = 0; i < divisor.size(); ++i) {
    const U128 product = Wide::add(Wide::multiply(digit, divisor[i]), {0, carry});
    carry = product.high;
    subtract(window[i], product.low);
  }
  subtract(window[divisor.size()], carry);
  return borrow;
}

// window += divisor, the carry out of the top limb dropped: it undoes the
// overshoot of a digit one too large.
template <typename Wide>
void addBack(std::span<std::uint64_t> window, std::span<const std::uint64_t> divisor) {
  bool carry = false;
  for (std::size_t i = 0; i < divisor.size(); ++i) {
    const U128 sum = Wide::add({0, window[i]}, {0, divisor[i]});
    const std::uint64_t low = sum.low + (carry ? 1U : 0U);
    carry = sum.high != 0 || low < sum.low;
    window[i] = low;
  }
  window[divisor.size()] += carry ? 1U : 0U;
}

struct StickyQuotient {
  U128 quotient;
  bool inexact = false;
};

// dividend / divisor, a quotient known to fit 128 bits, and whether anything
// remained. Both numbers are left scaled and the dividend holds the
// remainder.
template <typename Wide>
StickyQuotient divide(BigNumber<Wide>& dividend, BigNumber<Wide>& divisor) {
  // The divisor's top bit set bounds each estimate's error.
  const int normalisation = std::countl_zero(divisor.top());
  divisor.shiftLeft(normalisation);
  dividend.shiftLeft(normalisation);
  const std::span<std::uint64_t> u = dividend.limbsWithSpare();
  const std::span<const std::uint64_t> v = divisor.limbs();
  const std::size_t n = v.size();
  std::array<std::uint64_t, 3> digits{};
  assert(u.size() > n && u.size() - n <= digits.size());
  for (std::size_t j = u.size() - n; j-- > 0;) {
    const std::span<std::uint64_t> window = u.subspan(j, n + 1);
    std::uint64_t digit =
        estimateDigit<Wide>(window[n], window[n - 1], n > 1 ? window[n - 2] : 0, v[n - 1],
                            n > 1 ? v[n - 2] : 0);
    if (subtractMultiple<Wide>(window, v, digit)) {
      --digit;
      addBack<Wide>(window, v);
    }
    digits[j] = digit;
  }
  assert(digits[2] == 0);
  const bool inexact = std::any_of(u.begin(), u.begin() + static_cast<std::ptrdiff_t>(n),
                                   [](std::uint64_t limb) { return limb != 0; });
  return {{digits[1], digits[0]}, inexact};
}

// Up to 19 digits and a scale in [-26, 27]: one product, or two divisions of
// a 128-bit dividend by 5^-scale.
template <typename Wide>
BasicSoftExtended<Wide> convertShort(bool negative, std::uint64_t digits,
                                     std::int32_t scale) {
  if (scale >= 0) {
    const std::uint64_t factor = kPowersOfFive[static_cast<std::size_t>(scale)];
    return BasicSoftExtended<Wide>::nearest(negative, Wide::multiply(digits, factor),
                                            scale);
  }
  const std::uint64_t divisor = kPowersOfFive[static_cast<std::size_t>(-scale)];
  const int lead = std::countl_zero(digits);
  const std::uint64_t high = digits << lead;
  // The high half goes over the divisor as it is; the remainder and the zero
  // low half over the divisor normalised, both scaled alike.
  const int normalisation = std::countl_zero(divisor);
  const wide::QuotientRemainder low =
      Wide::divide((high % divisor) << normalisation, 0, divisor << normalisation);
  const U128 quotient{high / divisor, low.quotient | (low.remainder != 0 ? 1U : 0U)};
  return BasicSoftExtended<Wide>::nearest(negative, quotient, scale - 64 - lead);
}

template <typename Wide>
BasicSoftExtended<Wide> convertLong(const Decimal& decimal) {
  BigNumber<Wide> number(numberLimbs);
  for (std::size_t at = 0; at < decimal.size();) {
    const std::size_t chunk = std::min(decimal.size() - at, kLargestTenPower);
    std::uint64_t value = 0;
    for (const std::size_t end = at + chunk; at < end; ++at)
      value = value * 10 + decimal.digit(at);
    number.multiplyAdd(kPowersOfTen[chunk], value);
  }
  const std::int32_t scale = decimal.scale();
  if (scale >= 0) {
    number.multiplyByPowerOfFive(scale);
    const std::int32_t dropped = std::max(0, number.bitLength() - 128);
    const bool inexact = number.shiftRight(dropped);
    U128 kept = number.low128();
    kept.low |= inexact ? 1U : 0U;
    return BasicSoftExtended<Wide>::nearest(decimal.negative(), kept, scale + dropped);
  }
  BigNumber<Wide> divisor(divisorLimbs);
  divisor.multiplyAdd(0, 1);
  divisor.multiplyByPowerOfFive(-scale);
  const std::int32_t shift = divisor.bitLength() + 66 - number.bitLength();
  bool inexact = false;
  if (shift >= 0) {
    number.shiftLeft(shift);
  } else {
    inexact = number.shiftRight(-shift);
  }
  const StickyQuotient division = divide(number, divisor);
  U128 quotient = division.quotient;
  quotient.low |= inexact || division.inexact ? 1U : 0U;
  return BasicSoftExtended<Wide>::nearest(decimal.negative(), quotient, scale - shift);
}

}  // namespace

template <typename Wide>
BasicSoftExtended<Wide> extendedFromDecimalWith(std::string_view token) {
  using Extended = BasicSoftExtended<Wide>;
  assert(!token.empty() && token.size() <= kLongestDecimal);
  const Decimal decimal(token);
  const bool negative = decimal.negative();
  const std::int32_t order = static_cast<std::int32_t>(decimal.size()) + decimal.scale();
  if (decimal.size() == 0 || order <= kUnderflowOrder) {
    return negative ? -Extended() : Extended();
  }
  if (order > kOverflowOrder) {
    const Extended infinity = std::numeric_limits<double>::infinity();
    return negative ? -infinity : infinity;
  }
  if (decimal.size() <= kShortDigits && decimal.scale() >= kShortSmallestScale &&
      decimal.scale() <= kShortLargestScale) {
    return convertShort<Wide>(negative, decimal.shortDigits(), decimal.scale());
  }
  return convertLong<Wide>(decimal);
}

template BasicSoftExtended<wide::Portable> extendedFromDecimalWith<wide::Portable>(
    std::string_view token);
#if defined(__SIZEOF_INT128__)
template BasicSoftExtended<wide::Native> extendedFromDecimalWith<wide::Native>(
    std::string_view token);
#endif

SoftExtended extendedFromDecimal(std::string_view token) {
  return extendedFromDecimalWith<wide::Preferred>(token);
}
