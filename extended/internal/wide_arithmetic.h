#pragma once

#include <bit>
#include <cstdint>
#include <type_traits>

// The 128-bit unsigned arithmetic that the software extended format is built
// on, in two forms with the same interface: Native, over the compiler's
// unsigned __int128 where it has one, and Portable, which multiplies and
// divides in 32-bit halves for the 32-bit targets that lack it (armhf). Both
// are always compiled where they can be, so that the tests hold one to the
// other; wide::Preferred names the one the program uses.
namespace wide {

// A 128-bit unsigned number as its two 64-bit halves.
struct U128 {
  std::uint64_t high = 0;
  std::uint64_t low = 0;

  friend constexpr bool operator==(U128 a, U128 b) = default;
};

// What one division step gives.
struct QuotientRemainder {
  std::uint64_t quotient = 0;
  std::uint64_t remainder = 0;
};

// The number of leading zero bits, 128 for zero.
constexpr int countLeadingZeros(U128 x) {
  return x.high != 0 ? std::countl_zero(x.high) : 64 + std::countl_zero(x.low);
}

// Every operation below, in both forms:
//   multiply(a, b)          a * b, exact.
//   add(a, b), subtract     modulo 2^128.
//   less(a, b)              a < b.
//   shiftLeft(x, n)         x << n, for 0 <= n < 128.
//   shiftRightSticky(x, n)  x >> n for any n >= 0, with bit 0 set when any bit
//                           that fell off was set: the result rounds as x / 2^n
//                           does while the rounding place stays above bit 1.
//   divide(high, low, d)    (high * 2^64 + low) / d and its remainder, for a
//                           divisor with its top bit set and high < d, so that
//                           the quotient fits 64 bits.
struct Portable {
  static constexpr std::uint64_t kLowHalf = 0xFFFF'FFFF;

  static constexpr std::uint64_t lowHalf(std::uint64_t x) { return x & kLowHalf; }
  static constexpr std::uint64_t highHalf(std::uint64_t x) { return x >> 32; }

  // The four 32 x 32 products, each exact in 64 bits, summed by halves.
  static constexpr U128 multiply(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t lowLow = lowHalf(a) * lowHalf(b);
    const std::uint64_t lowHigh = lowHalf(a) * highHalf(b);
    const std::uint64_t highLow = highHalf(a) * lowHalf(b);
    const std::uint64_t highHigh = highHalf(a) * highHalf(b);
    // At most three 32-bit terms: no overflow.
    const std::uint64_t middle = highHalf(lowLow) + lowHalf(lowHigh) + lowHalf(highLow);
    return {highHigh + highHalf(lowHigh) + highHalf(highLow) + highHalf(middle),
            (middle << 32) | lowHalf(lowLow)};
  }

  static constexpr U128 add(U128 a, U128 b) {
    const std::uint64_t low = a.low + b.low;
    return {a.high + b.high + (low < a.low ? 1U : 0U), low};
  }

  static constexpr U128 subtract(U128 a, U128 b) {
    return {a.high - b.high - (a.low < b.low ? 1U : 0U), a.low - b.low};
  }

  static constexpr bool less(U128 a, U128 b) {
    return a.high != b.high ? a.high < b.high : a.low < b.low;
  }

  static constexpr U128 shiftLeft(U128 x, int n) {
    if (n == 0) return x;
    if (n >= 64) return {x.low << (n - 64), 0};
    return {(x.high << n) | (x.low >> (64 - n)), x.low << n};
  }

  static constexpr U128 shiftRightSticky(U128 x, int n) {
    if (n == 0) return x;
    if (n < 64) {
      const bool lost = (x.low << (64 - n)) != 0;
      return {x.high >> n, (x.high << (64 - n)) | (x.low >> n) | (lost ? 1U : 0U)};
    }
    if (n < 128) {
      const int inHigh = n - 64;
      const bool lost = x.low != 0 || (inHigh != 0 && (x.high << (64 - inHigh)) != 0);
      return {0, (x.high >> inHigh) | (lost ? 1U : 0U)};
    }
    return {0, (x.high | x.low) != 0 ? 1U : 0U};
  }

