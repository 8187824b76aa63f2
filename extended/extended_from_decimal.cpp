#include "extended/extended_from_decimal.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "extended/internal/extended_from_decimal_with.h"
#include "extended/internal/rounding.h"
#include "extended/internal/soft_extended.h"
#include "extended/internal/wide_arithmetic.h"

// A decimal of at most 19 digits and a scale of at most 27 either way, as an
// amount is, is its digits D times or over 10^k, both exact in the extended
// format: the format's own multiplication or division, which rounds once,
// gives the nearest value. Any other decimal goes the exact way: its
// significant digits D, as a big whole number, times 10^P, whose value is
// D * 5^P * 2^P. The power of two is only an exponent, so the arithmetic is
// with powers of five. For P >= 0 the product D * 5^P is exact, and its top
// 128 bits are kept. For P < 0 the quotient D * 2^s / 5^-P is taken with s
// set for 66 or 67 bits. Either way what is kept is the value truncated, with
// a flag for whether anything was lost, and the one rounding to the format
// is rounding::nearestExtended's or rounding::nearestDouble's. A double goes
// the exact way always, rounded from the exact value.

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

// The one operation's bounds: up to 19 digits are below 2^64, and 10^k =
// 5^k * 2^k for k up to 27 has a 5^k below 2^63, so both are exact in the
// format's 64-bit significand.
static_assert(DecimalNumber::kWordDigits <= 19);
constexpr std::int32_t kLargestOneOperationScale = kLargestFivePower;

// 10^k in a format, for the one operation.
template <typename Format>
constexpr auto kPowersOfTenIn = [] {
  std::array<Format, kLargestOneOperationScale + 1> powers{};
  for (std::size_t k = 0; k < powers.size(); ++k) {
    powers[k] =
        Format(kPowersOfFive[k]) * Format(static_cast<double>(std::uint64_t{1} << k));
  }
  return powers;
}();

// The big numbers' limbs. The largest divisor is 5^k for k below
// kLongestNumber - kUnderflowOrder, of at most k * 2.322 bits (log2 5 is
// 2.3219...); the dividend is 66 bits longer, and the division shifts both by
// up to 63 bits and adds a spare limb on top.
constexpr std::int32_t kLargestDivisorPower =
    static_cast<std::int32_t>(kLongestNumber) - kUnderflowOrder;
constexpr std::size_t kDivisorBits = kLargestDivisorPower * 2322 / 1000 + 1;
constexpr std::size_t kLimbs = (kDivisorBits + 66 + 63) / 64 + 2;
// A product D * 5^P stays below 10^kOverflowOrder, of 3.322 bits a digit.
static_assert(kOverflowOrder * 3322 / 1000 / 64 + 1 <= kLimbs);

// Room for a big number's limbs. A conversion's two numbers take over 5 KiB
// between them: they live in the program's image, as the dialogue's buffers
// do, so that a long decimal does not deepen the stack by that much. The
// program is single-threaded and a conversion ends before the next begins,
// so one pair serves them all; each keeps the limbs the last one left.
using Limbs = std::array<std::uint64_t, kLimbs>;
Limbs numberLimbs;
Limbs divisorLimbs;

// A number's room, checked in every build: limbs written past the storage
// would land on whatever the program's image holds beside it, and no figure
// would show it. A compare an operation, against loops over the limbs.
inline void requireRoom(bool room) {
  if (!room) std::abort();
}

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
  [[nodiscard]] std::uint64_t top() const {
    return limbs_[size_ - 1];
  }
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
    requireRoom(size_ < kLimbs);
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
    requireRoom(size_ + limbShift + 1 <= kLimbs);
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
    requireRoom(size_ < kLimbs);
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

// A value as the conversion finds it, before the one rounding:
// magnitude * 2^exponent, and whether nonzero bits were lost below the
// magnitude's last place. Only a magnitude of at least 66 significant bits
// loses any.
struct Truncated {
  U128 magnitude;
  std::int32_t exponent = 0;
  bool inexact = false;
};

// D * 5^P for P >= 0, exact, of which the top 128 bits are kept.
template <typename Wide>
Truncated convertByProduct(BigNumber<Wide>& number, std::int32_t scale) {
  number.multiplyByPowerOfFive(scale);
  const std::int32_t dropped = std::max(0, number.bitLength() - 128);
  const bool inexact = number.shiftRight(dropped);
  return {number.low128(), scale + dropped, inexact};
}

