// The 128-bit helpers in both forms: worked-out cases, division checked
// against multiplication, and the portable form held to the native one.
#include "extended/internal/wide_arithmetic.h"

#include <cstdint>
#include <iterator>
#include <ostream>
#include <random>

#include <gtest/gtest.h>

#include "extended_test_support.h"
#include "wide_forms.h"

namespace wide {

// Sits in `wide` with U128 so that argument-dependent lookup finds it from inside GoogleTest,
// which prints both operands when a comparison fails. The halves print without leading zeros, high
// first.
std::ostream& operator<<(std::ostream& out, U128 x) {
  // Hex is sticky on a stream; the closing std::dec puts it back, so a divisor streamed afterwards
  // prints in decimal.
  return out << std::hex << "{0x" << x.high << ", 0x" << x.low << '}' << std::dec;
}

}  // namespace wide

namespace {

using wide::U128;

constexpr std::uint64_t kOnes = ~std::uint64_t{0};
// 2^63, also the least divisor with its top bit set; the divisors passed to divide in these tests
// have that bit.
constexpr std::uint64_t kTop = std::uint64_t{1} << 63;

// Holds no state: the tests call static functions of TypeParam, so each body runs once for every
// form in WideForms.
template <typename Wide>
class BothForms : public ::testing::Test {};
TYPED_TEST_SUITE(BothForms, WideForms);

TYPED_TEST(BothForms, Multiply) {
  struct Case {
    std::uint64_t a;
    std::uint64_t b;
    U128 expected;
  };
  // Full 128-bit products. (2^64 - 1)^2 = 2^128 - 2^65 + 1 gives {kOnes - 1, 1}, while (2^32 -
  // 1)(2^32 + 1) = 2^64 - 1 just fails to reach the high half.
  const Case cases[] = {
      {0, kOnes, {0, 0}},
      {kOnes, kOnes, {kOnes - 1, 1}},
      {std::uint64_t{1} << 32, std::uint64_t{1} << 32, {1, 0}},
      {0xFFFF'FFFF, 0xFFFF'FFFF, {0, 0xFFFF'FFFE'0000'0001}},
      {0xFFFF'FFFF, 0x1'0000'0001, {0, kOnes}},
      {kTop, 2, {1, 0}},
      {0x1234'5678'9ABC'DEF0,
       0xFEDC'BA98'7654'3210,
       {0x121F'A00A'D77D'7422, 0x236D'88FE'5618'CF00}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TypeParam::multiply(c.a, c.b), c.expected) << c.a << " * " << c.b;
    // Swapped operands exchange the roles of the halves, so a mistake in one cross product shows
    // even where the first order passes.
    EXPECT_EQ(TypeParam::multiply(c.b, c.a), c.expected) << c.b << " * " << c.a;
  }
}

TYPED_TEST(BothForms, Divide) {
  struct Case {
    U128 dividend;
    std::uint64_t divisor;
    std::uint64_t quotient;
    std::uint64_t remainder;
  };
  // In each case the dividend's high half is below the divisor, which is what makes the quotient
  // fit 64 bits. The second sits at that limit: 2^127 - 1 over 2^63 gives 2^64 - 1, remainder 2^63
  // - 1.
  const Case cases[] = {
      {{0, 1}, kTop, 0, 1},
      {{kTop - 1, kOnes}, kTop, kOnes, kTop - 1},
      {{kOnes - 1, 1}, kOnes, kOnes, 0},
      {{kTop, 0}, kOnes, kTop, kTop},
      {{0x7FFF'FFFF'FFFF'FFFF, 0x0123'4567'89AB'CDEF},
       0x8000'0000'0000'0001,
       0xFFFF'FFFF'FFFF'FFFC,
       0x0123'4567'89AB'CDF3},
      {{0xFEDC'BA98'7654'3210, 0x0F1E'2D3C'4B5A'6978},
       0xFEDC'BA98'7654'3211,
       kOnes,
       0x0DFA'E7D4'C1AE'9B89},
      // The top half's estimate is too large and needs both corrections.
      {{0x1'0000'0000, 0xFFFF'FFFF'0000'0000},
       0x8000'0000'FFFF'FFFF,
       0x1'FFFF'FFFE,
       0x2'FFFF'FFFE},
  };
  for (const Case& c : cases) {
    const wide::QuotientRemainder result =
        TypeParam::divide(c.dividend.high, c.dividend.low, c.divisor);
    EXPECT_EQ(result.quotient, c.quotient) << c.dividend << " / " << c.divisor;
    EXPECT_EQ(result.remainder, c.remainder) << c.dividend << " / " << c.divisor;
  }
}

TYPED_TEST(BothForms, ShiftAddAndCompare) {
  struct ShiftCase {
    U128 x;
    int places;
    U128 right;  // with the sticky bit
  };
  // Any set bit shifted out is ORed into bit 0. {1, 1} >> 1 is 2^63 with a 1 lost, hence kTop | 1;
  // {6, 0} >> 65 is exactly 3. From 128 places on only the sticky bit is left: 1 for a nonzero
  // value, 0 for zero.
  const ShiftCase shifts[] = {
      {{kTop, 1}, 0, {kTop, 1}},
      {{1, 1}, 1, {0, kTop | 1}},
      {{1, 0}, 64, {0, 1}},
      {{1, 1}, 64, {0, 1}},
      {{6, 0}, 65, {0, 3}},
      {{3, 0}, 65, {0, 1}},
      {{kTop, 0}, 127, {0, 1}},
      {{kTop, 0}, 128, {0, 1}},
      {{0, 1}, 1000, {0, 1}},
      {{0, 0}, 1000, {0, 0}},
      {{0x10, 0x8000}, 4, {0x1, 0x800}},
  };
  for (const ShiftCase& c : shifts) {
    EXPECT_EQ(TypeParam::shiftRightSticky(c.x, c.places), c.right)
        << c.x << " >> " << c.places;
  }
  // The top bit of the low half must cross into the high half.
  EXPECT_EQ(TypeParam::shiftLeft({0, kTop | 1}, 1), (U128{1, 2}));
  EXPECT_EQ(TypeParam::shiftLeft({0, 3}, 64), (U128{3, 0}));
  EXPECT_EQ(TypeParam::shiftLeft({0, 1}, 127), (U128{kTop, 0}));
  EXPECT_EQ(TypeParam::add({0, kOnes}, {0, 1}), (U128{1, 0}));
  // Sums and differences wrap modulo 2^128, as the borrow from {0, 0} shows below.
  EXPECT_EQ(TypeParam::add({kOnes, kOnes}, {0, 1}), (U128{0, 0}));
  EXPECT_EQ(TypeParam::subtract({1, 0}, {0, 1}), (U128{0, kOnes}));
  EXPECT_EQ(TypeParam::subtract({0, 0}, {0, 1}), (U128{kOnes, kOnes}));
  EXPECT_TRUE(TypeParam::less({0, kOnes}, {1, 0}));
  EXPECT_FALSE(TypeParam::less({1, 0}, {0, kOnes}));
  EXPECT_FALSE(TypeParam::less({1, 2}, {1, 2}));
  EXPECT_TRUE(TypeParam::less({1, 2}, {1, 3}));
}

// Operands near the edges of the halves as often as random ones.
std::uint64_t operand(std::mt19937_64& random) {
  constexpr std::uint64_t kEdges[] = {
      0,        1,     0xFFFF'FFFF,           0x1'0000'0000,        kTop,
      kTop - 1, kOnes, 0x8000'0000'FFFF'FFFF, 0xFFFF'FFFF'0000'0000};
  // Nine of the sixteen picks select an edge.
  const std::uint64_t pick = random() % 16;
  if (pick < std::size(kEdges)) return kEdges[pick];
  // The random shift of 0 to 63 places varies the magnitude; unshifted values would nearly always
  // be close to 64 bits long.
  return random() >> (random() % 64);
}

// Every quotient and remainder, multiplied back, gives the dividend.
TYPED_TEST(BothForms, DivisionUndoesMultiplication) {
  std::mt19937_64 random(128);
  for (int i = 0; i < 200'000; ++i) {
    // Setting the top bit also rules out a zero divisor for the % below.
    const std::uint64_t divisor = operand(random) | kTop;
    const std::uint64_t quotient = operand(random);
    const std::uint64_t remainder = operand(random) % divisor;
    // With remainder < divisor, the dividend is below divisor * 2^64, so its high half is below
    // the divisor and the quotient and remainder are unique.
    const U128 dividend =
        TypeParam::add(TypeParam::multiply(quotient, divisor), {0, remainder});
    const wide::QuotientRemainder result =
        TypeParam::divide(dividend.high, dividend.low, divisor);
    ASSERT_EQ(result.quotient, quotient) << dividend << " / " << divisor;
    ASSERT_EQ(result.remainder, remainder) << dividend << " / " << divisor;
  }
}

#if defined(__SIZEOF_INT128__)

TEST(WidePortableForm, GivesTheNativeResults) {
  using wide::Native;
  using wide::Portable;
  std::mt19937_64 random(64);
  for (int i = 0; i < 400'000; ++i) {
    const std::uint64_t a = operand(random);
    const std::uint64_t b = operand(random);
    const U128 x{operand(random), operand(random)};
    const U128 y{operand(random), operand(random)};
    // Runs from 0 to 139, so the sticky shift is also compared past the full width; the left shift
    // is compared only below 128.
    const int places = static_cast<int>(random() % 140);
    ASSERT_EQ(Portable::multiply(a, b), Native::multiply(a, b)) << a << " * " << b;
    ASSERT_EQ(Portable::add(x, y), Native::add(x, y)) << x << " + " << y;
    ASSERT_EQ(Portable::subtract(x, y), Native::subtract(x, y)) << x << " - " << y;
    ASSERT_EQ(Portable::less(x, y), Native::less(x, y)) << x << " < " << y;
    ASSERT_EQ(Portable::shiftRightSticky(x, places), Native::shiftRightSticky(x, places))
        << x << " >> " << places;
    if (places < 128) {
      ASSERT_EQ(Portable::shiftLeft(x, places), Native::shiftLeft(x, places))
          << x << " << " << places;
    }
    const std::uint64_t divisor = b | kTop;
    // Reduced so that high < divisor, keeping the quotient within 64 bits.
    const std::uint64_t high = a % divisor;
    const wide::QuotientRemainder portable = Portable::divide(high, x.low, divisor);
    const wide::QuotientRemainder native = Native::divide(high, x.low, divisor);
    ASSERT_EQ(portable.quotient, native.quotient)
        << U128{high, x.low} << " / " << divisor;
    ASSERT_EQ(portable.remainder, native.remainder)
        << U128{high, x.low} << " / " << divisor;
  }
}

#endif  // __SIZEOF_INT128__

}  // namespace