  // Long division in base 2^32: two quotient digits, each estimated from the
  // divisor's top half and corrected against its bottom half.
  static constexpr QuotientRemainder divide(std::uint64_t high, std::uint64_t low,
                                            std::uint64_t divisor) {
    const QuotientRemainder first = divideStep(high, highHalf(low), divisor);
    const QuotientRemainder second = divideStep(first.remainder, lowHalf(low), divisor);
    return {(first.quotient << 32) | second.quotient, second.remainder};
  }

  // (top * 2^32 + next) / divisor, a quotient under 2^32 since top < divisor.
  // With the divisor's top bit set, the estimate from its top half is at most
  // two too large, and the test against its bottom half corrects it exactly.
  static constexpr QuotientRemainder divideStep(std::uint64_t top, std::uint64_t next,
                                                std::uint64_t divisor) {
    const std::uint64_t divisorHigh = highHalf(divisor);
    const std::uint64_t divisorLow = lowHalf(divisor);
    std::uint64_t estimate = top / divisorHigh;
    std::uint64_t rest = top % divisorHigh;
    while (estimate > kLowHalf || estimate * divisorLow > ((rest << 32) | next)) {
      --estimate;
      rest += divisorHigh;
      if (rest > kLowHalf) break;
    }
    // The true remainder is below the divisor, so arithmetic modulo 2^64 gives it.
    return {estimate, (top << 32) + next - estimate * divisor};
  }
};

#if defined(__SIZEOF_INT128__)
// A typedef, not a using: __extension__, which keeps -Wpedantic quiet about
// the type, applies to declarations.
__extension__ typedef unsigned __int128 NativeU128;  // NOLINT(modernize-use-using)

struct Native {
  static constexpr NativeU128 join(U128 x) { return (NativeU128{x.high} << 64) | x.low; }
  static constexpr U128 split(NativeU128 x) {
    return {static_cast<std::uint64_t>(x >> 64), static_cast<std::uint64_t>(x)};
  }

  static constexpr U128 multiply(std::uint64_t a, std::uint64_t b) {
    return split(NativeU128{a} * b);
  }
  static constexpr U128 add(U128 a, U128 b) { return split(join(a) + join(b)); }
  static constexpr U128 subtract(U128 a, U128 b) { return split(join(a) - join(b)); }
  static constexpr bool less(U128 a, U128 b) { return join(a) < join(b); }
  static constexpr U128 shiftLeft(U128 x, int n) { return split(join(x) << n); }

  static constexpr U128 shiftRightSticky(U128 x, int n) {
    const NativeU128 value = join(x);
    if (n >= 128) return {0, value != 0 ? 1U : 0U};
    const NativeU128 lost = value & ((NativeU128{1} << n) - 1);
    return split((value >> n) | (lost != 0 ? 1U : 0U));
  }

  static constexpr QuotientRemainder divide(std::uint64_t high, std::uint64_t low,
                                            std::uint64_t divisor) {
#if defined(__x86_64__)
    // With high < divisor the quotient fits 64 bits: one divq does it, where
    // the compiler would call the library's division of 128 bits by 128.
    if (!std::is_constant_evaluated()) {
      std::uint64_t quotient = 0;
      std::uint64_t remainder = 0;
      asm("divq %[divisor]"
          : "=a"(quotient), "=d"(remainder)
          : [divisor] "rm"(divisor), "a"(low), "d"(high)
          : "cc");
      return {quotient, remainder};
    }
#endif
    const NativeU128 numerator = join({high, low});
    return {static_cast<std::uint64_t>(numerator / divisor),
            static_cast<std::uint64_t>(numerator % divisor)};
  }
};

using Preferred = Native;
#else
using Preferred = Portable;
#endif

}  // namespace wide