// D * 2^s / 5^-P for P < 0, with s set so that the quotient has 66 or 67
// bits; a negative s shifts bits off D.
template <typename Wide>
Truncated convertByQuotient(BigNumber<Wide>& number, std::int32_t scale) {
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
  return {division.quotient, scale - shift, inexact || division.inexact};
}

// Kept out of line, so that the short path needs no room for what this
// does.
template <typename Wide>
[[gnu::noinline]] Truncated convertLong(const SignificantDigits& decimal) {
  BigNumber<Wide> number(numberLimbs);
  for (std::size_t at = 0; at < decimal.size();) {
    const std::size_t chunk = std::min(decimal.size() - at, kLargestTenPower);
    std::uint64_t value = 0;
    for (const std::size_t end = at + chunk; at < end; ++at)
      value = value * 10 + decimal.digit(at);
    number.multiplyAdd(kPowersOfTen[chunk], value);
  }
  return decimal.scale() >= 0 ? convertByProduct(number, decimal.scale())
                              : convertByQuotient(number, decimal.scale());
}

// The decimal's magnitude, truncated: zero and infinity come out of the
// rounding as the magnitudes 0 and 2^kOverflowExponent.
template <typename Wide>
Truncated truncated(const DecimalNumber& decimal) {
  // Past any finite value of either format, however it is rounded.
  constexpr std::int32_t kOverflowExponent = 1 << 20;
  const SignificantDigits significant = decimal.significantDigits();
  if (significant.size() == 0 || significant.order() <= kUnderflowOrder) return {};
  if (significant.order() > kOverflowOrder) return {{0, 1}, kOverflowExponent};
  return convertLong<Wide>(significant);
}

// The exact way, out of the way of the one operation. The decimal is taken
// by value, so that the one operation's way never has to store it (taken
// inline, a recalculation of the batch took 2,112 instructions against
// 1,992, and 5,417 against 5,201 emulated).
template <typename Format, typename Wide>
[[gnu::noinline]] Format extendedTheExactWay(DecimalNumber decimal) {
  const Truncated value = truncated<Wide>(decimal);
  return Format::fromImage(rounding::nearestExtended<Wide>(
      decimal.negative(), value.magnitude, value.exponent, value.inexact));
}

// The nearest value of the format (an emulation over Wide, or the
// hardware's), by the one operation where it applies, else the exact way.
template <typename Format, typename Wide>
Format extendedIn(const DecimalNumber& decimal) {
  const std::int32_t scale = decimal.wordScale();
  if (decimal.fitsWord() && scale >= -kLargestOneOperationScale &&
      scale <= kLargestOneOperationScale) [[likely]] {
    const Format digits =
        decimal.negative() ? -Format(decimal.word()) : Format(decimal.word());
    const std::array<Format, kLargestOneOperationScale + 1>& powers =
        kPowersOfTenIn<Format>;
    return scale >= 0 ? digits * powers[static_cast<std::size_t>(scale)]
                      : digits / powers[static_cast<std::size_t>(-scale)];
  }
  return extendedTheExactWay<Format, Wide>(decimal);
}

}  // namespace

template <typename Wide>
BasicSoftExtended<Wide> extendedFromDecimalWith(const DecimalNumber& decimal) {
  return extendedIn<BasicSoftExtended<Wide>, Wide>(decimal);
}

template <typename Wide>
double doubleFromDecimalWith(const DecimalNumber& decimal) {
  const Truncated value = truncated<Wide>(decimal);
  return rounding::nearestDouble<Wide>(decimal.negative(), value.magnitude,
                                       value.exponent, value.inexact);
}

template BasicSoftExtended<wide::Portable> extendedFromDecimalWith<wide::Portable>(
    const DecimalNumber& decimal);
template double doubleFromDecimalWith<wide::Portable>(const DecimalNumber& decimal);
#if defined(__SIZEOF_INT128__)
template BasicSoftExtended<wide::Native> extendedFromDecimalWith<wide::Native>(
    const DecimalNumber& decimal);
template double doubleFromDecimalWith<wide::Native>(const DecimalNumber& decimal);
#endif

Extended extendedFromDecimal(const DecimalNumber& decimal) {
  return extendedIn<Extended, wide::Preferred>(decimal);
}

double doubleFromDecimal(const DecimalNumber& decimal) {
  return doubleFromDecimalWith<wide::Preferred>(decimal);
}
