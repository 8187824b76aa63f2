// Decimal conversion to the extended format and to double: worked-out images,
// the exact midpoints between neighbouring values and decimals a hair either
// side of them, and the C library's strtod, and strtold where long double is
// the x87 format.
#include "extended/extended_from_decimal.h"
#include "reference_decimal.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "extended/internal/extended_from_decimal_with.h"
#include "extended_test_support.h"
#include "wide_forms.h"

namespace {

// Whether the C library's strtod and strtold round the long midpoints below
// exactly, so that the expectations can be held to them too. mingw-w64's own
// (gdtoa's) and wasi-libc's (musl's) miss some of hundreds or thousands of
// digits by a unit; the conversions under test are held to the expectations
// there all the same.
#if defined(__MINGW32__) || defined(__wasi__)
constexpr bool kLibraryRoundsLongMidpoints = false;
#else
constexpr bool kLibraryRoundsLongMidpoints = true;
#endif

template <typename Wide>
class DecimalForms : public ::testing::Test {};
TYPED_TEST_SUITE(DecimalForms, WideForms);

// The token's number; a token that is none fails the test, and converts as 0.
DecimalNumber decimalOf(const std::string& token) {
  std::optional<DecimalNumber> number = DecimalNumber::parse(token);
  if (!number) {
    ADD_FAILURE() << "no decimal number: " << token.substr(0, 80);
    number = DecimalNumber::parse("0");
  }
  return *number;
}

template <typename Wide>
Image converted(const std::string& token) {
  return imageOf(extendedFromDecimalWith<Wide>(decimalOf(token)));
}
template <typename Wide>
std::uint64_t convertedToDouble(const std::string& token) {
  return std::bit_cast<std::uint64_t>(doubleFromDecimalWith<Wide>(decimalOf(token)));
}

// A long token shown by its ends.
std::string shown(const std::string& token) {
  if (token.size() <= 80) return token;
  return token.substr(0, 40) + "..." + token.substr(token.size() - 30) + " (" +
         std::to_string(token.size()) + " bytes)";
}

struct Case {
  const char* token;
  Image expected;
};

const Case kCases[] = {
    {"0", kPositiveZero},
    {"-0.000e-99999", kNegativeZero},
    {"0e999999999999999999999", kPositiveZero},
    {"1", {0x3FFF, 0x8000'0000'0000'0000}},
    {"-1", {0xBFFF, 0x8000'0000'0000'0000}},
    {"+.5", {0x3FFE, 0x8000'0000'0000'0000}},
    {"5.", {0x4001, 0xA000'0000'0000'0000}},
    {"0.1", {0x3FFB, 0xCCCC'CCCC'CCCC'CCCD}},
    {"0.11", {0x3FFB, 0xE147'AE14'7AE1'47AE}},
    {"0.0044", {0x3FF7, 0x902D'E00D'1B71'758E}},
    {"96.91", {0x4005, 0xC1D1'EB85'1EB8'51EC}},
    {"1733.33", {0x4009, 0xD8AA'8F5C'28F5'C28F}},
    {"00001733.3300e-0002", {0x4003, 0x8AAA'9930'BE0D'ED29}},
    {"9223372036854775807.5", {0x403D, 0xFFFF'FFFF'FFFF'FFFF}},
    {"18446744073709551615", {0x403E, 0xFFFF'FFFF'FFFF'FFFF}},
    {"18446744073709551616.5", {0x403F, 0x8000'0000'0000'0000}},
    {"123456789012345678901234567890", {0x405F, 0xC774'87FB'61B9'F077}},
    // The largest powers of ten a single operation takes, either way.
    {"1e27", {0x4058, 0xCECB'8F27'F420'0F3A}},
    {"123e-25", {0x3FB2, 0xEDEA'A661'FFA7'719C}},
    {"-9999999999999999999e-27", {0xBFE4, 0xABCC'7711'8461'CEFC}},
    // Rounded to 113 bits first and then to 64 it would end ...0A3E.
    {"70389392.020000000000436557456851", {0x4019, 0x8641'D200'A3D7'0A3D}},
    // Around the overflow threshold, (2^64 - 1/2) * 2^16320 =
    // 1.18973149535723176505351158982948866796...e4932.
    {"1.18973149535723176502e+4932", kLargest},
    {"1.18973149535723176505351158982948866e4932", kLargest},
    {"1.18973149535723176505351158982948867e4932", kInfinity},
    {"1e4933", kInfinity},
    {"-1e99999999999999999999", kNegativeInfinity},
    // The subnormal range, and half the smallest subnormal, 2^-16446 =
    // 1.82259976594123730126420296680970990819...e-4951.
    {"3.3621031431120935063e-4932", kSmallestNormal},
    {"3.6451995318824746025e-4951", kSmallestSubnormal},
    {"1.82259976594123730126420296680970990e-4951", kPositiveZero},
    {"1.82259976594123730126420296680970991e-4951", kSmallestSubnormal},
    {"1e-4950", {0x0000, 3}},
    {"1e-4951", kPositiveZero},
    {"-1e-5000", kNegativeZero},
    {"1e-99999999999999999999", kPositiveZero},
    {"0.000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "000000000000001e-4856",
     {0x0000, 0x1B}},
    // Long divisions whose window's top limb reaches the divisor's, where the
    // quotient digit is estimated as all ones: both a hair below a power of
    // two, 2^33 and 2^-8707, which they round to (checked against the x87's
    // strtold and an exact rational).
    {"858993459199999999984477957089742024739583e-32", {0x4020, 0x8000'0000'0000'0000}},
    {"85472765064190911565E-2641", {0x1DFC, 0x8000'0000'0000'0000}},
    // The same estimate, whose rest then passes 2^64, so that no refinement
    // applies: a hair below 2^23, which it rounds to.
    {"838860799999999999997407411681268565824901625637872363033e-50",
     {0x4016, 0x8000'0000'0000'0000}},
};

TYPED_TEST(DecimalForms, GiveTheWorkedOutImages) {
  for (const Case& c : kCases)
    EXPECT_EQ(converted<TypeParam>(c.token), c.expected) << c.token;
}

// The program's own conversion, to the format's switched type: on the x87 its
// short decimals go through the hardware's division.
TEST(ExtendedFromDecimal, GivesTheWorkedOutImagesInTheSwitchedType) {
  for (const Case& c : kCases)
    EXPECT_EQ(extendedFromDecimal(decimalOf(c.token)).image(), c.expected) << c.token;
}

struct DoubleCase {
  const char* token;
  std::uint64_t expected;
};

const DoubleCase kDoubleCases[] = {
    {"0", 0},
    {"-0", 0x8000'0000'0000'0000},
    {"1", 0x3FF0'0000'0000'0000},
    {"0.1", 0x3FB9'9999'9999'999A},
    {"1e23", 0x44B5'2D02'C7E1'4AF6},
    // 2^53 + 1 and 2^53 + 3 are ties, to even; a hair above the first rounds
    // up, where rounding it to 64 bits first would land on the tie.
    {"9007199254740993", 0x4340'0000'0000'0000},
    {"9007199254740995", 0x4340'0000'0000'0002},
    {"9007199254740993.0001", 0x4340'0000'0000'0001},
    // 2^100 + 2^47 is a tie, to even; 2^100 + 2^47 + 1 is exact in 128 bits,
    // and only its last bit, far below double's, puts it above the tie.
    {"1267650600228229542234191560704", 0x4630'0000'0000'0000},
    {"1267650600228229542234191560705", 0x4630'0000'0000'0001},
    // The subnormal range: the smallest subnormal, either side of half of it
    // (2^-1075 = 2.47032822920623272088...e-324), the largest subnormal and
    // the smallest normal.
    {"4.9406564584124654e-324", 1},
    {"2.4703282292062327e-324", 0},
    {"2.4703282292062328e-324", 1},
    {"2.2250738585072011e-308", 0x000F'FFFF'FFFF'FFFF},
    {"2.2250738585072014e-308", 0x0010'0000'0000'0000},
    {"1e-400", 0},
    {"-1e-400", 0x8000'0000'0000'0000},
    // Around the overflow threshold, (2^53 - 1/2) * 2^971 =
    // 1.79769313486231580793...e308.
    {"1.7976931348623157e308", 0x7FEF'FFFF'FFFF'FFFF},
    {"1.7976931348623158e308", 0x7FEF'FFFF'FFFF'FFFF},
    {"1.797693134862315808e308", 0x7FF0'0000'0000'0000},
    {"1e400", 0x7FF0'0000'0000'0000},
    {"-1e400", 0xFFF0'0000'0000'0000},
    // 2^191 + 2^138 + 1 and 2^191 + 2^138: products of 192 bits shifted right
    // by one whole limb, the first a tie broken only by the limb shifted off.
    {"3138550867693340730367038438644819794546775732362665787393", 0x4BE0'0000'0000'0001},
    {"3138550867693340730367038438644819794546775732362665787392", 0x4BE0'0000'0000'0000},
};

TYPED_TEST(DecimalForms, GiveTheWorkedOutDoubles) {
  for (const DoubleCase& c : kDoubleCases)
    EXPECT_EQ(convertedToDouble<TypeParam>(c.token), c.expected) << c.token;
}

// The hourly rate and the hours a week, which the program takes as doubles,
// always through the big numbers: a whole number is their product shifted
// right by nothing, a fraction their quotient. g++ 12 for m68k, left to
// auto-increment addresses, copied that shift's limbs wrongly, and every
// hourly rate came out as 0.
TEST(DoubleFromDecimal, GivesTheHourlyRatesAndHours) {
  const DoubleCase cases[] = {
      {"10", 0x4024'0000'0000'0000},    {"40", 0x4044'0000'0000'0000},
      {"168", 0x4065'0000'0000'0000},   {"1e1", 0x4024'0000'0000'0000},
      {"12.50", 0x4029'0000'0000'0000}, {"37.5", 0x4042'C000'0000'0000},
      {"7.35", 0x401D'6666'6666'6666},  {"6.08", 0x4018'51EB'851E'B852},
  };
  for (const DoubleCase& c : cases) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(doubleFromDecimal(decimalOf(c.token))),
              c.expected)
        << c.token;
  }
}

// The big numbers' storage outlives a conversion, and a number reads only
// its own limbs: 2^64 - 1, of one limb, converted after long decimals whose
// limbs still lie above it.
TYPED_TEST(DecimalForms, ReadOnlyTheirOwnLimbsAfterALongConversion) {
  // Built by appending: g++ 12 at -O3 warns wrongly of an overlapping copy
  // in "7" + std::string(...) (-Wrestrict).
  const std::string longDecimals[] = {std::string(4000, '9'),
                                      std::string("7").append(1000, '3').append("e-3000"),
                                      std::string(30, '8') + "e100"};
  for (const std::string& before : longDecimals) {
    converted<TypeParam>(before);
    EXPECT_EQ(converted<TypeParam>("18446744073709551615"),
              (Image{0x403E, 0xFFFF'FFFF'FFFF'FFFF}))
        << "after " << shown(before);
  }
}

// The longest decimals at the lowest scales their length allows take the
// largest divisors, 5^9014 and beyond, and the big numbers' last limbs: every
// one converts as the tests' plain conversion does. The largest product, the
// longest decimal times 10^842, too.
TYPED_TEST(DecimalForms, TheLongestDecimalsAtTheirExtremeScales) {
  std::mt19937_64 random(9020);
  std::vector<std::string> tokens;
  for (const int digits : {4064, 4072, 4080, 4088, 4090}) {
    std::string significand(static_cast<std::size_t>(digits), '0');
    for (char& digit : significand) digit = static_cast<char>('0' + random() % 10);
    significand[0] = '9';
    // From the least scale whose value is still above 10^-4951 upward.
    const int lowest = -4950 - (digits - 1);
    for (const int scale : {lowest, lowest + 1, lowest + 7, -9014})
      tokens.push_back(significand + "e" + std::to_string(scale));
    tokens.push_back(significand + "e" + std::to_string(4932 - digits));
  }
  for (const std::string& token : tokens) {
    ASSERT_LE(token.size(), kLongestNumber);
    const ExtendedImage image = reference::extendedFromDecimal(token).image();
    EXPECT_EQ(converted<TypeParam>(token),
              (Image{image.signAndExponent, image.significand}))
        << shown(token);
  }
}

// The tests' own plain conversion, which stands in for the x87's strtold
// where there is none, gives the same images.
TEST(ReferenceDecimal, GivesTheWorkedOutImages) {
  for (const Case& c : kCases) {
    const ExtendedImage image = reference::extendedFromDecimal(c.token).image();
    EXPECT_EQ((Image{image.signAndExponent, image.significand}), c.expected) << c.token;
  }
}

// A whole number in base 10^9, least significant first: the tests' own way
// to the exact decimal of a binary value, apart from the code under test.
class DecimalWriter {
 public:
  explicit DecimalWriter(std::uint64_t value) {
    for (; value != 0; value /= kBase) limbs_.push_back(value % kBase);
  }
  void multiply(std::uint64_t factor) {  // factor < 2^32
    std::uint64_t carry = 0;
    for (std::uint64_t& limb : limbs_) {
      const std::uint64_t product = limb * factor + carry;
      limb = product % kBase;
      carry = product / kBase;
    }
    for (; carry != 0; carry /= kBase) limbs_.push_back(carry % kBase);
  }
  void addOne() {
    for (std::uint64_t& limb : limbs_) {
      if (++limb < kBase) return;
      limb = 0;
    }
    limbs_.push_back(1);
  }
  void subtractOne() {
    for (std::uint64_t& limb : limbs_) {
      if (limb-- != 0) break;
      limb = kBase - 1;
    }
    if (limbs_.back() == 0) limbs_.pop_back();
  }
  [[nodiscard]] std::string digits() const {
    std::string text = std::to_string(limbs_.back());
    for (std::size_t i = limbs_.size() - 1; i-- > 0;) {
      char group[16];
      std::snprintf(group, sizeof group, "%09llu",
                    static_cast<unsigned long long>(limbs_[i]));
      text += group;
    }
    return text;
  }

 private:
  static constexpr std::uint64_t kBase = 1'000'000'000;
  std::vector<std::uint64_t> limbs_;
};

// digits[0].digits[1...] x 10^exponent.
struct Scientific {
  std::string digits;
  std::int32_t exponent = 0;

  [[nodiscard]] std::string token(bool negative) const {
    std::string text = negative ? "-" : "";
    text += digits[0];
    text += '.';
    text.append(digits, 1);
    text += 'e';
    text += std::to_string(exponent);
    return text;
  }
};

// (2 * significand + 1) * 2^power, exactly.
Scientific exactDecimal(std::uint64_t significand, std::int32_t power) {
  DecimalWriter number(significand);
  number.multiply(2);
  number.addOne();
  for (std::int32_t left = power; left > 0; left -= 31) {
    number.multiply(std::uint64_t{1} << std::min(left, 31));
  }
  for (std::int32_t left = -power; left > 0; left -= 13) {
    std::uint64_t five = 1;
    for (std::int32_t i = 0; i < std::min(left, 13); ++i) five *= 5;
    number.multiply(five);
  }
  const std::string digits = number.digits();
  return {digits, static_cast<std::int32_t>(digits.size()) - 1 + std::min(power, 0)};
}

// The next extended value above a finite non-negative one.
Image nextUp(Image x) {
  if (x.significand == ~std::uint64_t{0}) {
    return {static_cast<std::uint16_t>(x.signAndExponent + 1), kTopBit};
  }
  if (x.signAndExponent == 0 && x.significand == kTopBit - 1) return kSmallestNormal;
  return {x.signAndExponent, x.significand + 1};
}

// The decimal one unit larger in its last digit.
Scientific incremented(Scientific x) {
  std::size_t at = x.digits.size();
  while (at > 0 && x.digits[at - 1] == '9') x.digits[--at] = '0';
  if (at == 0) {
    x.digits[0] = '1';
    ++x.exponent;
  } else {
    ++x.digits[at - 1];
  }
  return x;
}
Scientific decremented(Scientific x) {
  std::size_t at = x.digits.size();
  while (x.digits[at - 1] == '0') x.digits[--at] = '9';
  --x.digits[at - 1];
  return x;
}

template <typename Value>
struct Expectation {
  std::string token;
  Value expected;
};

// Tokens at and around `exact`, the midpoint between neighbours `below` and
// `above` (of which `even` is the one with an even significand), in
// magnitudes: the midpoint itself, which rounds to the even neighbour, then a
// hair above it (a 1 far beyond its last digit) and a hair below (its last
// digit one less, then nines), as far beyond as there is room for. A midpoint
// too long to write in full is cut short: below it (unless all it loses is
// zeros), then above it with the last kept digit one more.
template <typename Value>
std::vector<Expectation<Value>> tokensAround(const Scientific& exact, Value below,
                                             Value even, Value above, bool negative) {
  constexpr std::size_t kRoom = kLongestNumber - 16;
  constexpr std::size_t kFarthest = 7;
  if (exact.digits.size() > kRoom) {
    Scientific cut = exact;
    cut.digits.resize(kRoom);
    const bool lostOnlyZeros =
        exact.digits.find_first_not_of('0', kRoom) == std::string::npos;
    return {{cut.token(negative), lostOnlyZeros ? even : below},
            {incremented(cut).token(negative), above}};
  }
  const std::size_t beyond = std::min(kRoom - exact.digits.size(), kFarthest);
  Scientific high = exact;
  Scientific low = decremented(exact);
  if (beyond == 0) {
    high = incremented(exact);
  } else {
    high.digits.append(beyond - 1, '0');
    high.digits += '1';
    low.digits.append(beyond, '9');
  }
  return {{exact.token(negative), even},
          {high.token(negative), above},
          {low.token(negative), below}};
}

// The tokens around the midpoint above x, a finite non-negative extended
// value, and what they convert to, negated if `negative`.
std::vector<Expectation<Image>> aroundMidpoint(Image x, bool negative) {
  const Image above = nextUp(x);
  const Image even = (x.significand & 1) == 0 ? x : above;
  const std::int32_t field = x.signAndExponent & 0x7FFF;
  const Scientific exact = exactDecimal(x.significand, std::max(field, 1) - kBias - 64);
  std::vector<Expectation<Image>> tokens = tokensAround(exact, x, even, above, negative);
  if (negative) {
    for (Expectation<Image>& e : tokens) e.expected.signAndExponent |= 0x8000;
  }
  return tokens;
}

// The same for a finite non-negative double, m * 2^q with m its significand
// as a whole number: the midpoint above it is (2m + 1) * 2^(q - 1), and the
// next double's bits are one more, infinity's above the largest.
std::vector<Expectation<std::uint64_t>> aroundDoubleMidpoint(std::uint64_t bits,
                                                             bool negative) {
  constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 52;
  const auto field = static_cast<std::int32_t>(bits >> 52);
  const std::uint64_t fraction = bits & (kIntegerBit - 1);
  const std::uint64_t significand = field == 0 ? fraction : fraction | kIntegerBit;
  const Scientific exact = exactDecimal(significand, std::max(field, 1) - 1075 - 1);
  const std::uint64_t even = (significand & 1) == 0 ? bits : bits + 1;
  std::vector<Expectation<std::uint64_t>> tokens =
      tokensAround(exact, bits, even, bits + 1, negative);
  if (negative) {
    for (Expectation<std::uint64_t>& e : tokens) e.expected |= std::uint64_t{1} << 63;
  }
  return tokens;
}

std::vector<Image> midpointBases() {
  std::vector<Image> bases = {kPositiveZero,
                              kSmallestSubnormal,
                              kLargestSubnormal,
                              kSmallestNormal,
                              kLargest,
                              {0x7FFE, ~std::uint64_t{0} - 1},
                              {0x3FFE, ~std::uint64_t{0}},
                              {0x3FFF, kTopBit},
                              {0x3FFB, 0xCCCC'CCCC'CCCC'CCCC},
                              {0x4009, 0xD8AA'8F5C'28F5'C28F},
                              // Midpoints of 4,081, 4,080, 4,078 and 4,077
                              // digits: just too long, and with little room.
                              {0x298D, kTopBit},
                              {0x298E, kTopBit},
                              {0x2991, ~std::uint64_t{0}},
                              {0x2993, 0xC90F'DAA2'2168'C235}};
  RandomImages random(0xDEC1'3A15);
  for (int i = 0; i < 150; ++i) {
    Image base =
        i % 2 == 0 ? random.normal(kBias - 4000, kBias + 4000) : random.canonical();
    if ((base.signAndExponent & 0x7FFF) == 0x7FFF) continue;
    base.signAndExponent &= 0x7FFF;
    bases.push_back(base);
  }
  return bases;
}

TYPED_TEST(DecimalForms, RoundMidpointsToEvenAndHairsAway) {
  bool negative = false;
  for (const Image base : midpointBases()) {
    for (const Expectation<Image>& e : aroundMidpoint(base, negative)) {
      ASSERT_LE(e.token.size(), kLongestNumber);
      EXPECT_EQ(converted<TypeParam>(e.token), e.expected) << shown(e.token);
#if PAYCALC_X87
      // The expectations themselves, held to the library.
      if (kLibraryRoundsLongMidpoints) {
        EXPECT_EQ(imageOf(std::strtold(e.token.c_str(), nullptr)), e.expected)
            << shown(e.token);
      }
#endif
    }
    negative = !negative;
  }
}

std::vector<std::uint64_t> doubleMidpointBases() {
  std::vector<std::uint64_t> bases = {0,
                                      1,
                                      0x000F'FFFF'FFFF'FFFF,
                                      0x0010'0000'0000'0000,
                                      0x7FEF'FFFF'FFFF'FFFF,
                                      0x7FEF'FFFF'FFFF'FFFE,
                                      0x3FF0'0000'0000'0000,
                                      0x3FB9'9999'9999'999A,
                                      0x4340'0000'0000'0000};
  std::mt19937_64 random(0x0D0B'1E53);
  while (bases.size() < 160) {
    const std::uint64_t bits = random() >> 1;
    if ((bits >> 52) != 0x7FF) bases.push_back(bits);
  }
  return bases;
}

// Doubles are rounded from the exact value too, never from the extended one.
TYPED_TEST(DecimalForms, RoundDoubleMidpointsToEvenAndHairsAway) {
  bool negative = false;
  for (const std::uint64_t base : doubleMidpointBases()) {
    for (const Expectation<std::uint64_t>& e : aroundDoubleMidpoint(base, negative)) {
      EXPECT_EQ(convertedToDouble<TypeParam>(e.token), e.expected) << shown(e.token);
      // The expectations themselves, held to the library.
      if (kLibraryRoundsLongMidpoints) {
        EXPECT_EQ(std::bit_cast<std::uint64_t>(std::strtod(e.token.c_str(), nullptr)),
                  e.expected)
            << shown(e.token);
      }
    }
    negative = !negative;
  }
}

// (Q * 5^k - 1) * 10^-k for Q of 66 bits is a hair below Q * 2^-k. Its long
// division by 5^k meets quotient digits whose estimate is one too large, and
// the rare step that puts those right. Q = 4t + r rounds, less the hair, to t,
// or to t + 1 when r is 3.
TYPED_TEST(DecimalForms, RoundValuesAHairBelowAWholeQuotient) {
  std::mt19937_64 random(66);
  for (int i = 0; i < 300; ++i) {
    const std::uint64_t t = random() | kTopBit;
    if (t == ~std::uint64_t{0}) continue;
    const std::uint64_t r = random() % 4;
    const auto k = static_cast<std::int32_t>(28 + random() % 2800);
    DecimalWriter number(t);
    number.multiply(4);
    for (std::uint64_t j = 0; j < r; ++j) number.addOne();
    for (std::int32_t left = k; left > 0; left -= 13) {
      std::uint64_t five = 1;
      for (std::int32_t j = 0; j < std::min(left, 13); ++j) five *= 5;
      number.multiply(five);
    }
    number.subtractOne();
    const std::string token = number.digits() + "e-" + std::to_string(k);
    const Image expected{static_cast<std::uint16_t>(kBias + 65 - k), r == 3 ? t + 1 : t};
    EXPECT_EQ(converted<TypeParam>(token), expected) << shown(token);
  }
}

// Random decimals of one shape: how many digits, where the point goes, and
// what exponent follows, in every written form (signs, E or e, leading zeros
// in the exponent, a point at either end).
struct Shape {
  const char* name;
  int count;
  int fewestDigits;
  int mostDigits;
  std::int32_t lowExponent;
  std::int32_t highExponent;
};

const Shape kShapes[] = {
    {"amounts", 60'000, 1, 12, 0, 0},
    {"up to 19 digits", 60'000, 1, 19, -30, 30},
    {"up to 40 digits", 30'000, 20, 40, -60, 60},
    {"any exponent", 40'000, 1, 25, -5000, 5000},
    {"by the subnormal range", 20'000, 1, 30, -4990, -4890},
    {"by the overflow threshold", 10'000, 1, 30, 4900, 4940},
    {"by double's subnormal range", 10'000, 1, 30, -345, -300},
    {"by double's overflow threshold", 10'000, 1, 30, 290, 320},
    {"long", 600, 100, 4000, -5000, 5000},
};

std::string randomDecimal(std::mt19937_64& random, const Shape& shape) {
  const auto between = [&random](std::int64_t low, std::int64_t high) {
    return std::uniform_int_distribution<std::int64_t>(low, high)(random);
  };
  std::string token;
  const std::int64_t sign = between(0, 3);
  if (sign == 1) token += '-';
  if (sign == 2) token += '+';
  // Runs of zeros at either end, and sometimes a lead that reads as the
  // overflow threshold's first digits.
  std::string body;
  if (between(0, 7) == 0) body.append(static_cast<std::size_t>(between(1, 30)), '0');
  if (shape.highExponent > 4000 && between(0, 1) == 0) body += "11897314953572317650";
  if (shape.highExponent == 320 && between(0, 1) == 0) body += "17976931348623158079";
  const std::int64_t digits = between(shape.fewestDigits, shape.mostDigits);
  for (std::int64_t i = 0; i < digits; ++i)
    body += static_cast<char>('0' + between(0, 9));
  if (between(0, 7) == 0) body.append(static_cast<std::size_t>(between(1, 30)), '0');
  // A point anywhere, at either end too, or none.
  const std::int64_t point = between(-1, static_cast<std::int64_t>(body.size()));
  if (point < 0) {
    token += body;
  } else {
    token.append(body, 0, static_cast<std::size_t>(point));
    token += '.';
    token.append(body, static_cast<std::size_t>(point));
  }
  if (shape.lowExponent != 0 || shape.highExponent != 0) {
    token += between(0, 1) == 0 ? 'e' : 'E';
    const std::int64_t exponent = between(shape.lowExponent, shape.highExponent);
    if (exponent < 0) token += '-';
    if (exponent >= 0 && between(0, 3) == 0) token += '+';
    if (between(0, 5) == 0) token.append(static_cast<std::size_t>(between(1, 20)), '0');
    token += std::to_string(exponent < 0 ? -exponent : exponent);
  }
  return token;
}

// The C library's strtod rounds correctly on every target: doubles are held
// to it everywhere.
TEST(DoubleFromDecimal, RoundsAsTheLibraryDoes) {
  for (const Shape& shape : kShapes) {
    std::mt19937_64 random(4098);
    for (int i = 0; i < shape.count / 4; ++i) {
      const std::string token = randomDecimal(random, shape);
      ASSERT_EQ(convertedToDouble<wide::Preferred>(token),
                std::bit_cast<std::uint64_t>(std::strtod(token.c_str(), nullptr)))
          << shape.name << ": " << shown(token);
    }
  }
}

#if PAYCALC_X87

TEST(ExtendedFromDecimal, RoundsAsTheLibraryDoes) {
  for (const Shape& shape : kShapes) {
    std::mt19937_64 random(4096);
    for (int i = 0; i < shape.count; ++i) {
      const std::string token = randomDecimal(random, shape);
      ASSERT_LE(token.size(), kLongestNumber);
      ASSERT_EQ(converted<wide::Preferred>(token),
                imageOf(std::strtold(token.c_str(), nullptr)))
          << shape.name << ": " << shown(token);
    }
  }
}

// The tests' plain conversion too, on fewer of them: it is slow.
TEST(ReferenceDecimal, RoundsAsTheLibraryDoes) {
  for (const Shape& shape : kShapes) {
    std::mt19937_64 random(4097);
    for (int i = 0; i < shape.count / 50 + 1; ++i) {
      const std::string token = randomDecimal(random, shape);
      const ExtendedImage image = reference::extendedFromDecimal(token).image();
      ASSERT_EQ((Image{image.signAndExponent, image.significand}),
                imageOf(std::strtold(token.c_str(), nullptr)))
          << shape.name << ": " << shown(token);
    }
  }
}

// Exponents of many digits saturate, whatever their length.
TEST(ExtendedFromDecimal, SaturatesLongExponents) {
  for (const char* token : {"1e+000000000000000000000000000000000004932",
                            "1e-000000000000000000000000000000000004951",
                            "12345678901234567890e-99999999999999999999999999999999999",
                            "0.000001e99999999999999999999999999999999999999"}) {
    EXPECT_EQ(converted<wide::Preferred>(token), imageOf(std::strtold(token, nullptr)))
        << token;
  }
}

#endif  // PAYCALC_X87

// The switched type gives the emulation's bits, the x87's division on short
// decimals included.
TEST(ExtendedFromDecimal, GivesTheEmulationsBitsInTheSwitchedType) {
  for (const Shape& shape : kShapes) {
    std::mt19937_64 random(4099);
    for (int i = 0; i < shape.count / 4; ++i) {
      const std::string token = randomDecimal(random, shape);
      ASSERT_EQ(extendedFromDecimal(decimalOf(token)).image(),
                converted<wide::Preferred>(token))
          << shape.name << ": " << shown(token);
    }
  }
}

#if defined(__SIZEOF_INT128__)

TEST(ExtendedFromDecimalPortableForm, GivesTheNativeFormsBits) {
  for (const Shape& shape : kShapes) {
    std::mt19937_64 random(5000);
    for (int i = 0; i < shape.count / 4; ++i) {
      const std::string token = randomDecimal(random, shape);
      ASSERT_EQ(converted<wide::Portable>(token), converted<wide::Native>(token))
          << shape.name << ": " << shown(token);
      ASSERT_EQ(convertedToDouble<wide::Portable>(token),
                convertedToDouble<wide::Native>(token))
          << shape.name << ": " << shown(token);
    }
  }
}

#endif  // __SIZEOF_INT128__

}  // namespace
