// The software extended format: images worked out by hand, the x87 itself on
// a few million seeded operations where the build has it, and the portable
// wide arithmetic held to the native one, operation by operation.
#include "extended/internal/soft_extended.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <compare>
#include <cstdint>
#include <iterator>
#include <limits>
#include <random>
#include <utility>

#include <gtest/gtest.h>

#include "extended_test_support.h"

namespace {

using Portable = BasicSoftExtended<wide::Portable>;
// The portable division must work in a constant expression, so this line fails the build, not a
// test, if it ever stops being constexpr or rounds wrongly. The significand of 1/12 is 2^65 / 3,
// whose remainder of 2/3 is over half a place, so the last digit goes up from A to B.
static_assert((Portable(1) / Portable(12)).image().significand == 0xAAAA'AAAA'AAAA'AAAB);

#if defined(__SIZEOF_INT128__)
using Native = BasicSoftExtended<wide::Native>;
using Forms = ::testing::Types<Native, Portable>;
#else
using Forms = ::testing::Types<Portable>;
#endif

// The fixture holds nothing; it is there so that each TYPED_TEST below is run once for every type
// in Forms, which is the portable form alone where the compiler has no 128-bit integer.
template <typename Extended>
class SoftExtendedForms : public ::testing::Test {};
TYPED_TEST_SUITE(SoftExtendedForms, Forms);

// One operation on two values of the software format or the hardware's.
template <typename Extended>
Image apply(char operation, Extended a, Extended b) {
  // Results go back as images, not values, so that callers can tell +0 from -0 and one NaN from
  // another, which == on the values cannot. Whatever is not '+', '-' or '*' divides, so a new
  // operation needs its own case here.
  switch (operation) {
    case '+':
      return imageOf(a + b);
    case '-':
      return imageOf(a - b);
    case '*':
      return imageOf(a * b);
    default:
      return imageOf(a / b);
  }
}

// The six comparisons as bits, for the software and the hardware alike.
template <typename T>
unsigned comparisons(T a, T b) {
  // With 1 and 2 the bits are 2 + 4 + 8 = 14, with two equal values 1 + 8 + 32 = 41, and with a
  // NaN on either side 2 alone, since only != holds then. One number lets a single assertion cover
  // all six.
  return (a == b ? 1U : 0U) | (a != b ? 2U : 0U) | (a < b ? 4U : 0U) |
         (a <= b ? 8U : 0U) | (a > b ? 16U : 0U) | (a >= b ? 32U : 0U);
}

// An image is the sign bit with the 15-bit biased exponent, then the significand with its leading
// 1 written out. So 52 is 1.625 x 2^5: the exponent field is 0x3FFF + 5 = 0x4004, and 1.101b at
// the top of the significand is 0xD000...; a negative value adds 0x8000 to the first part.
constexpr Image kOne = powerOfTwo(0);
constexpr Image kHalf = powerOfTwo(-1);
constexpr Image kTwo = powerOfTwo(1);
constexpr Image kThree{0x4000, 0xC000'0000'0000'0000};
constexpr Image kMinusThree{0xC000, 0xC000'0000'0000'0000};
constexpr Image kTwelve{0x4002, 0xC000'0000'0000'0000};
constexpr Image kFiftyTwo{0x4004, 0xD000'0000'0000'0000};
constexpr Image kMinusOne{0xBFFF, kTopBit};

// The expected image must hold for both software forms and for the x87, as all of them are run
// over the same table.
struct Case {
  const char* name;
  Image a;
  char operation;
  Image b;
  Image expected;
};

// The images are for rounding to nearest, ties to even, at 64 bits. For the overflow threshold,
// the largest value has the exponent field 0x7FFE, so its last place is worth 0x7FFE - 63 = 0x7FBF
// and half of that is 0x7FBE; 0x7FBD is a quarter of a place and is rounded away.
const Case kCases[] = {
    // 1/12 = 1.0101...b x 2^-4 and 1/52 = 1.0011101100010011...b x 2^-6, each
    // rounded up in its last place.
    {"1/12", kOne, '/', kTwelve, {0x3FFB, 0xAAAA'AAAA'AAAA'AAAB}},
    {"1/52", kOne, '/', kFiftyTwo, {0x3FF9, 0x9D89'D89D'89D8'9D8A}},
    {"1/3", kOne, '/', kThree, {0x3FFD, 0xAAAA'AAAA'AAAA'AAAB}},
    {"2/3", kTwo, '/', kThree, {0x3FFE, 0xAAAA'AAAA'AAAA'AAAB}},
    // Sums exactly halfway between two neighbours go to the even one.
    {"1 + 2^-64 ties down to 1", kOne, '+', powerOfTwo(-64), kOne},
    {"(1 + 2^-63) + 2^-64 ties up",
     {0x3FFF, kTopBit | 1},
     '+',
     powerOfTwo(-64),
     {0x3FFF, kTopBit | 2}},
    {"1 - 2^-65 ties up to 1", kOne, '-', powerOfTwo(-65), kOne},
    {"1 - 2^-64 is exact", kOne, '-', powerOfTwo(-64), {0x3FFE, ~std::uint64_t{0}}},
    // Two places apart, a difference goes up one place at most: here it does,
    // and 1/2 + 2^-65 ties to the even 1/2; 3 places apart it stays, and
    // (2 - 2^-63) - (1/4 - 2^-66) rounds down to 7/4 - 2^-63.
    {"1 - (1/2 - 2^-65) goes up a place and ties to 1/2",
     kOne,
     '-',
     {0x3FFD, ~std::uint64_t{0}},
     kHalf},
    {"(2 - 2^-63) - (1/4 - 2^-66) stays in its place",
     {0x3FFF, ~std::uint64_t{0}},
     '-',
     {0x3FFC, ~std::uint64_t{0}},
     {0x3FFF, 0xDFFF'FFFF'FFFF'FFFF}},
    // (2^33 + 1)(2^31 + 1) = 2^64 + 2^33 + 2^31 + 1 and (2^33 + 1)(2^31 + 3) =
    // 2^64 + 3 * 2^33 + 2^31 + 3: odd, of 65 bits, so exact ties.
    {"product tie to even, down",
     {0x4020, 0x8000'0000'4000'0000},
     '*',
     {0x401E, 0x8000'0001'0000'0000},
     {0x403F, 0x8000'0001'4000'0000}},
    {"product tie to even, up",
     {0x4020, 0x8000'0000'4000'0000},
     '*',
     {0x401E, 0x8000'0003'0000'0000},
     {0x403F, 0x8000'0003'4000'0002}},
    // Subnormals round at their own last place, the smallest subnormal's.
    {"half the smallest subnormal ties to zero", kSmallestSubnormal, '*', kHalf,
     kPositiveZero},
    {"three halves of it tie up to two", {0x0000, 3}, '/', kTwo, {0x0000, 2}},
    {"a subnormal carries into the smallest normal", kLargestSubnormal, '+',
     kSmallestSubnormal, kSmallestNormal},
    {"the smallest normal less the smallest subnormal", kSmallestNormal, '-',
     kSmallestSubnormal, kLargestSubnormal},
    {"just under the smallest normal ties up to it",
     {0x3FFE, ~std::uint64_t{0}},
     '*',
     kSmallestNormal,
     kSmallestNormal},
    {"the smallest normal halved",
     kSmallestNormal,
     '/',
     kTwo,
     {0x0000, 0x4000'0000'0000'0000}},
    {"a tiny negative product underflows to -0",
     {0x8001, kTopBit},
     '*',
     powerOfTwo(-70),
     kNegativeZero},
    // The largest value plus half its last place is the overflow threshold.
    {"overflow threshold ties up to infinity",
     kLargest,
     '+',
     {0x7FBE, kTopBit},
     kInfinity},
    {"below the threshold stays finite", kLargest, '+', {0x7FBD, kTopBit}, kLargest},
    {"the largest doubled", kLargest, '*', kTwo, kInfinity},
    {"one over the smallest subnormal", kOne, '/', kSmallestSubnormal, kInfinity},
    {"-1 over +0", kMinusOne, '/', kPositiveZero, kNegativeInfinity},
    {"1 over -0", kOne, '/', kNegativeZero, kNegativeInfinity},
    {"-1 over infinity", kMinusOne, '/', kInfinity, kNegativeZero},
    // Invalid operations give the default NaN.
    {"infinity less infinity", kInfinity, '-', kInfinity, kDefaultNan},
    {"-infinity plus infinity", kNegativeInfinity, '+', kInfinity, kDefaultNan},
    {"infinity plus infinity", kInfinity, '+', kInfinity, kInfinity},
    {"zero times infinity", kPositiveZero, '*', kNegativeInfinity, kDefaultNan},
    {"zero over zero", kNegativeZero, '/', kPositiveZero, kDefaultNan},
    {"infinity over infinity", kInfinity, '/', kNegativeInfinity, kDefaultNan},
    // A NaN operand comes back quietened, with its own sign, whatever the
    // operation; of two NaNs, the one with the larger significand, and of two
    // with one significand, the positive one.
    {"a signalling NaN plus one",
     kSignallingNan,
     '+',
     kOne,
     {0x7FFF, 0xC000'0000'0000'0001}},
    {"one times a quiet NaN", kOne, '*', kQuietNan, kQuietNan},
    {"one less a negative NaN",
     kOne,
     '-',
     {0xFFFF, 0x8000'0000'0000'0005},
     {0xFFFF, 0xC000'0000'0000'0005}},
    {"a negative NaN less one",
     {0xFFFF, 0xC000'0000'0000'0007},
     '-',
     kOne,
     {0xFFFF, 0xC000'0000'0000'0007}},
    {"infinity over a NaN",
     kInfinity,
     '/',
     {0x7FFF, 0xD000'0000'0000'0000},
     {0x7FFF, 0xD000'0000'0000'0000}},
    {"the larger significand, second",
     {0x7FFF, 0xC000'0000'0000'0001},
     '+',
     {0x7FFF, 0xC000'0000'0000'0002},
     {0x7FFF, 0xC000'0000'0000'0002}},
    {"the larger significand, first",
     {0x7FFF, 0xC000'0000'0000'0002},
     '*',
     {0x7FFF, 0xC000'0000'0000'0001},
     {0x7FFF, 0xC000'0000'0000'0002}},
    {"the larger significand, negative",
     {0xFFFF, 0x8000'0000'0000'0002},
     '-',
     {0x7FFF, 0x8000'0000'0000'0001},
     {0xFFFF, 0xC000'0000'0000'0002}},
    {"a quiet NaN before a signalling one",
     {0x7FFF, 0x8000'0000'0000'0005},
     '/',
     {0x7FFF, 0xC000'0000'0000'0001},
     {0x7FFF, 0xC000'0000'0000'0001}},
    {"one significand, the positive second",
     {0xFFFF, 0xC000'0000'0000'0001},
     '-',
     {0x7FFF, 0xC000'0000'0000'0001},
     {0x7FFF, 0xC000'0000'0000'0001}},
    {"one significand, the positive first",
     {0x7FFF, 0x8000'0000'0000'0001},
     '/',
     {0xFFFF, 0x8000'0000'0000'0001},
     {0x7FFF, 0xC000'0000'0000'0001}},
    {"the default NaN less its positive twin", kDefaultNan, '-', kQuietNan, kQuietNan},
    // Signs of zero, rounding to nearest.
    {"x - x is +0", kThree, '-', kThree, kPositiveZero},
    {"-x + x is +0", {0xC000, 0xC000'0000'0000'0000}, '+', kThree, kPositiveZero},
    {"-0 + -0 is -0", kNegativeZero, '+', kNegativeZero, kNegativeZero},
    {"-0 - +0 is -0", kNegativeZero, '-', kPositiveZero, kNegativeZero},
    {"+0 - +0 is +0", kPositiveZero, '-', kPositiveZero, kPositiveZero},
    {"+0 times -1 is -0", kPositiveZero, '*', kMinusOne, kNegativeZero},
    {"-1 times -0 is +0", kMinusOne, '*', kNegativeZero, kPositiveZero},
    {"-0 times a subnormal is -0", kNegativeZero, '*', kSmallestSubnormal, kNegativeZero},
    {"a subnormal times -0 is -0", kSmallestSubnormal, '*', kNegativeZero, kNegativeZero},
    {"+0 times a NaN is the NaN", kPositiveZero, '*', kQuietNan, kQuietNan},
    {"3 - +0 is 3", kThree, '-', kPositiveZero, kThree},
    {"-3 - -0 is -3", kMinusThree, '-', kNegativeZero, kMinusThree},
    {"a subnormal - +0 is the subnormal", kSmallestSubnormal, '-', kPositiveZero,
     kSmallestSubnormal},
    {"a NaN - +0 is the NaN", kQuietNan, '-', kPositiveZero, kQuietNan},
    {"-0 plus a subnormal is the subnormal", kNegativeZero, '+', kSmallestSubnormal,
     kSmallestSubnormal},
};

TYPED_TEST(SoftExtendedForms, GiveTheWorkedOutImages) {
  for (const Case& c : kCases) {
    const Image result =
        apply(c.operation, fromImage<TypeParam>(c.a), fromImage<TypeParam>(c.b));
    // This expects and does not assert, so one run names every case that fails.
    EXPECT_EQ(result, c.expected) << c.name;
  }
}

#if PAYCALC_X87
// The worked-out images themselves, held to the x87.
TEST(SoftExtendedAgainstHardware, GiveTheWorkedOutImages) {
  // The same apply, now on the hardware's values. A failure here puts the expected image in doubt,
  // where a failure in the typed test alone points to the software.
  for (const Case& c : kCases) {
    EXPECT_EQ(apply(c.operation, hardwareValue(c.a), hardwareValue(c.b)), c.expected)
        << c.name;
  }
}
#endif

// Only a <=> b is written down; the reversed order and the six operators' answers are worked out
// from it in the test.
struct OrderCase {
  Image a;
  Image b;
  std::partial_ordering expected;
};

// Several pairs are next-door neighbours, which an error of one place would confuse. Of two
// negative values the one with the larger significand is the lesser, hence "greater" for -1
// against the value just beyond it.
const OrderCase kOrderCases[] = {
    {kPositiveZero, kNegativeZero, std::partial_ordering::equivalent},
    {kQuietNan, kQuietNan, std::partial_ordering::unordered},
    {kQuietNan, kOne, std::partial_ordering::unordered},
    {kNegativeInfinity, kQuietNan, std::partial_ordering::unordered},
    {kNegativeInfinity, {0xFFFE, ~std::uint64_t{0}}, std::partial_ordering::less},
    {kLargest, kInfinity, std::partial_ordering::less},
    {kLargestSubnormal, kSmallestNormal, std::partial_ordering::less},
    {kNegativeZero, kSmallestSubnormal, std::partial_ordering::less},
    {{0x8000, 1}, kPositiveZero, std::partial_ordering::less},
    {kMinusOne, {0xBFFF, kTopBit | 1}, std::partial_ordering::greater},
    {kThree, {0x4000, 0xC000'0000'0000'0001}, std::partial_ordering::less},
    {kTwo, kTwo, std::partial_ordering::equivalent},
};

TYPED_TEST(SoftExtendedForms, CompareAsIeeeDoes) {
  for (const OrderCase& c : kOrderCases) {
    const auto a = fromImage<TypeParam>(c.a);
    const auto b = fromImage<TypeParam>(c.b);
    // For an unordered pair all three flags are false, so the checks below then ask for != to be
    // true and the other five operators to be false.
    const bool equal = c.expected == std::partial_ordering::equivalent;
    const bool less = c.expected == std::partial_ordering::less;
    const bool greater = c.expected == std::partial_ordering::greater;
    EXPECT_EQ(a <=> b, c.expected) << c.a << " <=> " << c.b;
    // Swapping the operands exchanges less and greater, while equivalent and unordered stay as
    // they are.
    EXPECT_EQ(b <=> a, less      ? std::partial_ordering::greater
                       : greater ? std::partial_ordering::less
                                 : c.expected)
        << c.b << " <=> " << c.a;
    EXPECT_EQ(a == b, equal);
    EXPECT_EQ(a != b, !equal);
    EXPECT_EQ(a < b, less);
    EXPECT_EQ(a <= b, less || equal);
    EXPECT_EQ(a > b, greater);
    EXPECT_EQ(a >= b, greater || equal);
  }
}

struct FromDoubleCase {
  double value;
  Image expected;
};

// A double's 53 bits sit at the top of the 64, so the 11 lowest bits are zero, as in 0.1 with its
// ending D000. The smallest double subnormal, 2^-1074, is a normal value here, with the field
// 0x3FFF - 1074 = 0x3BCD. A NaN's payload moves up 11 places too: 1 becomes 0x800, and the quiet
// bit is added.
const FromDoubleCase kFromDoubleCases[] = {
    {1.0, kOne},
    {-0.0, kNegativeZero},
    {0.1, {0x3FFB, 0xCCCC'CCCC'CCCC'D000}},
    {std::numeric_limits<double>::denorm_min(), {0x3BCD, kTopBit}},
    {-3 * std::numeric_limits<double>::denorm_min(), {0xBBCE, 0xC000'0000'0000'0000}},
    {std::numeric_limits<double>::max(), {0x43FE, 0xFFFF'FFFF'FFFF'F800}},
    {-std::numeric_limits<double>::infinity(), kNegativeInfinity},
    // A NaN keeps its sign and payload, and comes out quiet.
    {std::bit_cast<double>(std::uint64_t{0x7FF8'0000'0000'0000}), kQuietNan},
    {std::bit_cast<double>(std::uint64_t{0x7FF0'0000'0000'0001}),
     {0x7FFF, 0xC000'0000'0000'0800}},
    {std::bit_cast<double>(std::uint64_t{0xFFF4'0000'0000'0000}),
     {0xFFFF, 0xE000'0000'0000'0000}},
    {std::bit_cast<double>(std::uint64_t{0xFFFF'FFFF'FFFF'FFFF}),
     {0xFFFF, 0xFFFF'FFFF'FFFF'F800}},
};

TYPED_TEST(SoftExtendedForms, TakeEveryDoubleExactly) {
  for (const FromDoubleCase& c : kFromDoubleCases) {
    EXPECT_EQ(imageOf(TypeParam(c.value)), c.expected) << c.value;
  }
}

TYPED_TEST(SoftExtendedForms, TakeEveryIntegerExactly) {
  struct IntegerCase {
    std::int64_t value;
    Image expected;
  };
  // The smallest std::int64_t has a magnitude of 2^63, which the type itself cannot hold, so
  // taking the sign off must not overflow. The largest is 63 ones: its leading one is moved to the
  // top of the significand, which leaves one zero at the bottom, and its field is 0x3FFF + 62 =
  // 0x403D.
  const IntegerCase cases[] = {
      {0, kPositiveZero},
      {-1, kMinusOne},
      {12, kTwelve},
      {std::numeric_limits<std::int64_t>::min(), {0xC03E, kTopBit}},
      {std::numeric_limits<std::int64_t>::max(), {0x403D, ~std::uint64_t{0} << 1}},
  };
  for (const IntegerCase& c : cases) EXPECT_EQ(imageOf(TypeParam(c.value)), c.expected);
  // All 64 bits of the significand are needed here, so a conversion that went through a signed
  // type or a double would be caught.
  EXPECT_EQ(imageOf(TypeParam(~std::uint64_t{0})), (Image{0x403E, ~std::uint64_t{0}}));
  EXPECT_EQ(imageOf(TypeParam(std::int16_t{-52})),
            (Image{0xC004, 0xD000'0000'0000'0000}));
  // Narrow types, char and bool must convert as whole numbers too: 'A' is 65, or 1.000001b x 2^6,
  // which gives the field 0x4005 and the significand 0x82 followed by zeros.
  EXPECT_EQ(imageOf(TypeParam('A')), (Image{0x4005, 0x8200'0000'0000'0000}));
  EXPECT_EQ(imageOf(TypeParam(true)), kOne);
}

// The expected double is held as its bits, so that a NaN's payload and a zero's sign can be
// written down and compared.
struct ToDoubleCase {
  const char* name;
  Image value;
  std::uint64_t expected;
};

// Going to double drops the low 11 bits, so a tie ends in 0x400. With 0xC00 the last kept bit,
// 0x800, is odd and the tie goes up to 2; with 0x400 it is even and the tie goes down. Double's
// subnormals keep fewer bits: at the field 0x3C00, 53 ones are one bit too many, and the tie
// carries into the smallest normal double. A NaN's payload is cut and not rounded, so F7FF at its
// end leaves an E.
const ToDoubleCase kToDoubleCases[] = {
    {"one", kOne, 0x3FF0'0000'0000'0000},
    {"1 + 2^-53 ties down", {0x3FFF, 0x8000'0000'0000'0400}, 0x3FF0'0000'0000'0000},
    {"1 + 3 * 2^-53 ties up", {0x3FFF, 0x8000'0000'0000'0C00}, 0x3FF0'0000'0000'0002},
    {"just above a tie", {0x3FFF, 0x8000'0000'0000'0401}, 0x3FF0'0000'0000'0001},
    {"the largest double", {0x43FE, 0xFFFF'FFFF'FFFF'F800}, 0x7FEF'FFFF'FFFF'FFFF},
    {"just below its overflow threshold",
     {0x43FE, 0xFFFF'FFFF'FFFF'FBFF},
     0x7FEF'FFFF'FFFF'FFFF},
    {"its overflow threshold", {0x43FE, 0xFFFF'FFFF'FFFF'FC00}, 0x7FF0'0000'0000'0000},
    {"the largest extended value", {0xFFFE, ~std::uint64_t{0}}, 0xFFF0'0000'0000'0000},
    {"half the smallest double subnormal", {0x3BCC, kTopBit}, 0},
    {"just above that half", {0x3BCC, kTopBit | 1}, 1},
    {"three halves of it", {0x3BCD, 0xC000'0000'0000'0000}, 2},
    {"a subnormal rounding up to normal",
     {0x3C00, 0xFFFF'FFFF'FFFF'F800},
     0x0010'0000'0000'0000},
    {"an extended subnormal", {0x8000, 1}, 0x8000'0000'0000'0000},
    {"infinity", kInfinity, 0x7FF0'0000'0000'0000},
    // A NaN keeps its sign and the top of its payload, and comes out quiet.
    {"a signalling NaN's payload below double's",
     {0x7FFF, 0x8000'0000'0000'0001},
     0x7FF8'0000'0000'0000},
    {"the default NaN", kDefaultNan, 0xFFF8'0000'0000'0000},
    {"a signalling NaN's payload in double's",
     {0x7FFF, 0x8000'0000'0000'0800},
     0x7FF8'0000'0000'0001},
    {"a NaN's payload cut to double's",
     {0xFFFF, 0xBFFF'FFFF'FFFF'F7FF},
     0xFFFF'FFFF'FFFF'FFFE},
};

TYPED_TEST(SoftExtendedForms, RoundToDoubleToNearestEven) {
  for (const ToDoubleCase& c : kToDoubleCases) {
    // The doubles are compared as bits because a NaN is not equal to itself and -0 is equal to +0.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(fromImage<TypeParam>(c.value).toDouble()),
              c.expected)
        << c.name;
  }
}

TYPED_TEST(SoftExtendedForms, TruncateTowardZero) {
  struct TruncationCase {
    Image value;
    std::int64_t expected;
  };
  // The first value is 2^63 - 1/2, the largest below 2^63, so rounding to nearest in place of
  // truncating would leave the range of the result. The third is 2^61 + 1/4. -1.5 must give -1 and
  // not -2, and the value just above -1 must give 0.
  const TruncationCase cases[] = {
      {{0x403D, ~std::uint64_t{0}}, std::numeric_limits<std::int64_t>::max()},
      {{0xC03E, kTopBit}, std::numeric_limits<std::int64_t>::min()},
      {{0x403C, kTopBit | 1}, std::int64_t{1} << 61},
      {{0x3FFF, 0xC000'0000'0000'0000}, 1},
      {{0xBFFF, 0xC000'0000'0000'0000}, -1},
      {{0xBFFE, ~std::uint64_t{0}}, 0},
      {kSmallestSubnormal, 0},
      {kNegativeZero, 0},
  };
  for (const TruncationCase& c : cases) {
    EXPECT_EQ(fromImage<TypeParam>(c.value).truncateTowardZero(), c.expected) << c.value;
  }
}

// Pairs of operands of one kind each: kinds that meet every path of every
// operation, including the exact ties, which random bits almost never are.
using PairMaker = std::pair<Image, Image> (*)(RandomImages&);

// a + b, for a normal a, exactly halfway between two neighbours: b's bits
// below a's last place are 100...0. With opposite signs the difference may
// shift and become exact, which is a case of its own.
std::pair<Image, Image> sumTie(RandomImages& random) {
  // The exponent stays 100 away from both ends so that b, up to 64 places lower, is still normal
  // and the sum cannot overflow.
  const Image a = random.normal(100, 0x7FFE - 100);
  const std::int32_t places = random.between(1, 64);
  // b's exponent is `places` below a's, so b's lowest `places` bits lie under a's last place. With
  // places = 4, `below` is 1000b and `low` has its four lowest bits cleared, so b ends in 1000b:
  // exactly half a place.
  const std::uint64_t below = std::uint64_t{1} << (places - 1);
  // At 64 places all of b lies under a's last place, so b can only be its leading bit, worth just
  // half a place, with nothing random above the tie.
  const std::uint64_t low = places == 64 ? 0 : random.bits() & ~((below << 1) - 1);
  // a's sign is masked off before the subtraction; b then gets a sign of its own, so that both
  // true sums and true differences come up.
  const auto field = static_cast<std::uint16_t>((a.signAndExponent & 0x7FFF) - places);
  const std::uint16_t sign = random.coin() ? 0x8000 : 0;
  return {a, {static_cast<std::uint16_t>(sign | field), kTopBit | low | below}};
}

// Odd whole numbers of k and 66 - k bits whose product has 65 bits: an exact
// tie when rounded to 64.
std::pair<Image, Image> productTie(RandomImages& random) {
  // x has k bits and y has 66 - k, each with its top and bottom bits set, so the product is odd
  // and has 65 or 66 bits. With k = 2, x is 3 and y has 64 bits.
  for (;;) {
    const std::int32_t bits = random.between(2, 64);
    const std::uint64_t x =
        (random.bits() >> (64 - bits)) | (std::uint64_t{1} << (bits - 1)) | 1;
    const std::uint64_t y =
        (random.bits() >> (bits - 2)) | (std::uint64_t{1} << (65 - bits)) | 1;
    const wide::U128 product = wide::Portable::multiply(x, y);
    // A high half of 1 means 65 bits: one bit too many for the significand, and that bit is 1,
    // which is an exact tie. A product of 66 bits has 2 or 3 there and would lose two bits, so the
    // pair is drawn again.
    if (product.high != 1) continue;
    const std::int32_t xField = random.between(kBias - 2000, kBias + 2000);
    const std::int32_t yField = random.between(kBias - 2000, kBias + 2000);
    // Each number is moved up until its leading bit is at the top: x by 64 - k places, y by 64 -
    // (66 - k) = k - 2. Exponents within 2000 of the bias keep the product well inside the normal
    // range, so it is rounded at 64 bits. A sign on y alone is enough to give products of both
    // signs.
    return {{static_cast<std::uint16_t>(xField), x << (64 - bits)},
            {static_cast<std::uint16_t>(yField | (random.coin() ? 0x8000 : 0)),
             y << (bits - 2)}};
  }
}

// A small value times 2^-j, its lost bits 100...0 at the subnormal last
// place: ties in the subnormal range.
std::pair<Image, Image> subnormalTie(RandomImages& random) {
  const std::int32_t places = random.between(1, 62);
  const std::uint64_t below = std::uint64_t{1} << (places - 1);
  // The lowest `places` bits become 100...0, the part to be lost. At most 62 places are used, so
  // `below` shifted up one cannot run off the top.
  const std::uint64_t significand = (random.bits() & ~((below << 1) - 1)) | below;
  const std::int32_t field = random.between(0, 3);
  // The leading bit must agree with the exponent field: clear for field 0, a subnormal, and set
  // for any other.
  const Image a{static_cast<std::uint16_t>(field),
                field == 0 ? significand & ~kTopBit : significand | kTopBit};
  // Fields 0 and 1 share the subnormals' last place, so 2^-places makes the tie; fields 2 and 3
  // start one and two places higher and need one and two more halvings. The extra 0 to 2 is drawn
  // apart from the field, so only some pairs are ties and the others fall beside them. Field 2
  // with 4 places ties at 2^-5.
  return {a, powerOfTwo(-places - random.between(0, 2))};
}

// Exponents so that a product or a quotient lands by the ends of the range:
// around the smallest normal or the largest finite value.
std::int32_t edgeExponent(RandomImages& random) {
  // The result is an exponent field to aim at and may lie outside the format: down to -70, so that
  // a result can lose all of its 64 bits, and up to 0x8000, past the largest finite field, 0x7FFE.
  return random.coin() ? random.between(-70, 5) : random.between(0x7FFE - 5, 0x7FFE + 2);
}
std::pair<Image, Image> productByEdge(RandomImages& random) {
  const Image a = random.normal(1, 0x7FFE);
  // A product's field is about the sum of the two fields less the bias, solved here for b's. To
  // land at 5 with a's field at 0x4000, b's is 5 - 0x4000 + 0x3FFF = 4.
  const std::int32_t field = edgeExponent(random) - (a.signAndExponent & 0x7FFF) + kBias;
  // A wanted field can be out of reach, as when a is tiny and the target is huge. Clamping keeps b
  // off 0x7FFF, the field of infinities and NaNs, at the price of some pairs that land elsewhere.
  return {a, random.withExponent(std::clamp(field, 0, 0x7FFE))};
}
std::pair<Image, Image> quotientByEdge(RandomImages& random) {
  const Image a = random.normal(1, 0x7FFE);
  // A quotient's field is about a's less b's plus the bias, so b's is a's less the target plus the
  // bias. The target is met by the first operand over the second, not the other way round.
  const std::int32_t field = (a.signAndExponent & 0x7FFF) - edgeExponent(random) + kBias;
  return {a, random.withExponent(std::clamp(field, 0, 0x7FFE))};
}

// Just under 1 times a power of two that lands it just under the smallest
// normal, where a subnormal may round up into the normal range; or the
// quotient by the inverse power.
std::pair<Image, Image> bySmallestNormal(RandomImages& random) {
  // Stopping at kBias - 2 keeps the power below at -16382 or more, so that it is a normal power of
  // two itself.
  const std::int32_t field = random.between(kBias - 200, kBias - 2);
  const std::uint64_t below = static_cast<std::uint64_t>(random.between(0, 7))
                              << random.between(0, 2);
  // The significand is all ones less a small number, at most 7 x 4 = 28, so that rounding it a
  // place or two up may carry through every bit.
  const Image a{static_cast<std::uint16_t>(field), ~std::uint64_t{0} - below};
  // a is just under 2^(field - kBias + 1), so this power brings it just under 2^-16382, the
  // smallest normal, or one place to either side of that. With field = kBias - 2 and nothing added
  // it is -16382 + 2 - 1 = -16381.
  const std::int32_t power = -16382 - (field - kBias) - 1 + random.between(-1, 1);
  // The negated power does the same when a is divided by it, since a / 2^16381 is a x 2^-16381.
  return {a, powerOfTwo(random.coin() ? power : -power)};
}

struct PairKind {
  const char* name;
  PairMaker make;
};

// Every kind is run through every operation, so a kind aimed at sums also serves as plain input to
// the others. The lambdas capture nothing, as they must to become plain function pointers, and the
// braces of std::pair fix the order of the two draws, so that a seed gives the same pairs
// everywhere.
const PairKind kPairKinds[] = {
    {"any",
     [](RandomImages& r) {
       return std::pair{r.any(), r.any()};
     }},
    {"close exponents",
     [](RandomImages& r) {
       const Image a = r.any();
       return std::pair{a, r.near(a, 70)};
     }},
    {"subnormals",
     [](RandomImages& r) {
       return std::pair{r.subnormal(), r.normal(0, 66)};
     }},
    {"sum ties", sumTie},
    {"product ties", productTie},
    {"subnormal ties", subnormalTie},
    {"products by the range's ends", productByEdge},
    {"quotients by the range's ends", quotientByEdge},
    {"by the smallest normal", bySmallestNormal},
};

constexpr char kOperations[] = {'+', '-', '*', '/'};

#if PAYCALC_X87

// 150,000 pairs of each kind, both orders, four operations and the six
// comparisons: about ten million results.
TEST(SoftExtendedAgainstHardware, GiveTheSameBitsOnEveryKindOfOperand) {
  constexpr int kPairs = 150'000;
  for (const PairKind& kind : kPairKinds) {
    // The generator starts afresh for each kind, so adding or reordering kinds leaves the pairs of
    // the others as they were.
    RandomImages random(0x1DE5'2006);
    for (int i = 0; i < kPairs; ++i) {
      const auto [first, second] = kind.make(random);
      // Swapping matters for '-' and '/', and for pairs such as the quotients by the edge, whose
      // two operands play different parts.
      for (const auto& [a, b] : {std::pair{first, second}, std::pair{second, first}}) {
        const SoftExtended soft[] = {fromImage<SoftExtended>(a),
                                     fromImage<SoftExtended>(b)};
        const long double hard[] = {hardwareValue(a), hardwareValue(b)};
        for (const char operation : kOperations) {
          const Image mine = apply(operation, soft[0], soft[1]);
          const Image theirs = apply(operation, hard[0], hard[1]);
          // An assertion, unlike an expectation, stops at the first difference, which keeps one
          // error from printing millions of lines.
          ASSERT_EQ(mine, theirs)
              << kind.name << ": " << a << ' ' << operation << ' ' << b;
        }
        ASSERT_EQ(comparisons(soft[0], soft[1]), comparisons(hard[0], hard[1]))
            << kind.name << ": " << a << " against " << b;
      }
    }
  }
}

// Amounts of pence as the program holds them, as doubles and as exact
// quotients, with the period rates, tax rates, sums and the cells' scaling.
TEST(SoftExtendedAgainstHardware, GiveTheSameBitsOnMoney) {
  std::mt19937_64 random(1733'33);
  std::uniform_int_distribution<std::int64_t> pence(-1'000'000'000'00, 1'000'000'000'00);
  // The first three rates are quotients rounded to 64 bits, while 0.11 and the like are doubles
  // widened exactly; 11/100 and 0.11 are therefore different values, and both are tried.
  const SoftExtended softRates[] = {SoftExtended(1) / 12,
                                    SoftExtended(1) / 52,
                                    SoftExtended(11) / 100,
                                    0.11,
                                    0.22,
                                    12,
                                    52,
                                    0.01};
  // This list must match the one above entry by entry, as one index serves both. The decimals have
  // no L on purpose: 0.11L would be a closer value than the double given to the software side.
  const long double hardRates[] = {1.0L / 12, 1.0L / 52, 11.0L / 100, 0.11,
                                   0.22,      12,        52,          0.01};
  constexpr double kAddends[] = {0.005, 0.0005, 0.0044};
  const auto check = [](SoftExtended soft, long double hard, const char* what) {
    const Image mine = imageOf(soft);
    if (mine == imageOf(hard)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << what << " gave " << mine << ", not " << imageOf(hard);
  };
  for (int i = 0; i < 100'000; ++i) {
    // The remainder is taken before the shift, so the shift is 0 to 39 places. It makes small
    // amounts as common as large ones; the amounts are under 2^37, so the longest shifts leave 0
    // or -1.
    const std::int64_t amount = pence(random) >> random() % 40;
    const std::int64_t other = pence(random) >> random() % 40;
    const double asDouble = static_cast<double>(amount) / 100;
    // One amount of pounds is taken twice, once rounded to double and once as the quotient in the
    // wide format, which differ for most pence. The third, from another draw, is also what each of
    // them is taken from below, itself included, which gives a zero.
    const std::pair<SoftExtended, long double> amounts[] = {
        {asDouble, asDouble},
        {SoftExtended(amount) / 100, static_cast<long double>(amount) / 100},
        {SoftExtended(static_cast<double>(other) / 100),
         static_cast<double>(other) / 100}};
    for (const auto& [soft, hard] : amounts) {
      ASSERT_TRUE(check(soft, hard, "the amount")) << amount;
      for (std::size_t r = 0; r < std::size(softRates); ++r) {
        ASSERT_TRUE(check(soft * softRates[r], hard * hardRates[r], "a rate")) << amount;
        ASSERT_TRUE(check(soft + softRates[r], hard + hardRates[r], "a sum")) << amount;
      }
      ASSERT_TRUE(
          check(soft - amounts[2].first, hard - amounts[2].second, "a difference"));
      const SoftExtended softMagnitude = soft < 0 ? -soft : soft;
      const long double hardMagnitude = hard < 0 ? -hard : hard;
      for (const double addend : kAddends) {
        // This is rounding by adding and cutting off: 12 pence is about 0.12, 0.005 makes it
        // 0.125, and times 100 it is about 12.5, cut to 12. The addend goes on the magnitude, so
        // that negative amounts round like positive ones, and a last-place difference near a whole
        // number would change the result.
        const SoftExtended softCell = (softMagnitude + addend) * 100;
        const long double hardCell = (hardMagnitude + addend) * 100;
        ASSERT_TRUE(check(softCell, hardCell, "a cell")) << amount << " + " << addend;
        ASSERT_EQ(softCell.truncateTowardZero(), static_cast<std::int64_t>(hardCell));
      }
    }
  }
}

TEST(SoftExtendedAgainstHardware, ConvertAsTheHardwareDoes) {
  RandomImages random(2006'07);
  for (int i = 0; i < 300'000; ++i) {
    // Doubles of every class, subnormals and NaN often.
    constexpr std::uint64_t kDoubleExponent = std::uint64_t{0x7FF} << 52;
    // Random bits rarely have an exponent of all zeros or all ones. So a quarter of the values get
    // it cleared, which gives subnormals, and a quarter get it filled, which gives nearly always a
    // NaN.
    std::uint64_t bits = random.bits();
    if (i % 4 == 0) bits &= ~kDoubleExponent;
    if (i % 4 == 1) bits |= kDoubleExponent;
    const auto value = std::bit_cast<double>(bits);
    ASSERT_EQ(imageOf(SoftExtended(value)), imageOf(static_cast<long double>(value)))
        << std::hex << bits;

    // Shifting by 0 to 63 gives whole numbers of every length up to 64 bits, on both sides of
    // where a double could still hold them.
    const std::uint64_t whole = random.bits() >> random.between(0, 63);
    // The negation is done in unsigned arithmetic, where it wraps; negating the smallest signed
    // value would overflow.
    const auto signedWhole = static_cast<std::int64_t>(random.coin() ? whole : 0 - whole);
    ASSERT_EQ(imageOf(SoftExtended(whole)), imageOf(static_cast<long double>(whole)));
    ASSERT_EQ(imageOf(SoftExtended(signedWhole)),
              imageOf(static_cast<long double>(signedWhole)));
    const auto narrow = static_cast<std::int32_t>(signedWhole);
    ASSERT_EQ(imageOf(SoftExtended(narrow)), imageOf(static_cast<long double>(narrow)));

    // To double: over double's range and its edges, and anything.
    const Image image =
        random.coin() ? random.normal(kBias - 1100, kBias + 1030) : random.any();
    const double soft = fromImage<SoftExtended>(image).toDouble();
    const auto hard = static_cast<double>(hardwareValue(image));
    ASSERT_EQ(std::bit_cast<std::uint64_t>(soft), std::bit_cast<std::uint64_t>(hard))
        << image;

    // Truncation over all of its range.
    Image inRange = random.normal(0, kBias + 62);
    // -2^63 is the one value with the next exponent that still fits, and the draw above cannot
    // produce it, so it is put in by hand 300 times.
    if (i % 1000 == 0) inRange = {0xC03E, kTopBit};
    ASSERT_EQ(fromImage<SoftExtended>(inRange).truncateTowardZero(),
              static_cast<std::int64_t>(hardwareValue(inRange)))
        << inRange;
  }
}

#endif  // PAYCALC_X87

#if defined(__SIZEOF_INT128__)

// The portable form must give the native form's very bits, NaN included,
// since the two share everything but the 128-bit steps.
TEST(SoftExtendedPortableForm, GivesTheNativeFormsBits) {
  constexpr int kPairs = 60'000;
  for (const PairKind& kind : kPairKinds) {
    RandomImages random(0xA5F1'2006);
    for (int i = 0; i < kPairs; ++i) {
      const auto [a, b] = kind.make(random);
      // The two forms are held to each other and not to hardware, so this check also runs where
      // there is no x87. Each pair is taken in one order only.
      for (const char operation : kOperations) {
        ASSERT_EQ(apply(operation, fromImage<Portable>(a), fromImage<Portable>(b)),
                  apply(operation, fromImage<Native>(a), fromImage<Native>(b)))
            << kind.name << ": " << a << ' ' << operation << ' ' << b;
      }
      // Only the first operand is converted to double, and the two results are compared as bits so
      // that NaNs count as well.
      ASSERT_EQ(std::bit_cast<std::uint64_t>(fromImage<Portable>(a).toDouble()),
                std::bit_cast<std::uint64_t>(fromImage<Native>(a).toDouble()))
          << a;
    }
  }
}

#endif  // __SIZEOF_INT128__

}  // namespace
